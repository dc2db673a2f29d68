#include "host/runner/AudioMixdown.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "host/runner/SoundDecoder.h"
#include "host/runner/WavWriter.h"

namespace runner {
namespace {
constexpr float kLowestPitch = 0.25f, kHighestPitch = 4.0f;
}  // namespace

AudioMixdown::AudioMixdown(std::shared_ptr<engine::AudioEngine> backend, std::function<double()> clock)
    : backend_(std::move(backend)), clock_(std::move(clock)), decoder_(std::make_unique<SoundDecoder>()) {
    if (!decoder_->isOpen())
        engine::logWarning("AudioMixdown", "cannot decode sounds, the mix stays silent: %s",
                           decoder_->openError().c_str());
}

AudioMixdown::~AudioMixdown() = default;

void AudioMixdown::mixUntilNow() {
    const auto frames = std::size_t(std::max(0.0, std::round(clock_() * kRate)));
    std::size_t frame = mix_.size() / 2;
    if (frames <= frame) return;
    mix_.resize(frames * 2, 0.0f);
    const float effectsVolume = getEffectsVolume(), musicVolume = getBackgroundMusicVolume();
    for (; frame < frames; ++frame) {
        float* out = &mix_[frame * 2];
        std::erase_if(effects_, [&](MixdownVoice& voice) { return !voice.mixInto(out, effectsVolume); });
        if (music_ && !music_->mixInto(out, musicVolume)) music_.reset();
        limiter_.process(out, 1);
    }
}

MixdownVoice AudioMixdown::voiceFor(const std::string& file, bool loop) {
    MixdownVoice voice;
    voice.sound = decoder_->decode(engine::AudioEngine::resolvePath(file));
    voice.loop = loop;
    return voice;
}

unsigned AudioMixdown::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    mixUntilNow();
    const unsigned id = backend_->playEffect(file, loop, pitch, pan, gain);
    MixdownVoice voice = voiceFor(file, loop);
    voice.id = id;
    voice.rate = std::isfinite(pitch) ? std::clamp(pitch, kLowestPitch, kHighestPitch) : 1.0f;
    voice.gain = std::isfinite(gain) ? std::max(gain, 0.0f) : 1.0f;
    // -1 is all left, 1 all right; the nearer side keeps full level, as on the device.
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    voice.left = side > 0 ? 1 - side : 1;
    voice.right = side < 0 ? 1 + side : 1;
    if (voice.sound) effects_.push_back(voice);
    return id;
}

void AudioMixdown::stopEffect(unsigned id) {
    mixUntilNow();
    backend_->stopEffect(id);
    std::erase_if(effects_, [id](const MixdownVoice& voice) { return voice.id == id; });
}

void AudioMixdown::stopAllEffects() {
    mixUntilNow();
    backend_->stopAllEffects();
    effects_.clear();
}

void AudioMixdown::pauseAllEffects() {
    mixUntilNow();
    backend_->pauseAllEffects();
    for (MixdownVoice& voice : effects_) voice.paused = true;
}

void AudioMixdown::resumeAllEffects() {
    mixUntilNow();
    backend_->resumeAllEffects();
    for (MixdownVoice& voice : effects_) voice.paused = false;
}

void AudioMixdown::setEffectsVolume(float volume) {
    mixUntilNow();
    backend_->setEffectsVolume(volume);
}

void AudioMixdown::playBackgroundMusic(const std::string& file, bool loop) {
    mixUntilNow();
    backend_->playBackgroundMusic(file, loop);
    music_ = voiceFor(file, loop);
    if (!music_->sound) music_.reset();
}

void AudioMixdown::stopBackgroundMusic(bool releaseData) {
    mixUntilNow();
    backend_->stopBackgroundMusic(releaseData);
    music_.reset();
}

void AudioMixdown::setBackgroundMusicVolume(float volume) {
    mixUntilNow();
    backend_->setBackgroundMusicVolume(volume);
}

const std::vector<float>& AudioMixdown::samples() {
    mixUntilNow();
    return mix_;
}

bool AudioMixdown::write(const std::string& path, std::string& reason) {
    return WavWriter::write(path, samples(), kRate, reason);
}

}  // namespace runner
