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
#include "engine/audio/SoundStreamer.h"
#include "engine/audio/UnplayableSounds.h"

namespace engine {

// The sound of every host: files decoded here (WAV and MP3, SoundFileDecoder, SoundStreamer) and
// played by a PcmMixer, which the audio thread (or a headless run's clock) pulls. Every call runs on the engine's
// thread and becomes a command stamped with the engine's clock, so what plays, and when, follows engine time alone. The
// answers (is it playing?) come from the same clock and the decoded lengths, never from the audio thread: a run plays
// the same however its pulls are timed.
//
// Effects take one of the mixer's voices; when all are busy the oldest effect that does not loop
// gives its voice up (if all loop, the new effect is dropped with a line). Pitch plays faster or
// slower (0.25 to 4); pan -1 is all left, 1 all right, the nearer side at full level; gain
// scales the effects volume for that effect alone. A file of up to kLongestWholeBytes is decoded
// whole at its first use and kept, within kMostKeptBytes (least recently used out first, never
// one that plays); music and longer files (narration) are
// decoded as they play, a little at each update(), into a stream of bounded size (SoundStreamer),
// so a sound of any length holds about a quarter of a megabyte while it plays and nothing after.
// One that cannot play logs "cannot play PATH: REASON" once per process, plays nothing and is not
// opened again until the assets change (UnplayableSounds);
// one that breaks off part-way plays what was decoded before the break.
class PcmAudioEngine : public AudioEngine {
public:
    // Commands kept while the mixer is not pulled (no output yet, a stalled audio thread). Past
    // this the backlog is replaced by what it adds up to: silence, the volumes, the music.
    static constexpr std::size_t kMostWaiting = 4 * PcmMixer::kCommandSlots;

    using Clock = std::function<double()>;
    // A file opened for reading, or null with the reason ("no such file").
    using Opener = SoundStreamer::Opener;
    // A file of more bytes than this is decoded as it plays, as music always is.
    static constexpr std::size_t kLongestWholeBytes = 64 * 1024;
    // The sounds decoded whole are kept up to this many bytes of samples (the book's take ~3 MB).
    static constexpr std::size_t kMostKeptBytes = 16 * 1024 * 1024;
    // Frames decoded ahead for each playing stream at most at one update().
    static constexpr std::size_t kFillFrames = 16384;

    // `mixer` must outlive the engine; the engine's clock is in seconds; the opener is given
    // the resolved name of each file (by default the engine's file layer, FileUtils::openFile).
    PcmAudioEngine(PcmMixer& mixer, Clock clock, Opener opener = {});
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
    // The bytes of the sounds kept decoded whole.
    std::size_t keptBytes() const { return keptBytes_; }
    // Hands the mixer what did not fit its ring, decodes ahead what plays as it is decoded, and
    // forgets effects that have ended.
    void update() override;

protected:
    // The engine's present as a frame at the mixer's rate: what each command is stamped with.
    std::int64_t presentFrame() const;

private:
    struct Effect {
        unsigned id = 0;
        bool loop = false;
        SimulatedPlayback playback;
        const PcmSound* sound = nullptr;          // decoded whole, or
        std::shared_ptr<SoundStreamer> streamer;  // decoded as it plays
    };
    // What a file plays from: its decoded sound, or a streamer decoding it.
    struct Source {
        const PcmSound* sound = nullptr;
        std::shared_ptr<SoundStreamer> streamer;

        explicit operator bool() const { return sound || streamer; }
        PcmStream* stream() const { return streamer ? streamer->stream() : nullptr; }
        int sampleRate() const { return sound ? sound->sampleRate : streamer->stream()->sampleRate(); }
        double seconds() const { return sound ? sound->seconds() : streamer->seconds(); }
    };

    double now() const { return clock_(); }
    // A file decoded whole, kept, used last at `lastUse`.
    struct Kept {
        std::shared_ptr<const PcmSound> sound;
        std::uint64_t lastUse = 0;
    };

    Source sourceFor(const std::string& path, bool loop, bool music);
    const PcmSound* keep(const std::string& path, std::shared_ptr<const PcmSound> sound);
    bool isPlaying(const PcmSound* sound) const;
    static std::size_t bytesOf(const PcmSound& sound);
    // Lets go of a voice's effect, and of its stream once the mixer has taken what came before.
    void retire(int voice);
    void retireAllEffects();
    void retireMusic();
    int voiceForNewEffect();
    int voiceOf(unsigned id) const;
    MixerCommand command(MixerCommand::Kind kind) const;
    void send(const MixerCommand& command);
    void flush();
    void collapseWaiting();

    PcmMixer& mixer_;
    Clock clock_;
    Opener opener_;
    UnplayableSounds unplayable_;
    std::unordered_map<std::string, Kept> sounds_;
    std::size_t keptBytes_ = 0;
    std::uint64_t uses_ = 0;
    std::vector<std::shared_ptr<const void>> evicted_;  // kept sounds let go of, for the mixer to park
    std::array<std::optional<Effect>, PcmMixer::kVoices> effects_;
    std::optional<SimulatedPlayback> music_;
    std::shared_ptr<SoundStreamer> musicStreamer_;
    std::vector<std::shared_ptr<const void>> retiring_;  // streams let go of, for the mixer to park
    MixerCommand musicPlay_;                             // the last PlayMusic, for a backlog that is collapsed
    std::deque<MixerCommand> waiting_;                   // what the ring had no room for, oldest first
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
