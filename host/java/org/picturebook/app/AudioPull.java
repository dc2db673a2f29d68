package org.picturebook.app;

// The module's sound on a thread of its own: each turn pulls one buffer of PCM from the module
// and hands it to the output. On a device the output is an AudioTrack in streaming mode whose
// blocking write returns once the track has room, so the track's pace sets the loop's
// (docs/host.md shows the adapter). Started and stopped with the activity. JDK only.
public final class AudioPull {
    public static final int SAMPLE_RATE = 44100;
    public static final int CHANNELS = 2;
    // 10 ms a pull: small enough that a change the book makes is heard within a frame or so,
    // large enough that a pull costs little beside the time it covers.
    public static final int FRAMES_PER_PULL = 441;

    // Where the pulled sound goes.
    public interface Output {
        // Before each pull; a device has nothing to wait for, a test waits for the engine.
        default void awaitPull(int frames) throws InterruptedException {}

        // Takes `pcm` (interleaved stereo, 16-bit), blocking until there is room for it.
        void write(short[] pcm) throws InterruptedException;
    }

    private final Output output;
    private Thread thread;
    private volatile boolean running;

    public AudioPull(Output output) { this.output = output; }

    public synchronized void start() {
        if (thread != null) return;
        running = true;
        thread = new Thread(this::loop, "AudioPull");
        thread.start();
    }

    // Returns once the thread has ended; the module is not pulled after it.
    public synchronized void stop() {
        if (thread == null) return;
        running = false;
        thread.interrupt();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        thread = null;
    }

    private void loop() {
        short[] pcm = new short[FRAMES_PER_PULL * CHANNELS];
        try {
            while (running) {
                output.awaitPull(FRAMES_PER_PULL);
                if (!running) break;
                NativeBridge.nativePullAudio(pcm);
                output.write(pcm);
            }
        } catch (InterruptedException e) {
            // stopped
        }
    }
}
