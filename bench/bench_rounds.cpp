// What headless rounds through the book cost as they repeat: home → Play → page 0 → … → page 7
// → back key → page 0 → home, with a shot of every screen as the runner takes it (drawn through
// GLES, read back, encoded as PNG in memory), or with a shot of home alone at the end of each.
// The time is the process's processor time (the loader threads' and llvmpipe's included), per
// round and for the shot of home that ends it. Nothing the book keeps grows with the rounds, so
// the last rounds cost what the second one did: the counters give the first round, the second,
// the median of the last three and their ratio to the second (the goal: about 1), and the same
// for the home shot alone. The home-alone rounds are where the loaders' waste showed: headless
// frames run far faster than pictures decode, so the pictures of every page passed through
// queued up, and the home shot waited for all of them (0.31 s against 0.08 s for the first).
//
//   bench_rounds
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/PngEncoder.h"
#include "parity/TourPlayer.h"
#include "support/TempFolder.h"

namespace {
using namespace engine;

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kPages = 8;
constexpr float kPlayX = 358, kPlayY = 520, kNextX = 722, kNextY = 953, kHomeX = 52, kHomeY = 953;

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The runner's shot: the running scene drawn into a design-sized picture, read back, encoded.
class Shooter {
public:
    explicit Shooter(std::shared_ptr<GlesRenderer> renderer)
        : renderer_(std::move(renderer)), canvas_(GlesOffscreen::create(renderer_, kWidth, kHeight)) {}
    bool ready() const { return canvas_ != nullptr; }
    void shoot(Scene* scene) {
        canvas_->clear(Color4B{0, 0, 0, 255});
        canvas_->drawNode(scene);
        std::string error;
        PngEncoder::encode(canvas_->readPixels(), false, png_, error);
    }

private:
    std::shared_ptr<GlesRenderer> renderer_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    std::vector<std::uint8_t> png_;
};

// One round from the home screen back to it, a shot of each screen (`everyScreen`) or of home
// alone; the processor time of its last shot (home) in `homeShot`.
void playRound(parity::TourPlayer& player, Shooter& shooter, bool everyScreen, double& homeShot) {
    const auto shootPage = [&] {
        if (everyScreen) shooter.shoot(player.scene());
    };
    player.tap(kPlayX, kPlayY);
    player.frames(3 * 60);
    shootPage();
    for (int page = 1; page < kPages; ++page) {
        player.tap(kNextX, kNextY);
        player.frames(3 * 60);
        shootPage();
    }
    player.backKey();
    player.frames(3 * 60);
    shootPage();
    player.tap(kHomeX, kHomeY);
    player.frames(6 * 60);
    const double start = processSeconds();
    shooter.shoot(player.scene());
    homeShot = processSeconds() - start;
}

void BM_RepeatedRounds(benchmark::State& state) {
    const int rounds = int(state.range(0));
    const bool everyScreen = state.range(1) != 0;
    state.SetLabel(everyScreen ? "a shot of every screen" : "a shot of home alone");
    Log::clearSinks();  // the book's debug lines
    std::string error;
    auto context = GlesHeadlessContext::create(error);
    if (!context) {
        state.SkipWithError(("no GLES context: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        TempFolder data("bench-rounds");
        std::shared_ptr<GlesRenderer> renderer = GlesRenderer::create();
        Shooter shooter(renderer);
        parity::TourPlayer player(data.path());
        if (!shooter.ready() || !player.playTo("02_home")) {
            state.SkipWithError("cannot reach the home screen");
            return;
        }
        const double firstHomeStart = processSeconds();
        shooter.shoot(player.scene());
        const double firstHomeShot = processSeconds() - firstHomeStart;
        std::vector<double> roundSeconds, homeShots;
        for (int round = 0; round < rounds; ++round) {
            const double start = processSeconds();
            double homeShot = 0;
            playRound(player, shooter, everyScreen, homeShot);
            roundSeconds.push_back(processSeconds() - start);
            homeShots.push_back(homeShot);
        }
        const std::vector<double> lastRounds(roundSeconds.end() - std::min<std::ptrdiff_t>(3, rounds - 1),
                                             roundSeconds.end());
        const std::vector<double> lastShots(homeShots.end() - std::min<std::ptrdiff_t>(3, rounds - 1), homeShots.end());
        state.counters["round1_ms"] = roundSeconds.front() * 1e3;
        state.counters["round2_ms"] = roundSeconds[1] * 1e3;
        state.counters["last3_ms"] = median(lastRounds) * 1e3;
        state.counters["last_vs_2nd"] = median(lastRounds) / roundSeconds[1];
        state.counters["home_shot_first_ms"] = firstHomeShot * 1e3;
        state.counters["home_shot_2nd_ms"] = homeShots[1] * 1e3;
        state.counters["home_shot_last3_ms"] = median(lastShots) * 1e3;
        state.counters["textures_cached"] = double(TextureCache::instance().size());
        state.counters["gl_textures"] = double(renderer->getLiveObjects().textures);
    }
}
BENCHMARK(BM_RepeatedRounds)
    ->ArgsProduct({{12}, {1, 0}})
    ->ArgNames({"rounds", "every_screen"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
