/*
 * Formats printf-style calls into one string and passes it to each installed sink, in the order
 * the sinks were added. The sink list is a single static shared by all callers; it starts with a
 * standard error sink. No level is filtered out on the way, so a sink that wants fewer lines must
 * drop them itself.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

class StderrSink : public LogSink {
public:
    void write(LogLevel level, std::string_view tag, std::string_view text) override {
        // Indexed by the numeric value of LogLevel, so the letters must stay in the enum's order.
        static const char* names[] = {"D", "I", "W", "E"};
        // The precision arguments bound the reads, because a string_view need not end in a zero
        // byte.
        std::fprintf(stderr, "%s/%.*s: %.*s\n", names[static_cast<int>(level)], static_cast<int>(tag.size()),
                     tag.data(), static_cast<int>(text.size()), text.data());
    }
};

// Built on first use, so a log call made during static initialisation still finds the default
// sink.
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> all{std::make_shared<StderrSink>()};
    return all;
}

// Formats in two passes: the first only measures, the second writes. The first runs on a copy
// because vsnprintf uses up the va_list it is given. Empty output and a formatting error both give
// an empty string.
std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    // The measured length leaves out the terminator, hence the + 1; that zero lands on the
    // string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

void Log::addSink(std::shared_ptr<LogSink> sink) { sinks().push_back(std::move(sink)); }

// Drops every entry equal to `sink`, so one added twice goes completely; an unknown sink changes
// nothing.
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& all = sinks();
    all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

void Log::clearSinks() { sinks().clear(); }

void Log::addStderrSink() { addSink(std::make_shared<StderrSink>()); }

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    for (const auto& sink : sinks()) sink->write(level, tag, text);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    Log::write(LogLevel::Debug, kDefaultLogTag, text);
}

void logTagged(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    Log::write(level, tag, text);
}

void logWarning(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    Log::write(LogLevel::Warning, tag, text);
}

void logError(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    Log::write(LogLevel::Error, tag, text);
}

void MemoryLogSink::write(LogLevel level, std::string_view tag, std::string_view text) {
    lines_.push_back({level, std::string(tag), std::string(text)});
}

bool MemoryLogSink::contains(std::string_view text) const { return count(text) > 0; }

// Matches the whole text, not a part of it: "load" does not count a line "load done". Level and
// tag are ignored.
std::size_t MemoryLogSink::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
