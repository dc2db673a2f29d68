// The sound path past the length readers: any bytes decoded as a sound file (WAV or MP3, told
// apart by content), then played through the mixer. The first four bytes are the playing: the
// pitch (0.25 to 4), whether it loops, how many voices play it (1 to all), and the output's rate;
// the rest is the file. A decoded sound is well formed, and the mix of any of it stays below
// full scale (the limiter's ceiling).
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "engine/audio/PcmMixer.h"
#include "engine/audio/SoundFileDecoder.h"

namespace {
constexpr std::size_t kPlaying = 4;
constexpr std::size_t kPulledFrames = 4096;
constexpr int kRates[] = {8000, 22050, 44100, 48000, 96000, 192000, 0, 1000000};  // the last two: no rate
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    if (size < kPlaying) return 0;
    const double pitch = 0.25 + 3.75 * data[0] / 255.0;
    const bool loop = data[1] & 1;
    const int voices = 1 + data[2] % engine::PcmMixer::kVoices;
    const int rate = kRates[data[3] % std::size(kRates)];
    const engine::DecodedSound decoded = engine::SoundFileDecoder::decode(std::span(data + kPlaying, size - kPlaying));
    if (!decoded.sound) {
        if (decoded.problem.empty()) fuzz::fail("a file that cannot play without a reason");
        return 0;
    }
    const engine::PcmSound& sound = *decoded.sound;
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1000 || sound.sampleRate > 384000 ||
        sound.frames() == 0 || sound.samples.size() % std::size_t(sound.channels) != 0)
        fuzz::fail("a decoded sound that is not one or two channels of whole frames at a sane rate");

    static engine::PcmMixer* const mixer = new engine::PcmMixer;  // one per process, like the device's
    for (int voice = 0; voice < voices; ++voice) {
        engine::MixerCommand play;
        play.kind = engine::MixerCommand::Kind::Play;
        play.voice = std::uint16_t(voice);
        play.id = unsigned(voice + 1);
        play.sound = &sound;
        play.loop = loop;
        play.step = pitch * sound.sampleRate / engine::PcmMixer::kRate;
        play.left = voice % 2 ? 0.5f : 1.0f;
        if (!mixer->submit(play)) fuzz::fail("the mixer's ring is full");
    }
    std::vector<std::int16_t> heard(2 * kPulledFrames);
    mixer->pull(heard.data(), kPulledFrames, rate);
    const int ceiling = int(engine::PeakLimiter::kCeiling * 32767) + 1;
    for (const std::int16_t sample : heard)
        if (std::abs(int(sample)) > ceiling) fuzz::fail("a mixed sample past the limiter's ceiling");
    // The sound goes with this input: the mixer must not read it after.
    engine::MixerCommand stop;
    stop.kind = engine::MixerCommand::Kind::StopAll;
    if (!mixer->submit(stop)) fuzz::fail("the mixer's ring is full");
    mixer->pull(heard.data(), 1, rate);
    return 0;
}
