// Runs in a window; skipped without a display (ctest runs it under xvfb-run).
#include <SDL.h>
#include <SDL_image.h>

#include "RunnerTest.h"
#include "host/desktop/DesktopWindow.h"

namespace runner_test {
namespace {

class WindowRunnerTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (!desktop::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display";
    }
    // A window at its own size; frames do not wait for real time, so nothing sleeps.
    desktop::RunnerOptions windowOptions(int width, int height) {
        desktop::RunnerOptions o = options();
        o.headless = false;
        o.realTime = false;
        o.width = width;
        o.height = height;
        return o;
    }
};

TEST_F(WindowRunnerTest, PlaysTheScriptInAWindow) {
    ASSERT_EQ(run(std::string("wait 0.1\ntap 700 900\nwait 0.5\nshot window\n"), windowOptions(384, 512)), 0) << err;
    const auto said = logTexts("test");
    EXPECT_NE(std::find(said.begin(), said.end(), "down 700 900"), said.end());
    // The shot is design-sized, whatever the window.
    SDL_Surface* picture = IMG_Load((tempDir() + "/shots/window.png").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    SDL_FreeSurface(picture);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsTheRun) {
    // The close request is queued before the first frame looks at the window's events.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(run(std::string("wait 100\nshot never\n"), windowOptions(200, 300)), 0);
    EXPECT_TRUE(events("shot").empty());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace runner_test
