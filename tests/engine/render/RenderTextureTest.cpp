/*
 * Draws a sprite into a 64 × 48 off-screen texture and checks the pixels, then the PNG files saved
 * from it. The fixture makes the drawing in SetUp, so each test starts from the same finished
 * picture and an empty temporary folder that serves as the writable path. Saves are judged by
 * loading the file back and by counting what lies in that folder, which also reveals leftovers.
 * The base fixture must be set up first, since it installs the canvas factory the texture draws
 * with.
 */
#include <SDL_image.h>
#include <filesystem>
#include <fstream>

#include "RenderTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/RenderTexture.h"

namespace render_test {
namespace {
using namespace engine;
namespace fs = std::filesystem;

class RenderTextureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        folder = tempDir();
        // saveToFile takes a bare name and resolves it against this path, which is what lets
        // saved() find the result.
        FileUtils::getInstance()->setWritablePath(folder);
        target = RenderTexture::create(64, 48);
        ASSERT_NE(target.get(), nullptr);
        Node* root = Node::create();
        root->addChild(quadrants({8, 8}, 1));
        target->begin();
        // The scene is visited straight onto the texture, with no Renderer and so no design size:
        // identity transform and opacity 255 mean one unit per pixel.
        root->visit(*target, AffineTransform::IDENTITY, 255);
        target->end();
    }
    void TearDown() override {
        // The texture goes before the base TearDown drains the pool and removes the canvas
        // factory.
        target.reset();
        RenderTest::TearDown();
    }
    std::string saved(const std::string& name) const { return folder + "/" + name; }
    std::string folder;
    RefPtr<RenderTexture> target;
};

TEST_F(RenderTextureTest, DrawsOneDesignUnitPerPixelOnTransparency) {
    const engine::PixelImage* picture = target->getPixels();
    // The 16 × 16 square spans x 8..24 and y 8..24 from the bottom, so rows 24..40 from the top.
    EXPECT_EQ(pixelAt(picture, 10, 26).r, 255);  // red, top-left
    EXPECT_EQ(pixelAt(picture, 10, 26).a, 255);
    // Checking green tells the two lower quadrants apart: blue, to the left, has none.
    EXPECT_EQ(pixelAt(picture, 22, 38).g, 255);  // yellow, bottom-right
    // This point is right of x 24 and above row 24, outside the square, so it must have kept zero
    // alpha.
    EXPECT_EQ(pixelAt(picture, 40, 10).a, 0);
}

// Saving with alpha must give a four-byte pixel with an alpha mask; without it, three bytes and no
// mask.
struct SaveCase {
    bool withAlpha;
    int bytesPerPixel;
};

class RenderTextureSaveTest : public RenderTextureTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RenderTextureSaveTest, WritesAPngOfThePicture) {
    ASSERT_TRUE(target->saveToFile("Image_Save.png", GetParam().withAlpha));
    SDL_Surface* loaded = IMG_Load(saved("Image_Save.png").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 64);
    EXPECT_EQ(loaded->h, 48);
    EXPECT_EQ(loaded->format->BytesPerPixel, GetParam().bytesPerPixel);
    EXPECT_EQ(loaded->format->Amask != 0, GetParam().withAlpha);
    EXPECT_EQ(pixelAt(loaded, 10, 26).r, 255);
    SDL_FreeSurface(loaded);
    // One entry in the folder means that the PNG is there and no temporary file stayed beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderTextureSaveTest, ::testing::Values(SaveCase{true, 4}, SaveCase{false, 3}));

TEST_F(RenderTextureTest, SavingIntoAMissingFolderFailsWithOneLogLine) {
    FileUtils::getInstance()->setWritablePath(folder + "/missing");
    // Lines logged during setup are dropped so that the count below covers the failed save alone.
    logs->clear();
    EXPECT_FALSE(target->saveToFile("Image_Save.png", false));
    ASSERT_EQ(logs->lines().size(), 1u);
    EXPECT_NE(logs->lines()[0].text.find("missing/Image_Save.png"), std::string::npos);
}

// The picture is written aside and renamed: when the rename cannot happen, no
// partial file is left behind.
TEST_F(RenderTextureTest, AFailedSaveLeavesNoPartialFile) {
    // A non-empty folder now holds the target name, so a file cannot be renamed onto it. It is
    // also the single entry counted below.
    fs::create_directories(saved("Image_Save.png") + "/occupied");
    EXPECT_FALSE(target->saveToFile("Image_Save.png", true));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(RenderTextureTest, SavingAgainReplacesTheOldPicture) {
    ASSERT_TRUE(target->saveToFile("Image_Save.png", true));
    // Beginning and ending with no drawing in between leaves the texture transparent, so the pixel
    // that was red in the first file must have alpha 0 in the second.
    target->begin();
    target->end();
    ASSERT_TRUE(target->saveToFile("Image_Save.png", true));
    SDL_Surface* loaded = IMG_Load(saved("Image_Save.png").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(pixelAt(loaded, 10, 26).a, 0);
    SDL_FreeSurface(loaded);
}

TEST(RenderTextureCreate, RejectsAnEmptySize) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    // This test has no fixture whose TearDown would drain the pool, so it does so itself.
    AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace render_test
