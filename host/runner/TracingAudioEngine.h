#pragma once
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "host/runner/Trace.h"

namespace runner {

// Forwards every call to the real backend and traces the calls of the effect
// channel (`effect`) and of the music channel (`music`). Queries are not traced.
class TracingAudioEngine : public engine::AudioEngine {
public:
    TracingAudioEngine(std::shared_ptr<engine::AudioEngine> backend, Trace& trace)
        : backend_(std::move(backend)), trace_(trace) {}

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return backend_->getEffectsVolume(); }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return backend_->getBackgroundMusicVolume(); }
    bool isBackgroundMusicPlaying() const override { return backend_->isBackgroundMusicPlaying(); }

    bool isEffectPlaying(unsigned id) const override { return backend_->isEffectPlaying(id); }
    void update() override { backend_->update(); }

private:
    void traceEffect(const char* op) { trace_.write(trace_.event("effect").text("op", op)); }
    void traceMusic(const char* op) { trace_.write(trace_.event("music").text("op", op)); }

    std::shared_ptr<engine::AudioEngine> backend_;
    Trace& trace_;
};

}  // namespace runner
