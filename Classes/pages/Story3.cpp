/*
 * Fills the page from one table of named rows, then gives the pieces their motion and their tap
 * answers. The names are the link between the parts: tap builders, sway list and ambient motion
 * all look nodes up by the name in the table, so nodes must be placed before anything asks for
 * them. Each tap builder returns a rule made of a hit test, an optional guard and a handler, and
 * the rules are sorted into four separate groups. The guards rest on actions running on nodes, not
 * on flags kept in the class.
 */
#include "Story3.h"

#include <cstdint>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "LayoutRow.h"
#include "ScreenActions.h"
#include "TimedLock.h"
#include "Toolkit.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"
#include "engine/skeleton/Skeletons.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The turtle's tap and the idle queued behind it share this track; on separate tracks they would
// play at the same time instead of one after the other.
constexpr int kTrack = 1;
// The falling leaves start from this height below the window's top, wherever they are moved.
constexpr float kLeavesBelowTop = 300;
// Holds only until the first leaf tap: each tap then sets x to its own value, 200 or 512, and
// nothing moves the emitter back.
constexpr float kLeavesStartX = 384;
// With three frames, one wing beat takes 0.9 seconds.
constexpr float kButterflyFrameSeconds = 0.3f;

// ---- the page's tap targets, one builder each

// This page keeps its voice window shut: a fixed line answers the tap instead.
TapRule babySquirrelTap(Story3& page) {
    AnimationMaster* squirrel = page.controller("baby squirrel");
    // Both the guard and the handler work from this lock on the sky node, so the squirrel itself
    // carries no busy state.
    const TimedLock sky(page.node("sky"));
    return {"baby squirrel", TapRule::inRect(S(318, 353, 204, 120)), sky.free(), [squirrel, sky](const Vec2&) {
                // Taken before the reaction starts, so a second tap within 2.3 seconds finds the
                // guard closed.
                sky.hold(2.3);
                squirrel->TappedAnimaiton();
                playEffect("Story3_1_Tap_1.mp3");
            }};
}

// Both leaf targets drive the same emitter, so a tap on one cuts short the fall begun by the
// other. The null guard lets repeated taps restart it. The height is read at the tap: in a window
// 1024 high the leaves start at 724.
TapRule leavesTap(Story3& page, const std::string& name, float fallX) {
    auto* leaves = page.nodeAs<engine::ParticleSystem>("falling leaves");
    return {name, TapRule::inBox(page.node(name)), nullptr, [leaves, fallX](const Vec2&) {
                leaves->setPosition(Vec2(fallX, windowSize().height - kLeavesBelowTop));
                leaves->resetSystem();
            }};
}

TapRule turtleTap(Story3& page) {
    auto* turtle = page.nodeAs<engine::SkeletonAnimation>("turtle");
    return {"turtle", TapRule::inBox(turtle), TapRule::idle(turtle), [turtle](const Vec2&) {
                // The delay changes nothing on screen; it is there to be a running action, which
                // makes the idle guard refuse taps for 2 seconds. An endless action on the turtle,
                // such as a sway, would therefore stop it from ever answering.
                turtle->runAction(engine::DelayTime::create(2.0));
                turtle->setAnimation(kTrack, "Tap", false);
                turtle->addAnimation(kTrack, "Idle_EB", true, 0);
                playEffect("turttle_Tap.mp3");
            }};
}

// ---- the layout tables, in creation order

