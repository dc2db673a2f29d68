#pragma once
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/runner/JsonLine.h"

namespace runner {

// The runner's trace: JSON Lines written and flushed as events happen. While
// no trace was asked for, lines are built but go nowhere.
class Trace {
public:
    // The engine time stamped on every line.
    explicit Trace(std::function<double()> clock);

    // "-" writes to standardOutput. False, with the reason, when the file cannot be made.
    bool open(const std::string& path, std::ostream& standardOutput, std::string& error);
    bool isOpen() const { return out_ != nullptr; }
    bool toStandardOutput() const { return out_ && out_ != &file_; }

    JsonLine event(std::string_view kind) const { return JsonLine(clock_(), kind); }
    void write(const JsonLine& line);
    // Also hands every line to `observer` (null: none), whether or not a trace file is open.
    void setObserver(std::function<void(const std::string& line)> observer) { observer_ = std::move(observer); }

private:
    std::function<double()> clock_;
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    std::function<void(const std::string&)> observer_;
};

}  // namespace runner
