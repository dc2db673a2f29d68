/*
 * Builds a garden page from its variant: the layout rows, the squirrel's chatter, the butterfly
 * and clouds, and two groups of taps. Rows come first, because everything after them finds its
 * nodes by row name. Running actions double as busy flags: most rules test that a node is idle, so
 * an action put on a node also blocks its taps until it ends. The hidden animals answer in two
 * halves, a pop at the tap and a scheduled single shot that brings the animation and sound.
 */
#include "GardenPage.h"

#include <cstdint>

#include "AppGlobals.h"
#include "ImageChange.h"
#include "ScreenActions.h"
#include "Toolkit.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/skeleton/Skeletons.h"

using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr float kFlowerFrameSeconds = 0.2f;
constexpr float kFlowerHold = 1.0f;
// The hidden animals pop up at once, stay, and fade out over this.
constexpr float kHiddenFadeOut = 0.3f;
// Fade-out comes on top of each hold, so the snake and the pigeon show for 2.8 s and the spider
// for 3.8 s.
constexpr float kSnakeHold = 2.5f;
constexpr float kSpiderHold = 3.5f;
constexpr float kPigeonHold = 2.5f;
// Their second half (animation and sound) follows the tap after this.
constexpr float kDelayedHalf = 0.5f;
constexpr Vec2 kSnakeRise(0, 25);
// Spans x 152 to 752 and y 720 to 1220, which takes in the house at (696, 728); addChain therefore
// tries the crown after the pigeon.
constexpr engine::Rect kTreeCrown(152, 720, 600, 500);
constexpr int kLeavesZ = 5;

}  // namespace

const std::vector<std::string>& GardenPage::squirrelChatter() {
    // Repeats act as weights: of the 14 entries "Idle" fills four, "Idle_EB" three, "Laugh" two
    // and the others one each, so adding an entry thins out all the rest.
    static const std::vector<std::string> pool = {"Idle",  "Idle_EB", "Lipsing", "Tap_1", "Laugh", "Idle",    "Idle_EB",
                                                  "Tap_2", "Laugh",   "Idle",    "Tap_3", "Idle",  "Idle_EB", "Tap_4"};
    return pool;
}

GardenPage::GardenPage(int pageIndex, GardenVariant variant) : StoryPage(pageIndex), variant_(std::move(variant)) {}

void GardenPage::buildPicture() {
    placeRows(gardenRows());
    if (variant_.squirrelEntryVoice) playEffect(*variant_.squirrelEntryVoice);
    // The pointer is kept because squirrelTap uses it at tap time to cut the running voice, so it
    // must be set before any tap can arrive.
    squirrelChatter_ = &addChatter(skeleton("squirrel"), squirrelChatter(), variant_.chatter);
    placeRow(LayoutRow::sprite("butterfly", "ph5_Flower1.png", {668, 196}, 2).scale(0.5f));
    butterfly_animation();
    startClouds();
    placeRows(variant_.markers);
    std::vector<std::pair<std::string, float>> tall = {
        {"background", 1.25f}, {"sky", 1.25f}, {"tree", variant_.tallLayoutTreeScaleY}};
    if (variant_.tallLayoutSnakeScaleY) tall.emplace_back("snake", *variant_.tallLayoutSnakeScaleY);
    squashForTallLayout(tall);
    // Taps go in last: both groups look their nodes up here and hold the pointers from then on.
    addFlowerTaps();
    addChain();
}

