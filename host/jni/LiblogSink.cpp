/*
 * Forwards engine log lines to Android's log, mapping each level to a platform priority first.
 */
#include "LiblogSink.h"

#include <android/log.h>
#include <string>

int LiblogSink::priorityOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return ANDROID_LOG_DEBUG;
        case engine::LogLevel::Info: return ANDROID_LOG_INFO;
        case engine::LogLevel::Warning: return ANDROID_LOG_WARN;
        // Error leaves the switch for the final return, which also gives a level outside these
        // four the error priority.
        case engine::LogLevel::Error: break;
    }
    return ANDROID_LOG_ERROR;
}

void LiblogSink::write(engine::LogLevel level, std::string_view tag, std::string_view text) {
    // The platform takes C strings: the views are not terminated.
    const std::string tagText(tag);
    const std::string line(text);
    __android_log_write(priorityOf(level), tagText.c_str(), line.c_str());
}
