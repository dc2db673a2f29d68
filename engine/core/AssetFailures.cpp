/*
 * Remembers load failures by key, and drops them all when a lookup or a new record finds that the
 * assets version has moved on.
 */
#include "engine/core/AssetFailures.h"

#include "engine/core/FileUtils.h"

namespace engine {

// The pointer leads into the map and is valid until the failures are cleared.
const std::string* AssetFailures::find(const std::string& key) {
    followAssets();
    const auto found = reasons_.find(key);
    return found == reasons_.end() ? nullptr : &found->second;
}

bool AssetFailures::remember(const std::string& key, std::string reason) {
    followAssets();
    // A key already present keeps its first reason, and the result is then false.
    return reasons_.emplace(key, std::move(reason)).second;
}

void AssetFailures::followAssets() {
    const std::uint64_t version = FileUtils::getInstance()->assetsVersion();
    if (version == assetsVersion_) return;
    reasons_.clear();
    assetsVersion_ = version;
}

}  // namespace engine
