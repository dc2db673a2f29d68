// Page 0: its hidden animals and how long each keeps its spot busy, the tree crown guarded
// by the pigeon, the snake's strike blocking the squirrel, the scarecrow, the flowers, and
// taps carried through the page's vertical squash.
#include <gtest/gtest.h>

#include <cstdio>

#include "AppGlobals.h"
#include "Levelscreen.h"
#include "PageTest.h"
#include "Toolkit.h"
#include "engine/base/Random.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {

class LevelscreenTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enterPage<Levelscreen>();
        // Past the overlay's and the back key's first second.
        stepSeconds(1.2);
    }
    std::vector<engine::ParticleSystem*> leafEmitters() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : page->getChildren())
            if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(emitter);
        return found;
    }
    Vec2 treeCrownSpot() const { return {400, 1000}; }
};

struct HiddenAnimalCase {
    const char* animal;
    const char* delayedSound;  // its second half, 0.5 s after the tap
    std::vector<const char*> appearing;
    double blockedFor;  // by its own actions: the pop and the delayed half's wait
};

const HiddenAnimalCase kHiddenAnimals[] = {
    {"snake", "Sneke_Tap.mp3", {"snake", "snake pole"}, 3.5},
    {"spider", "Spider Tap.mp3", {"spider"}, 3.8},
    // The fade (2.8 s) outlasts the "Jump" wait (0.5 s + 1.2 s) with these assets.
    {"pigeon", "Dove_Jump.mp3", {"pigeon", "house"}, 2.8},
};

class HiddenAnimalTest : public LevelscreenTest, public ::testing::WithParamInterface<HiddenAnimalCase> {};

}  // namespace

TEST_P(HiddenAnimalTest, PopsUpAndKeepsItsSpotBusyUntilItsReactionIsOver) {
    const HiddenAnimalCase& c = GetParam();
    if (std::string(c.animal) == "pigeon") {
        ASSERT_LT(0.5 + GetAnimationDuration(skeleton("pigeon"), "Jump"), c.blockedFor);
    }
    const double tapped = now();
    tapNode(page->node(c.animal));

    for (const char* name : c.appearing) EXPECT_EQ(page->node(name)->getOpacity(), 255) << name;
    stepTo(tapped, 0.45);
    EXPECT_EQ(played(c.delayedSound), 0u);
    stepTo(tapped, 0.55);
    EXPECT_EQ(played(c.delayedSound), 1u);

    stepTo(tapped, c.blockedFor - 0.1);
    tapNode(page->node(c.animal));
    stepSeconds(0.6);
    EXPECT_EQ(played(c.delayedSound), 1u);
    for (const char* name : c.appearing) EXPECT_EQ(page->node(name)->getOpacity(), 0) << name;

    stepTo(tapped, c.blockedFor + 0.05);
    tapNode(page->node(c.animal));
    stepSeconds(0.6);
    EXPECT_EQ(played(c.delayedSound), 2u);
}

INSTANTIATE_TEST_SUITE_P(Animals, HiddenAnimalTest, ::testing::ValuesIn(kHiddenAnimals),
                         [](const auto& info) { return std::string(info.param.animal); });

TEST_F(LevelscreenTest, TheSnakesDelayedHalfStrikesAndTheSpiderTurns) {
    tapNode(page->node("snake"));
    tapNode(page->node("spider"));
    stepSeconds(0.55);

    EXPECT_EQ(currentName(skeleton("snake")), "Tap");
    EXPECT_EQ(currentName(skeleton("spider")), "Idle_2");
}

// No leaves while the pigeon is out; the crown answers once the pigeon's reaction is over.
TEST_F(LevelscreenTest, TheTreeCrownDropsNoLeavesWhileThePigeonIsOut) {
    const std::size_t before = leafEmitters().size();
    const double tapped = now();
    tapNode(page->node("pigeon"));
    EXPECT_EQ(leafEmitters().size(), before);

    stepTo(tapped, 1.0);
    tapPage(treeCrownSpot());
    EXPECT_EQ(leafEmitters().size(), before);

    stepTo(tapped, 2.9);
    tapPage(treeCrownSpot());
    ASSERT_EQ(leafEmitters().size(), before + 1);
    engine::ParticleSystem* leaves = leafEmitters().back();
    EXPECT_NEAR(leaves->getPositionX(), treeCrownSpot().x, 0.01);
    EXPECT_NEAR(leaves->getPositionY(), treeCrownSpot().y, 0.01);
    EXPECT_EQ(leaves->getLocalZOrder(), 5);
    EXPECT_TRUE(leaves->isEmitting());
}

// While the snake strikes, the squirrel waits out the snake's "Tap". (The squirrel's tap is
// seen by the chatter line it silences: its chatter pool has tap animations of its own.)
TEST_F(LevelscreenTest, TheSnakesStrikeBlocksTheSquirrel) {
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double strike = GetAnimationDuration(skeleton("snake"), "Tap");
    const double tapped = now();
    tapNode(page->node("snake"));

    stepTo(tapped, 0.5 + strike - 0.1);
    tapNode(squirrel);
    EXPECT_EQ(calls("stopEffect"), 0u);

    stepTo(tapped, 0.5 + strike + 0.05);
    tapNode(squirrel);
    EXPECT_EQ(calls("stopEffect"), 1u);
}

namespace {

struct SquirrelTapCase {
    std::uint32_t draw;
    const char* animation;
};

const SquirrelTapCase kSquirrelTaps[] = {{0, "Tap_1"}, {5, "Tap_2"}, {10, "Tap_3"}, {4294967295u, "Tap_4"}};

class SquirrelTapTest : public LevelscreenTest, public ::testing::WithParamInterface<SquirrelTapCase> {};

}  // namespace

