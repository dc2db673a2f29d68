/*
 * Plays effects and one piece of music through SDL_mixer, with owners_ recording which effect id
 * holds each mixer channel. Until open() succeeds owners_ is empty and nothing sounds, though
 * playEffect still hands out ids and the volumes set are remembered. An effect goes from resolved
 * path to cached chunk, then to a channel, its volume and its pan. Music streams from bytes held
 * here, so they must outlive the loaded Mix_Music.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "AudioEngine";
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// Clamps first, then scales to SDL_mixer's 0..128: 0.5 gives 64, and a gain that lifts the product
// above 1 still gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

Uint8 panLevel(float towardOtherSide) {
    return static_cast<Uint8>(std::lround(255.0f * std::clamp(1.0f - towardOtherSide, 0.0f, 1.0f)));
}

}  // namespace

MixerAudioEngine::~MixerAudioEngine() { closeDevice(); }

bool MixerAudioEngine::open() {
    if (open_) return true;
    const bool sdlReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // A failed open can be tried again, but only the first failure is logged.
    if (sdlReady) {
        Mix_Init(MIX_INIT_MP3);  // loads the MP3 decoder; WAV needs nothing
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) == 0) {
            Mix_AllocateChannels(kChannels);
            // The index into owners_ is the mixer's channel number, so both must have kChannels
            // entries.
            owners_.assign(kChannels, ChannelOwner{});
            // Applies a music volume that was set before the device was open.
            Mix_VolumeMusic(mixerVolume(musicVolume_));
            open_ = true;
            return true;
        }
    }
    if (!openFailureLogged_) {
        logWarning(kTag, "cannot open the audio device (%s); no sound will play", SDL_GetError());
        openFailureLogged_ = true;
    }
    // Undoes the two initialisations above, so a later open() starts from the beginning.
    if (sdlReady) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return false;
}

void MixerAudioEngine::closeDevice() {
    if (!open_) return;
    // Sounds stop before their chunks are freed, and chunks and music go before the device closes.
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

unsigned MixerAudioEngine::nextId() {
    const unsigned id = nextId_++;
    // Zero marks a channel without an owner, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    return id;
}

unsigned MixerAudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    // The id is taken before anything can fail, which is why the caller gets a non-zero one even
    // when nothing plays.
    const unsigned id = nextId();
    if (!open_) return id;
    const std::string path = resolvePath(file);
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return id;
    const int channel = channelForNewEffect();
    if (channel < 0) {
        reportOnce(path, "every channel is busy with a looping effect");
        return id;
    }
    Mix_HaltChannel(channel);
    // The owner is recorded before applyVolume, which reads the gain from it; the volume is thus
    // right from the first sample.
    owners_[channel] = ChannelOwner{id, loop, gain};
    applyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        owners_[channel] = ChannelOwner{};
        reportOnce(path, Mix_GetError());
        return id;
    }
    // After starting: a channel's effects are dropped when its previous sound ends.
    applyPan(channel, pan);
    return id;
}

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& path) {
    const auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    // The null entry is cached too, so a refused file is not examined again on the next play.
    if (unplayable_.lengthOf(path) <= 0.0) return chunks_.emplace(path, nullptr).first->second;
    // The chunk is decoded whole, so the bytes go once it is made. The stream is closed here
    // rather than by the loader: SDL_mixer 2.6 leaks it on some decode failures.
    std::vector<std::uint8_t> bytes;
    std::string error;
    SDL_RWops* file = nullptr;
    if (FileUtils::getInstance()->readFile(path, bytes, error))
        file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    else
        SDL_SetError("%s", error.c_str());
    // The 0 leaves the stream open for the close below. A read error was put into SDL's error text
    // above, so one report covers both reading and decoding failures.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (!chunk) reportOnce(path, SDL_GetError());
    if (file) SDL_RWclose(file);
    chunks_.emplace(path, chunk);
    return chunk;
}

// A free channel, else the one whose non-looping effect started first; -1 if all loop.
int MixerAudioEngine::channelForNewEffect() {
    int oldest = -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!Mix_Playing(channel)) return channel;
        const ChannelOwner& owner = owners_[channel];
        // Ids grow with each effect, so the smallest is the oldest: with a looping 7 and
        // non-looping 9 and 12, the channel of 9 is given up.
        if (!owner.loop && (oldest < 0 || owner.id < owners_[oldest].id)) oldest = channel;
    }
    return oldest;
}

int MixerAudioEngine::channelOf(unsigned id) const {
    // Without this check, 0 would match the first free channel.
    if (id == 0) return -1;
    const auto found =
        std::find_if(owners_.begin(), owners_.end(), [id](const ChannelOwner& owner) { return owner.id == id; });
    return found == owners_.end() ? -1 : static_cast<int>(found - owners_.begin());
}

void MixerAudioEngine::applyVolume(int channel) {
    // Effects volume 0.5 with gain 0.5 gives 0.25, which is 32 of 128.
    Mix_Volume(channel, mixerVolume(effectsVolume_ * owners_[channel].gain));
}

void MixerAudioEngine::applyPan(int channel, float pan) {
    // -1 is all left, 1 all right; the nearer side keeps full level.
    Mix_SetPanning(channel, panLevel(pan), panLevel(-pan));
}

void MixerAudioEngine::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owners_[channel] = ChannelOwner{};
}

void MixerAudioEngine::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    owners_.assign(kChannels, ChannelOwner{});
}

void MixerAudioEngine::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void MixerAudioEngine::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(owners_.size()); ++channel) {
        applyVolume(channel);
    }
}

bool MixerAudioEngine::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // The channel test must come first: Mix_Playing(-1) would count every playing channel.
    return channel >= 0 && Mix_Playing(channel);
}

void MixerAudioEngine::update() {
    for (int channel = 0; channel < static_cast<int>(owners_.size()); ++channel) {
        // Clearing the owner makes the ended effect's id unknown, so a late stopEffect with it
        // does nothing.
        if (owners_[channel].id != 0 && !Mix_Playing(channel)) owners_[channel] = ChannelOwner{};
    }
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) return;
    const std::string path = resolvePath(file);
    // The same file reuses the music kept by a stop without release.
    if (path != musicPath_ && !loadMusic(path)) return;
    // Reached with null music when this same path failed to load before; it is not tried again
    // while musicPath_ still names it.
    if (!music_) return;
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) reportOnce(path, Mix_GetError());
}

bool MixerAudioEngine::loadMusic(const std::string& path) {
    // Must come first: it frees the old music before musicBytes_ is refilled, and it clears
    // musicPath_, which is set just after.
    releaseMusic();
    musicPath_ = path;
    if (unplayable_.lengthOf(path) <= 0.0) return false;
    // Music decodes as it plays: its bytes stay until it is freed.
    std::string error;
    if (!FileUtils::getInstance()->readFile(path, musicBytes_, error)) {
        reportOnce(path, error.c_str());
        return false;
    }
    SDL_RWops* file = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    // The 1 hands the stream to SDL_mixer, which closes it; the bytes beneath remain ours.
    music_ = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!music_) reportOnce(path, Mix_GetError());
    return music_ != nullptr;
}

void MixerAudioEngine::releaseMusic() {
    Mix_HaltMusic();
    // The music reads from musicBytes_, so it is freed before they are cleared.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
    musicBytes_.shrink_to_fit();
    musicPath_.clear();
}

void MixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    // Without release, the music and its path stay, and playing the same file again skips the
    // load.
    if (releaseData) releaseMusic();
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const { return open_ && Mix_PlayingMusic(); }

void MixerAudioEngine::reportOnce(const std::string& path, const char* problem) { unplayable_.report(path, problem); }

}  // namespace engine
