#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/PcmMixer.h"
#include "engine/audio/SimulatedPlayback.h"
#include "engine/audio/UnplayableSounds.h"

namespace engine {

// The device's sound: files decoded here (WAV and MP3, SoundFileDecoder) and played by a
// PcmMixer, which the audio thread pulls. Every call runs on the engine's thread and becomes a
// command stamped with the engine's clock, so what plays, and when, follows engine time alone.
// The answers (is it playing?) come from the same clock and the decoded lengths, never from the
// audio thread: a run plays the same however its pulls are timed.
//
// Effects take one of the mixer's voices; when all are busy the oldest effect that does not loop
// gives its voice up (if all loop, the new effect is dropped with a line). Pitch plays faster or
// slower (0.25 to 4); pan -1 is all left, 1 all right, the nearer side at full level; gain
// scales the effects volume for that effect alone. A file is decoded at its first use and kept
// for the engine's life; one that cannot play logs "cannot play PATH: REASON" once and plays
// nothing, and one that breaks off part-way plays what was decoded before the break.
class PcmAudioEngine : public AudioEngine {
public:
    // Commands kept while the mixer is not pulled (no output yet, a stalled audio thread). Past
    // this the backlog is replaced by what it adds up to: silence, the volumes, the music.
    static constexpr std::size_t kMostWaiting = 4 * PcmMixer::kCommandSlots;

    using Clock = std::function<double()>;
    // A file's bytes, or false with the reason ("no such file").
    using FileReader =
        std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem)>;

    // `mixer` must outlive the engine; the engine's clock is in seconds; the reader is given
    // the resolved name of each file (by default the engine's file layer, FileUtils::readFile).
    PcmAudioEngine(PcmMixer& mixer, Clock clock, FileReader reader = {});
    ~PcmAudioEngine() override;
    PcmAudioEngine(const PcmAudioEngine&) = delete;
    PcmAudioEngine& operator=(const PcmAudioEngine&) = delete;

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void playBackgroundMusic(const std::string& file, bool loop = false) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override;

    bool isEffectPlaying(unsigned id) const override;
    // Hands the mixer what did not fit its ring and forgets effects that have ended.
    void update() override;

private:
    struct Effect {
        unsigned id = 0;
        bool loop = false;
        SimulatedPlayback playback;
    };

    double now() const { return clock_(); }
    const PcmSound* soundFor(const std::string& path);
    int voiceForNewEffect();
    int voiceOf(unsigned id) const;
    std::int64_t presentFrame() const;
    MixerCommand command(MixerCommand::Kind kind) const;
    void send(const MixerCommand& command);
    void flush();
    void collapseWaiting();

    PcmMixer& mixer_;
    Clock clock_;
    FileReader reader_;
    UnplayableSounds unplayable_;
    std::unordered_map<std::string, std::shared_ptr<const PcmSound>> sounds_;  // null: cannot play
    std::array<std::optional<Effect>, PcmMixer::kVoices> effects_;
    std::optional<SimulatedPlayback> music_;
    MixerCommand musicPlay_;            // the last PlayMusic, for a backlog that is collapsed
    std::deque<MixerCommand> waiting_;  // what the ring had no room for, oldest first
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
