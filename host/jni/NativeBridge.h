#pragma once
// The module's native methods on the host's native bridge class: the entry, the engine's
// lifecycle as the host forwards it, and the four callbacks of the host.
//
//   static native void nativeInit();                      the module's entry
//   static native void nativeLaunch(String languageCode); context attributes, then the launch hook
//   static native void nativeEnterBackground();
//   static native void nativeEnterForeground();
//   static native void nativeStep(double seconds);        one frame of engine time
//   native void ScaleMyView(String percentage);
//   native void isAdColonyAdAvailable();
//   native void AdColonyVideoShown();
//   native void saveShareCallback();
//
// All of them must be called on the engine's thread.
#include <jni.h>

class NativeBridge {
public:
    // Binds them on the bridge class (engine::HostClassPaths, role Bridge). False, with the
    // exception cleared and a log line, when the class or one of the methods is missing.
    static bool registerNatives(JNIEnv* env);

    static void JNICALL nativeInit(JNIEnv* env, jclass type);
    static void JNICALL nativeLaunch(JNIEnv* env, jclass type, jstring languageCode);
    static void JNICALL nativeEnterBackground(JNIEnv* env, jclass type);
    static void JNICALL nativeEnterForeground(JNIEnv* env, jclass type);
    static void JNICALL nativeStep(JNIEnv* env, jclass type, jdouble seconds);
    static void JNICALL ScaleMyView(JNIEnv* env, jobject caller, jstring percentage);
    static void JNICALL isAdColonyAdAvailable(JNIEnv* env, jobject caller);
    static void JNICALL AdColonyVideoShown(JNIEnv* env, jobject caller);
    static void JNICALL saveShareCallback(JNIEnv* env, jobject caller);
};
