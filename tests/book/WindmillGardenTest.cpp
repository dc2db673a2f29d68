// The windmill garden that pages 4 and 6 share, run over both pages: the bee's drawn loop, the
// wheel, the two flowers outside the chain, the targets that refuse taps while their reaction
// runs, the hidden animals and how long each keeps its spot busy, and the tree crown that
// drops leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "PageTest.h"
#include "Story4.h"
#include "Story6.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

namespace {

// What differs between the two pages; the tests themselves are written once and take everything
// page-specific from here.
struct GardenPageCase {
    const char* page;
    std::function<engine::Scene*()> createScene;
    const char* bee;
    Vec2 crown;                      // inside the tree crown, clear of every earlier target
    engine::Rect crownArea;          // its edges count
    std::vector<std::string> chain;  // the targets the tap chain tries, in order
};

const GardenPageCase kGardenPages[] = {
    {"Story4",
     [] { return Story4::createScene(); },
     "honey bee",
     {500, 900},
     {311, 643, 329, 964},
     {"windmill wheel", "spider", "squirrel", "caterpillar", "snake", "dove"}},
    {"Story6",
     [] { return Story6::createScene(); },
     "bee",
     {200, 800},
     {39, 704, 305, 197},
     {"windmill wheel", "squirrel", "marker 1", "bee", "rabbit"}},
};
// These names are tied to positions in the array above, so reordering its rows would swap the
// pages under every hidden-animal case that points at them.
const GardenPageCase& kStory4 = kGardenPages[0];
const GardenPageCase& kStory6 = kGardenPages[1];

// Takes no test parameter itself, because the suites built on it each use a different one: a page,
// a page with a target, or an animal.
class WindmillGardenFixture : public PageTest {
protected:
    // Enters with the given draws and steps past the first second.
    void enterWith(const GardenPageCase& garden, const std::vector<std::uint32_t>& bee) {
        enterDrawing(bee, {2}, garden.createScene);
        // The zero point for times counted from entry. It is read before the 1.2 seconds are
        // stepped, so `stepTo(entered, 2.5)` moves on only about 1.3 seconds more.
        entered = now();
        stepSeconds(1.2);
    }
    void enterGarden(const GardenPageCase& garden) { enterWith(garden, kBeeInTheCorner); }

    double entered = 0;
};

class WindmillGardenTest : public WindmillGardenFixture, public ::testing::WithParamInterface<GardenPageCase> {};

std::string pageName(const ::testing::TestParamInfo<GardenPageCase>& info) { return info.param.page; }

}  // namespace

TEST_P(WindmillGardenTest, TheBeeFliesTheDrawnLoopForEver) {
    enterWith(GetParam(), {100, 200, 300, 400, 500, 600, 700, 800});
    engine::SkeletonAnimation* bee = skeleton(GetParam().bee);
    const struct {
        double at;
        Vec2 point;
    } legs[] = {{2.5, {100, 200}}, {5.0, {300, 400}}, {7.0, {500, 600}}, {8.8, {700, 800}}, {11.3, {100, 200}}};
    for (const auto& leg : legs) {
        stepTo(entered, leg.at);
        EXPECT_NEAR(bee->getPositionX(), leg.point.x, 2) << leg.at;
        EXPECT_NEAR(bee->getPositionY(), leg.point.y, 2) << leg.at;
    }
    // Being at the right point is not enough: an action must still be running, or the bee would
    // have stopped there.
    EXPECT_GT(bee->getNumberOfRunningActions(), 0u);
}

TEST_P(WindmillGardenTest, TheWheelTurnsThreeTimesAndItsSoundStopsAtTheEndOfItsTime) {
    enterGarden(GetParam());
    engine::Sprite* wheel = sprite("windmill wheel");
    const double tapped = now();
    tapNode(wheel);
    const unsigned whirr = idsOf("Wheel Tap.mp3").front();
    stepTo(tapped, 1.55);
    // Three full turns of 360 degrees. The angle is expected to add up, not to wrap back to 0.
    EXPECT_NEAR(wheel->getRotation(), 1080, 1e-2);
    stepTo(tapped, 2.0);
    // The wheel has finished turning by 1.55, yet the sound must still be going at 2.0 and be cut
    // by 2.15, around the 2.08 seconds for which the wheel refuses taps.
    EXPECT_FALSE(stopped(whirr));
    stepTo(tapped, 2.15);
    EXPECT_TRUE(stopped(whirr));
}

