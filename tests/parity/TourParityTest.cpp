// Every shot of the tour drawn through OpenGL ES 2 agrees with the same shot
// drawn by the software renderer. The two runs of the tour are the test's
// fixtures (see CMakeLists.txt); the differences of a failing shot are drawn
// into the test's output folder.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/GlesPictureCompare.h"

namespace {
namespace fs = std::filesystem;

// Each channel within a few levels; beyond that only along the edges of rotated
// and mesh-drawn pictures (swaying leaves, skeletons, zooms), where SDL's
// software triangle filler takes the nearest texel and GLES filters between
// texels. Upright pictures land on the same whole pixels on both paths. The
// tour's shots measure at most 2.8 % beyond.
constexpr render_test::Tolerance kTolerance{6, 0.04, 255};

std::set<std::string> shotsIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

TEST(TourParityTest, EveryShotDrawnThroughGlesMatchesTheSoftwareOne) {
    const std::set<std::string> software = shotsIn(PB_PARITY_SOFTWARE_DIR);
    const std::set<std::string> gles = shotsIn(PB_PARITY_GLES_DIR);
    ASSERT_GE(software.size(), 10u) << "the software run of the tour left too few shots in " PB_PARITY_SOFTWARE_DIR;
    EXPECT_EQ(gles, software) << "both runs take the same shots";
    for (const std::string& name : software) {
        if (!gles.count(name)) continue;
        SDL_Surface* expected = IMG_Load((std::string(PB_PARITY_SOFTWARE_DIR "/") + name).c_str());
        SDL_Surface* actual = IMG_Load((std::string(PB_PARITY_GLES_DIR "/") + name).c_str());
        ASSERT_TRUE(expected && actual) << name << ": " << IMG_GetError();
        const std::string diff = (fs::path(PB_PARITY_DIFF_DIR) / name).string();
        EXPECT_TRUE(render_test::picturesAgree(actual, expected, kTolerance, diff)) << name;
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

}  // namespace
