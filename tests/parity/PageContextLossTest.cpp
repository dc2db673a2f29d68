// The host hands the module a new context in the middle of a page (as a device
// does when its surface is made again): the frame drawn in the new context is
// the frame drawn in the old one, every picture and label made again from what
// the engine keeps.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesPictureCompare.h"
#include "engine/render/GlesRenderer.h"
#include "parity/TourPlayer.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

struct PageCase {
    const char* shot;
    int framesIn;  // how far into the page the context goes
};

class PageContextLossTest : public ::testing::TestWithParam<PageCase> {};

SDL_Surface* frameOf(GlesOffscreen& canvas, Scene* scene) {
    canvas.clear(Color4B{0, 0, 0, 255});
    canvas.drawNode(scene);
    return testing_support::copySurface(canvas.readPixels());
}

TEST_P(PageContextLossTest, TheFrameInTheNewContextIsTheFrameInTheOld) {
    std::string error;
    auto context = GlesHeadlessContext::create(error);
    ASSERT_TRUE(context) << error;
    const fs::path data = fs::path(PB_PARITY_DIFF_DIR) / "context-loss-data";
    fs::create_directories(data);
    {
        parity::TourPlayer player(data.string());
        ASSERT_TRUE(player.playTo(GetParam().shot));
        player.frames(GetParam().framesIn);
        std::shared_ptr<GlesRenderer> renderer = GlesRenderer::create();
        ASSERT_TRUE(renderer);
        auto canvas = GlesOffscreen::create(renderer, 768, 1024);
        ASSERT_TRUE(canvas);
        SDL_Surface* before = frameOf(*canvas, player.scene());
        // Pictures uploaded at their draw; those the renderer uploads ahead depend on how fast the loaders ran.
        auto drawnUploads = [&] { return renderer->getUploads() - renderer->getUploadsAhead(); };
        const int uploads = drawnUploads();

        ASSERT_TRUE(context->renew(error)) << error;
        renderer->contextLost();
        SDL_Surface* after = frameOf(*canvas, player.scene());
        EXPECT_EQ(drawnUploads(), 2 * uploads);  // every picture came again from its file
        EXPECT_TRUE(render_test::picturesAgree(
            after, before, {0, 0, 0},
            (fs::path(PB_PARITY_DIFF_DIR) / "context-loss" / (std::string(GetParam().shot) + ".png")).string()));
        SDL_FreeSurface(before);
        SDL_FreeSurface(after);
        // And the page goes on drawing in the new context.
        player.frames(1);
        SDL_Surface* next = frameOf(*canvas, player.scene());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        SDL_FreeSurface(next);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageContextLossTest,
                         ::testing::Values(PageCase{"02_home", 10}, PageCase{"06_page2", 20}, PageCase{"10_page6", 5}),
                         [](const auto& info) { return std::string(info.param.shot).substr(3); });

}  // namespace
