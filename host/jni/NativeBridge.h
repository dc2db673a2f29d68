#pragma once
// The module's native methods on the host's native bridge class, all static but the four
// callbacks, which the host calls on a bridge object:
//
//   nativeInit()                                  the module's entry
//   nativeSetFolders(String assets, String writable)
//   nativeSetAssets(Object assetManager, String writable)   the app's AssetManager instead of a folder
//   nativeLaunch(String languageCode)             context attributes, then the launch hook
//   nativeSurfaceCreated()                        a new GLES 2 context is current
//   nativeSurfaceChanged(int width, int height)   in pixels
//   nativeDrawFrame(double seconds)               input, one frame of engine time, drawing
//   nativeSurfaceLost()
//   nativeTouchesBegan/Moved/Ended/Cancelled(int[] ids, float[] xs, float[] ys)   view pixels
//   nativeKeyReleased(int keyCode)                the host's key code; 4 is the back key
//   nativeEnterBackground(), nativeEnterForeground()
//   nativeShutdown()                              the module's state is gone for good
//   ScaleMyView(String), isAdColonyAdAvailable(), AdColonyVideoShown(), saveShareCallback()
//
// Touches and keys may come from any thread; everything else from the engine's thread
// (the thread that launched). docs/host.md gives the whole contract.
#include <jni.h>

class NativeBridge {
public:
    // Binds them on the bridge class (engine::HostClassPaths, role Bridge). False, with the
    // exception cleared and a log line, when the class or one of the methods is missing.
    static bool registerNatives(JNIEnv* env);
};
