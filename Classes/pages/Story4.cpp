/*
 * Builds the page in a fixed order, sky first and then the play area, whose nodes are set moving
 * before the tap rules are made. A rule decides whether a touch counts and then calls back into
 * the page's public methods, which play the voice and the animation. Apart from the flowers, which
 * are added on their own, all tap targets sit in one chain, so a touch gets at most one answer
 * from it. A delayed sound stop is requested on entry and again after each squirrel tap.
 */
#include "Story4.h"

#include "AppGlobals.h"
#include "LayoutRow.h"
#include "ScreenActions.h"
#include "Toolkit.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/skeleton/Skeletons.h"

using engine::Vec2;

namespace {

const CharacterChatter::Variant kChatter = {"Story5_%s.mp3", false, true, "Idle"};
const std::vector<std::string> kSquirrelChatter = {"Idle", "Idle_EB", "Left", "Lipsing", "Right"};

// The crown's area is fixed and unscaled; its edges count.
constexpr engine::Rect kTreeCrown(311, 643, 329, 964);
// Counted from each request, not from the latest one: a new request does not push back a stop that
// is already waiting.
constexpr float kStopSoundDelay = 4.0f;
constexpr float kTallSkyScaleY = 2.0f;

// ---- the page's tap targets, one builder each

// The spider is unseen until tapped, so its outline is tested, not its marker's.
TapRule spiderTap(Story4& page) {
    engine::SkeletonAnimation* spider = page.skeleton("spider");
    // The guard watches the marker, not the spider, because the marker is handed to the pop-out
    // together with the spider. Both must stay the same marker, or the guard would watch a node
    // the reaction does not use.
    return {"spider", [&page, spider](const Vec2& touch) { return isObjectIntersect(touch, spider, &page); },
            TapRule::idle(page.node("marker 1")), [&page](const Vec2&) { page.SpiderTapAction(); }};
}

TapRule squirrelTap(Story4& page) {
    engine::SkeletonAnimation* squirrel = page.skeleton("squirrel");
    return {"squirrel", TapRule::inBox(squirrel), TapRule::idle(squirrel), [&page](const Vec2&) {
                page.SquiralTapAnimation();
                // Reached only when the guard has let the tap through, so refused taps add no
                // stop.
                page.scheduleStopSound();
            }};
}

TapRule caterpillarTap(Story4& page) {
    // The lambda is not the immediate answer to the touch but the later half, the voice and the
    // tap animation. The list in braces names the nodes that come into view.
    return WindmillGarden::hiddenAnimalTap(
        page, {"caterpillar", "marker 3", {"caterpillar"}, false, "CaterpillarTapAnimation"},
        [&page] { page.CaterpillarTapAnimation(); });
}

TapRule snakeTap(Story4& page) {
    // The hole and the snake both start at opacity 0, so both must be listed; a hole left out
    // would stay unseen while the snake shows. The hole's lower z keeps it behind the snake.
    return WindmillGarden::hiddenAnimalTap(page,
                                           {"snake", "marker 2", {"snake hole", "snake"}, true, "SnekeTapAnimation"},
                                           [&page] { page.SnekeTapAnimation(); });
}

TapRule doveTap(Story4& page) {
    return WindmillGarden::hiddenAnimalTap(page,
                                           {"dove", "marker 4", {"dove", "dove house"}, false, "DoveTapAnimation"},
                                           [&page] { page.DoveTapAnimation(); });
}

// ---- the layout tables, in creation order

std::vector<LayoutRow> playAreaRows() {
    const engine::Size window = windowSize();
    const float i5 = float(I5_Width);
    const Vec2 up3(0, 3 * i5);
    // Worked out in double and narrowed once at the end. With a window 1024 high and an I5_Width
    // of 10, it gives 512 + 12 = 524.
    const float treeY = float(double(window.height / 2) + 1.2 * double(I5_Width));
    // The scarecrow's three parts share one position and must be moved together. A negative x
    // scale, as on the caterpillar, the dove and the bee, mirrors the figure, so its sign has to
    // survive any resizing. The hidden animals already loop their idle animation at opacity 0, so
    // they are in motion when they appear.
    return {
        LayoutRow::sprite("tree", "P4_tree.png", {window.width / 2 - 2 * i5, treeY}, 2),
        LayoutRow::sprite("leaves", "P4_leaf.png", S(85, 394) + up3, 5),
        LayoutRow::sprite("dove house", "P4_house.png", S(690, 710), 7).scale(1.3f, timesBtnScaleY(1.5)).opacity(0),
        LayoutRow::sprite("corner flower", "ph5_Flower1.png", S(85, 69) - up3, 7).scale(1, BtnScaleY),
        LayoutRow::sprite("scarecrow body", "ph5_chadiyo_Object-1.png", {56, 417}, 4),
        LayoutRow::sprite("scarecrow face", "ph5_chadiyo_Object-3.png", {56, 417}, 4),
        LayoutRow::sprite("scarecrow swing part", "ph5_chadiyo_Object-2.png", {56, 417}, 4),
        LayoutRow::sprite("windmill body", "P4_windmain.png", {154, 477 - 2 * i5}, 4).scale(1, BtnScaleY),
        LayoutRow::sprite("windmill wheel", "P4_wind1.png", {148, 516 - 2 * i5}, 4).scale(1, BtnScaleY),
        LayoutRow::sprite("snake hole", "p4_sanke_Object1.png", {74, 111}, 4).opacity(0),
        LayoutRow::sprite("flower 1", "flower_animation1.png", S(169, 19) - up3, 8).scale(1, BtnScaleY),
        LayoutRow::sprite("flower 2", "flower_animation1.png", S(81, 15) - up3, 8).scale(1, BtnScaleY),
        LayoutRow::marker("marker 1", S(87, 862), 8).scale(1),   // spider
        LayoutRow::marker("marker 2", S(74, 113), 8).scale(1),   // snake
        LayoutRow::marker("marker 3", S(552, -73), 8).scale(1),  // caterpillar
        LayoutRow::marker("marker 4", S(698, 702), 8).scale(1),  // dove
        LayoutRow::skeleton("squirrel", "Baby_Squirral5.json", "Baby_Squirral5.atlas", 1,
                            S(528, 22) - Vec2(2 * i5, 2 * i5), 4)
            .scale(0.9f, timesBtnScaleY(0.9))
            .play("Idle", true),
        LayoutRow::skeleton("caterpillar", "Caterpillar.json", "Caterpillar.atlas", 1, S(547, -67), 5)
            .scale(-0.2f, timesBtnScaleY(0.2))
            .play("Idle", true)
            .opacity(0),
        LayoutRow::skeleton("snake", "snake.json", "snake.atlas", 1, S(52, 60) + Vec2(0, i5), 5)
            .scale(0.15f, timesBtnScaleY(0.15))
            .play("Idle", true)
            .opacity(0),
        LayoutRow::skeleton("dove", "Peguin.json", "Peguin.atlas", 1, S(689, 674), 21)
            .scale(-0.45f, timesBtnScaleY(0.45))
            .play("Idle", true)
            .opacity(0),
        LayoutRow::skeleton("honey bee", "Honey bee.json", "Honey bee.atlas", 1, S(79, 216), 8)
            .scale(-0.3f, timesBtnScaleY(0.3))
            .play("Fly", true),
        LayoutRow::skeleton("spider", "Spider.json", "Spider.atlas", 1, S(80, 657) + up3, 2)
            .play("Idle", true)
            .opacity(0),
    };
}

}  // namespace

