// The real program at its asset boundary: one kind of asset at a time removed, cut short,
// replaced by garbage or emptied, in a copy of the generated asset folder. Each row says how the
// program ends, the one line it logs (a line ending in '*' is matched up to the '*'; '@' stands
// for the row's asset folder, and each line is said once however often the tour asks for the
// file), and whether the tour still reaches every screen it reaches with the assets intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "BookProgram.h"
#include "support/EngineTest.h"

namespace runner_test {
namespace {
namespace fs = std::filesystem;

enum class Break { Removed, CutShort, Garbage, Emptied, FolderMissing, FolderEmpty };
// Same: the tour reaches the screens the intact assets reach, in the same order; None: no screen.
enum class Screens { Same, None };

struct AssetRow {
    const char* name;
    const char* file;  // in the asset folder; empty for the folder rows
    Break how;
    int status;
    std::vector<const char*> lines;  // the distinct warning and error lines, in any order
    Screens screens;
};

void PrintTo(const AssetRow& row, std::ostream* out) { *out << row.name; }

// Binary bytes, a quote and a line break: what a log line must never show raw.
const char kGarbage[] = "GARBAGE\x01\x02\xFF\xFE'\nline two\n";

void breakFile(const fs::path& file, Break how) {
    switch (how) {
        case Break::Removed: fs::remove(file); break;
        case Break::CutShort: fs::resize_file(file, fs::file_size(file) / 2); break;
        case Break::Garbage: std::ofstream(file, std::ios::binary | std::ios::trunc) << kGarbage; break;
        case Break::Emptied: std::ofstream(file, std::ios::trunc).flush(); break;
        default: break;
    }
}

// The tour of every screen, with its shots, so pictures and fonts are drawn as well as loaded.
std::vector<std::string> tourArgs(const std::string& folder, const std::string& assets) {
    return {"--script", std::string(PB_SOURCE_DIR) + "/host/desktop/tour.pbs", "--shots", folder + "/shots", "--assets",
            assets};
}

bool matches(const std::string& line, std::string expected) {
    if (!expected.empty() && expected.back() == '*') return line.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
    return line == expected;
}

std::string replaceFolder(std::string text, const std::string& folder) {
    if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, folder);
    return text;
}

class AssetBoundaryTest : public testing_support::EngineTest, public ::testing::WithParamInterface<AssetRow> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!BookProgram::available()) GTEST_SKIP() << "no book program in this build";
    }
    // The screens of the tour with every asset in place, played once per test program.
    static const std::vector<std::string>& intactScreens(const std::string& folder) {
        static const std::vector<std::string> screens = [&] {
            fs::create_directories(folder + "/intact");
            return BookProgram::run(folder + "/intact", tourArgs(folder + "/intact", BookProgram::assetFolder()))
                .scenes();
        }();
        return screens;
    }
    std::string prepareAssets(const AssetRow& row) {
        const std::string assets = tempDir() + "/assets";
        if (row.how == Break::FolderMissing) return assets;
        fs::create_directories(assets);
        if (row.how == Break::FolderEmpty) return assets;
        fs::copy(BookProgram::assetFolder(), assets, fs::copy_options::recursive);
        breakFile(fs::path(assets) / row.file, row.how);
        return assets;
    }
};

