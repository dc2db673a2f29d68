#pragma once
#include <ostream>

#include "engine/core/MessageBox.h"
#include "host/runner/Trace.h"

namespace runner {

// The desktop's message box: a `message` event, and one line on the console when someone
// is there to read it (a window, or --verbose).
class TraceMessageBox : public engine::MessageBoxSink {
public:
    TraceMessageBox(Trace& trace, std::ostream& console, bool printed)
        : trace_(trace), console_(console), printed_(printed) {}
    void show(const std::string& title, const std::string& text) override;

private:
    Trace& trace_;
    std::ostream& console_;
    bool printed_;
};

}  // namespace runner
