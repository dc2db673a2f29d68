/*
 * Writes events as lines of JSON to a file or the given stream; until open() succeeds, write()
 * drops them.
 */
#include "host/desktop/Trace.h"

#include <cerrno>
#include <cstring>

namespace desktop {

Trace::Trace(std::function<double()> clock) : clock_(std::move(clock)) {}

bool Trace::open(const std::string& path, std::ostream& standardOutput, std::string& error) {
    if (path == "-") {
        out_ = &standardOutput;
        return true;
    }
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    out_ = &file_;
    return true;
}

void Trace::write(const JsonLine& line) {
    if (!out_) return;
    *out_ << line.str() << '\n';
    // Flushed per line, so events already written survive a crash of the process.
    out_->flush();
}

}  // namespace desktop