TEST_P(AssetBoundaryTest, OneClearLineAndTheBookPlaysOn) {
    const AssetRow& row = GetParam();
    const std::vector<std::string> intact = intactScreens(tempDir());
    ASSERT_GE(intact.size(), 10u) << "the intact tour must visit the pages";
    const std::string assets = prepareAssets(row);
    fs::create_directories(tempDir() + "/run");
    const BookRun run = BookProgram::run(tempDir() + "/run", tourArgs(tempDir() + "/run", assets));

    EXPECT_EQ(run.status, row.status) << run.err;
    std::vector<std::string> distinct;
    for (const std::string& line : run.problemLines()) {
        const bool seen = std::find(distinct.begin(), distinct.end(), line) != distinct.end();
        // A broken file, a sound too, is read and reported once in the whole tour, however many
        // screens ask for it.
        EXPECT_FALSE(seen) << "said twice: " << line;
        if (!seen) distinct.push_back(line);
    }
    EXPECT_EQ(distinct.size(), row.lines.size()) << run.err.substr(0, 4000);
    for (const char* expected : row.lines) {
        const std::string wanted = replaceFolder(expected, assets);
        EXPECT_TRUE(
            std::any_of(distinct.begin(), distinct.end(), [&](const std::string& l) { return matches(l, wanted); }))
            << "no line " << wanted << "\n"
            << run.err.substr(0, 4000);
    }
    // Outside text reaches the log escaped: no raw garbage byte in any line.
    EXPECT_EQ(run.err.find("\x01"), std::string::npos);
    EXPECT_EQ(run.scenes(), row.screens == Screens::Same ? intact : std::vector<std::string>{});
}

