package pbtest;

// Stands for the app's android.content.res.AssetManager: the test's libandroid.so reads the
// zip archive it names as a phone reads the app's package.
final class ArchiveAssetManager {
    private final String archive;

    ArchiveAssetManager(String archive) { this.archive = archive; }

    String archivePath() { return archive; }
}
