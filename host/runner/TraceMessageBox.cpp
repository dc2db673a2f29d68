#include "host/runner/TraceMessageBox.h"

namespace runner {

void TraceMessageBox::show(const std::string& title, const std::string& text) {
    if (printed_) console_ << "message: " << title << ": " << text << std::endl;
    trace_.write(trace_.event("message").text("title", title).text("text", text));
}

}  // namespace runner
