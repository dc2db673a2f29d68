#include "host/runner/TraceLogSink.h"

namespace runner {

void TraceLogSink::write(engine::LogLevel, std::string_view tag, std::string_view text) {
    trace_.write(trace_.event("log").text("tag", tag).text("text", text));
}

}  // namespace runner