TEST_P(SquirrelTapTest, PlaysTheDrawnTapAndIgnoresTapsUntilItHasPlayed) {
    const SquirrelTapCase& c = GetParam();
    SkeletonAnimation* squirrel = skeleton("squirrel");
    engine::RandomSource::install(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{c.draw, 0}));
    const double duration = GetAnimationDuration(squirrel, c.animation);
    const double tapped = now();

    tapNode(squirrel);
    EXPECT_EQ(currentName(squirrel), c.animation);

    stepTo(tapped, duration - 0.1);
    const std::size_t stopsBefore = calls("stopEffect");
    tapNode(squirrel);
    EXPECT_EQ(calls("stopEffect"), stopsBefore);

    stepTo(tapped, duration + 0.05);
    tapNode(squirrel);
    EXPECT_EQ(calls("stopEffect"), stopsBefore + 1);
    EXPECT_EQ(currentName(squirrel), "Tap_1");
}

INSTANTIATE_TEST_SUITE_P(Draws, SquirrelTapTest, ::testing::ValuesIn(kSquirrelTaps),
                         [](const auto& info) { return std::string(info.param.animation); });

TEST_F(LevelscreenTest, TheScarecrowBlinksAndRocksForSixTenths) {
    engine::Sprite* face = sprite("scarecrow face");
    engine::Sprite* swing = sprite("scarecrow swing part");
    const double tapped = now();
    tapNode(sprite("scarecrow body"));
    EXPECT_EQ(played("scarecrow tap.mp3"), 1u);

    stepTo(tapped, 0.15);
    EXPECT_EQ(face->getFileName(), "ph5_chadiyo_Object-4.png");
    EXPECT_GT(swing->getRotation(), 5.0f);
    stepTo(tapped, 0.25);
    EXPECT_EQ(face->getFileName(), "ph5_chadiyo_Object-3.png");

    stepTo(tapped, 0.5);
    tapNode(sprite("scarecrow body"));
    EXPECT_EQ(played("scarecrow tap.mp3"), 1u);
    stepTo(tapped, 0.65);
    EXPECT_NEAR(swing->getRotation(), 0.0f, 1e-3);
    tapNode(sprite("scarecrow body"));
    EXPECT_EQ(played("scarecrow tap.mp3"), 2u);
}

// The flowers stand outside the chain: a touch over two of them opens both.
TEST_F(LevelscreenTest, ATouchOverTwoFlowersOpensBothForTwoPointTwoSeconds) {
    engine::Sprite* first = sprite("flower 1");
    engine::Sprite* second = sprite("flower 2");
    const engine::Rect a = first->getBoundingBox();
    const engine::Rect b = second->getBoundingBox();
    const Vec2 overlap((std::max(a.getMinX(), b.getMinX()) + std::min(a.getMaxX(), b.getMaxX())) / 2,
                       (std::max(a.getMinY(), b.getMinY()) + std::min(a.getMaxY(), b.getMaxY())) / 2);
    ASSERT_TRUE(a.containsPoint(overlap) && b.containsPoint(overlap));
    const double tapped = now();

    tapPage(overlap);
    EXPECT_EQ(played("Flower_Tap.mp3"), 2u);
    stepTo(tapped, 0.5);
    EXPECT_EQ(first->getFileName(), "flower_animation4.png");

    stepTo(tapped, 2.1);
    tapPage(overlap);
    EXPECT_EQ(played("Flower_Tap.mp3"), 2u);
    stepTo(tapped, 2.25);
    EXPECT_EQ(first->getFileName(), "flower_animation1.png");
    EXPECT_EQ(second->getFileName(), "flower_animation1.png");
    tapPage(overlap);
    EXPECT_EQ(played("Flower_Tap.mp3"), 4u);
}

// A window point is carried through the page's 0.8 squash: aimed at the pigeon's box in page
// space it finds the pigeon; the same design point unconverted lands higher, in the crown.
TEST_F(LevelscreenTest, TapsAreMeasuredInThePagesSquashedSpace) {
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    engine::Node* pigeon = page->node("pigeon");
    const engine::Rect box = pigeon->getBoundingBox();
    const Vec2 centre(box.getMidX(), box.getMidY());
    const std::size_t before = leafEmitters().size();

    tap(centre);
    EXPECT_EQ(pigeon->getOpacity(), 0);
    EXPECT_EQ(leafEmitters().size(), before + 1);

    tap(pagePoint(centre));
    EXPECT_EQ(pigeon->getOpacity(), 255);
    char line[64];
    std::snprintf(line, sizeof line, "Vec2(POSX*%.0f,POSY*%.0f)", double(centre.x), double(centre.y));
    EXPECT_TRUE(logs->contains(line)) << line;
}

TEST_F(LevelscreenTest, TheTallLayoutSquashesThePageAndStretchesItsBackdrop) {
    EXPECT_FLOAT_EQ(page->node("background")->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(page->node("sky")->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(page->node("tree")->getScaleY(), 1.5f);
    EXPECT_EQ(page->node("tree")->getPosition(), Vec2(384, 468));
    EXPECT_EQ(page->node("squirrel")->getPosition(), Vec2(22, 91));
    EXPECT_FLOAT_EQ(page->node("squirrel")->getScaleX(), -0.9f);
    EXPECT_FLOAT_EQ(page->node("squirrel")->getScaleY(), 0.72f);
    EXPECT_TRUE(sprite("flower 1")->isFlippedX());
    EXPECT_FALSE(sprite("flower 3")->isFlippedX());
}
