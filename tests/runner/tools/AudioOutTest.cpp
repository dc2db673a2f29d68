// --audio-out on the real book: a copy of the generated folder where every sound is silence of
// its own length except the one a test listens for, which is a constant tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BookRun.h"
#include "ToneFile.h"
#include "assets/manifest/Manifest.h"
#include "host/runner/AudioMixdown.h"

namespace tools_test {
namespace {
namespace fs = std::filesystem;
constexpr int kRate = runner::AudioMixdown::kRate;
constexpr float kToneLevel = 0.25f;

class AudioOutTest : public BookRun {
protected:
    // The folder, with only `heard` making a sound.
    std::string folderHearingOnly(const std::string& heard) {
        const fs::path folder = fs::path(tempDir()) / "art";
        fs::copy(PB_ASSET_DIR, folder, fs::copy_options::recursive);
        const Manifest manifest = Manifest::read(PB_SOURCE_DIR "/assets/manifest.txt");
        for (const ManifestEntry& entry : manifest.entries())
            if (entry.isMp3())
                writeToneFile((folder / entry.file).string(), entry.number(0), entry.file == heard ? kToneLevel : 0);
        return folder.string();
    }

    std::vector<std::int16_t> mixOf(const std::string& start, const std::string& assets, const std::string& script) {
        runner::RunnerOptions o = options("run");
        o.start = start;
        o.assets = assets;
        o.audioOut = tempDir() + "/run/mix.wav";
        run(script, o);
        return readMix(o.audioOut);
    }

    // The first frame that is not silent; -1 when all are.
    static long firstSound(const std::vector<std::int16_t>& mix, long from = 0) {
        for (std::size_t i = std::size_t(from) * 2; i < mix.size(); ++i)
            if (mix[i] != 0) return long(i / 2);
        return -1;
    }
    static long lastSound(const std::vector<std::int16_t>& mix) {
        for (std::size_t i = mix.size(); i-- > 0;)
            if (mix[i] != 0) return long(i / 2);
        return -1;
    }
};

TEST_F(AudioOutTest, PageZerosNarrationStartsOneSecondAfterEntry) {
    const std::vector<std::int16_t> mix = mixOf("page0", folderHearingOnly("Zuriziradozuz_sound_0.mp3"), "wait 3\n");
    // Started, the page is entered on the first frame (1/60 s); its narration follows 1 s later.
    const long entry = std::lround(kRate / 60.0);
    EXPECT_EQ(firstSound(mix), entry + kRate);
    EXPECT_NEAR(mix[std::size_t(entry + kRate + 10) * 2], kToneLevel * 32767, 2);
    EXPECT_EQ(mix.size(), std::size_t(3 * kRate * 2));  // as long as the run: 180 frames
}

TEST_F(AudioOutTest, AMutedMusicSwitchSilencesTheMusic) {
    // The home screen's music starts 1 s after entry; the switch takes taps after 4.5 s.
    const std::vector<std::int16_t> mix =
        mixOf("home", folderHearingOnly("mainscreenmusic.mp3"), "wait 6\ntap 710 600\nwait 3\n");
    EXPECT_EQ(firstSound(mix), std::lround((1 + 1 / 60.0) * kRate));
    EXPECT_EQ(lastSound(mix), std::lround(6 * kRate) - 1);  // the tap's frame sets the volume to 0
}

// The tour's busiest seconds put music, narration, voice lines and effects on top of each other,
// well past full scale when added up: the mix stays below it, and its loud moments stay loud.
TEST_F(AudioOutTest, TheToursLoudestMomentsAreHeldBelowFullScale) {
    std::ifstream tour(PB_SOURCE_DIR "/host/desktop/tour.pbs");
    std::string script, line;
    while (std::getline(tour, line))
        if (line.rfind("shot ", 0) != 0) script += line + "\n";
    const std::vector<std::int16_t> mix = mixOf("", PB_ASSET_DIR, script);
    ASSERT_GT(mix.size(), std::size_t(40 * kRate * 2));
    int peak = 0;
    for (const std::int16_t sample : mix) peak = std::max(peak, std::abs(int(sample)));
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 32767 * 0.9);
}

TEST_F(AudioOutTest, TheSameSeedGivesTheSameFile) {
    const std::vector<std::int16_t> first = mixOf("page1", PB_ASSET_DIR, "wait 2\ntap 384 300\nwait 2\n");
    const std::vector<std::int16_t> second = mixOf("page1", PB_ASSET_DIR, "wait 2\ntap 384 300\nwait 2\n");
    EXPECT_EQ(first, second);
    EXPECT_NE(firstSound(first), -1);
}

}  // namespace
}  // namespace tools_test
