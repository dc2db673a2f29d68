package pbtest;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import org.picturebook.app.BookAssets;
import org.picturebook.app.BookSurfaceView;
import org.picturebook.app.HostCallLog;
import org.picturebook.app.ModuleInput;
import org.picturebook.app.ModuleRenderer;
import org.picturebook.app.NativeBridge;

// The module as the app loads it: the Java host plays the book from launch to page 1 and back
// home through the whole native contract, on its own render thread with a real GLES 2 context,
// and checks what the host was asked to do. Frames are counted, never timed.
//
//   java -Xcheck:jni -Djava.library.path=... HostContractTest ASSETS WRITABLE TRACKING_ID SHOTS
//
// SHOTS holds the desktop runner's screenshots of the same moments (runner-moments.txt), which
// the frames read back from the context must match. The module's log lines (standard error)
// are checked by the script that runs this program.
public final class HostContractTest {
    private static final double FRAME = 1.0 / 60;
    private static final int HEIGHT = 1024;
    private static final int WIDTH = 768;
    private static final List<String> failures = new ArrayList<>();

    private final EglSurfaceContext context = new EglSurfaceContext();
    private final BookSurfaceView view;
    private final ModuleInput input;
    private final File shots;
    private final File writable;

    private HostContractTest(String assets, String writable, String shots) {
        this.shots = new File(shots);
        this.writable = new File(writable);
        view = new BookSurfaceView(new ModuleRenderer(BookAssets.inFolder(assets), writable, "it", () -> FRAME), context);
        input = view.input();
    }

