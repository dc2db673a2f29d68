// The software drawing path in a window is SDL's software renderer, whatever GL drivers SDL
// could reach. SDL's off-screen video driver gives windows without a display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <string>

#include "engine/render/Renderer.h"

namespace {

class WindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        // As the runner makes it for the software path: no OpenGL asked for (SDL would still
        // turn it into a GL window for a GL renderer).
        window = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(WindowRendererTest, TheSoftwarePathIsSdlsSoftwareRenderer) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createForWindow(window);
    ASSERT_NE(renderer, nullptr);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer->getSdlRenderer(), &info), 0);
    EXPECT_EQ(std::string(info.name), "software");
    EXPECT_TRUE(renderer->isSoftware());
    renderer->clear(engine::Color4B{10, 20, 30, 255});
    renderer->present();
}

}  // namespace