std::vector<LayoutRow> GardenPage::gardenRows() const {
    const engine::Size window = windowSize();
    // i5 spreads the picture vertically: the ground flowers move down and the leaves up by three
    // times its value, the tree down by one. With 10, "flower 1" sits at y 1 instead of 31 and the
    // leaves at 869 instead of 839.
    const float i5 = float(I5_Width);
    LayoutRow pigeon = LayoutRow::skeleton("pigeon", "Peguin.json", "Peguin.atlas", 0.28f, S(696, 685), 1)
                           .play("Idle", false)
                           .scaleX(variant_.pigeonScaleX)
                           .opacity(0);
    if (variant_.pigeonScaleY) pigeon.scaleY(*variant_.pigeonScaleY);
    // The names are the keys for every later lookup, so a renamed row must be renamed in the taps
    // too. Rows with opacity 0 are the hidden animals and their props, which show only while a tap
    // pops them.
    return {
        LayoutRow::sprite("sky", "ph5_Sky.png", {window.width / 2, 823}),
        LayoutRow::sprite("background", "ph5_bg1.png", {window.width / 2, window.height / 2}),
        LayoutRow::sprite("cloud 1", "P4_cloud.png", {151, 931}),
        LayoutRow::sprite("cloud 2", "P4_cloud.png", {407, 813}),
        LayoutRow::sprite("scarecrow body", "ph5_chadiyo_Object-1.png", {56, 417}, 1),
        LayoutRow::sprite("scarecrow swing part", "ph5_chadiyo_Object-2.png", {32, 450}, 1).anchor({0, 0.2f}),
        LayoutRow::sprite("scarecrow face", "ph5_chadiyo_Object-3.png", {56, 417}, 1),
        LayoutRow::sprite("snake pole", "ph5_snackpole.png", variant_.snakePolePosition, 1).opacity(0),
        LayoutRow::skeleton("snake", "snake.json", "snake.atlas", 0.2f, variant_.snakePosition, 1)
            .play("Idle", true)
            .scaleY(float(double(BtnScaleY) * 0.2))
            .opacity(0),
        LayoutRow::sprite("snake upper part", "ph5_snack_upper.png", variant_.snakeUpperPosition, 1),
        LayoutRow::sprite("tree", "ph5_Tree.png", {384, 512 - i5}, 1),
        LayoutRow::sprite("house", "P4_house.png", {696, 728}, 1).opacity(0),
        pigeon,
        LayoutRow::skeleton("spider", "Spider.json", "Spider.atlas", 1, S(80, 657), 2).play("Idle", true).opacity(0),
        LayoutRow::sprite("leaves", "ph5_Leaves1.png", {28, 839 + 3 * i5}, 1),
        LayoutRow::sprite("corner flower", "ph5_Flower1.png", {59, 49 - 3 * i5}, 2),
        LayoutRow::sprite("flower 1", "flower_animation1.png", {19, 31 - 3 * i5}, 2).scaleY(BtnScaleY).flippedX(),
        LayoutRow::sprite("flower 2", "flower_animation1.png", {79, 14 - 3 * i5}, 2).scaleY(BtnScaleY).flippedX(),
        LayoutRow::sprite("flower 3", "flower_animation1.png", {645, 15 - 3 * i5}, 2).scaleY(BtnScaleY),
        LayoutRow::sprite("flower 4", "flower_animation1.png", {733, 22 - 3 * i5}, 2).scaleY(BtnScaleY),
        LayoutRow::skeleton("squirrel", "Squirrel 2.json", "Squirrel 2.atlas", 0.9f, variant_.squirrelPosition, 2)
            .scale(variant_.squirrelScaleX, variant_.squirrelScaleY)
            .play(variant_.squirrelFirstAnimation, true),
    };
}

void GardenPage::butterfly_animation() {
    engine::Sprite* butterfly = sprite("butterfly");
    // Frames run 1, 2, 3, 2, so the wings close the way they opened, one beat every 0.4 s.
    butterfly->runAction(ScreenActions::loopFrames(
        {"pinkBlueButterfly_1.png", "pinkBlueButterfly_2.png", "pinkBlueButterfly_3.png", "pinkBlueButterfly_2.png"},
        0.1f));
    // The last point is where buildPicture placed the sprite, so the round of 7 + 5 + 8 + 8 = 28 s
    // ends where it began, without a jump.
    butterfly->runAction(ScreenActions::path({{703, 269}, {626, 303}, {604, 228}, {668, 196}}, {7, 5, 8, 8}));
}

void GardenPage::startClouds() {
    // Each height repeats the one in the cloud's row, which keeps the drift level. On the first
    // crossing cloud 1 covers 849 units in 13 s and cloud 2 only 593 in 17 s, so the two don't
    // move in step.
    sprite("cloud 1")->runAction(ScreenActions::drift({1000, 931}, 13, {-500, 931}, 0));
    sprite("cloud 2")->runAction(ScreenActions::drift({1000, 813}, 17, {-300, 813}, 0));
}

