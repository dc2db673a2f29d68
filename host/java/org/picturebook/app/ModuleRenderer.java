package org.picturebook.app;

import java.util.function.DoubleSupplier;

// The renderer of the book's GL view: every method runs on the render thread, the one the
// module runs its engine on. On a device a GLSurfaceView.Renderer forwards its three
// callbacks here (docs/host.md shows the few lines); nothing else of Android is needed.
public final class ModuleRenderer {
    private final BookAssets assets;
    private final String writable;
    private final String languageCode;
    private final DoubleSupplier frameSeconds;
    private boolean initialised;
    private boolean launched;

    // frameSeconds: the time since the last frame, read once per frame (a device measures it).
    public ModuleRenderer(BookAssets assets, String writable, String languageCode, DoubleSupplier frameSeconds) {
        this.assets = assets;
        this.writable = writable;
        this.languageCode = languageCode;
        this.frameSeconds = frameSeconds;
    }

    // A new GLES 2 context is current. The first one also starts the module.
    public void onSurfaceCreated() {
        if (!initialised) {
            initialised = true;
            NativeBridge.nativeInit();
            assets.handToModule(writable);
        }
        NativeBridge.nativeSurfaceCreated();
    }

    // The book launches once its surface has a size.
    public void onSurfaceChanged(int width, int height) {
        NativeBridge.nativeSurfaceChanged(width, height);
        if (!launched && width > 0 && height > 0) {
            launched = true;
            NativeBridge.nativeLaunch(languageCode);
        }
    }

    public void onDrawFrame() { NativeBridge.nativeDrawFrame(frameSeconds.getAsDouble()); }

    // The context is about to go (the view pauses or its surface is destroyed).
    public void onSurfaceLost() { NativeBridge.nativeSurfaceLost(); }

    public void onPause() { NativeBridge.nativeEnterBackground(); }

    public void onResume() { NativeBridge.nativeEnterForeground(); }

    // The activity is finishing: the module's state goes for good.
    public void onDestroy() { NativeBridge.nativeShutdown(); }
}
