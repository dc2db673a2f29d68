package org.picturebook.lib;

// The engine activity base class of the host: the interstitial the book asks for on page 0.
public class EngineActivity {
    public static void showInterstitialAd() { org.picturebook.app.HostCallLog.record("EngineActivity", "showInterstitialAd"); }
}
