#pragma once
#include <functional>
#include <string>
#include <vector>

namespace runner {

// The module's four native callbacks, as the host delivers them.
struct NativeCallbacks {
    std::function<void(const std::string&)> ScaleMyView;
    std::function<void()> isAdColonyAdAvailable;
    std::function<void()> AdColonyVideoShown;
    std::function<void()> saveShareCallback;

    // Calls the callback of that name (ScaleMyView takes the first argument); unknown names and
    // callbacks not set do nothing.
    void deliver(const std::string& name, const std::vector<std::string>& args) const {
        if (name == "ScaleMyView" && ScaleMyView) ScaleMyView(args.empty() ? "" : args[0]);
        if (name == "isAdColonyAdAvailable" && isAdColonyAdAvailable) isAdColonyAdAvailable();
        if (name == "AdColonyVideoShown" && AdColonyVideoShown) AdColonyVideoShown();
        if (name == "saveShareCallback" && saveShareCallback) saveShareCallback();
    }
};

}  // namespace runner
