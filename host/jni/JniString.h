#pragma once
// Text between the book (UTF-8) and the JVM (UTF-16). JNI's own "UTF" functions speak
// modified UTF-8, which differs for characters outside the basic plane, so the conversion is
// done here and the strings cross as UTF-16.
#include <jni.h>
#include <string>
#include <string_view>

class JniString {
public:
    // A new local string; null (with the exception cleared) when the JVM cannot make one.
    JniString(JNIEnv* env, std::string_view utf8);
    JniString(const JniString&) = delete;
    JniString& operator=(const JniString&) = delete;
    JniString(JniString&& other) noexcept;
    ~JniString();

    jstring get() const { return string_; }

    // The text of a host string; "" for null.
    static std::string toUtf8(JNIEnv* env, jstring string);
    static std::u16string utf8ToUtf16(std::string_view utf8);
    static std::string utf16ToUtf8(std::u16string_view utf16);

private:
    JNIEnv* env_;
    jstring string_;
};
