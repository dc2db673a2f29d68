package pbtest;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import org.picturebook.app.AudioPull;
import org.picturebook.app.BookAssets;
import org.picturebook.app.BookSurfaceView;
import org.picturebook.app.HostCallLog;
import org.picturebook.app.ModuleInput;
import org.picturebook.app.ModuleRenderer;
import org.picturebook.app.ModuleSound;

// The book's sound as a device hears it: the module is played through the Java host on its
// render thread while its sound (ModuleSound, which finds no AAudio here) pulls the PCM on an
// AudioPull thread through nativePullAudio, the entry a device's AudioTrack writer uses. The pulls are kept in step with the engine's frames (a pull
// waits until the engine has reached the end of what it covers, and a frame waits for the pulls
// to catch up), never with the wall clock, so every sample has its place.
//
//   java -Djava.library.path=... AudioPullTest tones|book ASSETS MANIFEST WORK PCM
//
// "tones": WORK/art, a copy of the asset folder the script made, has every sound made silent except three constant tones,
// so each level heard names its sound (page 0's narration, page 1's narration, the home screen's
// music), and every check below is made. "book": the real assets as they are, checked only for
// being heard. Either way the whole pulled sound is written to PCM (16-bit stereo,
// little-endian) for the script, which runs the book twice with one seed and compares.
public final class AudioPullTest {
    private static final double FRAME = 1.0 / 60;
    private static final int FRAME_SAMPLES = AudioPull.SAMPLE_RATE / 60;  // 735
    private static final int WIDTH = 768;
    private static final int HEIGHT = 1024;
    private static final Map<String, Short> TONES = Map.of(
            "Zuriziradozuz_sound_0.mp3", (short) 8000,
            "Zuriziradozuz_sound_1.mp3", (short) 2000,
            "mainscreenmusic.mp3", (short) 500);
    private static final List<String> failures = new ArrayList<>();

    private final PacedOutput output = new PacedOutput();
    private final ModuleSound sound = new ModuleSound(output);
    private final BookSurfaceView view;
    private final ModuleInput input;
    private long frames;

