package org.picturebook.app;

import java.util.ArrayList;
import java.util.List;

// What the module asked of the host, one line per call: "Class.method(arg, ...)". A real
// app does the work behind each call; this host only keeps the record, so it can be checked.
public final class HostCallLog {
    private static final List<String> calls = new ArrayList<>();

    private HostCallLog() {}

    public static synchronized void record(String type, String method, String... args) {
        calls.add(type + "." + method + "(" + String.join(", ", args) + ")");
    }

    // The calls since the last take, oldest first.
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
