#pragma once
#include "engine/base/Log.h"
#include "host/desktop/Trace.h"

namespace desktop {

// Every engine log line, debug lines included, becomes a `log` event.
class TraceLogSink : public engine::LogSink {
public:
    explicit TraceLogSink(Trace& trace) : trace_(trace) {}
    void write(engine::LogLevel level, std::string_view tag, std::string_view text) override;

private:
    Trace& trace_;
};

}  // namespace desktop