    private AudioPullTest(String assets, String writable) {
        view = new BookSurfaceView(new ModuleRenderer(BookAssets.inFolder(assets), writable, "en", () -> FRAME),
                new EglSurfaceContext());
        input = view.input();
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 5 || !List.of("tones", "book").contains(args[0])) {
            System.err.println("usage: AudioPullTest tones|book ASSETS MANIFEST WORK PCM");
            System.exit(2);
        }
        boolean tones = args[0].equals("tones");
        Path work = Paths.get(args[3]);
        Path art = tones ? work.resolve("art") : Paths.get(args[1]);  // ASSETS copied there for "tones"
        if (tones) toneSounds(Paths.get(args[2]), art);
        Path writable = Files.createDirectories(work.resolve("data"));
        AudioPullTest test = new AudioPullTest(art.toString(), writable.toString());
        try {
            test.play();
        } finally {
            test.sound.onPause();
            test.view.close();
        }
        if (!tones) {
            failures.clear();  // the levels of real sounds are not the tones'
            if (test.firstSoundAfter(0) == 0) failures.add("the book is heard");
        }
        test.output.writeTo(Paths.get(args[4]));
        for (String failure : failures) System.out.println("FAILED: " + failure);
        System.out.println(failures.isEmpty() ? "audio pull: all checks passed" : failures.size() + " checks failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private void play() {
        sound.onResume();
        if (!sound.isPulling()) failures.add("without AAudio the host pulls the sound");
        view.surfaceCreated(WIDTH, HEIGHT);
        long home = framesUntil("Analytics.sendScreen(brindlewick :Mainscreen)", 200);
        step(120);
        // The home screen's music starts 1 s after its entry.
        expectLevel("the home music plays", level("mainscreenmusic.mp3"), home + 70, frames);

        // The pulls stop with the activity and catch up after it: the engine's time went on.
        view.onPause();
        sound.onPause();
        long background = frames;
        for (int i = 0; i < 30; ++i) drawFrame();
        sound.onResume();
        output.awaitCaughtUp();
        expectLevel("the background is silent", 0, background, frames);
        view.onResume();
        long foreground = frames;
        step(30);
        expectLevel("the foreground brings the music back", level("mainscreenmusic.mp3"), foreground, frames);

        step(300 - (frames - home));  // the home screen's buttons take taps after 4.5 s
        tap(710, 600);  // the music switch
        long muted = frames;
        step(60);
        expectLevel("the muted music switch silences the music", 0, muted, frames);

        tap(358, 520);  // play
        long page0 = framesUntil("Analytics.sendScreen(brindlewick : Levelscreen)", 200);
        step(180);
        long narration0 = firstSoundAfter(page0);
        if (failures.isEmpty())
            System.out.printf("page 0 entered at frame %d, its narration begins %d samples later%n", page0,
                    narration0 - page0 * FRAME_SAMPLES);
        if (narration0 - page0 * FRAME_SAMPLES != AudioPull.SAMPLE_RATE)
            failures.add("page 0's narration begins 1 s after its entry, not "
                    + (narration0 - page0 * FRAME_SAMPLES) + " samples");
        expectSamples("page 0's narration", level("Zuriziradozuz_sound_0.mp3"), narration0, narration0 + 2 * FRAME_SAMPLES);

        step(120);
        tap(722, 953);  // next
        long page1 = framesUntil("Analytics.sendScreen(Marrowfen : Story1)", 200);
        step(90);
        expectLevel("page 1's narration", level("Zuriziradozuz_sound_1.mp3"), frames - 10, frames);
        input.onKeyUp(ModuleInput.KEYCODE_BACK);
        step(1);
        long back = frames;
        step(30);
        expectLevel("the back key stops the effects", 0, back, frames);
        System.out.printf("page 1 entered at frame %d, back key at frame %d%n", page1, back);
        view.onDestroy();
    }

    private static short level(String file) { return TONES.get(file); }

    // Frames one at a time, each only once the pulls have caught up with the last.
    private void step(long count) {
        for (long i = 0; i < count; ++i) {
            output.awaitCaughtUp();
            drawFrame();
        }
        output.awaitCaughtUp();
    }

    private void drawFrame() {
        view.drawFrames(1);
        ++frames;
        output.engineReached(frames * FRAME_SAMPLES);
    }

    private long framesUntil(String call, int most) {
        for (int i = 0; i < most; ++i) {
            step(1);
            if (HostCallLog.take().contains(call)) return frames;
        }
        failures.add("no " + call + " within " + most + " frames");
        return frames;
    }

    private void tap(float x, float y) {
        input.onTouchEvent(ModuleInput.ACTION_DOWN, 0, new int[] {0}, new float[] {x}, new float[] {HEIGHT - y});
        step(1);
        input.onTouchEvent(ModuleInput.ACTION_UP, 0, new int[] {0}, new float[] {x}, new float[] {HEIGHT - y});
        step(1);
    }

    // Every sample of engine frames [from, to) is `level`; the pulls stop within one pull of `to`.
    private void expectLevel(String what, int level, long fromFrame, long toFrame) {
        expectSamples(what, level, fromFrame * FRAME_SAMPLES, toFrame * FRAME_SAMPLES);
    }

    private void expectSamples(String what, int level, long from, long to) {
        short[] heard = output.heard();
        if (2 * (to - AudioPull.FRAMES_PER_PULL) > heard.length || from >= to) {
            failures.add(what + ": the pulls end before sample " + to);
            return;
        }
        for (long i = 2 * from; i < 2 * to && i < heard.length; ++i) {
            if (heard[(int) i] != level) {
                failures.add(String.format("%s: sample %d (%.3f s) is %d, not %d", what, i / 2,
                        (i / 2) / (double) AudioPull.SAMPLE_RATE, heard[(int) i], level));
                return;
            }
        }
    }

