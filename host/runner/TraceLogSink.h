#pragma once
#include "engine/base/Log.h"
#include "host/runner/Trace.h"

namespace runner {

// Every engine log line, debug lines included, becomes a `log` event.
class TraceLogSink : public engine::LogSink {
public:
    explicit TraceLogSink(Trace& trace) : trace_(trace) {}
    void write(engine::LogLevel level, std::string_view tag, std::string_view text) override;

private:
    Trace& trace_;
};

}  // namespace runner
