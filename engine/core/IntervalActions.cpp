// The plain interval actions: delay, move, rotate, scale, fade.
#include <cmath>

#include "engine/core/DelayTime.h"
#include "engine/core/FadeTo.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Node.h"
#include "engine/core/RotateBy.h"
#include "engine/core/RotateTo.h"
#include "engine/core/ScaleBy.h"
#include "engine/core/ScaleTo.h"

namespace engine {
namespace {
// Shared by the create functions below. It takes care of the duration and of autorelease; the
// caller then fills in its end values, since the start values are not known until startWithTarget.
template <typename T, typename... Args>
T* make(double seconds, Args&&... args) {
    auto* action = new T(std::forward<Args>(args)...);
    // A negative time is stored as 0, so -0.5 becomes 0.
    action->setDuration(seconds < 0 ? 0 : seconds);
    action->autorelease();
    return action;
}
// Exact at both ends, so an action lands on its target value.
float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
}  // namespace

DelayTime* DelayTime::create(double seconds) { return make<DelayTime>(seconds); }

MoveTo* MoveTo::create(double seconds, const Vec2& position) {
    auto* a = make<MoveTo>(seconds);
    a->end_ = position;
    return a;
}
// The start is read here and not in create, because the node may move between the two. Starting
// the action again picks up the node's position at that moment.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
// Works from the stored start, not from the current position, so uneven frames add no drift. From
// x 10 to 30, t = 0.25 gives 15.
void MoveTo::update(float t) { getTarget()->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)); }

MoveBy* MoveBy::create(double seconds, const Vec2& delta) {
    auto* a = make<MoveBy>(seconds);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
// Adds the scaled offset to the start, not to the last frame's position: start 5, delta 10 and t =
// 0.5 give 10.
void MoveBy::update(float t) { getTarget()->setPosition(start_ + delta_ * t); }

RotateTo* RotateTo::create(double seconds, float degrees) {
    auto* a = make<RotateTo>(seconds);
    a->end_ = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns but keeps the sign: 730 becomes 10 and -370 becomes -10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = end_ - start_;
    // From 350 to 10 the difference is -340, which becomes 20. The node then turns 20 degrees on
    // to 370, which looks the same as 10, and not 340 degrees back.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) { getTarget()->setRotation(start_ + diff_ * t); }

RotateBy* RotateBy::create(double seconds, float degrees) {
    auto* a = make<RotateBy>(seconds);
    a->delta_ = degrees;
    return a;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Unlike RotateTo, neither the rotation nor the delta is reduced, so a delta of 720 makes two
    // full turns.
    start_ = target->getRotation();
}
void RotateBy::update(float t) { getTarget()->setRotation(start_ + delta_ * t); }

ScaleTo* ScaleTo::create(double seconds, float scaleX, float scaleY) {
    auto* a = make<ScaleTo>(seconds);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) { getTarget()->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

ScaleBy* ScaleBy::create(double seconds, float factorX, float factorY) {
    auto* a = make<ScaleBy>(seconds);
    a->factorX_ = factorX;
    a->factorY_ = factorY;
    return a;
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
// The factors multiply the scale found at the start, not 1. A node at scale 2 with factor 3 goes
// from 2 to 6 and stands at 4 half way.
void ScaleBy::update(float t) {
    getTarget()->setScale(lerp(startX_, startX_ * factorX_, t), lerp(startY_, startY_ * factorY_, t));
}

FadeTo* FadeTo::create(double seconds, std::uint8_t opacity) {
    auto* a = make<FadeTo>(seconds);
    a->end_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
// Rounds to the nearest step where a bare cast would cut down: half way from 0 to 255 is 127.5,
// which gives 128.
void FadeTo::update(float t) { getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(lerp(start_, end_, t)))); }

}  // namespace engine