    public static void main(String[] args) {
        System.loadLibrary("pbtestlog");  // before the module: its first lines go to the platform log
        if (args.length != 4) {
            System.err.println("usage: HostContractTest ASSETS WRITABLE TRACKING_ID SHOTS");
            System.exit(2);
        }
        badCallsBeforeTheLaunch();
        badAssetsBeforeTheLaunch(args[1]);
        HostContractTest test = new HostContractTest(args[0], args[1], args[3]);
        try {
            test.play(args[2]);
        } finally {
            test.view.close();
        }
        for (String failure : failures) System.out.println("FAILED: " + failure);
        System.out.println(failures.isEmpty() ? "host contract: all checks passed" : failures.size() + " checks failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    // Each logs one line and does nothing else (the script counts the lines).
    private static void badCallsBeforeTheLaunch() {
        NativeBridge.nativeDrawFrame(FRAME);
        new NativeBridge().saveShareCallback();
        NativeBridge.nativeEnterBackground();
        NativeBridge.nativeSurfaceCreated();  // this thread has no GLES context
        expectCalls("before the launch", List.of());
    }

    // Each logs one line; the folder the renderer hands over at its first surface is used after them.
    private static void badAssetsBeforeTheLaunch(String writable) {
        NativeBridge.nativeSetAssets("not an asset manager", writable);
        NativeBridge.nativeSetAssets(null, writable);
        File cut = new File(writable, "cut.apk");
        try (java.util.zip.ZipOutputStream zip = new java.util.zip.ZipOutputStream(new java.io.FileOutputStream(cut))) {
            zip.putNextEntry(new java.util.zip.ZipEntry("assets/Splash.png"));
            zip.write(new byte[4096]);
            zip.closeEntry();
        } catch (java.io.IOException e) {
            failures.add("the cut archive can be written: " + e);
        }
        try (java.io.RandomAccessFile file = new java.io.RandomAccessFile(cut, "rw")) {
            file.setLength(file.length() / 2);
        } catch (java.io.IOException e) {
            failures.add("the archive can be cut: " + e);
        }
        NativeBridge.nativeSetAssets(new ArchiveAssetManager(cut.getPath()), writable);
        expectCalls("asset refusals", List.of());
    }

    private void play(String trackingId) {
        view.surfaceCreated(WIDTH, HEIGHT);
        expectCalls("launch", List.of("AppActivity.call_multilang(13)",
                "Analytics.setTrackerWithTrackingId(" + trackingId + ")", "AppActivity.hideMore()"));
        view.surfaceChanged(0, 0);  // refused: the view keeps its size
        NativeBridge.nativeDrawFrame(FRAME);  // not the render thread: refused

        view.drawFrames(61);
        expectCall("splash gives way to the home screen", "Analytics.sendScreen(brindlewick :Mainscreen)");
        byte[] home = frame();
        if (isBlack(home)) failures.add("the home screen's first frame is drawn into the context");
        matchesShot("home", home);
        pauseAndResume();
        view.drawFrames(300);  // the home screen's buttons take taps after 4.5 s

        tap(57, 500);  // share
        expectCall("the share button shares the saved picture", "NativeBridge.SaveImageAndroidJNI(Image_Save.png)");
        view.onRenderThread(() -> new NativeBridge().saveShareCallback());
        sharePictureMatchesTheRunners();
        view.drawFrames(200);  // the share blocks input for 3 s

        tap(358, 520);  // play
        view.drawFrames(180);
        expectCall("play leads to page 0", "Analytics.sendScreen(brindlewick : Levelscreen)");
        matchesShot("page0", frame());
        tap(722, 953);  // the overlay's next button
        view.drawFrames(180);
        expectCall("next leads to page 1", "Analytics.sendScreen(Marrowfen : Story1)");
        matchesShot("page1", frame());

        touchesOnAPage();
        input.onKeyUp(24);  // a volume key: not the book's
        view.drawFrames(10);
        expectCalls("other keys are ignored", List.of());
        backKeyTwice();
        view.drawFrames(300);  // the home screen's keys wake up with its buttons
        input.onKeyUp(ModuleInput.KEYCODE_BACK);
        view.drawFrames(2);
        expectCall("the back key on the home screen asks the host for its activity", "AppActivity.getInstance()");
        view.onRenderThread(() -> new NativeBridge().ScaleMyView("91"));
        view.drawFrames(30);
        expectCalls("the banner room is the module's own business", List.of());
        contextIsMadeAgain();

        NativeBridge.nativeSetAssets(new ArchiveAssetManager("unused.apk"), writable.getPath());  // after the launch
        view.onDestroy();
        NativeBridge.nativeDrawFrame(FRAME);  // after the shutdown: one log line
        input.onTouchEvent(ModuleInput.ACTION_DOWN, 0, new int[] {0}, xs(300), ys(200));  // and one each
        input.onKeyUp(ModuleInput.KEYCODE_BACK);
        NativeBridge.nativeSetFolders(writable.getPath(), writable.getPath());
    }

    private void pauseAndResume() {
        view.onPause();
        view.drawFrames(5);
        view.onResume();
        view.drawFrames(1);
    }

    // Two fingers, one cancelled touch, a pointer nobody began, arrays that do not match and a
    // touch far outside the view: the page stays and nothing is asked of the host.
    private void touchesOnAPage() {
        HostCallLog.take();
        input.onTouchEvent(ModuleInput.ACTION_DOWN, 0, new int[] {0}, xs(300), ys(200));
        input.onTouchEvent(ModuleInput.ACTION_POINTER_DOWN, 1, new int[] {0, 1}, xs(300, 500), ys(200, 210));
        view.drawFrames(1);
        input.onTouchEvent(ModuleInput.ACTION_MOVE, 0, new int[] {0, 1}, xs(301, 499), ys(201, 211));
        view.drawFrames(1);
        input.onTouchEvent(ModuleInput.ACTION_POINTER_UP, 1, new int[] {0, 1}, xs(301, 499), ys(201, 211));
        input.onTouchEvent(ModuleInput.ACTION_UP, 0, new int[] {0}, xs(301), ys(201));
        view.drawFrames(1);

        input.onTouchEvent(ModuleInput.ACTION_DOWN, 0, new int[] {7}, xs(444), ys(333));
        view.drawFrames(1);
        input.onTouchEvent(ModuleInput.ACTION_CANCEL, 0, new int[] {7}, xs(444), ys(333));
        view.drawFrames(1);

        NativeBridge.nativeTouchesMoved(new int[] {42}, xs(10), ys(10));
        NativeBridge.nativeTouchesEnded(new int[] {42}, xs(10), ys(10));
        NativeBridge.nativeTouchesBegan(new int[] {1}, new float[0], new float[0]);
        NativeBridge.nativeTouchesBegan(null, null, null);
        input.onTouchEvent(ModuleInput.ACTION_DOWN, 0, new int[] {3}, new float[] {-5000}, new float[] {9000});
        input.onTouchEvent(ModuleInput.ACTION_UP, 0, new int[] {3}, new float[] {-5000}, new float[] {9000});
        view.drawFrames(30);
        expectCalls("touches on page 1 keep the page", List.of());
    }

    // Page 1 back to page 0, page 0 back to the home screen.
    private void backKeyTwice() {
        if (!input.onKeyUp(ModuleInput.KEYCODE_BACK)) failures.add("the back key is the book's");
        view.drawFrames(180);
        expectCall("back from page 1 leads to page 0", "Analytics.sendScreen(brindlewick : Levelscreen)");
        input.onKeyUp(ModuleInput.KEYCODE_BACK);
        view.drawFrames(180);
        expectCall("back from page 0 leads home", "Analytics.sendScreen(brindlewick :Mainscreen)");
    }

    // The surface goes and comes back with a new context, which starts black; the next frame
    // draws what the last one of the old context showed. In the background the scene stands still.
    private void contextIsMadeAgain() {
        view.onPause();
        view.drawFrames(1);
        byte[] before = frame();
        view.surfaceDestroyed();
        view.drawFrames(3);  // no surface: nothing is drawn
        view.surfaceCreated(WIDTH, HEIGHT);
        if (!isBlack(frame())) failures.add("a new context starts black");
        view.drawFrames(1);
        byte[] after = frame();
        if (isBlack(before)) failures.add("the home screen is drawn before the context goes");
        if (!java.util.Arrays.equals(before, after)) failures.add("the new context's first frame matches the last of the old");
        view.onResume();
        view.drawFrames(1);
        expectCalls("a new context changes nothing for the host", List.of());
    }

    // The frame of a moment the runner's shot shows (the draws are seeded as the runner's).
    private void matchesShot(String name, byte[] frame) {
        double share = shareBeyondShot(name, frame);
        System.out.printf("frame at \"%s\": %.2f%% of pixels differ from the runner's shot%n", name, share * 100);
        if (share > ReferenceShot.SHARE_BEYOND)
            failures.add(String.format("the frame at \"%s\" differs from the runner's shot in %.2f%% of its pixels",
                    name, share * 100));
    }

    // The share picture is drawn off-screen through a framebuffer object of the library's renderer.
    private void sharePictureMatchesTheRunners() {
        ReferenceShot saved = ReferenceShot.read(new File(writable, "Image_Save.png"));
        ReferenceShot runners = ReferenceShot.read(new File(shots, "data/Image_Save.png"));
        if (saved == null || runners == null) {
            failures.add("the share picture and the runner's can be read");
            return;
        }
        double share = saved.shareBeyond(runners);
        System.out.printf("share picture: %.2f%% of pixels differ from the runner's%n", share * 100);
        if (share > ReferenceShot.SHARE_BEYOND)
            failures.add(String.format("the share picture differs from the runner's in %.2f%% of its pixels", share * 100));
    }

    private double shareBeyondShot(String name, byte[] frame) {
        ReferenceShot shot = ReferenceShot.read(new File(shots, name + ".png"));
        if (shot == null) {
            failures.add("the runner's shot " + name + ".png can be read from " + shots);
            return 0;
        }
        return shot.shareBeyond(frame, WIDTH, HEIGHT);
    }

    private byte[] frame() {
        final byte[][] pixels = new byte[1][];
        view.onRenderThread(() -> pixels[0] = context.readPixels());
        if (pixels[0] == null || pixels[0].length != WIDTH * HEIGHT * 4) {
            failures.add("the frame can be read back from the context");
            return new byte[WIDTH * HEIGHT * 4];
        }
        return pixels[0];
    }

    // Black and opaque, or nothing at all: the colour channels are all 0.
    private static boolean isBlack(byte[] rgba) {
        for (int i = 0; i < rgba.length; i += 4)
            if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0) return false;
        return true;
    }

    // A tap at a design point: down, a frame, up, a frame.
    private void tap(float x, float y) {
        input.onTouchEvent(ModuleInput.ACTION_DOWN, 0, new int[] {0}, xs(x), ys(y));
        view.drawFrames(1);
        input.onTouchEvent(ModuleInput.ACTION_UP, 0, new int[] {0}, xs(x), ys(y));
        view.drawFrames(1);
    }

    // Design points (origin bottom-left) as view pixels (origin top-left) of the 768 x 1024 view.
    private static float[] xs(float... design) { return design; }

    private static float[] ys(float... design) {
        float[] pixels = new float[design.length];
        for (int i = 0; i < design.length; ++i) pixels[i] = HEIGHT - design[i];
        return pixels;
    }

    private static void expectCalls(String what, List<String> expected) {
        List<String> calls = HostCallLog.take();
        if (!calls.equals(expected)) failures.add(what + ": expected " + expected + ", the host got " + calls);
    }

    private static void expectCall(String what, String call) {
        List<String> calls = HostCallLog.take();
        if (!calls.contains(call)) failures.add(what + ": no " + call + " among " + calls);
    }
}
