package org.picturebook.app;

// The module's sound, started and stopped with the activity: where the module can open AAudio
// it plays the sound itself, otherwise this host pulls it on an AudioPull thread into `output`
// (an AudioTrack on a device). JDK only.
public final class ModuleSound {
    private final AudioPull pull;
    private boolean pulling;

    public ModuleSound(AudioPull.Output output) { pull = new AudioPull(output); }

    // The activity's onResume (and its first start).
    public synchronized void onResume() {
        if (NativeBridge.nativeStartAudio()) return;
        pull.start();
        pulling = true;
    }

    // The activity's onPause: nothing plays in the background.
    public synchronized void onPause() {
        NativeBridge.nativeStopAudio();
        pull.stop();
        pulling = false;
    }

    // Whether this host pulls the sound (no AAudio on the device).
    public synchronized boolean isPulling() { return pulling; }
}
