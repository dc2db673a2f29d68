/*
 * Simulates playback against a clock and logs each control call through record(). effects_ maps
 * ids to simulated sounds and music_ holds the one track. Queries are not logged and compute their
 * answer from now(), so they are right without update(), which only drops ended effects.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

// The caller fills in the returned entry, and must do so before the next record(), which may drop
// or reuse it. With a limit of 0 the scratch entry stands in, so callers need no special case.
RecordingAudioEngine::Call& RecordingAudioEngine::record(const char* op) {
    if (historyLimit_ == 0) {
        scratch_ = Call{};
        scratch_.op = op;
        return scratch_;
    }
    if (calls_.size() >= historyLimit_) calls_.pop_front();
    Call& call = calls_.emplace_back();
    call.op = op;
    return call;
}

void RecordingAudioEngine::setHistoryLimit(std::size_t calls) {
    historyLimit_ = calls;
    while (calls_.size() > historyLimit_) calls_.pop_front();
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    // Assigns rather than inserts, so an id that comes round again after the counter wraps
    // replaces its old entry.
    effects_.insert_or_assign(id, SimulatedPlayback(now(), lengthOf(file), loop));
    Call& call = record("playEffect");
    call.file = file;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    // The stopped effect stays in the map until update(). Unknown ids are still logged.
    if (const auto found = effects_.find(id); found != effects_.end()) found->second.stop();
    record("stopEffect").id = id;
}

void RecordingAudioEngine::stopAllEffects() {
    for (auto& [id, effect] : effects_) effect.stop();
    record("stopAllEffects");
}

void RecordingAudioEngine::pauseAllEffects() {
    // Read once, so that all effects pause at the same instant.
    const double at = now();
    for (auto& [id, effect] : effects_) effect.pause(at);
    record("pauseAllEffects");
}

void RecordingAudioEngine::resumeAllEffects() {
    const double at = now();
    for (auto& [id, effect] : effects_) effect.resume(at);
    record("resumeAllEffects");
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Logs the volume as given, not as clamped: 1.5 is logged as 1.5 but kept as 1.
    record("setEffectsVolume").value = volume;
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_.emplace(now(), lengthOf(file), loop);
    Call& call = record("playBackgroundMusic");
    call.file = file;
    call.loop = loop;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (music_) music_->stop();
    record("stopBackgroundMusic").releaseData = releaseData;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("setBackgroundMusicVolume").value = volume;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return music_ && music_->isPlaying(now()); }

bool RecordingAudioEngine::isEffectPlaying(unsigned id) const {
    const auto found = effects_.find(id);
    return found != effects_.end() && found->second.isPlaying(now());
}

void RecordingAudioEngine::update() {
    const double at = now();
    std::erase_if(effects_, [at](const auto& entry) { return !entry.second.isPlaying(at); });
}

}  // namespace engine