std::vector<LayoutRow> layoutRows() {
    const engine::Size window = windowSize();
    const float i5 = float(I5_Width);
    const Vec2 upBy2(0, 2 * i5);
    const Vec2 upBy3(0, 3 * i5);
    const float meanScale = meanLayoutScale();
    // Anchors a sprite at the middle of its lower edge, so its position is the point where it
    // stands and any turning or scaling keeps the foot in place.
    const Vec2 bottom(0.5f, 0);
    return {
        // The sky's running delay is the shared guard of the squirrel and the flower.
        LayoutRow::background("sky", "phase1_Sky.png"),
        LayoutRow::particle("sky sparkle", "SkyParticle.plist", {window.width / 2, window.height}, 0).layoutScaled(),
        LayoutRow::sprite("upper background one", "Phase1_bg_upper_part_one.png", S(385, 311), 1),
        LayoutRow::sprite("background leaves", "img_bg_Leaves.png", S(386, 224) + upBy2, 1).anchor(bottom),
        LayoutRow::sprite("upper background", "Phase1_bg_upper_part.png", S(385, 180), 1),
        LayoutRow::sprite("hanging leaves", "img_leaves_1.png", S(-64, 1196) + upBy3, 1).anchor({0.5f, 1}),
        LayoutRow::sprite("figure", "img_men_1.png", S(52, 308), 1).anchor(bottom),
        LayoutRow::sprite("big tree", "phase3_img_big_tree.png", S(425, -4) + upBy3, 1).anchor(bottom),
        LayoutRow::sprite("small flower 0", "phase3_Flower_0.png", S(261, -5) - upBy3, 1).anchor(bottom),
        LayoutRow::sprite("small flower 1", "phase3_Flower_1.png", S(275, -5) - upBy3, 1).anchor(bottom),
        LayoutRow::sprite("small flower 2", "phase3_Flower_2.png", S(551, -8) - upBy3, 1).anchor(bottom),
        LayoutRow::skeleton("turtle", "Turtle.json", "Turtle.atlas", 1, S(185, 218), 5)
            .scale(0.4f, BtnScaleY * 0.4f)
            .play("Idle_EB", true),
        LayoutRow::sprite("flower 2", "Flower_2.png", S(278, 37) - upBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 3", "Flower_3.png", S(554, -2) - upBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 4", "Flower_4.png", S(390, -5) - upBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 5", "Flower_5.png", S(167, 0) - upBy3, 1).anchor(bottom),
        LayoutRow::controller("baby squirrel", "phase3_Baby_Squirrel.json", "phase3_Baby_Squirrel.atlas",
                              S(408, 260) + upBy3, 0.7f, 0.7f, "Idle", 1)
            .idle({"Idle_EB", "Idle", "Lipsing"})
            .taps({"Tap_1", "Tap_2", "Tap_3"})
            .voice("Story3_"),
        LayoutRow::sprite("butterfly", "pinkBlueButterfly_1.png", S(94, 605), 1).scale(0.7f * meanScale),
        LayoutRow::controller("spider", "Spider.json", "Spider.atlas", S(52, 763), 1, 1, "Idle", 1)
            .idle({"Idle", "Idle_2"})
            .voice("Story1_")
            .hidden(),
        LayoutRow::marker("marker", S(75, 796), 5),  // spider
    };
}

}  // namespace

Story3::Story3() : ControllerPage(3, {-1.0f, 1.0f}, {"baby squirrel"}) {}

void Story3::buildPicture() {
    play_area();
    // Stopped when placed, so no leaf falls until a tap resets it. The leaf rules fetch this
    // emitter as they are built, which is why it comes before the tap groups.
    placeRow(LayoutRow::particle("falling leaves", "LeafTree.plist",
                                 {kLeavesStartX, windowSize().height - kLeavesBelowTop}, 0)
                 .layoutScaled()
                 .stopped());
    addTapGroups();
}

void Story3::play_area() {
    placeRows(layoutRows());
    squashForTallLayout({{"sky", 1.25f}, {"upper background one", 2}, {"upper background", 2}});
    scheduleResetData(kVoiceWindowOnEntry);
    Ideal_effect();
}

std::vector<std::string> Story3::swayingNodes() const {
    // The big tree is left out because it gets its own, smaller sway with the ambient motion;
    // listing it here too would run two sways on it.
    return {"small flower 0", "small flower 1", "small flower 2", "flower 2", "flower 3",
            "flower 4",       "flower 5",       "hanging leaves", "figure"};
}

void Story3::startOtherAmbientMotion() {
    sprite("big tree")->runAction(ScreenActions::sway(-0.2f, 0.2f, kSwaySeconds));
    startButterfly();
}

// The four points are drawn once, so the butterfly flies the same loop for the whole visit.
void Story3::startButterfly() {
    engine::Sprite* butterfly = sprite("butterfly");
    butterfly->runAction(ScreenActions::loopFrames(ScreenActions::numberedFiles("pinkBlueButterfly_%d.png", 1, 3),
                                                   kButterflyFrameSeconds));
    std::vector<Vec2> points;
    // The remainders run from 0 to 768 and from 0 to 1024, so points on the page's edges can come
    // up.
    for (int i = 0; i < 4; ++i) {
        // x is drawn before y.
        const std::uint32_t x = engine::arc4random() % 769u;
        const std::uint32_t y = engine::arc4random() % 1025u;
        points.push_back(S(float(x), float(y)));
    }
    // One duration for each of the four points, 8.8 seconds a round; changing the number of points
    // means changing this list too. The frame loop started above runs alongside, as it changes the
    // picture and not the position.
    butterfly->runAction(ScreenActions::path(points, {2.5f, 2.5f, 2.0f, 1.8f}));
}

// Not one chain: each group is tried on every touch.
void Story3::addTapGroups() {
    // Order matters inside this chain: where areas overlap, the earlier rule gets the touch. A
    // rule whose guard is closed lets the touch go on, so a tap on the busy squirrel can still
    // reach the tree or the leaves.
    addTaps(TapChain::firstMatch({
        babySquirrelTap(*this),
        bigTreeTap(),
        leavesTap(*this, "hanging leaves", 200),
        leavesTap(*this, "background leaves", 512),
    }));
    addTaps(TapChain::firstMatch({spiderTap("marker")}));
    addTaps(TapChain::firstMatch({flowerTap(2.5, 1.5f)}));
    addTaps(TapChain::firstMatch({turtleTap(*this)}));
}
