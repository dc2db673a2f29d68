#pragma once
#include <ostream>

#include "engine/base/Log.h"

namespace runner {

// The engine's log lines on the console, "W/tag: text", from `minimum` up: warnings and
// errors by default, the book's debug lines too with --verbose (the trace keeps them all).
class ConsoleLogSink : public engine::LogSink {
public:
    ConsoleLogSink(std::ostream& out, engine::LogLevel minimum) : out_(out), minimum_(minimum) {}
    void write(engine::LogLevel level, std::string_view tag, std::string_view text) override;

private:
    std::ostream& out_;
    engine::LogLevel minimum_;
};

}  // namespace runner
