package org.picturebook.app;

// Where the module reads the book's files. On a device they are packed into the app: hand
// over the activity's getAssets() (an android.content.res.AssetManager), and the module reads
// them through the NDK's asset manager with nothing unpacked. A desktop or test host names a
// folder instead. The module holds on to the asset manager for the life of the process.
public final class BookAssets {
    private final Object assetManager;
    private final String folder;

    private BookAssets(Object assetManager, String folder) {
        this.assetManager = assetManager;
        this.folder = folder;
    }

    public static BookAssets packed(Object assetManager) { return new BookAssets(assetManager, null); }

    public static BookAssets inFolder(String folder) { return new BookAssets(null, folder); }

    // Before the launch, once: the assets, and the writable folder for the store and the shared picture.
    void handToModule(String writable) {
        if (folder != null) NativeBridge.nativeSetFolders(folder, writable);
        else NativeBridge.nativeSetAssets(assetManager, writable);
    }
}
