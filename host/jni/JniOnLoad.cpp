// The module as the JVM loads it: its log in the platform's, the host's class paths from the build settings, the book's
// host calls through JNI, a fresh device module, and the native methods bound on the host's
// bridge class. The library's one exported symbol.
#include <jni.h>
#include <memory>

#include "DeviceAudio.h"
#include "DeviceModule.h"
#include "FrameDrawer.h"
#include "JniHostCalls.h"
#include "LiblogSink.h"
#include "NativeBridge.h"
#include "engine/base/Log.h"
#include "engine/core/HostClassPaths.h"

#if !defined(PB_HOST_ACTIVITY_CLASS) || !defined(PB_HOST_ENGINE_ACTIVITY_CLASS) || !defined(PB_HOST_BRIDGE_CLASS) || \
    !defined(PB_HOST_ANALYTICS_CLASS)
#error "the host's class paths are build settings"
#endif

namespace {
void useBuildClassPaths() {
    using engine::HostClass;
    using engine::HostClassPaths;
    HostClassPaths::set(HostClass::Activity, PB_HOST_ACTIVITY_CLASS);
    HostClassPaths::set(HostClass::EngineActivity, PB_HOST_ENGINE_ACTIVITY_CLASS);
    HostClassPaths::set(HostClass::Bridge, PB_HOST_BRIDGE_CLASS);
    HostClassPaths::set(HostClass::Analytics, PB_HOST_ANALYTICS_CLASS);
}
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // A phone drops standard error: every line goes to the platform log instead.
    engine::Log::clearSinks();
    engine::Log::addSink(std::make_shared<LiblogSink>());
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    useBuildClassPaths();
    engine::HostCalls::install(std::make_shared<JniHostCalls>(vm));
    DeviceModule::install(std::make_unique<DeviceModule>(FrameDrawer::createForDevice()));
    JNIEnv* jni = static_cast<JNIEnv*>(env);
    return NativeBridge::registerNatives(jni) && DeviceAudio::registerNatives(jni) ? JNI_VERSION_1_6 : JNI_ERR;
}
