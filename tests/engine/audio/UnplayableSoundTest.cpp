// Both backends treat a file that cannot play alike: nothing plays, and the same line is logged
// once per file, for effects and music alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestSounds.h"
#include "engine/audio/PcmAudioEngine.h"
#include "engine/audio/PcmMixer.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// `name` ends up in the test names and failure messages. `make` is a function rather than a
// finished engine, so SetUp can build a new engine for the test once the path resolver and the log
// sink are in place.
struct Backend {
    const char* name;
    std::function<std::shared_ptr<AudioEngine>()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backend.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class UnplayableSoundTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        test_sounds::Bytes noData = test_sounds::wav(0.5);
        // wav() writes 36 bytes up to the end of the format fields (8 for RIFF and its size, 8 for
        // the tags, 4 for the chunk size, 16 for the fields). Cutting there leaves a complete
        // format but no data chunk.
        noData.resize(36);
        test_sounds::Bytes cutHeader = test_sounds::wav(1.0);
        // Thirty bytes end halfway through the byte rate field, so the format chunk itself is
        // incomplete.
        cutHeader.resize(30);
        test_sounds::write(folder.file("empty.mp3"), {});
        test_sounds::write(folder.file("garbage.mp3"), test_sounds::text("\x01\x02 not a sound \xFF"));
        test_sounds::write(folder.file("no data.wav"), noData);
        test_sounds::write(folder.file("cut header.wav"), cutHeader);
        test_sounds::write(folder.file("good.wav"), test_sounds::wav(0.5));
        const std::string root = folder.path();
        // The resolver is set on the class, not on one engine, so it outlasts this test unless
        // TearDown resets it. It holds its own copy of the folder's path.
        AudioEngine::setPathResolver([root](const std::string& file) { return root + "/" + file; });
        Log::addSink(logSink);
        audio = GetParam().make();
    }
    void TearDown() override {
        // The engine goes first, while the resolver and the sink it was built under are still in
        // place.
        audio.reset();
        Log::removeSink(logSink);
        AudioEngine::setPathResolver(nullptr);
    }
    // Filtering by level and tag keeps unrelated log lines out of the exact comparison; the order
    // of logging is kept.
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const auto& line : logSink->lines())
            if (line.level == LogLevel::Warning && line.tag == "AudioEngine") texts.push_back(line.text);
        return texts;
    }

    TempFolder folder;
    std::shared_ptr<MemoryLogSink> logSink = std::make_shared<MemoryLogSink>();
    std::shared_ptr<AudioEngine> audio;
};

TEST_P(UnplayableSoundTest, LogsOnceWhyAndPlaysNothing) {
    // SetUp writes four of these files; missing.mp3 is deliberately absent.
    const struct {
        const char* file;
        const char* problem;
    } cases[] = {{"missing.mp3", "no such file"},
                 {"empty.mp3", "the file is empty"},
                 {"garbage.mp3", "not a WAV or MP3 sound"},
                 {"no data.wav", "the WAV file holds no sound"},
                 {"cut header.wav", "the WAV file holds no sound"}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // With the music call below, a file is tried three times: as an effect once, as a looping
        // effect, and as music. Fifteen attempts must still give five lines.
        for (bool loop : {false, true}) EXPECT_FALSE(audio->isEffectPlaying(audio->playEffect(c.file, loop))) << c.file;
        audio->playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << c.file;
        expected.push_back("cannot play " + folder.file(c.file) + ": " + c.problem);
    }
    EXPECT_EQ(warnings(), expected);
    // The counterpart: a good file plays on the same engine, so the refusals above do not come
    // from a backend that plays nothing, and it adds no warning.
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect("good.wav")));
    EXPECT_EQ(warnings().size(), expected.size());
}

// The last argument turns the backend's name into the test's suffix, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, UnplayableSoundTest,
                         ::testing::Values(Backend{"Recording",
                                                   [] { return std::make_shared<RecordingAudioEngine>(); }},
                                           Backend{"Device",
                                                   [] {
                                                       static PcmMixer mixer;  // outlives every engine
                                                       return std::make_shared<PcmAudioEngine>(mixer,
                                                                                               [] { return 0.0; });
                                                   }}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
