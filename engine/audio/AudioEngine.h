#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Sound effects and one background-music channel. The book reaches it through getInstance();
// the host installs the real backend, tests keep the recording one.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed engine; a RecordingAudioEngine until another one is installed.
    static AudioEngine* getInstance();
    // Null puts a fresh RecordingAudioEngine back in place.
    static void install(std::shared_ptr<AudioEngine> engine);
    // Turns a file name as the book writes it ("Other button.mp3") into a path; default: unchanged.
    static void setPathResolver(std::function<std::string(const std::string&)> resolver);
    static std::string resolvePath(const std::string& file);

    // Returns a non-zero id, also for a file that is missing and plays nothing.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    // An unknown or finished id is harmless.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // 0..1; applies to playing and later effects.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // Replaces the current music.
    virtual void playBackgroundMusic(const std::string& file, bool loop = false) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // A paused effect that has not ended counts as playing.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    // Called once per frame by the host; backends may reap finished sounds.
    virtual void update() {}
};

}  // namespace engine
