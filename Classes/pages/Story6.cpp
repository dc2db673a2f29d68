#include "Story6.h"

#include "AppGlobals.h"
#include "LayoutRow.h"
#include "ScreenActions.h"
#include "SoundAction.h"
#include "Toolkit.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/skeleton/Skeletons.h"

using engine::Sequence;
using engine::Vec2;

namespace {

const CharacterChatter::Variant kChatter = {"Story6_%s.mp3", false, true, "Idle"};
const std::vector<std::string> kSquirrelChatter = {"Idle", "Idle_EB", "Happy", "Laugh", "Random"};

// The crown's area is fixed and unscaled; its edges count.
constexpr engine::Rect kTreeCrown(39, 704, 305, 197);
constexpr float kBeeMarkerHold = 2.87f;
// The bee's current flight, so that a new loop can replace it.
constexpr int kBeeFlightTag = 6601;

// ---- the page's tap targets, one builder each

TapRule squirrelTap(Story6& page) {
    engine::SkeletonAnimation* squirrel = page.skeleton("squirrel");
    return {"squirrel", TapRule::inBox(squirrel), TapRule::idle(squirrel),
            [&page](const Vec2&) { page.SquiralTapAnimation(); }};
}

// The marker, not the spider's outline, is where the spider is tapped.
TapRule spiderTap(Story6& page) {
    engine::Node* marker = page.node("marker 1");
    return {"spider", [&page, marker](const Vec2& touch) { return isObjectIntersect(touch, marker, &page); },
            TapRule::idleAndVisible(marker), [&page](const Vec2&) { page.SpiderTapAction(); }};
}

// The bee's endless flight counts as a running action, so this never answers and the touch
// goes on to the rabbit.
TapRule beeTap(Story6& page) {
    engine::SkeletonAnimation* bee = page.skeleton("bee");
    return {"bee", TapRule::inBox(bee), TapRule::allOf({TapRule::idle(bee), TapRule::idle(page.node("marker 2"))}),
            [&page](const Vec2&) { page.beeTapReaction(); }};
}

TapRule rabbitTap(Story6& page) {
    return WindmillGarden::hiddenAnimalTap(
        page, {"rabbit", "marker 3", {"rabbit hole back", "rabbit hole front", "rabbit"}, true, "RabbitTapAnimation"},
        [&page] { page.RabbitTapAnimation(); });
}

// ---- the layout tables, in creation order

std::vector<LayoutRow> playAreaRows() {
    const engine::Size window = windowSize();
    const float i5 = float(I5_Width);
    const Vec2 flowerDrop(0, 2 * i5);
    return {
        LayoutRow::sprite("tree", "p6_tree.png", {window.width / 2, window.height / 2}, 2),
        LayoutRow::sprite("leaves", "P6_leaf.png", S(708, 343), 5),
        LayoutRow::sprite("corner flower", "ph5_Flower1.png", S(681, 70), 7).scale(-1, BtnScaleY),
        LayoutRow::sprite("flower 1", "flower_animation1.png", S(720, 23) - flowerDrop, 8).scale(1, BtnScaleY),
        LayoutRow::sprite("flower 2", "flower_animation1.png", S(640, 23) - flowerDrop, 8).scale(1, BtnScaleY),
        LayoutRow::sprite("windmill body", "P4_windmain.png", {718, 526}, 4).scale(1, BtnScaleY),
        LayoutRow::sprite("windmill wheel", "P4_wind1.png", {714, 562}, 4).scale(1, BtnScaleY),
        // Only the bee's reaction would show it.
        LayoutRow::sprite("honey home", "P6_Honeyhome.png", S(531, 663) - Vec2(2 * i5, 0), 7)
            .scale(1.2f, timesBtnScaleY(1.2))
            .opacity(0),
        LayoutRow::sprite("rabbit hole back", "p4_sanke_Object1.png", S(579, -63), 4).opacity(0),
        LayoutRow::sprite("rabbit hole front", "p6_sanke_Object2.png", S(542, -82), 6).opacity(0),
        LayoutRow::marker("marker 1", S(730, 720), 8).scale(0.8f),      // the spider's hit area
        LayoutRow::marker("marker 2", LayoutRow::kParked, 8).scale(1),  // the bee's, never seen
        LayoutRow::marker("marker 3", S(572, -40), 8).scale(1),         // rabbit
        LayoutRow::marker("marker 4", LayoutRow::kParked, 8).scale(1),
        LayoutRow::skeleton("squirrel", "Squirrel 4Animation.json", "Squirrel 4Animation.atlas", 1,
                            S(303, 72) + Vec2(0, i5), 5)
            .scale(0.7f, timesBtnScaleY(0.7))
            .play("Idle_EB", true),
        LayoutRow::skeleton("bee", "Bee.json", "Bee.atlas", 1, S(540, 612) + Vec2(0, i5), 8)
            .scale(0.2f, timesBtnScaleY(0.2))
            .play("Flying_EB", true),
        LayoutRow::skeleton("spider", "Spider.json", "Spider.atlas", 1, S(730, 700) + Vec2(0, 2 * i5), 2)
            .play("Idle", true)
            .scale(1, BtnScaleY)
            .opacity(0),
        LayoutRow::skeleton("rabbit", "Rabbit.json", "Rabbit.atlas", 1, S(570, -74), 5)
            .scale(0.15f, timesBtnScaleY(0.15))
            .play("Idle_EB", true)
            .opacity(0),
    };
}

}  // namespace

