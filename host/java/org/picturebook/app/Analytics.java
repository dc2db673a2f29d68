package org.picturebook.app;

// The host's analytics: the tracker the module starts at launch and each screen it shows.
public class Analytics {
    public static void setTrackerWithTrackingId(String id) { HostCallLog.record("Analytics", "setTrackerWithTrackingId", id); }
    public static void sendScreen(String name) { HostCallLog.record("Analytics", "sendScreen", name); }
}
