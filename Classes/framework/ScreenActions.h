#pragma once
// The timelines the screens share (the pages and the home screen), written once: the markers'
// hide and show, the hidden animals' reveals, frame animations, and the endless motions (sway,
// drift, path). Each returns a new autoreleased action for the caller to run; the durations
// are the tables' own numbers.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Action;
class FiniteTimeAction;
}  // namespace engine

namespace ScreenActions {

// Tap marker: Hide, wait, Show. The hint is gone and refuses taps for `seconds`.
engine::FiniteTimeAction* markerHideFor(float seconds);
// Tap marker on the garden pages: instant fade to 0, wait, fade back to full over `fadeBack`.
engine::FiniteTimeAction* markerFadeFor(float seconds, float fadeBack);

// Hidden animal, visitor style: Show, fade in, hold, fade out, Hide.
engine::FiniteTimeAction* revealFor(float fadeIn, float hold, float fadeOut);
// Hidden animal, pop style: at once fully visible, hold, fade out (it stays shown, at 0).
engine::FiniteTimeAction* popFor(float hold, float fadeOut);
// A hole or prop: Show, at once fully visible, hold, Hide, then fade to 0 (unseen, but it
// keeps running for `fadeOut`).
engine::FiniteTimeAction* showThenHideFading(float hold, float fadeOut);
// Show, hold, Hide.
engine::FiniteTimeAction* showFor(float hold);

// Files from a numbered pattern ("Flower_%d.png"), from `first` to `last`, either way round.
std::vector<std::string> numberedFiles(const std::string& pattern, int first, int last);
// A frame animation over `files`, `frameSeconds` each, played `loops` times.
engine::FiniteTimeAction* frames(const std::vector<std::string>& files, float frameSeconds, unsigned loops = 1);
// The frame-animation flower: opens through `opening`, and `closeAfter` s after the tap
// closes through `closing`.
engine::FiniteTimeAction* flowerBloom(const std::vector<std::string>& opening, const std::vector<std::string>& closing,
                                      float closeAfter, float frameSeconds);

// Endless sway between two absolute angles, `seconds` each way.
engine::Action* sway(float firstAngle, float secondAngle, float seconds = 1.0f);
// Endless drift: a move to `to` over `seconds`, then back to `from` over `backSeconds`
// (0: an instant jump).
engine::Action* drift(engine::Vec2 to, float seconds, engine::Vec2 from, double backSeconds);
// Endless path through `points`, each leg with its own duration.
engine::Action* path(const std::vector<engine::Vec2>& points, const std::vector<float>& seconds);
// An endless frame animation.
engine::Action* loopFrames(const std::vector<std::string>& files, float frameSeconds);

}  // namespace ScreenActions