// Outside the chain: a touch over two flowers opens both.
void GardenPage::addFlowerTaps() {
    std::vector<TapRule> flowers;
    for (const char* name : {"flower 1", "flower 2", "flower 3", "flower 4"}) {
        engine::Sprite* flower = sprite(name);
        flowers.push_back({name, TapRule::inBox(flower), TapRule::idle(flower), [flower](const Vec2&) {
                               playEffect("Flower_Tap.mp3");
                               // Closing starts 1.6 s after the tap (three opening frames of 0.2 s
                               // and the 1 s hold) and its three frames end at 2.2 s, back on the
                               // first picture. The idle guard ignores taps on this flower until
                               // then.
                               flower->runAction(ScreenActions::flowerBloom(
                                   ScreenActions::numberedFiles("flower_animation%d.png", 2, 4),
                                   ScreenActions::numberedFiles("flower_animation%d.png", 3, 1),
                                   3 * kFlowerFrameSeconds + kFlowerHold, kFlowerFrameSeconds));
                           }});
    }
    addTaps(TapChain::everyRule(std::move(flowers)));
}

void GardenPage::addChain() {
    addTaps(
        TapChain::firstMatch({scarecrowTap(), squirrelTap(), snakeTap(), spiderTap(), pigeonTap(), treeCrownTap()}));
}

// Blocked while the swing part rocks (0.6 s); the face blinks meanwhile.
TapRule GardenPage::scarecrowTap() {
    engine::Sprite* face = sprite("scarecrow face");
    engine::Sprite* swing = sprite("scarecrow swing part");
    return {
        "scarecrow", TapRule::inBox(sprite("scarecrow body")), TapRule::idle(swing), [face, swing](const Vec2&) {
            // The blink ends on the picture the row started with, so the face is restored without
            // extra work.
            face->runAction(Sequence::create({ImageChange::create("ph5_chadiyo_Object-4.png", 0.1f),
                                              ImageChange::create("ph5_chadiyo_Object-3.png", 0.1f)}));
            playEffect("scarecrow tap.mp3");
            // The turns are relative and must add up to zero (15 - 15 + 10 - 10), or the part
            // would tilt a little further with each tap.
            swing->runAction(Sequence::create({engine::RotateBy::create(0.2, 15), engine::RotateBy::create(0.2, -15),
                                               engine::RotateBy::create(0.1, 10), engine::RotateBy::create(0.1, -10)}));
        }};
}

// The tap animation cuts the chatter; the next draw queues behind it on the next frame.
TapRule GardenPage::squirrelTap() {
    engine::SkeletonAnimation* squirrel = skeleton("squirrel");
    return {"squirrel", TapRule::inBox(squirrel), TapRule::idle(squirrel), [this, squirrel](const Vec2&) {
                const std::uint32_t r = engine::arc4random();
                squirrelChatter_->stopChatterVoice();
                // The low two bits give 0 to 3, so the names run evenly from "Tap_1" to "Tap_4": r
                // = 10 leaves 2 and plays "Tap_3".
                const std::string tap = "Tap_" + std::to_string((r & 3u) + 1);
                squirrel->setAnimation(kTrack, tap, false);
                // The delay changes nothing on screen; it keeps the squirrel from counting as idle
                // until the animation is over, so a second tap can't restart it.
                squirrel->runAction(DelayTime::create(GetAnimationDuration(squirrel, tap)));
            }};
}