Story4::Story4() : WindmillGarden(4) {}

void Story4::buildPicture() {
    // The play area's tall-screen step addresses "sky" and "background", which its own table does
    // not hold, so these rows have to be placed before it.
    placeRows(WindmillGarden::skyRows("P4_bg.png"));
    CreatePlayArea();
    // This stop is aimed at tap sounds; the squirrel's opening line is out of its reach because
    // its id is not kept.
    scheduleStopSound();
}

void Story4::CreatePlayArea() {
    placeRows(playAreaRows());
    // Placed with "Idle", then at once its looping "Idle_2".
    skeleton("spider")->setAnimation(kTrack, "Idle_2", true);
    startSquirrel();
    startBee();
    startClouds();
    squashForTallScreen();
    PrintAllAnimation(skeleton("dove"));
    addFlowerTaps();
    // Comes after the rows because the rules fetch their sprites and skeletons while being built.
    addChain();
}

// The voice's id is not kept: nothing stops it.
void Story4::startSquirrel() {
    playEffect("Story5_Lipsing.mp3");
    addChatter(skeleton("squirrel"), kSquirrelChatter, kChatter);
}

// Four points anywhere on the page, drawn once a visit: the loop stays the same all visit.
void Story4::startBee() {
    // The bee has no tap rule on this page, so its endless flight blocks no guard, and the action
    // needs no tag because nothing replaces it.
    skeleton("honey bee")
        ->runAction(ScreenActions::path(WindmillGarden::randomBeeLoop(), WindmillGarden::beeLegSeconds()));
}

