package pbtest;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintWriter;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;
import org.picturebook.app.AudioPull;
import org.picturebook.app.BookAssets;
import org.picturebook.app.BookSurfaceView;
import org.picturebook.app.HostCallLog;
import org.picturebook.app.ModuleInput;
import org.picturebook.app.ModuleRenderer;
import org.picturebook.app.NativeBridge;

// The runner's tour script played through the Java host as the app plays the book, with the
// module's random draws seeded as the runner seeds them (the script sets PB_RANDOM_SEED). The
// book's files come either from an archive laid out as an app's package, read through the
// asset manager with no asset folder at all, or from the asset folder. Every shot must match
// the runner's shot of the same name; the host calls, frame by frame, are written to TRACE for
// the script to compare between the two runs. Frames are counted, never timed.
//
// The sound is pulled through the device's pull entry (nativePullAudio) after every frame, up to
// the engine's time, as an audio thread that keeps behind the engine would. Given RUNNER_SOUND,
// the runner's --audio-out of the same tour and seed, every sample must be the same.
//
//   java ... TourTest archive|folder ASSETS WORK SCRIPT RUNNER_SHOTS TRACE [RUNNER_SOUND]
//
// For "archive", WORK/package-files.txt lists the files of ASSETS to pack.
public final class TourTest {
    private static final double FRAME = 1.0 / 60;
    private static final int FRAME_SAMPLES = AudioPull.SAMPLE_RATE / 60;  // 735
    private static final int HEIGHT = 1024;
    private static final int WIDTH = 768;
    // Seeded as the runner, the same program draws the same frames: only a GL rounding apart.
    // Unseeded draws leave a quarter of a percent or more of a shot elsewhere.
    private static final double SHARE_BEYOND = 0.001;

    private final EglSurfaceContext context = new EglSurfaceContext();
    private final BookSurfaceView view;
    private final ModuleInput input;
    private final File runnerShots;
    private final List<String> trace = new ArrayList<>();
    private final List<String> failures = new ArrayList<>();
    private final short[] pull = new short[2 * FRAME_SAMPLES];
    private short[] heard = new short[2 * FRAME_SAMPLES * 60 * 60];
    private int frames;

    private TourTest(BookAssets assets, String writable, String runnerShots) {
        this.runnerShots = new File(runnerShots);
        view = new BookSurfaceView(new ModuleRenderer(assets, writable, "en", () -> FRAME), context);
        input = view.input();
    }

    public static void main(String[] args) throws IOException {
        System.loadLibrary("pbtestlog");  // before the module: its first lines go to the platform log
        if (args.length < 6 || args.length > 7 || !(args[0].equals("archive") || args[0].equals("folder"))) {
            System.err.println("usage: TourTest archive|folder ASSETS WORK SCRIPT RUNNER_SHOTS TRACE [RUNNER_SOUND]");
            System.exit(2);
        }
        File work = new File(args[2]);
        File writable = new File(work, "data");
        writable.mkdirs();
        BookAssets assets = BookAssets.inFolder(args[1]);
        if (args[0].equals("archive")) {
            File archive = new File(work, "book.apk");
            long packing = System.nanoTime();
            pack(Path.of(args[1]), work.toPath().resolve("package-files.txt"), archive);
            System.out.printf("packed the assets into %s in %.0f ms%n", archive, (System.nanoTime() - packing) / 1e6);
            assets = BookAssets.packed(new ArchiveAssetManager(archive.getPath()));
        }
        TourTest test = new TourTest(assets, writable.getPath(), args[4]);
        long start = System.nanoTime();
        try {
            test.play(Files.readAllLines(Path.of(args[3]), StandardCharsets.UTF_8));
        } finally {
            test.view.close();
        }
        System.out.printf("the tour from the %s took %.0f ms%n", args[0], (System.nanoTime() - start) / 1e6);
        try (PrintWriter out = new PrintWriter(args[5], StandardCharsets.UTF_8)) {
            for (String line : test.trace) out.println(line);
        }
        if (args.length == 7) test.compareSound(Path.of(args[6]));
        for (String failure : test.failures) System.out.println("FAILED: " + failure);
        System.out.println(test.failures.isEmpty() ? "tour: all checks passed" : test.failures.size() + " checks failed");
        System.exit(test.failures.isEmpty() ? 0 : 1);
    }

    // Every file of the folder under "assets/", as an app's package holds them. The script lists
    // them (one path relative to the folder a line): a 32-bit JVM under qemu cannot list a folder
    // of a 64-bit file system.
    private static void pack(Path folder, Path list, File archive) throws IOException {
        try (ZipOutputStream zip = new ZipOutputStream(new FileOutputStream(archive))) {
            for (String name : Files.readAllLines(list, StandardCharsets.UTF_8)) {
                if (name.isEmpty()) continue;
                zip.putNextEntry(new ZipEntry("assets/" + name));
                Files.copy(folder.resolve(name), zip);
                zip.closeEntry();
            }
        }
    }

