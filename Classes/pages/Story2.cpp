/*
 * Places the picture from a table of named rows, adds two particle systems and then builds the tap
 * rules, which look their nodes up by name and hold on to them. Most visitors are tapped through a
 * marker that is hidden while they are out, so the hide time has to be matched to the visitor's
 * own timing. The door and the hanging leaves are tapped on their own pictures instead. The fly
 * needs an action class of its own, because moving its controller and moving its skeleton are
 * different things.
 */
#include "Story2.h"

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "LayoutRow.h"
#include "ScreenActions.h"
#include "Toolkit.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"

using engine::Rect;
using engine::Vec2;

namespace {

const std::vector<std::string> kSquirrelTaps = {"Tap_1", "Tap_2", "Tap_3", "Tap_4"};
constexpr float kDoorFrameSeconds = 0.7f;
constexpr float kPropHold = 3.5f;
constexpr float kPropFadeOut = 1.5f;
constexpr float kLeavesBelowTop = 200;

// A controller's own setPosition places its skeleton; the fly's path moves the controller
// layer itself, so the skeleton keeps its offset inside it.
class LayerMoveTo : public engine::ActionInterval {
public:
    // Returned autoreleased: the caller does not own the action and must not release it.
    static LayerMoveTo* create(double seconds, Vec2 to) {
        auto* action = new LayerMoveTo(to);
        action->setDuration(seconds);
        action->autorelease();
        return action;
    }
    // Duration and end point are enough for a copy; the start point is read afresh whenever an
    // action starts.
    LayerMoveTo* clone() const override { return create(getDuration(), to_); }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        // The qualified call bypasses the controller's own override and reads the layer's
        // position. Reading it at each start lets a repeated leg begin where the last one ended.
        // From x -100 to x 1200, t = 0.25 gives -75 + 300 = 225.
        from_ = target->engine::Node::getPosition();
    }
    // Exact at the end, so the path lands on its point.
    void update(float t) override { getTarget()->engine::Node::setPosition(t >= 1 ? to_ : from_ * (1 - t) + to_ * t); }

private:
    // Private, so that create stays the way in and no action goes out without its duration.
    explicit LayerMoveTo(Vec2 to) : to_(to) {}
    Vec2 from_;
    Vec2 to_;
};

// ---- the page's tap targets, one builder each

TapRule standPictureTap(Story2& page) {
    engine::Node* marker = page.node("marker 5");
    engine::Node* picture = page.node("stand picture");
    return TapRule::onMarker("stand picture", marker, [marker, picture](const Vec2&) {
        playEffect("Flower_Tap.mp3");
        // Matches the picture's 3.5 + 1.5 s; a change to kPropHold or kPropFadeOut has to be
        // carried over here and to the dove's marker.
        marker->runAction(ScreenActions::markerHideFor(5.0f));
        picture->runAction(ScreenActions::showThenHideFading(kPropHold, kPropFadeOut));
    });
}

// The marker stays away the full 5 s, though the dove is gone from sight after 3.5 s.
TapRule doveTap(Story2& page) {
    engine::Node* marker = page.node("marker 4");
    AnimationMaster* dove = page.controller("dove");
    engine::Node* birdHouse = page.node("bird house");
    return TapRule::onMarker("dove", marker, [marker, dove, birdHouse](const Vec2&) {
        playEffect(" Caterpillar_Tap.mp3");
        playEffect("Dove_Random.mp3");
        marker->runAction(ScreenActions::markerHideFor(5.0f));
        dove->runAction(ScreenActions::showThenHideFading(kPropHold, kPropFadeOut));
        // Given the same numbers as the dove, so that house and bird come and go together.
        birdHouse->runAction(ScreenActions::showThenHideFading(kPropHold, kPropFadeOut));
        dove->TappedAnimaiton();
    });
}

// The snake only peeks out; it goes on with its idle list and never plays its tap.
TapRule snakeTap(Story2& page) {
    engine::Node* marker = page.node("marker 2");
    engine::Node* hole = page.node("snake hole");
    engine::Node* rim = page.node("hole rim");
    AnimationMaster* snake = page.controller("snake");
    return TapRule::onMarker("snake", marker, [marker, hole, rim, snake](const Vec2&) {
        playEffect("Sneke_Tap.mp3");
        // Half a second longer than the 3.5 + 1.5 = 5 s of hole and rim, so their actions have
        // ended before the next tap can come. That is why nothing is stopped first here, unlike in
        // Story1's rabbit tap.
        marker->runAction(ScreenActions::markerHideFor(5.5f));
        hole->runAction(ScreenActions::showThenHideFading(kPropHold, kPropFadeOut));
        rim->runAction(ScreenActions::showThenHideFading(kPropHold, kPropFadeOut));
        // The zero delay adds no time. The peek lasts 0.5 + 1.2 + 1 = 2.7 s, so the snake is gone
        // 0.8 s before the hole's 3.5 s hold runs out.
        snake->runAction(
            engine::Sequence::create({engine::DelayTime::create(0), ScreenActions::revealFor(0.5f, 1.2f, 1.0f)}));
    });
}

