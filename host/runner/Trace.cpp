#include "host/runner/Trace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace runner {

Trace::Trace(std::function<double()> clock) : clock_(std::move(clock)) {}

bool Trace::open(const std::string& path, std::ostream& standardOutput, std::string& error) {
    if (path == "-") {
        out_ = &standardOutput;
        return true;
    }
    // The trace may go next to the shots, in a folder that does not exist yet.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    out_ = &file_;
    return true;
}

void Trace::write(const JsonLine& line) {
    const std::string text = line.str();
    if (observer_) observer_(text);
    if (!out_) return;
    *out_ << text << '\n';
    out_->flush();
}

}  // namespace runner
