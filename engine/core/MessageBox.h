#pragma once
#include <memory>
#include <string>

namespace engine {

// Where the engine's message box goes: the device shows a dialog, the desktop
// prints and traces it, tests record it.
class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
    static void install(std::shared_ptr<MessageBoxSink> sink);
};

void MessageBox(const char* text, const char* title);

}  // namespace engine
