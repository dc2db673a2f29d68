package org.picturebook.app;

// The module's side of the app: loading it binds these native methods (its JNI_OnLoad
// registers them), and the module calls SaveImageAndroidJNI to share its picture.
//
// Threads: the touch and key methods may be called from any thread (the module queues them
// for its next frame); every other method belongs to the render thread, the thread that
// called nativeLaunch. docs/host.md has the whole contract.
public class NativeBridge {
    static {
        System.loadLibrary("picturebook");
    }

    public static native void nativeInit();
    public static native void nativeSetFolders(String assets, String writable);
    public static native void nativeSetAssets(Object assetManager, String writable);
    public static native void nativeLaunch(String languageCode);
    public static native void nativeSurfaceCreated();
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame(double seconds);
    public static native void nativeSurfaceLost();
    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);
    public static native void nativeKeyReleased(int keyCode);
    public static native void nativeEnterBackground();
    public static native void nativeEnterForeground();
    public static native void nativeShutdown();
    // The sound: AAudio plays it (true), or the host pulls it (interleaved stereo, 16-bit, 44100 Hz;
    // one audio thread at a time).
    public static native boolean nativeStartAudio();
    public static native void nativeStopAudio();
    public static native void nativePullAudio(short[] pcm, int sampleRate);

    // The host's callbacks, made on a bridge object on the render thread.
    public native void ScaleMyView(String percentage);
    public native void isAdColonyAdAvailable();
    public native void AdColonyVideoShown();
    public native void saveShareCallback();

    // The module saved its picture under this name in the writable folder; a device opens the share sheet.
    public static void SaveImageAndroidJNI(String file) { HostCallLog.record("NativeBridge", "SaveImageAndroidJNI", file); }
}
