/*
 * Writes each log line at or above the minimum level and flushes it at once.
 */
#include "host/runner/ConsoleLogSink.h"

namespace runner {

void ConsoleLogSink::write(engine::LogLevel level, std::string_view tag, std::string_view text) {
    // Indexed by the level's numeric value.
    static const char* const letters[] = {"D", "I", "W", "E"};
    if (level < minimum_) return;
    out_ << letters[static_cast<int>(level)] << '/' << tag << ": " << text << std::endl;
}

}  // namespace runner