constexpr int kFailed = 1;

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetBoundaryTest,
    ::testing::Values(
        // The font of every text on screen.
        AssetRow{"FontRemoved",
                 "BRLNSR_0.ttf",
                 Break::Removed,
                 0,
                 {"W/Renderer: cannot find font 'BRLNSR_0.ttf'"},
                 Screens::Same},
        AssetRow{"FontCutShort",
                 "BRLNSR_0.ttf",
                 Break::CutShort,
                 0,
                 {"W/Renderer: cannot open font '@/BRLNSR_0.ttf': *"},
                 Screens::Same},
        AssetRow{"FontGarbage",
                 "BRLNSR_0.ttf",
                 Break::Garbage,
                 0,
                 {"W/Renderer: cannot open font '@/BRLNSR_0.ttf': *"},
                 Screens::Same},
        AssetRow{"FontEmptied",
                 "BRLNSR_0.ttf",
                 Break::Emptied,
                 0,
                 {"W/Renderer: cannot open font '@/BRLNSR_0.ttf': *"},
                 Screens::Same},
        // The home screen's sky. A cut picture is found only when drawn; libpng's reason is in the
        // line, and nothing of libpng's own reaches standard error.
        AssetRow{"PictureRemoved",
                 "phase1_Sky.png",
                 Break::Removed,
                 0,
                 {"W/Texture: cannot find picture 'phase1_Sky.png'"},
                 Screens::Same},
        AssetRow{"PictureCutShort",
                 "phase1_Sky.png",
                 Break::CutShort,
                 0,
                 {"W/Renderer: cannot decode picture '@/phase1_Sky.png': the file ends early"},
                 Screens::Same},
        AssetRow{"PictureGarbage",
                 "phase1_Sky.png",
                 Break::Garbage,
                 0,
                 {"W/Texture: '@/phase1_Sky.png' is not a PNG picture"},
                 Screens::Same},
        AssetRow{"PictureEmptied",
                 "phase1_Sky.png",
                 Break::Emptied,
                 0,
                 {"W/Texture: '@/phase1_Sky.png' is not a PNG picture"},
                 Screens::Same},
        // The home screen's spider: its skeleton, then its atlas.
        AssetRow{"SkeletonRemoved",
                 "Spider.json",
                 Break::Removed,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': skeleton file not found"},
                 Screens::Same},
        AssetRow{"SkeletonCutShort",
                 "Spider.json",
                 Break::CutShort,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': JSON error: *"},
                 Screens::Same},
        // Which fault simdjson names first depends on the processor's kernel (invalid UTF-8 on
        // x86-64 and arm64, the document's structure on 32-bit ARM's portable one).
        AssetRow{"SkeletonGarbage",
                 "Spider.json",
                 Break::Garbage,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': JSON error: *"},
                 Screens::Same},
        AssetRow{"SkeletonEmptied",
                 "Spider.json",
                 Break::Emptied,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': JSON error: Empty: no JSON found"},
                 Screens::Same},
        AssetRow{"AtlasRemoved",
                 "Spider.atlas",
                 Break::Removed,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': atlas 'Spider.atlas': atlas file not found"},
                 Screens::Same},
        AssetRow{"AtlasCutShort",
                 "Spider.atlas",
                 Break::CutShort,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': atlas 'Spider.atlas': region *"},
                 Screens::Same},
        AssetRow{"AtlasGarbage",
                 "Spider.atlas",
                 Break::Garbage,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': atlas 'Spider.atlas': page picture "
                  "'GARBAGE\\x01\\x02\\xFF\\xFE'' is missing"},
                 Screens::Same},
        AssetRow{"AtlasEmptied",
                 "Spider.atlas",
                 Break::Emptied,
                 0,
                 {"W/Skeleton: cannot load skeleton 'Spider.json': atlas 'Spider.atlas': the atlas has no page"},
                 Screens::Same},
        // The dictionary of every text in every language.
        AssetRow{"DictionaryRemoved",
                 "MultiLanguage.plist",
                 Break::Removed,
                 0,
                 {"W/PropertyList: MultiLanguage.plist: cannot find the file"},
                 Screens::Same},
        AssetRow{"DictionaryCutShort",
                 "MultiLanguage.plist",
                 Break::CutShort,
                 0,
                 {"W/PropertyList: MultiLanguage.plist:*"},
                 Screens::Same},
        AssetRow{"DictionaryGarbage",
                 "MultiLanguage.plist",
                 Break::Garbage,
                 0,
                 {"W/PropertyList: MultiLanguage.plist:*"},
                 Screens::Same},
        AssetRow{"DictionaryEmptied",
                 "MultiLanguage.plist",
                 Break::Emptied,
                 0,
                 {"W/PropertyList: MultiLanguage.plist:1: No document element found"},
                 Screens::Same},
        // The title's narration. Cut short it still plays what is there.
        AssetRow{"NarrationRemoved",
                 "brindlewick.mp3",
                 Break::Removed,
                 0,
                 {"W/AudioEngine: cannot play brindlewick.mp3: no such file"},
                 Screens::Same},
        AssetRow{"NarrationCutShort", "brindlewick.mp3", Break::CutShort, 0, {}, Screens::Same},
        AssetRow{"NarrationGarbage",
                 "brindlewick.mp3",
                 Break::Garbage,
                 0,
                 {"W/AudioEngine: cannot play @/brindlewick.mp3: not a WAV or MP3 sound"},
                 Screens::Same},
        AssetRow{"NarrationEmptied",
                 "brindlewick.mp3",
                 Break::Emptied,
                 0,
                 {"W/AudioEngine: cannot play @/brindlewick.mp3: the file is empty"},
                 Screens::Same},
        // The home screen's music, and the click of every button.
        AssetRow{"MusicRemoved",
                 "mainscreenmusic.mp3",
                 Break::Removed,
                 0,
                 {"W/AudioEngine: cannot play mainscreenmusic.mp3: no such file"},
                 Screens::Same},
        AssetRow{"ClickGarbage",
                 "Other button.mp3",
                 Break::Garbage,
                 0,
                 {"W/AudioEngine: cannot play @/Other button.mp3: *"},
                 Screens::Same},
        // Without its assets the book does not start: one line, and nothing is played.
        AssetRow{"FolderMissing",
                 "",
                 Break::FolderMissing,
                 kFailed,
                 {"picturebook: the asset folder '@' does not exist"},
                 Screens::None},
        AssetRow{"FolderEmpty",
                 "",
                 Break::FolderEmpty,
                 kFailed,
                 {"picturebook: the asset folder '@' is empty"},
                 Screens::None}),
    [](const ::testing::TestParamInfo<AssetRow>& info) { return info.param.name; });

}  // namespace
}  // namespace runner_test
