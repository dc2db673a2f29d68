/*
 * Receives the host's Java calls and passes them to the current DeviceModule or to the book's own
 * functions. registerNatives binds a table of functions to the bridge class, and from then on each
 * call looks the module up afresh and is dropped with a log line while there is none. Touches and
 * keys take a separate path: they are checked, turned into HostInput values and queued on the
 * module, not handled on the calling thread. The four host callbacks enter the book directly, so
 * they first ask the module whether the call is allowed.
 */
#include "NativeBridge.h"

#include <android/asset_manager_jni.h>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "AssetManagerSource.h"
#include "BookModule.h"
#include "DeviceModule.h"
#include "JniString.h"
#include "LocalRef.h"
#include "engine/base/Log.h"
#include "engine/core/HostClassPaths.h"

namespace {
constexpr const char* kTag = "NativeBridge";
// The class of the app's asset manager (a build setting: a test's stand-in on this machine).
constexpr const char* kAssetManagerClass = PB_ASSET_MANAGER_CLASS;

// Some JNI headers declare the name and signature fields as plain char*, so the const is cast away
// to let string literals fit; RegisterNatives only reads them.
JNINativeMethod native(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// The module, or null with a log line once the library's entry has not run (a test that
// binds the methods by hand).
DeviceModule* module(const char* call) {
    DeviceModule* current = DeviceModule::current();
    if (!current) engine::logWarning(kTag, "%s before the library's entry; ignored", call);
    return current;
}

bool isAssetManager(JNIEnv* env, jobject object) {
    LocalRef<jclass> type(env, env->FindClass(kAssetManagerClass));
    // The exception is cleared here because one left pending would be thrown in the host's Java
    // code as soon as the native method returned.
    if (env->ExceptionCheck() || !type) {
        env->ExceptionClear();
        return false;
    }
    return env->IsInstanceOf(object, type.get());
}

// The pending exception's toString(), cleared; "" when there is none.
std::string describePendingException(JNIEnv* env) {
    // The reference is taken before the clearing, which would otherwise lose the exception; the
    // clearing must precede FindClass, which may not run with one pending.
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (!thrown) return "";
    LocalRef<jclass> type(env, env->FindClass("java/lang/Object"));
    // Looked up on Object, yet the call below is virtual, so the exception's own toString()
    // answers.
    jmethodID toString = type ? env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;") : nullptr;
    LocalRef<jstring> text(env,
                           toString ? static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)) : nullptr);
    // Covers a failed lookup as well as a toString() that throws; either way text is null and the
    // fixed wording is used.
    env->ExceptionClear();
    return text ? JniString::toUtf8(env, text.get()) : "an exception";
}

// -1 for a null array keeps it apart from an empty one, whose length is 0.
int length(JNIEnv* env, jarray array) { return array ? env->GetArrayLength(array) : -1; }

HostInput refusal(std::string text) {
    HostInput input;
    input.kind = HostInput::Kind::Refused;
    input.refusal = std::move(text);
    return input;
}

// Input may come from any thread, after the shutdown too: it is refused there with one line.
DeviceModule* inputTarget(const char* call) {
    DeviceModule* target = module(call);
    if (target && target->isShutDown()) {
        engine::logWarning("DeviceModule", "%s after the shutdown; ignored", call);
        return nullptr;
    }
    return target;
}

// One event per pointer, in the order the host listed them; bad arrays are one refusal.
void queueTouches(JNIEnv* env, const char* call, HostInput::Kind kind, jintArray ids, jfloatArray xs, jfloatArray ys) {
    DeviceModule* target = inputTarget(call);
    if (!target) return;
    const int count = length(env, ids);
    // A null ids array gives -1 and fails the first test; a null xs or ys differs from any valid
    // count. Two ids, two xs and a null ys are refused as "2 ids, 2 xs and -1 ys". Three empty
    // arrays pass and queue nothing.
    if (count < 0 || length(env, xs) != count || length(env, ys) != count) {
        target->queueInput(refusal(std::string(call) + " refused: " + std::to_string(count) + " ids, " +
                                   std::to_string(length(env, xs)) + " xs and " + std::to_string(length(env, ys)) +
                                   " ys"));
        return;
    }
    // The region calls copy into these vectors, so no Java array stays pinned or needs releasing.
    // The equal lengths checked above keep each copy within its array.
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Only the bad pointer is lost. With ids 3 and 5 and a NaN x for 5, pointer 3 is queued as
        // a touch and pointer 5 as a refusal, in that order.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            target->queueInput(refusal(std::string(call) + " refused pointer " + std::to_string(id[i]) +
                                       ": its position is not a number"));
            continue;
        }
        HostInput input;
        input.kind = kind;
        input.code = id[i];
        input.x = x[i];
        input.y = y[i];
        target->queueInput(std::move(input));
    }
}

