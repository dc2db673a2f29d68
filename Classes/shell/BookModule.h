#pragma once
// The module's boundary as every host sees it: the native entry and the four
// native callbacks. The device's JNI glue and the desktop runner both call these.
#include <string>

namespace engine {
class Application;
}

namespace book {

// Writes the entry's log line (tag "main") and creates the single application object.
engine::Application* nativeInit();

void ScaleMyView(const std::string& text);
void isAdColonyAdAvailable();
void AdColonyVideoShown();
void saveShareCallback();

}  // namespace book
