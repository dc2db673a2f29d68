package pbtest;

import org.picturebook.app.SurfaceContext;

// The render thread's GLES 2 context on this machine: EGL on Mesa, surfaceless, drawing into a
// framebuffer object (the test's native helper, libpbtestgl.so).
public final class EglSurfaceContext implements SurfaceContext {
    static {
        System.loadLibrary("pbtestgl");
    }

    private long handle;

    @Override
    public boolean create(int width, int height) {
        handle = nativeCreate(width, height);
        return handle != 0;
    }

    @Override
    public void destroy() {
        nativeDestroy(handle);
        handle = 0;
    }

    // A pbuffer: the frame is waited for (glFinish).
    @Override
    public void frameDone() { nativeFinish(); }

    // RGBA bytes of the current frame, bottom row first; the render thread only.
    public byte[] readPixels() { return nativeReadPixels(handle); }

    private static native long nativeCreate(int width, int height);
    private static native void nativeDestroy(long handle);
    private static native byte[] nativeReadPixels(long handle);
    private static native void nativeFinish();
}