void JNICALL nativeInit(JNIEnv*, jclass) {
    DeviceModule* target = module("nativeInit");
    if (!target) return;
    // Checked here because the call below goes straight to the book and not through the module.
    if (target->isShutDown()) {
        engine::logWarning(kTag, "nativeInit after the shutdown; ignored");
        return;
    }
    book::nativeInit();
}

void JNICALL nativeSetFolders(JNIEnv* env, jclass, jstring assets, jstring writable) {
    if (DeviceModule* target = module("nativeSetFolders"))
        target->useFolders(JniString::toUtf8(env, assets), JniString::toUtf8(env, writable));
}

// The module keeps the app's AssetManager (a global reference) for the life of the process, as
// the asset manager's native side lives on it.
void JNICALL nativeSetAssets(JNIEnv* env, jclass, jobject assetManager, jstring writable) {
    // The source is built first, then offered to the module, and the Java object is pinned only
    // after the module has accepted it.
    DeviceModule* target = module("nativeSetAssets");
    if (!target) return;
    std::shared_ptr<AssetManagerSource> source;
    if (assetManager) {
        // The Java signature takes a plain Object, so the host can pass anything; the class is
        // tested first because AAssetManager_fromJava expects a real asset manager.
        AAssetManager* manager =
            isAssetManager(env, assetManager) ? AAssetManager_fromJava(env, assetManager) : nullptr;
        if (!manager) {
            engine::logWarning(kTag, "nativeSetAssets refused: the object is not the app's %s", kAssetManagerClass);
            return;
        }
        source = std::make_shared<AssetManagerSource>(manager);
    }
    // Leaving here makes no global reference, so a call the module turns down does not keep the
    // Java object alive.
    if (!target->useAssets(source, JniString::toUtf8(env, writable))) return;
    env->NewGlobalRef(assetManager);
    if (!source->listsFiles())
        engine::logWarning(kTag,
                           "nativeSetAssets: the app's assets list no files; every picture and sound will be missing");
}

void JNICALL nativeLaunch(JNIEnv* env, jclass, jstring languageCode) {
    if (DeviceModule* target = module("nativeLaunch")) target->launch(JniString::toUtf8(env, languageCode));
}

void JNICALL nativeSurfaceCreated(JNIEnv*, jclass) {
    if (DeviceModule* target = module("nativeSurfaceCreated")) target->surfaceCreated();
}

void JNICALL nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    if (DeviceModule* target = module("nativeSurfaceChanged")) target->surfaceChanged(width, height);
}

// Input queued by the touch and key methods waits for this call, which handles it before the
// frame's engine time and drawing.
void JNICALL nativeDrawFrame(JNIEnv*, jclass, jdouble seconds) {
    if (DeviceModule* target = module("nativeDrawFrame")) target->drawFrame(seconds);
}

void JNICALL nativeSurfaceLost(JNIEnv*, jclass) {
    if (DeviceModule* target = module("nativeSurfaceLost")) target->surfaceLost();
}

void JNICALL nativeTouchesBegan(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, "nativeTouchesBegan", HostInput::Kind::TouchBegan, ids, xs, ys);
}

void JNICALL nativeTouchesMoved(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, "nativeTouchesMoved", HostInput::Kind::TouchMoved, ids, xs, ys);
}

void JNICALL nativeTouchesEnded(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, "nativeTouchesEnded", HostInput::Kind::TouchEnded, ids, xs, ys);
}

void JNICALL nativeTouchesCancelled(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    queueTouches(env, "nativeTouchesCancelled", HostInput::Kind::TouchCancelled, ids, xs, ys);
}

void JNICALL nativeKeyReleased(JNIEnv*, jclass, jint keyCode) {
    if (DeviceModule* target = inputTarget("nativeKeyReleased")) {
        // The code field carries the key code here, where touches put the pointer id; x and y stay
        // 0.
        HostInput input;
        input.kind = HostInput::Kind::KeyReleased;
        input.code = keyCode;
        target->queueInput(input);
    }
}

void JNICALL nativeEnterBackground(JNIEnv*, jclass) {
    if (DeviceModule* target = module("nativeEnterBackground")) target->pause();
}

void JNICALL nativeEnterForeground(JNIEnv*, jclass) {
    if (DeviceModule* target = module("nativeEnterForeground")) target->resume();
}

void JNICALL nativeShutdown(JNIEnv*, jclass) {
    if (DeviceModule* target = module("nativeShutdown")) target->shutdown();
}

