package pbtest;

import java.util.ArrayList;
import java.util.List;

// What the host's classes received: one line per call, "class\tmethod\tdescriptor\targs...".
// The class, name and descriptor come from the JVM's own view of the calling method.
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final StackWalker walker = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    private Recorder() {}

    public static synchronized void record(String... args) {
        StackWalker.StackFrame caller = walker.walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        StringBuilder line = new StringBuilder();
        line.append(caller.getDeclaringClass().getName().replace('.', '/'));
        line.append('\t').append(caller.getMethodName());
        line.append('\t').append(caller.getDescriptor());
        for (String arg : args) line.append('\t').append(arg);
        calls.add(line.toString());
    }

    public static synchronized String drain() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