// The door stays open on its last picture; the frames themselves block it for 2.1 s.
TapRule doorTap(Story2& page) {
    engine::Sprite* door = page.sprite("door");
    engine::Node* marker = page.node("marker 3");
    // The guard asks the door, not the marker. Three frames of 0.7 s keep the door busy for 2.1 s
    // while the marker is back after 1.5 s, so for the last 0.6 s the marker shows but a tap is
    // still refused.
    return {"door", TapRule::inBox(door), TapRule::idle(door), [door, marker](const Vec2&) {
                playEffect("Drawer Close.mp3");
                marker->runAction(ScreenActions::markerHideFor(1.5f));
                door->runAction(
                    ScreenActions::frames(ScreenActions::numberedFiles("img_door_%d.png", 1, 3), kDoorFrameSeconds));
            }};
}

// Leaves fall on the tapped side, 300 units from the centre.
TapRule leavesTap(Story2& page, const std::string& leaves, float offsetFromCentre) {
    // Both sides share this one emitter, so a tap on the right while leaves fall on the left moves
    // it across and restarts it. With no guard set, such a tap is accepted at any time.
    auto* fall = page.nodeAs<engine::ParticleSystem>("falling leaves");
    return {leaves, TapRule::inBox(page.node(leaves)), nullptr, [fall, offsetFromCentre](const Vec2&) {
                const engine::Size window = windowSize();
                // The offset is in window units and does not go through S(). In a window of 768 by
                // 1136 the left side gives (384 - 300, 1136 - 200) = (84, 936) and the right side
                // (684, 936).
                fall->setPosition(Vec2(window.width / 2 + offsetFromCentre, window.height - kLeavesBelowTop));
                fall->resetSystem();
            }};
}

// ---- the layout tables, in creation order

