// The book's tour with every sound replaced by a long file: half of them a 700 s MP3, half a
// 700 s WAV, both 48 kHz stereo (11 MB and 134 MB). Music and any file past a few kilobytes are
// decoded as they play into a stream of bounded size, so the program's peak memory stays within
// 30 MB of the tour with the book's own sounds. The program runs as a child process and its
// peak resident set is the kernel's count (rusage).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <lame/lame.h>
#include <string>
#include <vector>

#include "BookProgram.h"
#include "support/TempFolder.h"

namespace runner_test {
namespace {
namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kSeconds = 700;
constexpr long kMostExtraKilobytes = 30 * 1024;

// A quiet chord, so every frame has something to decode.
std::vector<short> chord(int frames) {
    std::vector<short> stereo(2 * std::size_t(frames));
    for (int i = 0; i < frames; ++i) {
        stereo[2 * std::size_t(i)] = short(3000 * std::sin(2 * M_PI * 220 * i / kRate));
        stereo[2 * std::size_t(i) + 1] = short(3000 * std::sin(2 * M_PI * 330 * i / kRate));
    }
    return stereo;
}

// The same second of chord over and over, encoded at 128 kbit/s (the encoder's fastest setting).
bool writeLongMp3(const std::string& path) {
    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 2);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 9);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> second = chord(kRate);
    std::vector<unsigned char> mp3(std::size_t(kRate) * 5 / 4 + 7200);
    std::ofstream out(path, std::ios::binary);
    bool ok = true;
    for (int s = 0; s < kSeconds && ok; ++s) {
        const int n = lame_encode_buffer_interleaved(lame, second.data(), kRate, mp3.data(), int(mp3.size()));
        ok = n >= 0 && out.write(reinterpret_cast<const char*>(mp3.data()), n);
    }
    const int n = lame_encode_flush(lame, mp3.data(), int(mp3.size()));
    ok = ok && n >= 0 && out.write(reinterpret_cast<const char*>(mp3.data()), n);
    lame_close(lame);
    return ok;
}

void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

bool writeLongWav(const std::string& path) {
    const std::uint32_t dataBytes = std::uint32_t(kSeconds) * kRate * 4;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    put(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 2, 2);
    put(out, kRate, 4);
    put(out, kRate * 4, 4);
    put(out, 4, 2);
    put(out, 16, 2);
    out << "data";
    put(out, dataBytes, 4);
    const std::vector<short> second = chord(kRate);
    for (int s = 0; s < kSeconds && out; ++s)
        out.write(reinterpret_cast<const char*>(second.data()), std::streamsize(second.size() * sizeof(short)));
    return bool(out);
}

class LongSoundMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BookProgram::available()) GTEST_SKIP() << "the build has no book program";
    }

    // The tour without its shots.
    std::string tourScript() {
        std::ifstream tour(PB_SOURCE_DIR "/host/desktop/tour.pbs");
        const std::string path = folder.file("tour.pbs");
        std::ofstream script(path);
        for (std::string line; std::getline(tour, line);)
            if (line.rfind("shot ", 0) != 0) script << line << "\n";
        return path;
    }

    // The asset folder as links, each sound a link to one of the long files in turn.
    std::string assetsWithLongSounds(const std::string& mp3, const std::string& wav) {
        const fs::path art = folder.file("art");
        fs::create_directories(art);
        int sounds = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(BookProgram::assetFolder())) {
            const std::string extension = entry.path().extension().string();
            const bool sound = extension == ".mp3" || extension == ".wav";
            const fs::path target = !sound ? entry.path() : fs::path(sounds++ % 2 ? wav : mp3);
            fs::create_symlink(target, art / entry.path().filename());
        }
        return art.string();
    }

    TempFolder folder;
};

TEST_F(LongSoundMemoryTest, TheTourOfLongSoundsPeaksWithinThirtyMegabytesOfTheBooksOwn) {
    const std::string mp3 = folder.file("long.mp3"), wav = folder.file("long.wav");
    ASSERT_TRUE(writeLongMp3(mp3));
    ASSERT_TRUE(writeLongWav(wav));
    const std::string script = tourScript();
    fs::create_directories(folder.file("normal"));
    fs::create_directories(folder.file("long"));
    const BookRun normal = BookProgram::run(folder.file("normal"), {"--script", script});
    const BookRun longSounds =
        BookProgram::run(folder.file("long"), {"--script", script, "--assets", assetsWithLongSounds(mp3, wav)});
    ASSERT_EQ(normal.status, 0) << normal.err;
    ASSERT_EQ(longSounds.status, 0) << longSounds.err;
    std::cout << "peak memory: " << normal.peakKilobytes / 1024 << " MB with the book's sounds, "
              << longSounds.peakKilobytes / 1024 << " MB with every sound 700 s long\n";
    EXPECT_LT(longSounds.peakKilobytes - normal.peakKilobytes, kMostExtraKilobytes);
    EXPECT_TRUE(longSounds.problemLines().empty()) << longSounds.err;
}

}  // namespace
}  // namespace runner_test
