#include "WindmillGarden.h"

#include <cstdint>

#include "ScreenActions.h"
#include "SoundAction.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"
#include "engine/skeleton/Skeletons.h"

using engine::Vec2;

namespace {
constexpr float kFlowerFrameSeconds = 0.2f;
constexpr float kFlowerHold = 2.5f;
constexpr float kWheelTurn = 1080;
constexpr float kWheelSpinSeconds = 1.5f;
constexpr float kWheelSoundSeconds = 2.08f;
constexpr int kLeavesZ = 3;
constexpr float kTreeBusySeconds = 0.5f;
}  // namespace

void WindmillGarden::startClouds(engine::Sprite* cloud1, engine::Sprite* cloud2) {
    cloud1->runAction(ScreenActions::drift({1000, 931}, 13, {-500, 931}, 0));
    cloud2->runAction(ScreenActions::drift({1000, 813}, 17, {-300, 813}, 0));
}

std::vector<Vec2> WindmillGarden::randomBeeLoop() {
    std::vector<Vec2> points;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t a = engine::arc4random() % 769u;
        const std::uint32_t b = engine::arc4random() % 1025u;
        points.push_back(S(float(a), float(b)));
    }
    return points;
}

const std::vector<float>& WindmillGarden::beeLegSeconds() {
    static const std::vector<float> legs = {2.5f, 2.5f, 2.0f, 1.8f};
    return legs;
}

TapChain WindmillGarden::flowerTaps(engine::Sprite* flower1, engine::Sprite* flower2) {
    std::vector<TapRule> flowers;
    for (engine::Sprite* flower : {flower1, flower2}) {
        flowers.push_back({flower->getName(), TapRule::inBox(flower), TapRule::idle(flower), [flower](const Vec2&) {
                               playEffect("Flower_Tap.mp3");
                               flower->runAction(ScreenActions::flowerBloom(
                                   ScreenActions::numberedFiles("flower_animation%d.png", 1, 4),
                                   ScreenActions::numberedFiles("flower_animation%d.png", 4, 1),
                                   4 * kFlowerFrameSeconds + kFlowerHold, kFlowerFrameSeconds));
                           }});
    }
    return TapChain::everyRule(std::move(flowers));
}

TapRule WindmillGarden::wheelTap(engine::Sprite* wheel) {
    return {"windmill wheel", TapRule::inBox(wheel), TapRule::idle(wheel), [wheel](const Vec2&) {
                wheel->runAction(engine::RotateBy::create(kWheelSpinSeconds, kWheelTurn));
                wheel->runAction(SoundAction::create("Wheel Tap.mp3", kWheelSoundSeconds, 0));
            }};
}

TapRule WindmillGarden::treeCrownTap(engine::Node* page, engine::Sprite* tree, const engine::Rect& crown) {
    return {"tree crown", TapRule::inRect(crown), TapRule::idle(tree), [page, tree](const Vec2& touch) {
                AddParticle(page, "LeafTree.plist", touch, false, false, kLeavesZ);
                tree->runAction(engine::DelayTime::create(kTreeBusySeconds));
            }};
}

engine::FiniteTimeAction* WindmillGarden::popFor(float hold) { return ScreenActions::popFor(hold, kHiddenFadeOut); }

engine::FiniteTimeAction* WindmillGarden::riseFor(float hold, engine::Vec2 rise) {
    return engine::Sequence::create({engine::FadeTo::create(0, 255), engine::MoveBy::create(0, rise),
                                     engine::DelayTime::create(hold), engine::MoveBy::create(0, -rise),
                                     engine::FadeTo::create(kHiddenFadeOut, 0)});
}

engine::FiniteTimeAction* WindmillGarden::markerAwayFor(float hold) {
    return ScreenActions::markerFadeFor(hold, kHiddenFadeOut);
}

std::vector<LayoutRow> WindmillGarden::skyRows(const std::string& backgroundFile) {
    const engine::Size window = windowSize();
    return {
        LayoutRow::sprite("sky", "ph5_Sky.png", {window.width / 2, window.height / 2 + 200}),
        LayoutRow::sprite("cloud 1", "P4_cloud.png", {151, 931}),
        LayoutRow::sprite("cloud 2", "P4_cloud.png", {407, 813}),
        LayoutRow::sprite("background", backgroundFile, {window.width / 2, window.height / 2}, 2),
    };
}

void WindmillGarden::busyThrough(engine::SkeletonAnimation* character, const std::string& animation) {
    character->runAction(
        engine::Sequence::create({engine::DelayTime::create(kDelayedHalf),
                                  engine::DelayTime::create(GetAnimationDuration(character, animation))}));
}

TapRule WindmillGarden::hiddenAnimalTap(TableScreen& page, const HiddenAnimal& hidden, std::function<void()> speak) {
    engine::Node* animal = page.node(hidden.animal);
    engine::Node* marker = page.node(hidden.marker);
    std::vector<engine::Node*> out;
    for (const std::string& row : hidden.out) out.push_back(page.node(row));
    return {
        hidden.animal, TapRule::inBox(animal), TapRule::allOf({TapRule::idle(animal), TapRule::idle(marker)}),
        [&page, hidden, speak = std::move(speak), animal, marker, out](const Vec2&) {
            marker->runAction(markerAwayFor(kHiddenHold));
            for (engine::Node* row : out)
                row->runAction(row == animal && hidden.rises ? riseFor(kHiddenHold, kHiddenRise) : popFor(kHiddenHold));
            page.scheduleOnce([speak](float) { speak(); }, kDelayedHalf, hidden.speakKey);
        }};
}

void WindmillGarden::spiderPopsOut(engine::Node* marker, engine::Node* spider) {
    playEffect("Spider Tap.mp3");
    marker->runAction(markerAwayFor(kSpiderMarkerHold));
    spider->runAction(popFor(kSpiderHold));
}

void WindmillGarden::speak(const std::string& character, const std::string& voice, const std::string& animation) {
    stopTapSound();
    tapSoundId = playEffect(voice);
    engine::SkeletonAnimation* speaker = skeleton(character);
    speaker->setAnimation(kTrack, animation, false);
    busyThrough(speaker, animation);
}

void WindmillGarden::stopTapSound() { engine::AudioEngine::getInstance()->stopEffect(tapSoundId); }
