#include "NativeBridge.h"

#include <iterator>

#include "BookModule.h"
#include "JniString.h"
#include "LocalRef.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/HostClassPaths.h"

namespace {
constexpr const char* kTag = "NativeBridge";

JNINativeMethod native(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

engine::Application* application() { return engine::Application::getInstance(); }
}  // namespace

bool NativeBridge::registerNatives(JNIEnv* env) {
    const std::string& path = engine::HostClassPaths::get(engine::HostClass::Bridge);
    LocalRef<jclass> bridge(env, env->FindClass(path.c_str()));
    if (env->ExceptionCheck() || !bridge) {
        env->ExceptionClear();
        engine::logError(kTag, "no host bridge class %s", path.c_str());
        return false;
    }
    const JNINativeMethod methods[] = {
        native("nativeInit", "()V", reinterpret_cast<void*>(&NativeBridge::nativeInit)),
        native("nativeLaunch", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&NativeBridge::nativeLaunch)),
        native("nativeEnterBackground", "()V", reinterpret_cast<void*>(&NativeBridge::nativeEnterBackground)),
        native("nativeEnterForeground", "()V", reinterpret_cast<void*>(&NativeBridge::nativeEnterForeground)),
        native("nativeStep", "(D)V", reinterpret_cast<void*>(&NativeBridge::nativeStep)),
        native("ScaleMyView", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&NativeBridge::ScaleMyView)),
        native("isAdColonyAdAvailable", "()V", reinterpret_cast<void*>(&NativeBridge::isAdColonyAdAvailable)),
        native("AdColonyVideoShown", "()V", reinterpret_cast<void*>(&NativeBridge::AdColonyVideoShown)),
        native("saveShareCallback", "()V", reinterpret_cast<void*>(&NativeBridge::saveShareCallback)),
    };
    const jint result = env->RegisterNatives(bridge.get(), methods, static_cast<jint>(std::size(methods)));
    if (env->ExceptionCheck() || result != JNI_OK) {
        env->ExceptionClear();
        engine::logError(kTag, "the host bridge class %s lacks the module's native methods", path.c_str());
        return false;
    }
    return true;
}

void JNICALL NativeBridge::nativeInit(JNIEnv*, jclass) { book::nativeInit(); }

void JNICALL NativeBridge::nativeLaunch(JNIEnv* env, jclass, jstring languageCode) {
    engine::Application* app = application();
    if (!app) return;  // the host forgot the entry
    app->setCurrentLanguageCode(JniString::toUtf8(env, languageCode));
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
}

void JNICALL NativeBridge::nativeEnterBackground(JNIEnv*, jclass) {
    if (engine::Application* app = application()) app->applicationDidEnterBackground();
}

void JNICALL NativeBridge::nativeEnterForeground(JNIEnv*, jclass) {
    if (engine::Application* app = application()) app->applicationWillEnterForeground();
}

void JNICALL NativeBridge::nativeStep(JNIEnv*, jclass, jdouble seconds) {
    engine::Director::getInstance()->mainLoop(seconds);
    engine::AudioEngine::getInstance()->update();
}

void JNICALL NativeBridge::ScaleMyView(JNIEnv* env, jobject, jstring percentage) {
    book::ScaleMyView(JniString::toUtf8(env, percentage));
}

void JNICALL NativeBridge::isAdColonyAdAvailable(JNIEnv*, jobject) { book::isAdColonyAdAvailable(); }

void JNICALL NativeBridge::AdColonyVideoShown(JNIEnv*, jobject) { book::AdColonyVideoShown(); }

void JNICALL NativeBridge::saveShareCallback(JNIEnv*, jobject) { book::saveShareCallback(); }