// The tree is stretched on both axes, so it is scaled here rather than by the shared squash.
void Story4::squashForTallScreen() {
    squashForTallLayout({{"sky", kTallSkyScaleY}, {"background", kTallSkyScaleY}});
    // On other screens the tree keeps the scale it got when it was placed.
    if (!isIphone5) return;
    // Setting a scale replaces the old one, so the layout factors have to be multiplied in again.
    // With layout factors of 1 and 0.9 the tree ends at 1.25 by 1.35.
    sprite("tree")->setScale(1.25f * layoutScaleX(), 1.5f * layoutScaleY());
}

void Story4::addChain() {
    // Earlier rules win where areas overlap. The crown spans x 311 to 640 and y 643 to 1607, so
    // the spider is tried before it, while the squirrel and the hidden animals get only what the
    // crown lets pass.
    addTaps(TapChain::firstMatch({WindmillGarden::wheelTap(sprite("windmill wheel")), spiderTap(*this),
                                  WindmillGarden::treeCrownTap(this, sprite("tree"), kTreeCrown), squirrelTap(*this),
                                  caterpillarTap(*this), snakeTap(*this), doveTap(*this)}));
}

void Story4::SquiralTapAnimation() {
    // One draw picks both the voice and the animation, so they always belong together: an even
    // number gives the first pair, an odd one the second.
    const bool first = (engine::arc4random() & 1u) == 0;
    speak("squirrel", first ? "Story5_Tap_1.mp3" : "Story5_Tap_2.mp3", first ? "Tap_1" : "Tap_2");
}

void Story4::SpiderTapAction() { WindmillGarden::spiderPopsOut(sprite("marker 1"), skeleton("spider")); }

// The delayed halves of the hidden animals.
void Story4::CaterpillarTapAnimation() { speak("caterpillar", "Caterpillar_Tap.mp3", "Tap"); }
void Story4::SnekeTapAnimation() { speak("snake", "Sneke_Tap.mp3", "Tap"); }
void Story4::DoveTapAnimation() { speak("dove", "Dove_Jump.mp3", "Jump"); }

void Story4::stop_sound() { stopTapSound(); }

void Story4::scheduleStopSound() {
    // The counter is raised before use, so the entry's key ends in 1. If the squirrel is then
    // tapped 3 seconds in, its key ends in 2 and both stops run, one at 4 seconds and one at 7.
    scheduleOnce([this](float) { stop_sound(); }, kStopSoundDelay, "stop_sound " + std::to_string(++stopSoundCalls_));
}
