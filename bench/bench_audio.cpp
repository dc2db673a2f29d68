// The device's audio pull: one pull of 10 ms (441 frames of 44.1 kHz stereo) with 8 effects
// playing the book's own sounds at different pitches and pans, plus the music, through the
// limiter; and the same at 48 kHz with the music and narration decoded as they play. This is
// what the host's audio thread pays each time it fills a buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/PcmAudioEngine.h"
#include "engine/audio/PcmMixer.h"
#include "engine/audio/SoundFileDecoder.h"
#include "engine/audio/SoundStreamer.h"
#include "engine/core/FileUtils.h"

namespace {

std::shared_ptr<const engine::PcmSound> decodeAsset(const char* name) {
    std::ifstream in(std::string(PB_ASSET_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    return engine::SoundFileDecoder::decode(bytes).sound;
}

void BM_PullTenMillisecondsWithEightVoices(benchmark::State& state) {
    const char* names[] = {"Zuriziradozuz_sound_0.mp3", "Zuriziradozuz_sound_1.mp3",
                           "otherbutton.mp3",           "Flower_Tap.mp3",
                           "play button.mp3",           "Zuriziradozuz_sound_2.mp3",
                           "Story2_1_Lookaround.mp3",   "Zuriziradozuz_sound_3.mp3"};
    std::vector<std::shared_ptr<const engine::PcmSound>> sounds;
    for (const char* name : names) sounds.push_back(decodeAsset(name));
    const auto music = decodeAsset("mainscreenmusic.mp3");
    engine::PcmMixer mixer;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i]) {
            state.SkipWithError("a sound of the generated assets is missing");
            return;
        }
        engine::MixerCommand play;
        play.kind = engine::MixerCommand::Kind::Play;
        play.voice = std::uint16_t(i);
        play.id = unsigned(i + 1);
        play.sound = sounds[i].get();
        play.loop = true;
        play.step = (0.8 + 0.1 * double(i)) * sounds[i]->sampleRate / engine::PcmMixer::kRate;
        play.left = i % 2 ? 0.6f : 1.0f;
        play.right = i % 2 ? 1.0f : 0.6f;
        mixer.submit(play);
    }
    engine::MixerCommand tune;
    tune.kind = engine::MixerCommand::Kind::PlayMusic;
    tune.sound = music.get();
    tune.loop = true;
    tune.step = double(music->sampleRate) / engine::PcmMixer::kRate;
    mixer.submit(tune);
    std::vector<std::int16_t> buffer(2 * 441);
    for (auto _ : state) {
        mixer.pull(buffer.data(), 441);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_PullTenMillisecondsWithEightVoices)->Unit(benchmark::kMicrosecond);

// As a phone at 48 kHz plays the book: the music and two narrations decoded as they play
// (streams, refilled between pulls as the engine's frames do, outside the timing), five effects
// decoded whole, every voice resampled to the device's rate.
void BM_PullTenMillisecondsAt48kHzWithStreams(benchmark::State& state) {
    constexpr int kRate = 48000, kFrames = kRate / 100;
    const engine::SoundStreamer::Opener opener = [](const std::string& path, std::string& problem) {
        return engine::FileUtils::getInstance()->openFile(path, problem);
    };
    std::vector<std::unique_ptr<engine::SoundStreamer>> streamers;
    std::string problem;
    for (const char* name : {"mainscreenmusic.mp3", "Zuriziradozuz_sound_1.mp3", "Zuriziradozuz_sound_6.mp3"})
        if (auto streamer = engine::SoundStreamer::open(std::string(PB_ASSET_DIR) + "/" + name, true, opener, problem))
            streamers.push_back(std::move(streamer));
    const char* names[] = {"otherbutton.mp3", "Flower_Tap.mp3", "play button.mp3", "Story2_1_Lookaround.mp3",
                           "Ant_Tap_1.mp3"};
    std::vector<std::shared_ptr<const engine::PcmSound>> sounds;
    for (const char* name : names) sounds.push_back(decodeAsset(name));
    if (streamers.size() != 3 || std::find(sounds.begin(), sounds.end(), nullptr) != sounds.end()) {
        state.SkipWithError("a sound of the generated assets is missing");
        return;
    }
    engine::PcmMixer mixer;
    for (std::size_t i = 0; i < streamers.size() + sounds.size(); ++i) {
        engine::MixerCommand play;
        play.kind = i == 0 ? engine::MixerCommand::Kind::PlayMusic : engine::MixerCommand::Kind::Play;
        play.voice = std::uint16_t(i);
        play.id = unsigned(i + 1);
        play.loop = true;
        const int rate =
            i < streamers.size() ? streamers[i]->stream()->sampleRate() : sounds[i - streamers.size()]->sampleRate;
        if (i < streamers.size())
            play.stream = streamers[i]->stream();
        else
            play.sound = sounds[i - streamers.size()].get();
        play.step = (0.8 + 0.1 * double(i)) * rate / engine::PcmMixer::kRate;
        mixer.submit(play);
    }
    std::vector<std::int16_t> buffer(2 * kFrames);
    int pulls = 0;
    for (auto _ : state) {
        mixer.pull(buffer.data(), kFrames, kRate);
        benchmark::DoNotOptimize(buffer.data());
        if (++pulls % 16 == 0) {
            state.PauseTiming();
            for (auto& streamer : streamers) streamer->fill(engine::PcmAudioEngine::kFillFrames);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PullTenMillisecondsAt48kHzWithStreams)->Unit(benchmark::kMicrosecond);

// What an update() pays on the engine's thread for one streamed sound: one frame's worth
// (1/60 s) of the book's music decoded into its stream, the audio thread having played as much.
void BM_DecodeOneFrameOfStreamedMusic(benchmark::State& state) {
    const engine::SoundStreamer::Opener opener = [](const std::string& path, std::string& problem) {
        return engine::FileUtils::getInstance()->openFile(path, problem);
    };
    std::string problem;
    auto streamer =
        engine::SoundStreamer::open(std::string(PB_ASSET_DIR) + "/mainscreenmusic.mp3", true, opener, problem);
    if (!streamer) {
        state.SkipWithError("the book's music is missing");
        return;
    }
    engine::PcmStream& stream = *streamer->stream();
    const std::size_t frame = std::size_t(stream.sampleRate() / 60);
    std::int64_t played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        played += std::int64_t(frame);
        stream.release(played);
        state.ResumeTiming();
        streamer->fill(frame);
    }
}
BENCHMARK(BM_DecodeOneFrameOfStreamedMusic)->Unit(benchmark::kMicrosecond);

}  // namespace
