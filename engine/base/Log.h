#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every log line; tests and the runner plug in their own.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view tag, std::string_view text) = 0;
};

class Log {
public:
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    // Drops every sink; the default sink (standard error) comes back with `addStderrSink`.
    static void clearSinks();
    static void addStderrSink();
    static void write(LogLevel level, std::string_view tag, std::string_view text);
};

// The book's debug lines use the tag "book" unless they name one.
inline constexpr const char* kDefaultLogTag = "book";

// printf-style helpers; the text is formatted once and handed to every sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void logWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A sink that keeps lines in memory, for tests.
class MemoryLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string text;
    };
    void write(LogLevel level, std::string_view tag, std::string_view text) override;
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace engine
