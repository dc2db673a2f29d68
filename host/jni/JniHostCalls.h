#pragma once
// The book's static calls into the host's Java classes. Each call looks its class up by the
// role's path (engine::HostClassPaths) and its method by name and signature; a class or
// method the host lacks clears the JVM's pending exception and reports false. Text arguments
// cross as Java strings; every local reference made here is deleted before returning.
#include <jni.h>
#include <string>
#include <vector>

#include "engine/core/HostCalls.h"

class JniHostCalls : public engine::HostCalls {
public:
    explicit JniHostCalls(JavaVM* vm) : vm_(vm) {}

    bool callStatic(engine::HostClass role, const std::string& method, const std::string& signature,
                    const std::vector<std::string>& args) override;

    // Whether a signature takes `count` strings and returns nothing or an object: the only
    // shape the book's host methods have.
    static bool isTextCall(const std::string& signature, std::size_t count);

private:
    JNIEnv* attachedEnv() const;
    static bool invoke(JNIEnv* env, jclass type, jmethodID id, const std::string& signature,
                       const std::vector<std::string>& args);

    JavaVM* vm_;
};
