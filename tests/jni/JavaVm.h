#pragma once
// One JVM for the test process (a process can create only one), started with -Xcheck:jni
// and our host classes on its class path. Everything the JVM prints is kept, so a test can
// fail on any JNI warning.
#include <jni.h>
#include <string>

class JavaVm {
public:
    static JavaVM* vm();
    static JNIEnv* env();
    // What the JVM printed since the last call.
    static std::string takeOutput();
};