// The snake is invisible until tapped; its rise and fall keep it busy for 3.5 s.
TapRule GardenPage::snakeTap() {
    engine::SkeletonAnimation* snake = skeleton("snake");
    engine::Sprite* pole = sprite("snake pole");
    return {
        "snake", TapRule::inBox(snake), TapRule::idle(snake), [this, snake, pole](const Vec2&) {
            pole->runAction(ScreenActions::popFor(kSnakeHold, kHiddenFadeOut));
            snake->runAction(ScreenActions::popFor(kSnakeHold, kHiddenFadeOut));
            // The steps last 0.5 + 2.5 + 0.2 + 0.3 s. popFor has faded the snake out by 2.8 s and
            // the fall runs from 3.0 to 3.2 s, so it sinks back unseen. The fall must undo the
            // rise exactly, or the snake would creep 25 units per tap.
            snake->runAction(Sequence::create({engine::FadeTo::create(0, 255), engine::MoveBy::create(0.5, kSnakeRise),
                                               DelayTime::create(kSnakeHold), engine::MoveBy::create(0.2, -kSnakeRise),
                                               engine::FadeTo::create(kHiddenFadeOut, 0)}));
            hideMarkerWhileOut(variant_.snakeMarker, kSnakeHold);
            scheduleOnce([this](float) { Snack_tap(); }, kDelayedHalf, "Snack_tap");
        }};
}

TapRule GardenPage::spiderTap() {
    engine::SkeletonAnimation* spider = skeleton("spider");
    return {"spider", TapRule::inBox(spider), TapRule::idle(spider), [this, spider](const Vec2&) {
                spider->runAction(ScreenActions::popFor(kSpiderHold, kHiddenFadeOut));
                hideMarkerWhileOut(variant_.spiderMarker, kSpiderHold);
                scheduleOnce([this](float) { Spider_tap(); }, kDelayedHalf, "Spider_tap");
            }};
}

// Busy until both its fade and (from 0.5 s) its "Jump" are over.
TapRule GardenPage::pigeonTap() {
    engine::SkeletonAnimation* pigeon = skeleton("pigeon");
    engine::Sprite* house = sprite("house");
    return {"pigeon", TapRule::inBox(pigeon), TapRule::idle(pigeon), [this, pigeon, house](const Vec2&) {
                pigeon->runAction(ScreenActions::popFor(kPigeonHold, kHiddenFadeOut));
                house->runAction(ScreenActions::popFor(kPigeonHold, kHiddenFadeOut));
                hideMarkerWhileOut(variant_.pigeonMarker, kPigeonHold);
                scheduleOnce([this](float) { Pigeon_tap(); }, kDelayedHalf, "Pigeon_tap");
            }};
}

// No leaves while the pigeon is out: the crown is guarded by the pigeon, not by itself.
TapRule GardenPage::treeCrownTap() {
    // The particles start at the touch point with z 5, above the garden rows, which go no higher
    // than 2.
    return {"tree crown", TapRule::inRect(kTreeCrown), TapRule::idle(skeleton("pigeon")),
            [this](const Vec2& touch) { AddParticle(this, "LeafTree.plist", touch, false, false, kLeavesZ); }};
}

// Runs 0.5 s after the tap, just as the snake's 0.5 s rise ends, so the strike starts at full
// height.
void GardenPage::Snack_tap() {
    engine::SkeletonAnimation* snake = skeleton("snake");
    snake->setAnimation(kTrack, "Tap", false);
    // The squirrel waits out the strike.
    skeleton("squirrel")->runAction(DelayTime::create(GetAnimationDuration(snake, "Tap")));
    playEffect("Sneke_Tap.mp3");
}

// Adds no delay of its own, so the spider's guard ends with its fade, 3.8 s after the tap.
void GardenPage::Spider_tap() {
    skeleton("spider")->setAnimation(kTrack, "Idle_2", false);
    playEffect("Spider Tap.mp3");
}

void GardenPage::Pigeon_tap() {
    engine::SkeletonAnimation* pigeon = skeleton("pigeon");
    pigeon->setAnimation(kTrack, "Jump", false);
    // Keeps the guard up for a long jump: one of 3 s holds taps off until 3.5 s after the tap,
    // while one of 2 s ends before the fade does at 2.8 s.
    pigeon->runAction(DelayTime::create(GetAnimationDuration(pigeon, "Jump")));
    playEffect("Dove_Jump.mp3");
}

void GardenPage::hideMarkerWhileOut(const std::optional<std::string>& marker, float hold) {
    // A variant may have no marker for an animal, and a name that finds no node is passed over as
    // well. Callers hand in the animal's own hold, so marker and animal share one timing.
    if (!marker) return;
    if (engine::Node* found = node(*marker)) found->runAction(ScreenActions::markerFadeFor(hold, kHiddenFadeOut));
}
