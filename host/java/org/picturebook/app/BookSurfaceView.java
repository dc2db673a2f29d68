package org.picturebook.app;

import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

// What GLSurfaceView does for the book on a device, with the JDK alone: one render thread that
// owns the context, calls the renderer, and runs events queued from other threads in order.
// Unlike GLSurfaceView it draws only when asked, so a caller decides how many frames happen;
// every method waits until the render thread has done its part.
public final class BookSurfaceView implements AutoCloseable {
    private final ModuleRenderer renderer;
    private final SurfaceContext context;
    private final ExecutorService thread = Executors.newSingleThreadExecutor(r -> new Thread(r, "GLThread"));
    private final ModuleInput input = new ModuleInput();

    public BookSurfaceView(ModuleRenderer renderer, SurfaceContext context) {
        this.renderer = renderer;
        this.context = context;
    }

    public ModuleInput input() { return input; }

    // The window gave the view a surface: a new context, then the renderer's created and changed.
    public void surfaceCreated(int width, int height) {
        onRenderThread(() -> {
            if (!context.create(width, height)) throw new IllegalStateException("no GLES 2 context");
            renderer.onSurfaceCreated();
            renderer.onSurfaceChanged(width, height);
        });
    }

    public void surfaceChanged(int width, int height) { onRenderThread(() -> renderer.onSurfaceChanged(width, height)); }

    public void surfaceDestroyed() {
        onRenderThread(() -> {
            renderer.onSurfaceLost();
            context.destroy();
        });
    }

    public void drawFrames(int count) {
        onRenderThread(() -> {
            for (int i = 0; i < count; ++i) {
                renderer.onDrawFrame();
                context.frameDone();
            }
        });
    }

    // The activity's onPause and onResume, handed to the render thread like GLSurfaceView's queueEvent.
    public void onPause() { onRenderThread(renderer::onPause); }

    public void onResume() { onRenderThread(renderer::onResume); }

    public void onDestroy() { onRenderThread(renderer::onDestroy); }

    // Runs on the render thread and waits: the host's callbacks into the module go this way.
    public void onRenderThread(Runnable event) {
        Future<?> done = thread.submit(event);
        try {
            done.get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted while the render thread ran an event", e);
        } catch (ExecutionException e) {
            throw new IllegalStateException("the render thread failed", e.getCause());
        }
    }

    @Override
    public void close() { thread.shutdown(); }
}
