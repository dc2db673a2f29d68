// A picture that cannot be shown is reported once: a screen built again asks the cache for it
// again, and must neither read the file again nor add a line to the log.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "support/EngineTest.h"
#include "support/FileBytes.h"
#include "support/PngHeader.h"

using namespace engine;

namespace {

struct RefusalCase {
    const char* what;
    std::string bytes;  // the file's bytes; none: no file at all
    const char* line;   // what the one line says
};

class PictureRefusedOnce : public testing_support::EngineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PictureRefusedOnce, ASecondScreenAskingForItAddsNoLine) {
    const RefusalCase& c = GetParam();
    const std::string name = std::string("refused_") + c.what + ".png";
    if (!c.bytes.empty()) test_files::writeAll(tempDir() + "/" + name, c.bytes);
    FileUtils::getInstance()->setSearchPaths({tempDir()});
    logs->clear();
    for (int screen = 0; screen < 3; ++screen) {
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
    }
    ASSERT_EQ(logs->lines().size(), 1u);
    EXPECT_NE(logs->lines()[0].text.find(c.line), std::string::npos) << logs->lines()[0].text;

    // The quiet lookup still says why, every time.
    std::string problem;
    EXPECT_EQ(TextureCache::instance().addImage(name, problem), nullptr);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(logs->lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, PictureRefusedOnce,
                         ::testing::Values(RefusalCase{"missing", "", "cannot find picture"},
                                           RefusalCase{"not_png", "GIF89a and more", "not a PNG"},
                                           RefusalCase{"too_large",
                                                       test_files::pngHeader(60000, 60000, std::string(64, '\0')),
                                                       "60000 x 60000"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A name missed in one set of folders may be found, or missed again, in another: each new set
// of search paths earns its own line.
class MissingPictureName : public testing_support::EngineTest {};

TEST_F(MissingPictureName, IsReportedAgainForOtherSearchPaths) {
    FileUtils& files = *FileUtils::getInstance();
    files.setSearchPaths({tempDir() + "/first"});
    logs->clear();
    Sprite::create("nowhere.png");
    files.setSearchPaths({tempDir() + "/second"});
    Sprite::create("nowhere.png");
    Sprite::create("nowhere.png");
    EXPECT_EQ(logs->lines().size(), 2u);
}

// A picture whose header passed but whose pixels a renderer could not decode: from then on the
// cache refuses its file at once (no screen opens it again) until the assets change, and a
// picture put right is then found again.
class UndecodablePicture : public testing_support::EngineTest {};

TEST_F(UndecodablePicture, IsRefusedFromThenOnUntilTheAssetsChange) {
    const std::string name = "undecodable.png";
    test_files::writeAll(tempDir() + "/" + name, test_files::pngHeader(8, 8, std::string(64, '\0')));
    FileUtils& files = *FileUtils::getInstance();
    files.setSearchPaths({tempDir()});
    Texture2D* first = TextureCache::instance().addImage(name);
    ASSERT_NE(first, nullptr);
    first->retain();  // a sprite of the screen still showing it
    TextureCache::instance().pictureUndecodable(*first);

    std::string problem;
    EXPECT_EQ(TextureCache::instance().addImage(name, problem), nullptr);
    EXPECT_EQ(problem, "cannot be decoded");
    logs->clear();
    EXPECT_EQ(Sprite::create(name)->getTexture(), nullptr);
    EXPECT_EQ(logs->lines().size(), 0u) << "the renderer has said why already";

    files.setSearchPaths({tempDir()});
    Texture2D* again = TextureCache::instance().addImage(name);
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, first);
    first->release();
}

}  // namespace
