/*
 * Turns a call with text arguments into one static Java method call on the current thread.
 * callStatic refuses a signature of another shape before it touches the JVM, then resolves the
 * class and the method and leaves text conversion and the call itself to invoke. Pending
 * exceptions are cleared after each lookup and after the call, since most JNI functions may not be
 * used while one is pending.
 */
#include "JniHostCalls.h"

#include "JniString.h"
#include "LocalRef.h"
#include "engine/base/Log.h"
#include "engine/core/HostClassPaths.h"

namespace {
constexpr const char* kTag = "JniHostCalls";
constexpr std::string_view kStringType = "Ljava/lang/String;";

// True, after clearing it, when the last JNI call left an exception pending.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool returnsVoid(const std::string& signature) { return signature.size() > 1 && signature.back() == 'V'; }
}  // namespace

bool JniHostCalls::isTextCall(const std::string& signature, std::size_t count) {
    std::string expected = "(";
    for (std::size_t i = 0; i < count; ++i) expected += kStringType;
    expected += ")";
    // A signature shorter than the expected part compares unequal too, so the substr below stays
    // in range. With count 1, "(Ljava/lang/String;)V" leaves "V" and passes, while
    // "(Ljava/lang/String;)I" leaves "I" and is refused.
    if (signature.compare(0, expected.size(), expected) != 0) return false;
    const std::string_view result = std::string_view(signature).substr(expected.size());
    return result == "V" || (result.size() > 2 && result.front() == 'L' && result.back() == ';');
}

JNIEnv* JniHostCalls::attachedEnv() const {
    void* env = nullptr;
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool JniHostCalls::callStatic(engine::HostClass role, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) {
    if (!isTextCall(signature, args.size())) {
        engine::logWarning(kTag, "%s%s cannot be called with %zu text arguments", method.c_str(), signature.c_str(),
                           args.size());
        return false;
    }
    JNIEnv* env = attachedEnv();
    if (!env) return false;  // not the engine's thread
    LocalRef<jclass> type(env, env->FindClass(engine::HostClassPaths::get(role).c_str()));
    // The clearing stands first in the condition: with the null test ahead of it, a failed lookup
    // would return with its exception still pending.
    if (clearedException(env) || !type) return false;
    const jmethodID id = env->GetStaticMethodID(type.get(), method.c_str(), signature.c_str());
    if (clearedException(env) || !id) return false;
    return invoke(env, type.get(), id, signature, args);
}

bool JniHostCalls::invoke(JNIEnv* env, jclass type, jmethodID id, const std::string& signature,
                          const std::vector<std::string>& args) {
    // Owns the Java strings until the call is over; values holds only their raw references.
    std::vector<JniString> strings;
    std::vector<jvalue> values(args.size() + 1);  // never empty, so data() is a valid array
    for (std::size_t i = 0; i < args.size(); ++i) {
        strings.emplace_back(env, args[i]);
        if (!strings.back().get()) return false;
        values[i].l = strings.back().get();
    }
    if (returnsVoid(signature)) {
        env->CallStaticVoidMethodA(type, id, values.data());
    } else {
        LocalRef<jobject> ignored(env, env->CallStaticObjectMethodA(type, id, values.data()));
    }
    // What the host method does is the host's business; its exception must not leak into ours.
    if (clearedException(env)) engine::logWarning(kTag, "the host's method threw; ignored");
    // True means the call was made, even when the host's method threw.
    return true;
}
