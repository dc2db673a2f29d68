#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/PeakLimiter.h"
#include "host/runner/MixdownVoice.h"

namespace runner {

class SoundDecoder;

// `--audio-out`: what a reader would hear during a headless run. Every call goes on to the
// backend (which keeps deciding what is playing) and is also played into a stereo mix on the
// engine's clock: each effect at the effects volume times its gain, panned and at its pitch,
// looping or not; the music at the music volume; stops, pauses and volume changes from the
// frame they are made. Files are decoded by SDL_mixer (SoundDecoder); one that cannot be
// decoded is silence, as on the device. The mix passes the device mixer's limiter, so where
// sounds pile up past full scale it is held below it, never clipped, as on the device.
class AudioMixdown : public engine::AudioEngine {
public:
    static constexpr int kRate = 44100;

    AudioMixdown(std::shared_ptr<engine::AudioEngine> backend, std::function<double()> clock);
    ~AudioMixdown() override;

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

    // The mix from time 0 to now as a 16-bit stereo WAV file; false with the reason.
    bool write(const std::string& path, std::string& reason);
    // The mix so far: interleaved stereo at kRate.
    const std::vector<float>& samples();

private:
    void mixUntilNow();
    MixdownVoice voiceFor(const std::string& file, bool loop);

    std::shared_ptr<engine::AudioEngine> backend_;
    std::function<double()> clock_;
    std::unique_ptr<SoundDecoder> decoder_;
    std::vector<MixdownVoice> effects_;
    std::optional<MixdownVoice> music_;
    std::vector<float> mix_;
    engine::PeakLimiter limiter_{kRate};
};

}  // namespace runner
