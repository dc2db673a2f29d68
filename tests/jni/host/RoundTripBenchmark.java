package pbtest;

import java.util.Arrays;
import org.picturebook.app.NativeBridge;

// The cost of crossing into the module, by hand (not a test):
//
//   java -Djava.library.path=build/host/jni:build/tests/jni -cp build/host/java/classes:build/tests/jni/contract-classes \
//        pbtest.RoundTripBenchmark build/assets /tmp/pb-bench
//
// Prints the median of single calls, on a thread with a 768 x 1024 GLES 2 context (the test's
// EGL helper): a frame of the running home screen submitted by the library's renderer (the
// call returns once the GL commands are queued), the same frame waited for until it is drawn
// (glFinish, as a host with a pbuffer or no display must do after each frame), a frame in
// the background (the director stands still, the frame is still drawn), a frame with nothing
// to do (the background, no surface), and one touch call. It takes minutes (the three drawing
// timings take the most): each step says on standard error what it is timing before it starts,
// and how far it is every quarter of its calls.
public final class RoundTripBenchmark {
    private static final int CALLS = 20000;
    private static final double FRAME = 1.0 / 60;

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: RoundTripBenchmark ASSETS WRITABLE");
            System.exit(2);
        }
        EglSurfaceContext context = new EglSurfaceContext();
        if (!context.create(768, 1024)) {
            System.err.println("no GLES 2 context");
            System.exit(1);
        }
        NativeBridge.nativeInit();
        NativeBridge.nativeSetFolders(args[0], args[1]);
        NativeBridge.nativeSurfaceCreated();
        NativeBridge.nativeSurfaceChanged(768, 1024);
        NativeBridge.nativeLaunch("en");
        say("settling the home screen (400 frames)");
        for (int i = 0; i < 400; ++i) NativeBridge.nativeDrawFrame(FRAME);

        Runnable frame = () -> NativeBridge.nativeDrawFrame(FRAME);
        measure("frame, home screen submitted", frame, context::frameDone);
        measure("frame, home screen drawn and finished", () -> {
            frame.run();
            context.frameDone();
        }, () -> {});
        NativeBridge.nativeEnterBackground();
        measure("frame, background, submitted", frame, context::frameDone);
        NativeBridge.nativeSurfaceLost();
        measure("frame, nothing to do", frame, () -> {});
        NativeBridge.nativeEnterForeground();

        int[] ids = {9};
        float[] xs = {-100};
        float[] ys = {-100};
        long[] touches = new long[CALLS];
        say("timing " + CALLS + " calls: touch call (queued)");
        for (int i = 0; i < CALLS; ++i) {
            if (i % 1000 == 0) NativeBridge.nativeDrawFrame(0);  // empties the queue, untimed
            long start = System.nanoTime();
            NativeBridge.nativeTouchesMoved(ids, xs, ys);
            touches[i] = System.nanoTime() - start;
        }
        report("touch call (queued)", touches);
        NativeBridge.nativeShutdown();
        context.destroy();
    }

    private static void say(String step) {
        System.err.println("RoundTripBenchmark: " + step);
    }

    // `untimed` runs after each call, outside the time (waiting for a submitted frame).
    private static void measure(String what, Runnable call, Runnable untimed) {
        say("timing " + CALLS + " calls: " + what);
        long[] spent = new long[CALLS];
        long began = System.nanoTime();
        for (int i = 0; i < CALLS; ++i) {
            long start = System.nanoTime();
            call.run();
            spent[i] = System.nanoTime() - start;
            untimed.run();
            if ((i + 1) % (CALLS / 4) == 0 && i + 1 < CALLS) {
                say(String.format("  %d of %d calls, %.0f s so far", i + 1, CALLS, (System.nanoTime() - began) / 1e9));
            }
        }
        report(what, spent);
    }

    private static void report(String what, long[] spent) {
        long[] sorted = spent.clone();
        Arrays.sort(sorted);
        System.out.printf("%-28s median %7.2f us   p90 %7.2f us%n", what, sorted[sorted.length / 2] / 1000.0,
                sorted[sorted.length * 9 / 10] / 1000.0);
    }
}
