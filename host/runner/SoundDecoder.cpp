#include "host/runner/SoundDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>

#include "engine/base/Log.h"
#include "host/runner/AudioMixdown.h"

namespace runner {
namespace {
constexpr const char* kTag = "AudioMixdown";
constexpr int kDeviceFrames = 4096;
}  // namespace

SoundDecoder::SoundDecoder() {
    // The hint only for this opening: a window run's device backend picks its own driver.
    const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const std::string kept = previous ? previous : "";
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audioSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, previous ? kept.c_str() : nullptr, SDL_HINT_OVERRIDE);
    Mix_Init(MIX_INIT_MP3);
    mixer_ = audioSubsystem_ && Mix_OpenAudio(AudioMixdown::kRate, AUDIO_F32SYS, 2, kDeviceFrames) == 0;
    if (!mixer_) {
        openError_ = SDL_GetError();
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    open_ = rate == AudioMixdown::kRate && format == AUDIO_F32SYS && channels == 2;
    if (!open_) openError_ = "the silent device did not take stereo floats at 44100 Hz";
}

SoundDecoder::~SoundDecoder() {
    sounds_.clear();
    if (mixer_) Mix_CloseAudio();
    Mix_Quit();
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const DecodedSound* SoundDecoder::decode(const std::string& path) {
    auto found = sounds_.find(path);
    if (found == sounds_.end()) found = sounds_.emplace(path, load(path)).first;
    return found->second.get();
}

std::shared_ptr<DecodedSound> SoundDecoder::load(const std::string& path) {
    if (!open_) return nullptr;
    // A missing file is silence without a word, as in the recording backend; one that is there
    // and does not decode is worth a line.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        engine::logWarning(kTag, "cannot decode '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    auto sound = std::make_shared<DecodedSound>();
    sound->samples.resize(chunk->alen / sizeof(float));
    std::memcpy(sound->samples.data(), chunk->abuf, sound->samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    return sound;
}

}  // namespace runner
