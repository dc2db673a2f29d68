package org.picturebook.app;

// The module's sound on a thread of its own: each turn pulls one buffer of PCM from the module,
// at the output's rate (the module's mixer resamples to it), and hands it to the output. On a device the output is an AudioTrack in streaming mode whose
// blocking write returns once the track has room, so the track's pace sets the loop's
// (docs/host.md shows the adapter). Started and stopped with the activity. JDK only.
public final class AudioPull {
    // The rate of an output that names none.
    public static final int SAMPLE_RATE = 44100;
    public static final int CHANNELS = 2;
    // 10 ms a pull: small enough that a change the book makes is heard within a frame or so,
    // large enough that a pull costs little beside the time it covers. At SAMPLE_RATE; an output
    // of another rate is pulled 10 ms at a time at its own.
    public static final int FRAMES_PER_PULL = 441;

    // Where the pulled sound goes.
    public interface Output {
        // The device's own rate (on Android AudioTrack.getNativeOutputSampleRate), read once per start.
        default int sampleRate() { return SAMPLE_RATE; }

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
        int rate = output.sampleRate();
        if (rate < 8000 || rate > 192000) rate = SAMPLE_RATE;  // the module's mixer plays no other
        int frames = rate / 100;
        short[] pcm = new short[frames * CHANNELS];
        try {
            while (running) {
                output.awaitPull(frames);
                if (!running) break;
                NativeBridge.nativePullAudio(pcm, rate);
                output.write(pcm);
            }
        } catch (InterruptedException e) {
            // stopped
        }
    }
}
