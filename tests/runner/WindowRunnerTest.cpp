// Runs in a window; skipped without a display (ctest runs it under xvfb-run).
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>

#include "RunnerTest.h"
#include "host/desktop/DesktopWindow.h"
#include "host/desktop/QueuedEventSource.h"

namespace runner_test {
namespace {

class WindowRunnerTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (!desktop::DesktopWindow::displayAvailable())
            GTEST_SKIP() << "no display (test_runner.window_under_xvfb runs these on a virtual one where "
                            "Xvfb is installed)";
    }
    // A window at its own size; frames do not wait for real time, so nothing sleeps.
    // The window reads `input`, which only the test fills: nothing is lost while the window maps.
    runner::RunnerOptions windowOptions(int width, int height) {
        runner::RunnerOptions o = options();
        o.events = input;
        o.headless = false;
        o.realTime = false;
        o.width = width;
        o.height = height;
        return o;
    }
    void push(const SDL_Event& event) { input->push(event); }

    std::shared_ptr<desktop::QueuedEventSource> input = std::make_shared<desktop::QueuedEventSource>();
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

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

// The mouse is one finger in window pixels, Escape the back key, B the banner, P a trip to the background.
TEST_F(WindowRunnerTest, MouseAndKeysReachTheBook) {
    callbacks.saveShareCallback = [this] {  // the script's cue to use the window as a reader would
        push(mouseButton(SDL_MOUSEBUTTONDOWN, 350, 50));
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.state = SDL_BUTTON_LMASK;
        motion.motion.x = 300;
        motion.motion.y = 60;
        push(motion);
        push(mouseButton(SDL_MOUSEBUTTONUP, 300, 60));
        push(key(SDL_KEYDOWN, SDLK_b));
        push(key(SDL_KEYDOWN, SDLK_p));
        push(key(SDL_KEYUP, SDLK_ESCAPE));
    };
    ASSERT_EQ(run(std::string("wait 0.1\nhost saveShareCallback\nwait 1\n"), windowOptions(384, 512)), 0) << err;
    ASSERT_TRUE(input->empty()) << "the run had no window to read the events";
    const auto said = logTexts("test");
    // 384 x 512 pixels show 768 x 1024 design units, y flipped.
    for (const char* expected : {"down 700 924", "move 600 904", "up 600 904", "background", "foreground"})
        EXPECT_NE(std::find(said.begin(), said.end(), expected), said.end()) << expected;
    ASSERT_EQ(events("callback").size(), 2u);
    EXPECT_EQ(events("callback")[1].field.at("name"), "ScaleMyView");
    EXPECT_EQ(events("callback")[1].field.at("args"), "91");
    EXPECT_EQ(events("transition").size(), 1u);
}

// A virtual display's GL is Mesa's, rasterised on the processor: the window draws with the software
// renderer and says so once, unless GLES was asked for by name.
TEST_F(WindowRunnerTest, ASoftwareGlLeavesTheWindowToTheSoftwareRenderer) {
    const std::string script = "wait 0.1\nshot window\n";
    // The window opens before the trace takes the log: the console has the line.
    const auto linesSaying = [this](const std::string& what) {
        std::size_t count = 0;
        for (std::size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++count;
        return count;
    };
    ASSERT_EQ(run(script, windowOptions(384, 512)), 0) << err;
    if (linesSaying("cannot draw with OpenGL ES 2") > 0) GTEST_SKIP() << "no GLES context for a window here";
    if (!std::getenv("PB_VIRTUAL_DISPLAY") && linesSaying("draws on the processor") == 0)
        GTEST_SKIP() << "this display's GL driver draws on a GPU";
    EXPECT_EQ(linesSaying("draws on the processor"), 1u) << err;
    EXPECT_EQ(events("shot").size(), 1u);

    runner::RunnerOptions named = windowOptions(384, 512);
    named.rendererNamed = true;
    ASSERT_EQ(run(script, named), 0) << err;
    EXPECT_EQ(linesSaying("draws on the processor"), 0u) << err;
    EXPECT_EQ(events("shot").size(), 1u);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsTheRun) {
    // The close request waits for the first frame's look at the window's events.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(run(std::string("wait 100\nshot never\n"), windowOptions(200, 300)), 0);
    EXPECT_TRUE(events("shot").empty());
    EXPECT_TRUE(input->empty());
}

}  // namespace
}  // namespace runner_test
