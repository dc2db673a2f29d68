#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimulatedPlayback.h"
#include "engine/audio/UnplayableSounds.h"

namespace engine {

// The audio backend for tests: plays nothing, keeps the latest calls, and
// simulates what would be playing. A sound plays for its file's real length (SoundFileInfo) on
// the engine's clock; pitch does not change the length; a file with no sound in it plays nothing
// and is logged once, as the device backend does (UnplayableSounds). Files are resolved with
// AudioEngine::resolvePath for the length only: calls record the name as the book wrote it.
// The history of calls is bounded, so a long run does not grow: past the limit the oldest calls
// are dropped (a host that traces calls itself keeps none).
class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string op;  // the method's name: "playEffect", "stopEffect", "setEffectsVolume", ...
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        unsigned id = 0;     // playEffect: the id returned; stopEffect: the id asked for
        float value = 0.0f;  // the volume given to a volume setter
        bool releaseData = false;
    };

    // The calls kept by default: far more than a test makes, a few hundred kilobytes at most.
    static constexpr std::size_t kDefaultHistory = 4096;

    // The latest calls, oldest first.
    const std::deque<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // How many calls are kept; 0 keeps none. Drops the oldest ones beyond the new limit.
    void setHistoryLimit(std::size_t calls);

    // The clock in seconds; null goes back to the built-in counter, which only advance() moves.
    // Set it before playing: sounds already playing measure from the old clock's readings.
    void setClock(std::function<double()> seconds) { clock_ = std::move(seconds); }
    void advance(double seconds) { counter_ += seconds; }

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
    // Forgets effects that have ended.
    void update() override;

private:
    double now() const { return clock_ ? clock_() : counter_; }
    Call& record(const char* op);
    double lengthOf(const std::string& file) { return unplayable_.lengthOf(resolvePath(file)); }

    std::deque<Call> calls_;
    std::size_t historyLimit_ = kDefaultHistory;
    Call scratch_;  // where calls go when none are kept
    UnplayableSounds unplayable_;
    std::map<unsigned, SimulatedPlayback> effects_;
    std::optional<SimulatedPlayback> music_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    double counter_ = 0.0;
    std::function<double()> clock_;
};

}  // namespace engine
