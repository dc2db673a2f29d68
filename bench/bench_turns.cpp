// The tour's page turns frame by frame, as a window draws them: every frame of the tour from the
// home screen to page 7 is stepped and drawn into a 768 × 1024 picture, through the GLES renderer
// (ended with glFinish, so the time is the drawing's) and through the software renderer. For each
// page change (the tap, the second before the next screen is built, its build, the round fade and
// the new page's first second and a half: three seconds in all) it gives the slowest frame, the
// page's steady frame (the median frame of the second before the tap and of the last second of the
// three) and their ratio; the goal is a ratio of at most 1.25 on every change. Frames here are
// not paced: a steady frame of a few milliseconds makes the ratio strict. The "60 Hz" column is the
// same ratio as a window paced at 60 Hz shows it (every frame at least 16.7 ms): above 1, a frame
// was dropped.
//
// Each tour runs in a child process of its own, as a fresh program would play it (the skeleton
// data cache and the page turn's mask stay once read), the two renderers taking turns so that the
// machine's load falls on both alike; the figures are medians over the runs.
//
//   bench_turns                # 3 runs of each renderer; a table on standard error
//   bench_turns --benchmark_filter=/runs:7
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/SoftwareOffscreen.h"
#include "parity/TourPlayer.h"
#include "support/TempFolder.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kSecond = 60;
constexpr double kFrameMs = 1000.0 / kSecond;

struct PageChange {
    const char* name;
    float x, y;
};
const PageChange kChanges[] = {{"home_to_0", 358, 520}, {"0_to_1", 722, 953}, {"1_to_2", 722, 953},
                               {"2_to_3", 722, 953},    {"3_to_4", 722, 953}, {"4_to_5", 722, 953},
                               {"5_to_6", 722, 953},    {"6_to_7", 722, 953}};
constexpr std::size_t kChangeCount = std::size(kChanges);

struct Turn {
    double slowest = 0, steady = 0;  // milliseconds
    double slowestStep = 0;          // of the slowest frame, the engine's step (the rest is drawing)
    double slowestAt = 0;            // the slowest frame's number from the tap on
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Plays the tour in this process, drawing every frame; empty when it cannot.
std::vector<Turn> playTurns(bool gles) {
    Log::clearSinks();  // the book's debug lines
    std::string error;
    std::unique_ptr<GlesHeadlessContext> context = gles ? GlesHeadlessContext::create(error) : nullptr;
    std::shared_ptr<GlesRenderer> renderer = context ? GlesRenderer::create() : nullptr;
    std::unique_ptr<OffscreenCanvas> canvas;
    if (gles && renderer) canvas = GlesOffscreen::create(renderer, kWidth, kHeight);
    if (!gles) canvas = SoftwareOffscreen::create(kWidth, kHeight);
    if (!canvas) return {};
    TempFolder data("bench-turns");
    parity::TourPlayer player(data.path());
    TransitionRoundFade::preloadMask();  // as a window's launch does
    std::vector<double> frames, steps;
    Clock::time_point start = Clock::now();
    player.setAfterFrame([&] {
        steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        canvas->clear(Color4B{0, 0, 0, 255});
        canvas->drawNode(player.scene());
        if (gles) glFinish();
        const Clock::time_point end = Clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        start = end;
    });
    if (!player.playTo("02_home")) return {};
    std::vector<Turn> turns;
    for (const PageChange& change : kChanges) {
        frames.clear();
        player.frames(kSecond);
        const std::vector<double> before = frames;
        frames.clear();
        steps.clear();
        start = Clock::now();
        player.tap(change.x, change.y);
        player.frames(3 * kSecond);
        std::vector<double> steady(before);
        steady.insert(steady.end(), frames.end() - kSecond, frames.end());
        const auto slowest = std::max_element(frames.begin(), frames.end());
        const auto at = std::size_t(slowest - frames.begin());
        turns.push_back({*slowest, median(steady), steps[at], double(at)});
    }
    player.setAfterFrame(nullptr);
    return turns;
}

// One tour in a child process; empty when it failed.
std::vector<Turn> turnsInAChild(bool gles) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::vector<Turn> turns = playTurns(gles);
        const auto bytes = static_cast<ssize_t>(turns.size() * sizeof(Turn));
        const bool written = ::write(pipeEnds[1], turns.data(), std::size_t(bytes)) == bytes;
        ::_exit(written && turns.size() == kChangeCount ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::vector<Turn> turns(kChangeCount);
    const auto wanted = static_cast<ssize_t>(turns.size() * sizeof(Turn));
    ssize_t got = 0;
    for (ssize_t n = 1; got < wanted && n > 0; got += n)
        n = ::read(pipeEnds[0], reinterpret_cast<char*>(turns.data()) + got, std::size_t(wanted - got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        got < wanted)
        return {};
    return turns;
}

void BM_PageTurns(benchmark::State& state) {
    const int runs = int(state.range(0));
    const char* names[] = {"gles", "software"};
    for (auto _ : state) {
        // [renderer][change] over the runs
        std::vector<double> slowest[2][kChangeCount], steady[2][kChangeCount], ratio[2][kChangeCount],
            step[2][kChangeCount], at[2][kChangeCount], paced[2][kChangeCount];
        for (int run = 0; run < runs; ++run)
            for (int path = 0; path < 2; ++path) {
                const std::vector<Turn> turns = turnsInAChild(path == 0);
                if (turns.empty()) {
                    state.SkipWithError((std::string("the tour could not be played with ") + names[path]).c_str());
                    return;
                }
                for (std::size_t c = 0; c < kChangeCount; ++c) {
                    slowest[path][c].push_back(turns[c].slowest);
                    steady[path][c].push_back(turns[c].steady);
                    ratio[path][c].push_back(turns[c].slowest / turns[c].steady);
                    step[path][c].push_back(turns[c].slowestStep);
                    paced[path][c].push_back(std::max(turns[c].slowest, kFrameMs) /
                                             std::max(turns[c].steady, kFrameMs));
                    at[path][c].push_back(turns[c].slowestAt);
                }
            }
        std::fprintf(stderr, "%-10s %-9s %12s %11s %7s %7s %10s %9s\n", "renderer", "change", "slowest ms", "steady ms",
                     "ratio", "60 Hz", "its step", "at frame");
        for (int path = 0; path < 2; ++path) {
            double worst = 0;
            for (std::size_t c = 0; c < kChangeCount; ++c) {
                const double r = median(ratio[path][c]);
                worst = std::max(worst, r);
                state.counters[std::string(names[path]) + "_" + kChanges[c].name] = r;
                std::fprintf(stderr, "%-10s %-9s %12.1f %11.1f %7.2f %7.2f %10.1f %9.0f\n", names[path],
                             kChanges[c].name, median(slowest[path][c]), median(steady[path][c]), r,
                             median(paced[path][c]), median(step[path][c]), median(at[path][c]));
            }
            state.counters[std::string(names[path]) + "_worst"] = worst;
        }
    }
}
BENCHMARK(BM_PageTurns)->Arg(3)->Arg(7)->ArgName("runs")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
