/*
 * Builds timelines by nesting engine actions and hands them back without running them, so a caller
 * has to run each one while it is still alive in the autorelease pool. The finite ones end by
 * themselves, after which the node counts as idle again; sway, drift, path and loopFrames keep
 * their node busy until they are stopped. frames is the base of flowerBloom and loopFrames, and
 * numberedFiles makes the file lists they take.
 */
#include "ScreenActions.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Actions.h"

using engine::DelayTime;
using engine::FadeTo;
using engine::FiniteTimeAction;
using engine::Sequence;
using engine::Vec2;

namespace {
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kClear = 0;
}  // namespace

namespace ScreenActions {

FiniteTimeAction* markerHideFor(float seconds) {
    return Sequence::create({engine::Hide::create(), DelayTime::create(seconds), engine::Show::create()});
}

FiniteTimeAction* markerFadeFor(float seconds, float fadeBack) {
    // The node keeps its visible flag at opacity 0, so a guard refuses it only because the action
    // is running: for seconds + fadeBack in all.
    return Sequence::create({FadeTo::create(0, kClear), DelayTime::create(seconds), FadeTo::create(fadeBack, kOpaque)});
}

FiniteTimeAction* revealFor(float fadeIn, float hold, float fadeOut) {
    // The fade starts from the opacity the node has, so a first reveal needs a node already at 0;
    // the closing fade leaves it there for the next run.
    return Sequence::create({engine::Show::create(), FadeTo::create(fadeIn, kOpaque), DelayTime::create(hold),
                             FadeTo::create(fadeOut, kClear), engine::Hide::create()});
}

FiniteTimeAction* popFor(float hold, float fadeOut) {
    return Sequence::create({FadeTo::create(0, kOpaque), DelayTime::create(hold), FadeTo::create(fadeOut, kClear)});
}

FiniteTimeAction* showThenHideFading(float hold, float fadeOut) {
    // With hold 2 and fadeOut 1 the node is seen for 2 s but stays busy for 3.
    return Sequence::create({engine::Show::create(), FadeTo::create(0, kOpaque), DelayTime::create(hold),
                             engine::Hide::create(), FadeTo::create(fadeOut, kClear)});
}

FiniteTimeAction* showFor(float hold) {
    return Sequence::create({engine::Show::create(), DelayTime::create(hold), engine::Hide::create()});
}

std::vector<std::string> numberedFiles(const std::string& pattern, int first, int last) {
    std::vector<std::string> files;
    const int stepBy = first <= last ? 1 : -1;
    // The end test comes after the push, so last is included and first == last gives one file; 3
    // to 1 gives 3, 2, 1.
    for (int i = first;; i += stepBy) {
        const std::size_t at = pattern.find("%d");
        // Only the first %d is replaced; a pattern without one is repeated unchanged for each
        // number.
        files.push_back(at == std::string::npos ? pattern
                                                : pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2));
        if (i == last) break;
    }
    return files;
}

FiniteTimeAction* frames(const std::vector<std::string>& files, float frameSeconds, unsigned loops) {
    return engine::Animate::create(engine::Animation::create(files, frameSeconds, loops));
}

FiniteTimeAction* flowerBloom(const std::vector<std::string>& opening, const std::vector<std::string>& closing,
                              float closeAfter, float frameSeconds) {
    // Both branches start together, so closeAfter counts from the start of the opening: 10 frames
    // of 0.1 s with closeAfter 3 leave 2 s between opening and closing.
    return engine::Spawn::create({frames(opening, frameSeconds),
                                  Sequence::create({DelayTime::create(closeAfter), frames(closing, frameSeconds)})});
}

engine::Action* sway(float firstAngle, float secondAngle, float seconds) {
    return engine::RepeatForever::create(Sequence::create(
        {engine::RotateTo::create(seconds, firstAngle), engine::RotateTo::create(seconds, secondAngle)}));
}

engine::Action* drift(Vec2 to, float seconds, Vec2 from, double backSeconds) {
    // The cast gives both branches of the conditional one common pointer type.
    FiniteTimeAction* back = backSeconds > 0 ? static_cast<FiniteTimeAction*>(engine::MoveTo::create(backSeconds, from))
                                             : engine::Place::create(from);
    return engine::RepeatForever::create(Sequence::create({engine::MoveTo::create(seconds, to), back}));
}

engine::Action* path(const std::vector<Vec2>& points, const std::vector<float>& seconds) {
    std::vector<FiniteTimeAction*> legs;
    // The shorter list decides: three points with two durations make two legs.
    const std::size_t count = std::min(points.size(), seconds.size());
    for (std::size_t i = 0; i < count; ++i) legs.push_back(engine::MoveTo::create(seconds[i], points[i]));
    // After the last point the node heads straight for the first one, over seconds[0].
    return engine::RepeatForever::create(Sequence::create(legs));
}

engine::Action* loopFrames(const std::vector<std::string>& files, float frameSeconds) {
    return engine::RepeatForever::create(frames(files, frameSeconds));
}

}  // namespace ScreenActions