Story6::Story6() : WindmillGarden(6) {}

void Story6::buildPicture() {
    placeRows(WindmillGarden::skyRows("P6_bg.png"));
    CreatePlayArea();
}

void Story6::CreatePlayArea() {
    placeRows(playAreaRows());
    startSquirrel();
    startBee();
    startClouds();
    squashForTallLayout({{"sky", 1.25f}, {"background", 1.25f}, {"tree", 1.25f}});
    addFlowerTaps();
    addChain();
}

// The voice's id is not kept: nothing stops it.
void Story6::startSquirrel() {
    playEffect("Story5_Lipsing.mp3");
    addChatter(skeleton("squirrel"), kSquirrelChatter, kChatter);
    PrintAllAnimation(skeleton("squirrel"));
}

// The buzz loops for the whole visit; leaving the page stops every effect.
void Story6::startBee() {
    playEffect("Fly ( 8 time reapeat ).mp3", true);
    startBeeFlight();
}

void Story6::startBeeFlight() {
    engine::Node* bee = skeleton("bee");
    bee->stopActionByTag(kBeeFlightTag);
    engine::Action* flight = ScreenActions::path(WindmillGarden::randomBeeLoop(), WindmillGarden::beeLegSeconds());
    flight->setTag(kBeeFlightTag);
    bee->runAction(flight);
}

void Story6::addChain() {
    addTaps(TapChain::firstMatch({WindmillGarden::wheelTap(sprite("windmill wheel")), squirrelTap(*this),
                                  WindmillGarden::treeCrownTap(this, sprite("tree"), kTreeCrown), spiderTap(*this),
                                  beeTap(*this), rabbitTap(*this)}));
}

// The hug's voices run as actions of the page, so a later tap voice does not cut them.
void Story6::SquiralTapAnimation() {
    stopTapSound();
    runAction(Sequence::create({SoundAction::create("Story6_Hugs_Stap_1.mp3", 1.02f, 0),
                                SoundAction::create("Story6_Hugs_Stap_3.mp3", 1.3f, 0)}));
    engine::SkeletonAnimation* squirrel = skeleton("squirrel");
    squirrel->setAnimation(kTrack, "Hugs_Stap_1", false);
    for (const char* next : {"Hugs_Stap_2", "Hugs_Stap_3", "Idle_EB"}) squirrel->addAnimation(kTrack, next, false, 0);
    WindmillGarden::busyThrough(squirrel, "Hugs_Stap_3");
}

void Story6::SpiderTapAction() {
    engine::SkeletonAnimation* spider = skeleton("spider");
    WindmillGarden::spiderPopsOut(sprite("marker 1"), spider);
    spider->setAnimation(kTrack, "Idle_2", false);
    spider->addAnimation(kTrack, "Idle", true, 0);
}

void Story6::RabbitTapAnimation() { speak("rabbit", "Rebbit_HI.mp3", "HI"); }

// The reaction the bee's test never admits, kept whole: the honey home shows while the bee
// heads off on a new loop.
void Story6::beeTapReaction() {
    Tap_Sound();
    stopTapSound();
    tapSoundId = playEffect("fly_Flying.mp3");
    sprite("marker 2")->runAction(WindmillGarden::markerAwayFor(kBeeMarkerHold));
    startBeeFlight();
    sprite("honey home")->runAction(WindmillGarden::popFor(kBeeMarkerHold));
    scheduleOnce([this](float) { beeTapanimation(); }, WindmillGarden::kDelayedHalf, "beeTapanimation");
}

// Each new loop replaces the one before, so the bee never has two flights pulling at it.
void Story6::beeTapanimation() {
    engine::SkeletonAnimation* bee = skeleton("bee");
    bee->setAnimation(kTrack, "Flying_EB", false);
    bee->addAnimation(kTrack, "Idle", true, 0);
    startBeeFlight();
}
