#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/UnplayableSounds.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The device backend on SDL2_mixer. Effects are decoded once per resolved file and kept; they
// play on 32 channels, and when every channel is busy the oldest non-looping effect gives its
// channel up (if all of them loop, the new effect is dropped). Pan is applied with
// Mix_SetPanning; pitch is ignored, as SDL_mixer cannot resample a playing chunk. Gain scales
// the effects volume for that effect alone. A file whose headers hold no sound is refused before
// decoding, by the same rule and with the same log line as the recording backend.
class MixerAudioEngine : public AudioEngine {
public:
    static constexpr int kChannels = 32;

    MixerAudioEngine() = default;
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    // Opens the audio device. On failure it logs once and the engine plays nothing.
    bool open();
    bool isOpen() const { return open_; }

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
    // Frees the channels of effects that have ended.
    void update() override;

private:
    // Which effect owns a channel: a stale id no longer matches and cannot touch a newer sound.
    struct ChannelOwner {
        unsigned id = 0;
        bool loop = false;
        float gain = 1.0f;
    };

    unsigned nextId();
    Mix_Chunk* chunkFor(const std::string& path);
    int channelForNewEffect();
    int channelOf(unsigned id) const;
    void applyVolume(int channel);
    void applyPan(int channel, float pan);
    bool loadMusic(const std::string& path);
    void releaseMusic();
    void reportOnce(const std::string& path, const char* problem);
    void closeDevice();

    bool open_ = false;
    bool openFailureLogged_ = false;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::vector<ChannelOwner> owners_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be decoded
    UnplayableSounds unplayable_;
    Mix_Music* music_ = nullptr;
    std::vector<std::uint8_t> musicBytes_;
    std::string musicPath_;
};

}  // namespace engine
