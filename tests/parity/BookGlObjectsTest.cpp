// What the book keeps in GL while it is played as on the device: every frame drawn through
// the GLES renderer, the share picture made through its framebuffers. Shares and screens
// left must give back what they made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/RenderTexture.h"
#include "parity/TourPlayer.h"

namespace engine {
void PrintTo(const GlesObjectCounts& c, std::ostream* out) {
    *out << c.textures << " textures (" << c.textureBytes << " bytes), " << c.framebuffers << " framebuffers, "
         << c.buffers << " buffers, " << c.programs << " programs";
}
}  // namespace engine

namespace {
using namespace engine;
namespace fs = std::filesystem;

constexpr int kDrawEvery = 4;  // frames: often enough that every screen's pictures are drawn
constexpr Vec2 kShareButton{57, 500};
constexpr int kShareFrames = 4 * 60;  // the button answers again after 3 s
constexpr std::size_t kMegabyte = std::size_t(1) << 20;

class BookGlObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pb-globjects-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder = pattern;
        std::string error;
        context = GlesHeadlessContext::create(error);
        ASSERT_TRUE(context) << error;
        gles = GlesRenderer::create();
        ASSERT_TRUE(gles);
        RenderTexture::setCanvasFactory(
            [this](int width, int height) { return GlesOffscreen::create(gles, width, height); });
        screen = GlesOffscreen::create(gles, 384, 512);
        ASSERT_TRUE(screen);
        screen->setDesignSize(Size(768, 1024));
        player = std::make_unique<parity::TourPlayer>(folder);
        player->setAfterFrame([this] {
            if (++frame % kDrawEvery == 0) draw();
        });
    }
    void TearDown() override {
        player.reset();
        AutoreleasePool::instance().drain();
        RenderTexture::setCanvasFactory(nullptr);
        screen.reset();
        gles.reset();
        context.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void draw() {
        screen->clear(Color4B{0, 0, 0, 255});
        screen->drawNode(player->scene());
    }
    // The share button tapped, and the frames until it answers again.
    void share() {
        const std::string picture = FileUtils::getInstance()->getWritablePath() + "Image_Save.png";
        fs::remove(picture);
        player->tap(kShareButton.x, kShareButton.y);
        ASSERT_TRUE(fs::exists(picture)) << "no share picture";
        player->frames(kShareFrames);
    }

    std::string folder;
    std::unique_ptr<GlesHeadlessContext> context;
    std::shared_ptr<GlesRenderer> gles;
    std::unique_ptr<GlesOffscreen> screen;
    std::unique_ptr<parity::TourPlayer> player;
    long frame = 0;
};

TEST_F(BookGlObjectsTest, SharesGiveBackTheirFramebuffersAndTextures) {
    ASSERT_TRUE(player->playTo("02_home"));
    player->frames(60);  // the buttons answer 4.5 s after the home screen came
    share();             // the first share opens what the home screen keeps afterwards
    const GlesObjectCounts before = gles->getLiveObjects();
    for (int i = 0; i < 50; ++i) {
        share();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(gles->getLiveObjects(), before);
}

TEST_F(BookGlObjectsTest, ScreensLeftGiveBackTheirTextures) {
    ASSERT_TRUE(player->playTo("02_home"));
    const GlesObjectCounts home = gles->getLiveObjects();
    ASSERT_TRUE(player->playTo("11_page7"));
    const GlesObjectCounts lastPage = gles->getLiveObjects();
    ASSERT_TRUE(player->playTo("13_home_again"));
    const GlesObjectCounts homeAgain = gles->getLiveObjects();
    EXPECT_GT(lastPage.textures, home.textures);  // the pages were drawn
    // What stays: the page turn's mask, kept from the first turn on.
    EXPECT_LE(homeAgain.textures, home.textures + 1);
    EXPECT_EQ(homeAgain.framebuffers, home.framebuffers);
    EXPECT_EQ(homeAgain.buffers, home.buffers);
    EXPECT_EQ(homeAgain.programs, home.programs);
    EXPECT_LE(homeAgain.textureBytes, home.textureBytes + 15 * kMegabyte);
}

}  // namespace