// Outside the chain: a touch where the two flowers overlap opens both, and each ends closed.
TEST_P(WindmillGardenTest, ATouchOverBothFlowersOpensBothAndEachEndsClosed) {
    enterGarden(GetParam());
    engine::Sprite* one = sprite("flower 1");
    engine::Sprite* two = sprite("flower 2");
    const engine::Rect a = one->getBoundingBox();
    const engine::Rect b = two->getBoundingBox();
    // The tap point is worked out for flower 2 on the left and flower 1 on the right. With boxes
    // 60 to 120 and 100 to 200 wide the overlap runs from 100 to 120, so x is 110; y is the middle
    // of the height they share.
    ASSERT_LT(a.getMinX(), b.getMaxX());
    const double tapped = now();
    tapPage({(a.getMinX() + b.getMaxX()) / 2,
             (std::max(a.getMinY(), b.getMinY()) + std::min(a.getMaxY(), b.getMaxY())) / 2});
    EXPECT_EQ(played("Flower_Tap.mp3"), 2u);
    stepTo(tapped, 0.7);
    EXPECT_EQ(one->getFileName(), "flower_animation4.png");
    EXPECT_EQ(two->getFileName(), "flower_animation4.png");
    // Just past the 4.1 seconds for which a flower refuses taps, so both must show their first
    // picture again.
    stepTo(tapped, 4.15);
    EXPECT_EQ(one->getFileName(), "flower_animation1.png");
    EXPECT_EQ(two->getFileName(), "flower_animation1.png");
}

TEST_P(WindmillGardenTest, TheTreeCrownDropsLeavesWhereTouchedOnceEveryHalfSecond) {
    const GardenPageCase& garden = GetParam();
    enterGarden(garden);
    const std::size_t before = emitters();
    const double tapped = now();
    tapPage(garden.crown);
    ASSERT_EQ(emitters(), before + 1);
    // Both later taps are timed from the first one. The tap at 0.4 is refused and must not start
    // the wait again, or the one at 0.55 would be refused too.
    stepTo(tapped, 0.4);
    tapPage(garden.crown);
    EXPECT_EQ(emitters(), before + 1);
    stepTo(tapped, 0.55);
    // A corner of the area, to show that its edges belong to it; the tap in the middle would not
    // notice if they were left out.
    tapPage(garden.crownArea.origin);
    EXPECT_EQ(emitters(), before + 2);

    engine::ParticleSystem* first = nullptr;
    // Takes the first emitter among the page's children, which the checks below expect to be the
    // one from the first tap, at the crown point and not at the corner.
    for (engine::Node* child : page->getChildren())
        if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(child); emitter && !first) first = emitter;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->getPositionX(), garden.crown.x, 0.01);
    EXPECT_NEAR(first->getPositionY(), garden.crown.y, 0.01);
    EXPECT_EQ(first->getLocalZOrder(), 3);
}

INSTANTIATE_TEST_SUITE_P(Pages, WindmillGardenTest, ::testing::ValuesIn(kGardenPages), pageName);

namespace {

// `blockedFor` is in seconds from the tap that was accepted.
struct BlockedCase {
    const char* target;
    const char* sound;
    double blockedFor;
};

const BlockedCase kBlocked[] = {
    {"windmill wheel", "Wheel Tap.mp3", 2.08},
    {"flower 1", "Flower_Tap.mp3", 4.1},
    {"flower 2", "Flower_Tap.mp3", 4.1},
};

class WindmillGardenBlockedTest : public WindmillGardenFixture,
                                  public ::testing::WithParamInterface<std::tuple<GardenPageCase, BlockedCase>> {};

}  // namespace

// Taps on both sides of the limit: for the wheel, with 2.08, the one at 1.98 must stay silent and
// the one at 2.13 must sound. The count of plays shows whether a tap was taken, and also that the
// refused one did not lengthen the wait.
TEST_P(WindmillGardenBlockedTest, IgnoresTapsUntilItsReactionIsOver) {
    const auto& [garden, c] = GetParam();
    enterGarden(garden);
    const double tapped = now();
    tapNode(page->node(c.target));
    EXPECT_EQ(played(c.sound), 1u);
    stepTo(tapped, c.blockedFor - 0.1);
    tapNode(page->node(c.target));
    EXPECT_EQ(played(c.sound), 1u);
    stepTo(tapped, c.blockedFor + 0.05);
    tapNode(page->node(c.target));
    EXPECT_EQ(played(c.sound), 2u);
}

// Two pages times three targets make six tests. The target names contain spaces, which gtest does
// not allow in a test name, so the joined name goes through `caseName`.
INSTANTIATE_TEST_SUITE_P(Targets, WindmillGardenBlockedTest,
                         ::testing::Combine(::testing::ValuesIn(kGardenPages), ::testing::ValuesIn(kBlocked)),
                         [](const auto& info) {
                             return PageTest::caseName(std::string(std::get<0>(info.param).page) + "_" +
                                                       std::get<1>(info.param).target);
                         });

