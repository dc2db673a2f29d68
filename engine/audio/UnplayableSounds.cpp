#include "engine/audio/UnplayableSounds.h"

#include "engine/audio/SoundFileInfo.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/core/AssetFailures.h"

namespace engine {
namespace {

// Kept for the whole process, never destroyed: an engine may still ask during exit.
AssetFailures& failedSounds() {
    static AssetFailures* failed = new AssetFailures();
    return *failed;
}

void logLine(const std::string& path, const std::string& problem) {
    // The reason may be a decoder's message, which can quote the file: escaped like any outside text.
    logWarning("AudioEngine", "cannot play %s: %s", path.c_str(), logEscape(problem, 120).c_str());
}

}  // namespace

bool UnplayableSounds::hasFailed(const std::string& path) { return failedSounds().find(path) != nullptr; }

void UnplayableSounds::report(const std::string& path, const std::string& problem) {
    if (failedSounds().remember(path, problem)) logLine(path, problem);
}

double UnplayableSounds::lengthOf(const std::string& path) {
    if (hasFailed(path)) return 0.0;
    const SoundFileInfo::Reading reading = SoundFileInfo::read(path);
    if (reading.seconds <= 0.0) report(path, reading.problem);
    return reading.seconds;
}

void UnplayableSounds::refuse(const std::string& path, const std::string& why) {
    if (refused_.insert(path).second) logLine(path, why);
}

}  // namespace engine
