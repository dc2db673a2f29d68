/*
 * Starts one Java virtual machine inside the test process, on the first use of vm(), and hands out
 * the calling thread's JNI environment. A failed start is remembered as null and not tried again.
 * What the machine prints through its vfprintf hook is passed on and also gathered in one string,
 * which takeOutput() returns and empties.
 */
#include "JavaVm.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
std::string& output() {
    static std::string text;
    return text;
}

jint JNICALL keepOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buffer[2048];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    // vsnprintf returns the full length even when it cuts the text, so a message of 3000
    // characters is kept as its first 2047.
    if (n > 0) output().append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
    return std::vfprintf(stream, format, args);
}

JavaVM* start() {
    std::string classPath = "-Djava.class.path=" PB_JNI_TEST_CLASSES;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPath.data(), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
    return vm;
}
}  // namespace

JavaVM* JavaVm::vm() {
    static JavaVM* instance = start();
    return instance;
}

JNIEnv* JavaVm::env() {
    void* env = nullptr;
    if (!vm() || vm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::string JavaVm::takeOutput() {
    std::string text;
    text.swap(output());
    return text;
}
