/*
 * Gives the controller pages their endless sway, the closing of their voice window and a set of
 * ready-made tap rules. Each rule looks its nodes up while it is being built and keeps the
 * pointers for later taps, so a page must place its rows before asking for one. What blocks a
 * repeated tap differs by rule: the marker's visibility, the target's own running actions, or a
 * timed lock on the sky.
 */
#include "ControllerPage.h"

#include <utility>

#include "AnimationMaster.h"
#include "ScreenActions.h"
#include "TimedLock.h"
#include "Toolkit.h"
#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"

namespace {
constexpr float kWheelFrameSeconds = 0.2f;
constexpr float kFlowerFrameSeconds = 0.2f;
}  // namespace

ControllerPage::ControllerPage(int pageIndex, SwayAngles sway, std::vector<std::string> voicedCharacters)
    : StoryPage(pageIndex), sway_(sway), voicedCharacters_(std::move(voicedCharacters)) {}

// Call it once: the sways never end, so a second call would lay another on top of the first. A
// listed name with no node behind it is skipped.
void ControllerPage::Ideal_effect() {
    for (const std::string& name : swayingNodes())
        if (engine::Node* swaying = node(name)) rotate_ideal_effect(swaying);
    startOtherAmbientMotion();
}

void ControllerPage::rotate_ideal_effect(engine::Node* swaying) {
    swaying->runAction(ScreenActions::sway(sway_.first, sway_.second, kSwaySeconds));
}

AnimationMaster* ControllerPage::controller(const std::string& name) const { return built<AnimationMaster>(name); }

void ControllerPage::reset_data() {
    for (const std::string& name : voicedCharacters_)
        if (AnimationMaster* master = controller(name)) master->StopAllAnimationSound();
}

// A window already due to close keeps its time: the engine keeps a pending single shot.
void ControllerPage::scheduleResetData(float seconds) {
    // With the entry closing still due at 7 s, a tap at 6.5 s gets 0.5 s of open voice instead of
    // 1.2.
    scheduleOnce([this](float) { reset_data(); }, seconds, "reset_data");
}

// No guard of its own: the controller ignores a tap while its previous one still runs.
TapRule ControllerPage::squirrelTap(const std::string& name, const engine::Rect& area) {
    AnimationMaster* master = controller(name);
    return {name, TapRule::inRect(area), nullptr, [this, master](const engine::Vec2&) {
                master->TappedAnimaiton();
                master->StartAllAnimationSound();
                scheduleResetData(kVoiceWindowAfterTap);
            }};
}

TapRule ControllerPage::spiderTap(const std::string& markerName) {
    engine::Node* marker = node(markerName);
    engine::Node* spider = node("spider");
    return {"spider", TapRule::inBox(marker), TapRule::visible(marker), [marker, spider](const engine::Vec2&) {
                playEffect("Spider Tap.mp3");
                // The marker stays away 0.2 s longer than the spider, and its visibility is the
                // guard, so a new tap can't start while the last spider is still out.
                marker->runAction(ScreenActions::markerHideFor(3.2f));
                spider->runAction(ScreenActions::showFor(3.0f));
            }};
}

TapRule ControllerPage::windWheelTap() {
    engine::Sprite* wheel = sprite("wind wheel");
    return {"wind wheel", TapRule::inBox(wheel), TapRule::idle(wheel), [this, wheel](const engine::Vec2&) {
                Tap_Sound();
                playEffect("Wheel Tap.mp3");
                wheel->runAction(
                    ScreenActions::frames(ScreenActions::numberedFiles("P4_wind%d.png", 1, 3), kWheelFrameSeconds, 3));
            }};
}

TapRule ControllerPage::flowerTap(double lock, float closeAfter) {
    engine::Sprite* flower = sprite("flower 2");
    const TimedLock sky(node("sky"));
    return {"flower 2", TapRule::inBox(flower), sky.free(), [flower, sky, lock, closeAfter](const engine::Vec2&) {
                playEffect("Flower_Tap.mp3");
                // The closing runs four frames of 0.2 s, so `lock` has to cover closeAfter + 0.8 s
                // to keep a new tap off the closing frames: with closeAfter 2, at least 2.8.
                sky.hold(lock);
                flower->runAction(ScreenActions::flowerBloom(ScreenActions::numberedFiles("Flower_%d.png", 2, 5),
                                                             ScreenActions::numberedFiles("Flower_%d.png", 5, 2),
                                                             closeAfter, kFlowerFrameSeconds));
            }};
}

TapRule ControllerPage::bigTreeTap() {
    auto* leaves = nodeAs<engine::ParticleSystem>("falling leaves");
    return {"big tree", TapRule::inBox(node("big tree")), nullptr,
            [leaves](const engine::Vec2&) { leaves->resetSystem(); }};
}
