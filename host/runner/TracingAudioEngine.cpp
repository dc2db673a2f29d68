#include "host/runner/TracingAudioEngine.h"

namespace runner {

unsigned TracingAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = backend_->playEffect(file, loop, pitch, pan, gain);
    trace_.write(trace_.event("effect")
                     .text("op", "play")
                     .text("file", file)
                     .boolean("loop", loop)
                     .number("pitch", pitch)
                     .number("pan", pan)
                     .number("gain", gain)
                     .integer("id", id));
    return id;
}

void TracingAudioEngine::stopEffect(unsigned id) {
    backend_->stopEffect(id);
    trace_.write(trace_.event("effect").text("op", "stop").integer("id", id));
}

void TracingAudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
    traceEffect("stopAll");
}

void TracingAudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
    traceEffect("pauseAll");
}

void TracingAudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
    traceEffect("resumeAll");
}

void TracingAudioEngine::setEffectsVolume(float volume) {
    backend_->setEffectsVolume(volume);
    trace_.write(trace_.event("effect").text("op", "volume").number("value", volume));
}

void TracingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend_->playBackgroundMusic(file, loop);
    trace_.write(trace_.event("music").text("op", "play").text("file", file).boolean("loop", loop));
}

void TracingAudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopBackgroundMusic(releaseData);
    traceMusic("stop");
}

void TracingAudioEngine::setBackgroundMusicVolume(float volume) {
    backend_->setBackgroundMusicVolume(volume);
    trace_.write(trace_.event("music").text("op", "volume").number("value", volume));
}

}  // namespace runner