namespace {

// All times are seconds from the accepted tap. The snake, for instance, must have sounded by 0.55,
// is still fully visible at 2.45, refuses a tap at 2.7 and takes one after its 2.8 are over.
struct HiddenAnimalCase {
    const GardenPageCase* garden;
    const char* animal;
    const char* tapped;  // the target whose box is tapped
    const char* marker;
    const char* sound;
    double soundAt;
    const char* animation;  // empty: it keeps its looping one
    std::vector<const char*> appearing;
    double visibleFor;  // fully visible until then, gone 0.3 s later
    double blockedFor;
};

// The spider's marker starts back 0.1 s after the spider starts to fade; the others' "Tap",
// "Jump" or "HI" ends with or before their fade, at 2.8 s. On page 6 the spider is tapped on its
// marker, not its outline.
const HiddenAnimalCase kHiddenAnimals[] = {
    {&kStory4, "spider", "spider", "marker 1", "Spider Tap.mp3", 0, "Idle_2", {"spider"}, 3.0, 3.4},
    {&kStory4, "caterpillar", "caterpillar", "marker 3", "Caterpillar_Tap.mp3", 0.5, "Tap", {"caterpillar"}, 2.5, 2.8},
    {&kStory4, "snake", "snake", "marker 2", "Sneke_Tap.mp3", 0.5, "Tap", {"snake", "snake hole"}, 2.5, 2.8},
    {&kStory4, "dove", "dove", "marker 4", "Dove_Jump.mp3", 0.5, "Jump", {"dove", "dove house"}, 2.5, 2.8},
    {&kStory6, "spider", "marker 1", "marker 1", "Spider Tap.mp3", 0, "Idle_2", {"spider"}, 3.0, 3.4},
    {&kStory6,
     "rabbit",
     "rabbit",
     "marker 3",
     "Rebbit_HI.mp3",
     0.5,
     "HI",
     {"rabbit", "rabbit hole back", "rabbit hole front"},
     2.5,
     2.8},
};

class WindmillGardenHiddenAnimalTest : public WindmillGardenFixture,
                                       public ::testing::WithParamInterface<HiddenAnimalCase> {
protected:
    // The crown and the targets of the chain are passed along as what the tap has to keep off,
    // since one of them could answer in place of the animal.
    void tapTarget() {
        tapClearOf(page->node(GetParam().tapped), {GetParam().garden->crownArea}, GetParam().garden->chain);
    }
};

}  // namespace

TEST_P(WindmillGardenHiddenAnimalTest, PopsOutHidesItsMarkerAndKeepsItsSpotBusyUntilItsReactionIsOver) {
    const HiddenAnimalCase& c = GetParam();
    enterGarden(*c.garden);
    engine::Node* animal = page->node(c.animal);
    engine::Node* marker = page->node(c.marker);
    // Read before the tap, because the animal is compared with this height once its reaction is
    // over.
    const Vec2 rest = animal->getPosition();
    const double tapped = now();
    tapTarget();
    // One frame is enough: the animal and its parts appear, and the marker vanishes, without a
    // fade.
    step();
    for (const char* name : c.appearing) EXPECT_EQ(page->node(name)->getOpacity(), 255) << name;
    EXPECT_EQ(marker->getOpacity(), 0);
    stepTo(tapped, c.soundAt + 0.05);
    EXPECT_EQ(played(c.sound), 1u);
    EXPECT_EQ(currentName(skeleton(c.animal)), c.animation);

    stepTo(tapped, c.visibleFor - 0.05);
    for (const char* name : c.appearing) EXPECT_EQ(page->node(name)->getOpacity(), 255) << name;
    stepTo(tapped, c.blockedFor - 0.1);
    tapTarget();
    // Long enough for a tap taken by mistake to be heard, as the latest sound comes 0.5 seconds
    // after its tap. It also passes the end of the reaction, so the spot is free and the marker is
    // back for the checks that follow.
    stepSeconds(0.55);
    EXPECT_EQ(played(c.sound), 1u);
    for (const char* name : c.appearing) EXPECT_EQ(page->node(name)->getOpacity(), 0) << name;
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_NEAR(animal->getPositionY(), rest.y, 1e-3);

    tapTarget();
    stepSeconds(0.55);
    EXPECT_EQ(played(c.sound), 2u);
}

// The page is part of the name because the spider appears on both. The animal goes in unchanged,
// which works only while it is a single word.
INSTANTIATE_TEST_SUITE_P(Animals, WindmillGardenHiddenAnimalTest, ::testing::ValuesIn(kHiddenAnimals),
                         [](const auto& info) {
                             return std::string(info.param.garden->page) + "_" + info.param.animal;
                         });
