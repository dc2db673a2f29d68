/*
 * Sends message boxes to one shared sink, which logs them until another is installed.
 */
#include "engine/core/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
class LoggingMessageBox : public MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override {
        logTagged(LogLevel::Info, "MessageBox", "%s: %s", title.c_str(), text.c_str());
    }
};
std::shared_ptr<MessageBoxSink>& installed() {
    // Created on first use, so a message works before any install.
    static std::shared_ptr<MessageBoxSink> sink = std::make_shared<LoggingMessageBox>();
    return sink;
}
}  // namespace

void MessageBoxSink::install(std::shared_ptr<MessageBoxSink> sink) {
    // Null brings the logging sink back, so MessageBox needs no null check.
    installed() = sink ? std::move(sink) : std::make_shared<LoggingMessageBox>();
}

// Null pointers become empty strings, and show takes the title first.
void MessageBox(const char* text, const char* title) { installed()->show(title ? title : "", text ? text : ""); }

}  // namespace engine