    private long firstSoundAfter(long frame) {
        short[] heard = output.heard();
        for (long i = 2 * frame * FRAME_SAMPLES; i < heard.length; ++i)
            if (heard[(int) i] != 0) return i / 2;
        failures.add("nothing is heard after frame " + frame);
        return 0;
    }

    // Turns every sound of the manifest in ART, the script's copy of the assets, into silence of
    // its own length, or a tone. The script copies the folder: a 32-bit JVM under qemu cannot list
    // a folder of a 64-bit file system (the directory offsets overflow its 32 bits).
    private static void toneSounds(Path manifest, Path art) throws IOException {
        for (String line : Files.readAllLines(manifest)) {
            String[] fields = line.split("\\|");
            if (fields.length < 3) continue;
            String kind = fields[0].trim();
            if (!List.of("sound", "music", "voice", "narration").contains(kind)) continue;
            String name = fields[1].trim();
            if (name.startsWith("\"")) name = fields[1].substring(fields[1].indexOf('"') + 1, fields[1].lastIndexOf('"'));
            double seconds = Double.parseDouble(fields[2].trim());
            writeTone(art.resolve(name), seconds, TONES.getOrDefault(name, (short) 0));
        }
    }

    // 16-bit mono at 44100 Hz, every sample `level` (a WAV under the sound's own name).
    private static void writeTone(Path path, double seconds, short level) throws IOException {
        int samples = (int) Math.round(seconds * AudioPull.SAMPLE_RATE);
        ByteBuffer wav = ByteBuffer.allocate(44 + 2 * samples).order(ByteOrder.LITTLE_ENDIAN);
        wav.put("RIFF".getBytes()).putInt(36 + 2 * samples).put("WAVEfmt ".getBytes()).putInt(16);
        wav.putShort((short) 1).putShort((short) 1).putInt(AudioPull.SAMPLE_RATE).putInt(2 * AudioPull.SAMPLE_RATE);
        wav.putShort((short) 2).putShort((short) 16).put("data".getBytes()).putInt(2 * samples);
        for (int i = 0; i < samples; ++i) wav.putShort(level);
        Files.createDirectories(path.getParent());
        Files.write(path, wav.array());
    }

    // What the pull thread hears, kept in step with the engine's frames.
    private static final class PacedOutput implements AudioPull.Output {
        private long reached;  // samples of engine time the frames have covered
        private long pulled;
        private short[] heard = new short[AudioPull.SAMPLE_RATE * 2 * 60];

        synchronized void engineReached(long samples) {
            reached = samples;
            notifyAll();
        }

        // Until the next pull would go past the engine's time.
        synchronized void awaitCaughtUp() {
            try {
                while (pulled + AudioPull.FRAMES_PER_PULL <= reached) wait();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }

        @Override
        public synchronized void awaitPull(int frames) throws InterruptedException {
            while (pulled + frames > reached) wait();
        }

        @Override
        public synchronized void write(short[] pcm) {
            if (2 * pulled + pcm.length > heard.length) heard = java.util.Arrays.copyOf(heard, 2 * heard.length);
            System.arraycopy(pcm, 0, heard, (int) (2 * pulled), pcm.length);
            pulled += pcm.length / 2;
            notifyAll();
        }

        synchronized short[] heard() { return java.util.Arrays.copyOf(heard, (int) (2 * pulled)); }

        synchronized void writeTo(Path file) throws IOException {
            ByteBuffer bytes = ByteBuffer.allocate((int) (4 * pulled)).order(ByteOrder.LITTLE_ENDIAN);
            for (int i = 0; i < 2 * pulled; ++i) bytes.putShort(heard[i]);
            try (OutputStream out = Files.newOutputStream(file)) {
                out.write(bytes.array());
            }
        }
    }
}
