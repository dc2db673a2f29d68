// The device's audio pull: one pull of 10 ms (441 frames of 44.1 kHz stereo) with 8 effects
// playing the book's own sounds at different pitches and pans, plus the music, through the
// limiter. This is what the host's audio thread pays each time it fills a buffer.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/PcmMixer.h"
#include "engine/audio/SoundFileDecoder.h"

namespace {

std::shared_ptr<const engine::PcmSound> decodeAsset(const char* name) {
    std::ifstream in(std::string(PB_ASSET_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    return engine::SoundFileDecoder::decode(bytes).sound;
}

void BM_PullTenMillisecondsWithEightVoices(benchmark::State& state) {
    const char* names[] = {"Zuriziradozuz_sound_0.mp3", "Zuriziradozuz_sound_1.mp3", "otherbutton.mp3",
                           "Flower_Tap.mp3", "play button.mp3", "Zuriziradozuz_sound_2.mp3",
                           "Story2_1_Lookaround.mp3", "Zuriziradozuz_sound_3.mp3"};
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

}  // namespace
