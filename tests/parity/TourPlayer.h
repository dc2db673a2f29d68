#pragma once
// The book, launched headless as the runner launches it, and played along the
// tour (host/desktop/tour.pbs) up to one of its shots: for tests and benchmarks
// that need a real screen of the book in front of them.
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "host/runner/RunnerOptions.h"
#include "host/runner/Trace.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace runner {
class RunnerServices;
}  // namespace runner

namespace parity {

class TourPlayer {
public:
    // The store and the share picture go to `dataFolder`.
    explicit TourPlayer(const std::string& dataFolder);
    ~TourPlayer();
    TourPlayer(const TourPlayer&) = delete;
    TourPlayer& operator=(const TourPlayer&) = delete;

    // Plays the tour's waits, taps and back keys up to the shot of that name, from where the last
    // call stopped; false when the rest of the tour has none.
    bool playTo(const std::string& shot);
    // Frames of 1/60 s.
    void frames(int count);
    // A finger down for one frame and up for the next, at a design point, as the tour taps.
    void tap(float x, float y);
    // The back key released (the next frame handles it).
    void backKey();
    engine::Scene* scene() const;
    // Called after each frame's step (a benchmark draws there); empty: nothing.
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

private:
    runner::RunnerOptions options_;
    runner::Trace trace_;
    std::ostringstream console_;
    std::unique_ptr<runner::RunnerServices> services_;
    std::unique_ptr<engine::Application> app_;
    std::function<void()> afterFrame_;
    std::size_t nextCommand_ = 0;
};

}  // namespace parity