    private void play(List<String> script) {
        view.surfaceCreated(WIDTH, HEIGHT);
        record();
        int number = 0;
        for (String line : script) {
            ++number;
            String[] words = line.trim().split("\\s+");
            if (words[0].isEmpty() || words[0].startsWith("#")) continue;
            if (words[0].equals("quit")) break;
            if (!run(words)) failures.add("script line " + number + " is not a command the tour knows: " + line);
            record();
        }
        view.onDestroy();
    }

    private boolean run(String[] w) {
        switch (w[0]) {
            case "wait": step((int) Math.round(Double.parseDouble(w[1]) * 60)); return true;
            case "tap":
                touch(ModuleInput.ACTION_DOWN, w);
                touch(ModuleInput.ACTION_UP, w);
                return true;
            case "down": touch(ModuleInput.ACTION_DOWN, w); return true;
            case "move": touch(ModuleInput.ACTION_MOVE, w); return true;
            case "up": touch(ModuleInput.ACTION_UP, w); return true;
            case "key":
                input.onKeyUp(ModuleInput.KEYCODE_BACK);
                step(1);
                return w.length == 2 && w[1].equals("back");
            case "background": view.onPause(); step(1); return true;
            case "foreground": view.onResume(); step(1); return true;
            case "host": return callBack(w);
            case "shot": compare(w[1]); return true;
            default: return false;
        }
    }

    private boolean callBack(String[] w) {
        NativeBridge bridge = new NativeBridge();
        switch (w[1]) {
            case "ScaleMyView": view.onRenderThread(() -> bridge.ScaleMyView(w.length > 2 ? w[2] : "")); return true;
            case "isAdColonyAdAvailable": view.onRenderThread(bridge::isAdColonyAdAvailable); return true;
            case "AdColonyVideoShown": view.onRenderThread(bridge::AdColonyVideoShown); return true;
            case "saveShareCallback": view.onRenderThread(bridge::saveShareCallback); return true;
            default: return false;
        }
    }

    // One touch phase at a design point (origin bottom-left) of the 768 x 1024 view, then a frame.
    private void touch(int action, String[] w) {
        float x = Float.parseFloat(w[1]);
        float y = HEIGHT - Float.parseFloat(w[2]);
        input.onTouchEvent(action, 0, new int[] {0}, new float[] {x}, new float[] {y});
        step(1);
    }

    // One frame at a time, each followed by the pull of the sound up to the engine's time.
    private void step(int count) {
        for (int i = 0; i < count; ++i) {
            view.drawFrames(1);
            NativeBridge.nativePullAudio(pull, AudioPull.SAMPLE_RATE);
            if (2 * FRAME_SAMPLES * (frames + 1) > heard.length) heard = java.util.Arrays.copyOf(heard, 2 * heard.length);
            System.arraycopy(pull, 0, heard, 2 * FRAME_SAMPLES * frames, pull.length);
            ++frames;
        }
    }

    // The runner's mix (a 16-bit stereo WAV whose data starts at byte 44) against the pulled
    // sound: the same samples, and as long within a frame.
    private void compareSound(Path runnerSound) throws IOException {
        ByteBuffer wav = ByteBuffer.wrap(Files.readAllBytes(runnerSound)).order(ByteOrder.LITTLE_ENDIAN);
        int runnerSamples = (wav.limit() - 44) / 2;
        int pulledSamples = 2 * FRAME_SAMPLES * frames;
        System.out.printf("sound: %d frames pulled, %d in the runner's mix%n", pulledSamples / 2, runnerSamples / 2);
        if (Math.abs(runnerSamples - pulledSamples) > 2 * FRAME_SAMPLES)
            failures.add("the runner's mix is as long as the pulled sound within a frame");
        int common = Math.min(runnerSamples, pulledSamples);
        int differing = 0;
        int first = -1;
        for (int i = 0; i < common; ++i) {
            if (wav.getShort(44 + 2 * i) != heard[i]) {
                if (first < 0) first = i;
                ++differing;
            }
        }
        if (differing > 0)
            failures.add(String.format("%d of %d samples differ from the runner's mix, the first at %.3f s", differing,
                    common, first / 2 / (double) AudioPull.SAMPLE_RATE));
        else
            System.out.printf("sound: all %d samples are the runner's%n", common);
    }

    private void record() {
        for (String call : HostCallLog.take()) trace.add("frame " + frames + ": " + call);
    }

    private void compare(String name) {
        final byte[][] pixels = new byte[1][];
        view.onRenderThread(() -> pixels[0] = context.readPixels());
        ReferenceShot shot = ReferenceShot.read(new File(runnerShots, name + ".png"));
        if (shot == null || pixels[0] == null) {
            failures.add("the shot " + name + " and the frame can both be read");
            return;
        }
        double share = shot.shareBeyond(pixels[0], WIDTH, HEIGHT);
        System.out.printf("shot %s: %.2f%% of pixels differ from the runner's%n", name, share * 100);
        if (share > SHARE_BEYOND)
            failures.add(String.format("the frame at %s differs from the runner's shot in %.2f%% of its pixels", name,
                    share * 100));
    }
}
