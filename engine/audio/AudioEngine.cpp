/*
 * Holds the process-wide audio engine and the optional file name resolver.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {
namespace {

// A static inside a function is made on first use, so code running during start-up can already
// reach it.
std::shared_ptr<AudioEngine>& installedEngine() {
    static std::shared_ptr<AudioEngine> engine;
    return engine;
}

std::function<std::string(const std::string&)>& pathResolver() {
    static std::function<std::string(const std::string&)> resolver;
    return resolver;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& engine = installedEngine();
    if (!engine) engine = std::make_shared<RecordingAudioEngine>();
    // Callers do not share ownership; installing another engine may destroy this one, so fetch the
    // pointer anew instead of storing it.
    return engine.get();
}

void AudioEngine::install(std::shared_ptr<AudioEngine> engine) { installedEngine() = std::move(engine); }

void AudioEngine::setPathResolver(std::function<std::string(const std::string&)> resolver) {
    pathResolver() = std::move(resolver);
}

std::string AudioEngine::resolvePath(const std::string& file) {
    const auto& resolver = pathResolver();
    return resolver ? resolver(file) : file;
}

}  // namespace engine
