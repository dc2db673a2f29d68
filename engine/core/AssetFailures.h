#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// Asset files that failed to load in this process, by key, with why: a screen built again
// neither reads nor reports them again, so each failure is one log line per process. Forgets
// every failure when the assets change (a new asset source or new search folders,
// FileUtils::assetsVersion()), so a file put right there is read again. Main thread only.
class AssetFailures {
public:
    // Why the key failed; null when it has not failed since the assets last changed.
    const std::string* find(const std::string& key);
    // Records the failure; true when it is new, and its line is to be logged.
    bool remember(const std::string& key, std::string reason);

private:
    void followAssets();

    std::uint64_t assetsVersion_ = 0;
    std::unordered_map<std::string, std::string> reasons_;
};

}  // namespace engine
