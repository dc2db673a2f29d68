package org.picturebook.app;

// The GLES 2 context a view makes current on its render thread. On a device GLSurfaceView
// makes it (RGBA8, depth 24, stencil 8); on a desktop a test gives one.
public interface SurfaceContext {
    // Makes a width x height context current on the calling thread; false when it cannot.
    boolean create(int width, int height);

    // Releases the context made by create, which must be current on the calling thread.
    void destroy();

    // A frame is drawn: a window surface swaps (GLSurfaceView does this itself); a pbuffer or a
    // context without a display must wait for the frame (glFinish), or the driver queues every
    // frame submitted (Mesa's llvmpipe keeps about 0.9 MB per frame until it has drawn them).
    void frameDone();
}