// The host's callbacks touch scenes and the store: the engine's thread only, after the launch.
bool callbackAllowed(const char* call) {
    // The call's name goes along to the module, which decides; without a module the answer is
    // false.
    DeviceModule* target = module(call);
    return target && target->allows(call);
}

// The text is converted only once the call is allowed. The second parameter is a jobject because
// the host calls these four on a bridge object; the static methods above receive the jclass.
void JNICALL ScaleMyView(JNIEnv* env, jobject, jstring percentage) {
    if (callbackAllowed("ScaleMyView")) book::ScaleMyView(JniString::toUtf8(env, percentage));
}

void JNICALL isAdColonyAdAvailable(JNIEnv*, jobject) {
    if (callbackAllowed("isAdColonyAdAvailable")) book::isAdColonyAdAvailable();
}

void JNICALL AdColonyVideoShown(JNIEnv*, jobject) {
    if (callbackAllowed("AdColonyVideoShown")) book::AdColonyVideoShown();
}

void JNICALL saveShareCallback(JNIEnv*, jobject) {
    if (callbackAllowed("saveShareCallback")) book::saveShareCallback();
}

// The cast drops the function's C++ type, so the compiler cannot compare it with the signature
// string beside it in the table. Whoever changes a parameter must change the string and the Java
// declaration too.
template <typename F>
void* function(F* f) {
    return reinterpret_cast<void*>(f);
}
}  // namespace

// The result decides whether the library loads: on false, JNI_OnLoad returns JNI_ERR and the JVM
// rejects the library.
bool NativeBridge::registerNatives(JNIEnv* env) {
    const std::string& path = engine::HostClassPaths::get(engine::HostClass::Bridge);
    LocalRef<jclass> bridge(env, env->FindClass(path.c_str()));
    if (env->ExceptionCheck() || !bridge) {
        // Finding the class runs its static initialiser, which loads this library by name: an
        // error there (the library's folder not on the library path) is the real cause.
        engine::logError(kTag, "no host bridge class %s: %s", path.c_str(), describePendingException(env).c_str());
        return false;
    }
    // An int[] and two float[], returning void: the ids, xs and ys that queueTouches takes, in
    // that order.
    constexpr const char* kTouches = "([I[F[F)V";
    constexpr const char* kText = "(Ljava/lang/String;)V";
    // Binding goes by the names in this table, so the C++ functions need no Java_ prefix and can
    // stay in the unnamed namespace. A Java method renamed in the host must be renamed in its
    // string here.
    const JNINativeMethod methods[] = {
        native("nativeInit", "()V", function(&nativeInit)),
        native("nativeSetFolders", "(Ljava/lang/String;Ljava/lang/String;)V", function(&nativeSetFolders)),
        native("nativeSetAssets", "(Ljava/lang/Object;Ljava/lang/String;)V", function(&nativeSetAssets)),
        native("nativeLaunch", kText, function(&nativeLaunch)),
        native("nativeSurfaceCreated", "()V", function(&nativeSurfaceCreated)),
        native("nativeSurfaceChanged", "(II)V", function(&nativeSurfaceChanged)),
        native("nativeDrawFrame", "(D)V", function(&nativeDrawFrame)),
        native("nativeSurfaceLost", "()V", function(&nativeSurfaceLost)),
        native("nativeTouchesBegan", kTouches, function(&nativeTouchesBegan)),
        native("nativeTouchesMoved", kTouches, function(&nativeTouchesMoved)),
        native("nativeTouchesEnded", kTouches, function(&nativeTouchesEnded)),
        native("nativeTouchesCancelled", kTouches, function(&nativeTouchesCancelled)),
        native("nativeKeyReleased", "(I)V", function(&nativeKeyReleased)),
        native("nativeEnterBackground", "()V", function(&nativeEnterBackground)),
        native("nativeEnterForeground", "()V", function(&nativeEnterForeground)),
        native("nativeShutdown", "()V", function(&nativeShutdown)),
        native("ScaleMyView", kText, function(&ScaleMyView)),
        native("isAdColonyAdAvailable", "()V", function(&isAdColonyAdAvailable)),
        native("AdColonyVideoShown", "()V", function(&AdColonyVideoShown)),
        native("saveShareCallback", "()V", function(&saveShareCallback)),
    };
    // The count comes from the array itself, so a new row needs no other change here.
    const jint result = env->RegisterNatives(bridge.get(), methods, static_cast<jint>(std::size(methods)));
    // A single row without a matching native method in the class makes the registration fail, so
    // the host must declare all of them, even those it does not call.
    if (env->ExceptionCheck() || result != JNI_OK) {
        env->ExceptionClear();
        engine::logError(kTag, "the host bridge class %s lacks the module's native methods", path.c_str());
        return false;
    }
    return true;
}
