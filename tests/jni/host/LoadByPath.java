package pbtest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

// An app that loads the library by its path (System.load) without its folder on the library
// path: finding the bridge class runs the class's own System.loadLibrary inside the library's
// entry, which fails, so the load fails. The platform log must name that cause, not a missing class.
//
//   PB_LOGCAT_FILE=LOG java -cp ... pbtest.LoadByPath LOG_RECORDER_LIBRARY MODULE_LIBRARY LOG
public final class LoadByPath {
    private static final String CAUSE = "E/NativeBridge: no host bridge class org/picturebook/app/NativeBridge: "
            + "java.lang.UnsatisfiedLinkError: no picturebook in java.library.path";

    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            System.err.println("usage: LoadByPath LOG_RECORDER_LIBRARY MODULE_LIBRARY LOG");
            System.exit(2);
        }
        System.load(args[0]);
        try {
            System.load(args[1]);
            fail("the library loaded although its bridge class could not load it");
        } catch (UnsatisfiedLinkError expected) {
            // the entry refused: what matters is the line it left
        }
        String log = Files.readString(Path.of(args[2]));
        if (!log.contains(CAUSE)) fail("the platform log does not name the cause: " + log);
        System.out.println("load by path: the platform log names the cause");
    }

    private static void fail(String why) {
        System.out.println("FAILED: " + why);
        System.exit(1);
    }
}