std::vector<LayoutRow> layoutRows() {
    const float i5 = float(I5_Width);
    const Vec2 belowBy3 = Vec2(0, 3 * i5);
    const float meanScale = meanLayoutScale();
    const Vec2 bottom(0.5f, 0);
    // The anchor is the point that stays put when a node turns or is scaled, so flowers are held
    // at the foot and hanging leaves at the top. Its x of 0.5 also lets the negative x scale of
    // the right leaves mirror them in place.
    const Vec2 top(0.5f, 1);
    // The snake's peek depends on the z values: rim 1, snake 2, hole 3, so it shows in front of
    // the rim and behind the hole picture.
    return {
        // Its delay guards the flower.
        LayoutRow::background("sky", "phase1_Sky.png"),
        LayoutRow::sprite("upper background one", "Phase1_bg_upper_part_one.png", S(385, 311), 1),
        LayoutRow::sprite("background leaves", "img_bg_Leaves.png", S(386, 190) + belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("upper background", "Phase1_bg_upper_part.png", S(385, 180), 1),
        LayoutRow::sprite("cloud", "img_Cloud.png", S(162, 685), 1),
        LayoutRow::sprite("flower 0", "Flower_0.png", S(60, -15) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 1", "Flower_1.png", S(688, -27) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 2", "Flower_2.png", S(257, -8) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("left hanging leaves", "img_leaves_1.png", S(-64, 1196) + belowBy3, 1).anchor(top),
        LayoutRow::sprite("right hanging leaves", "img_leaves_1.png", S(766, 1196) + belowBy3, 1)
            .scale(-layoutScaleX(), layoutScaleY())
            .anchor(top),
        LayoutRow::sprite("wind wheel stand", "img_wind_0.png", S(145, 482), 1),
        LayoutRow::sprite("wind wheel", "img_wind_1.png", S(145, 520), 1),
        LayoutRow::sprite("figure", "img_men_1.png", S(52, 308), 1).anchor(bottom),
        LayoutRow::sprite("snake hole", "img_holl.png", S(112, 150), 3)
            .scale(1.2f * layoutScaleX(), 2 * layoutScaleY())
            .opacity(0),
        LayoutRow::sprite("hole rim", "img_holl_sec_part.png", S(124, 170), 1)
            .scale(1.2f * layoutScaleX(), 2 * layoutScaleY())
            .opacity(0),
        LayoutRow::sprite("big house", "img_big_house.png", S(701, 550), 1),
        LayoutRow::sprite("door", "img_door_1.png", S(699, 551), 1),
        LayoutRow::sprite("bird house", "img_bird_house.png", S(705, 725), 1).opacity(0),
        LayoutRow::sprite("bird-house stand", "img_bird_house_stand.png", S(732, -17), 1),
        LayoutRow::controller("dove", "Peguin.json", "Peguin.atlas", S(704, 695), 0.2f, 0.2f, "Idle", 3)
            .idle({"Jump", "Idle", "Lookaround", "Idle_EB"})
            .taps({"Jump", "Lookaround"})
            .opacity(0)
            .hidden()
            .voice("Dove_"),
        LayoutRow::sprite("stand picture", "phase2_bird_2.png", S(732, -17), 1).opacity(0),
        LayoutRow::controller("spider", "Spider.json", "Spider.atlas", S(52, 763) + belowBy3, 1, 1, "Idle", 1)
            .idle({"Idle", "Idle_2"})
            .voice("Story1_")
            .hidden(),
        LayoutRow::controller("young squirrel", "phase_1Squirrel 2.json", "phase_1Squirrel 2.atlas", S(120, 150), -0.5f,
                              0.5f, "Idle", 2)
            .idle({"Idle", "Idle_EB", "Laugh", "Lipsing"})
            .taps(kSquirrelTaps)
            .voice("Story1_"),
        LayoutRow::sprite("young squirrel's shadow", "Common_Shadow.png", S(285, 134), 1),
        LayoutRow::controller("mother squirrel", "Squirrel 1_ Animation.json", "Squirrel 1_ Animation.atlas",
                              S(533, 48), 0.8f, 0.8f, "Idle", 6)
            .idle({"Idle", "Idle_EB", "Lookaround"})
            .taps(kSquirrelTaps)
            .voice("Story2_1_"),
        LayoutRow::sprite("mother's shadow", "Common_Shadow.png", S(561, 82), 1).scale(1.68f * meanScale),
        LayoutRow::controller("snake", "snake.json", "snake.atlas",
                              Vec2(106 * layoutScaleX(), 130 * layoutScaleY() + i5 + 20), -0.2f, 0.2f, "Idle", 2)
            .idle({"Idle", "Idle_EB"})
            .taps({"Tap"})
            .hidden(),
        LayoutRow::controller("fly", "Fly.json", "Fly.atlas", S(443, 700), -0.2f, 0.2f, "Flying", 3)
            .idle({"Flying_EB", "Flying"}),
        LayoutRow::marker("marker 1", S(76, 796), 5),   // spider
        LayoutRow::marker("marker 2", S(96, 202), 5),   // snake
        LayoutRow::marker("marker 3", S(672, 478), 5),  // door
        LayoutRow::marker("marker 4", S(704, 731), 5),  // dove
        LayoutRow::marker("marker 5", S(696, 95), 5),   // stand picture
    };
}

}  // namespace

Story2::Story2() : ControllerPage(2, {-0.7f, 0.71f}, {"mother squirrel", "young squirrel"}) {}

void Story2::buildPicture() {
    play_area();
    // Has to come before addChain, since the leaf rules look up the emitter placed here.
    addParticles();
    addChain();
}

void Story2::play_area() {
    placeRows(layoutRows());
    squashForTallLayout({{"sky", 1.25f}, {"upper background one", 2}, {"upper background", 2}});
    scheduleResetData(kVoiceWindowOnEntry);
    Ideal_effect();
}

// Added after the picture, at z 0, so they draw over the sky in order of addition.
void Story2::addParticles() {
    const engine::Size window = windowSize();
    placeRow(
        LayoutRow::particle("sky sparkle", "SkyParticle.plist", {window.width / 2, window.height}, 0).layoutScaled());
    // Starts stopped, so no leaves fall until a tap resets it. This position is only a first one:
    // each tap on the hanging leaves sets a new one.
    placeRow(LayoutRow::particle("falling leaves", "LeafTree.plist", {window.width / 2, window.height - 20}, 0)
                 .layoutScaled()
                 .stopped());
}

std::vector<std::string> Story2::swayingNodes() const {
    return {"flower 0", "flower 1", "flower 2", "left hanging leaves", "figure", "right hanging leaves"};
}

void Story2::startOtherAmbientMotion() {
    sprite("cloud")->runAction(ScreenActions::drift(S(1200, 685), 20, S(-100, 685), 0.001f));
    // The first trip starts wherever the layer stands; later ones start at S(-100, 685) and cover
    // 1300 design units in 20 s, 65 a second. The 0.001 s leg is the jump back, too short to be
    // seen as movement. A plain move would go through the controller's own setPosition and shift
    // the skeleton instead.
    controller("fly")->runAction(engine::RepeatForever::create(
        engine::Sequence::create({LayerMoveTo::create(20, S(1200, 685)), LayerMoveTo::create(0.001, S(-100, 685))})));
}

void Story2::addChain() {
    // Earlier rules win where boxes overlap, so the squirrels come before everything else. Their
    // boxes are set by hand and do not follow the pictures: x 192 to 338 for the young one and 456
    // to 677 for the mother, in design units, so the two never compete for a touch.
    addTaps(TapChain::firstMatch({
        squirrelTap("young squirrel", S(192, 227, 146, 50)),
        squirrelTap("mother squirrel", S(456, 281, 221, 50)),
        standPictureTap(*this),
        doveTap(*this),
        snakeTap(*this),
        spiderTap("marker 1"),
        windWheelTap(),
        flowerTap(3.0, 1.5f),
        doorTap(*this),
        leavesTap(*this, "left hanging leaves", -300),
        leavesTap(*this, "right hanging leaves", 300),
    }));
}
