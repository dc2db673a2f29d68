#pragma once
#include "engine/base/Log.h"

// The device's log: every engine line goes to the platform log (logcat on a phone) with its
// tag, at the priority of its level. A phone drops what a process writes to standard error.
class LiblogSink : public engine::LogSink {
public:
    void write(engine::LogLevel level, std::string_view tag, std::string_view text) override;
    // The platform priority of an engine level (ANDROID_LOG_DEBUG ... ANDROID_LOG_ERROR).
    static int priorityOf(engine::LogLevel level);
};
