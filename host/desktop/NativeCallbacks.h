#pragma once
#include <functional>
#include <string>

namespace desktop {

// The module's four native callbacks, as the host delivers them.
struct NativeCallbacks {
    std::function<void(const std::string&)> ScaleMyView;
    std::function<void()> isAdColonyAdAvailable;
    std::function<void()> AdColonyVideoShown;
    std::function<void()> saveShareCallback;
};

}  // namespace desktop
