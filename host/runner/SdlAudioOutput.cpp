#include "host/runner/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace runner {
namespace {
constexpr int kDeviceFrames = 1024;
}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a callback under way, so the mixer is not pulled after this.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::open() {
    if (device_) return true;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioSpec wanted{};
    wanted.freq = engine::PcmMixer::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    // The device's own rate, which the mixer plays at; SDL converts anything else (the sample
    // format, the channels) so the callback always fills 16-bit stereo.
    SDL_AudioSpec obtained{};
    if (subsystem_) device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        engine::logWarning("AudioEngine", "cannot open the audio device (%s); no sound will play", SDL_GetError());
        return false;
    }
    rate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::fill(void* output, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(output);
    self->mixer_.pull(reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / (2 * sizeof(std::int16_t)),
                      self->rate_);
}

}  // namespace runner
