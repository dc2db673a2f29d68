#include "engine/audio/UnplayableSounds.h"

#include "engine/audio/SoundFileInfo.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"

namespace engine {

double UnplayableSounds::lengthOf(const std::string& path) {
    const SoundFileInfo::Reading reading = SoundFileInfo::read(path);
    if (reading.seconds <= 0.0) report(path, reading.problem);
    return reading.seconds;
}

void UnplayableSounds::report(const std::string& path, const std::string& problem) {
    // The reason may be a decoder's message, which can quote the file: escaped like any outside text.
    if (reported_.insert(path).second)
        logWarning("AudioEngine", "cannot play %s: %s", path.c_str(), logEscape(problem, 120).c_str());
}

}  // namespace engine
