#pragma once
#include <ostream>

#include "engine/platform/MessageBox.h"
#include "host/desktop/Trace.h"

namespace desktop {

// The desktop's message box: one line on the console and a `message` event.
class TraceMessageBox : public engine::MessageBoxSink {
public:
    TraceMessageBox(Trace& trace, std::ostream& console) : trace_(trace), console_(console) {}
    void show(const std::string& title, const std::string& text) override;

private:
    Trace& trace_;
    std::ostream& console_;
};

}  // namespace desktop
