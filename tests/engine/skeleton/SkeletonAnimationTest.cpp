/*
 * Checks a skeleton node from load to drawn triangles: its bounding box under placement and pose,
 * its behaviour after a failed load, its batches and its clock. Tests load the hero files, place,
 * animate or edit the node, then read back the box, the track time or what visit() sent to a
 * recording canvas. Tests that need time to pass call runScene() and add the node to that scene,
 * because its tracks stand still outside it.
 */
#include <string>

#include "SkeletonFixture.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
namespace {

// The hero's attachments in skeleton space: x 8..12, y 12..34 (body, arm and badge).
constexpr Rect kHeroBox(8, 12, 4, 22);

class SkeletonAnimationTest : public SkeletonTest {
protected:
    // `scale` is the load scale, built into the skeleton's own coordinates; it is separate from
    // the node's setScale().
    SkeletonAnimation* createHero(float scale = 1) {
        return SkeletonAnimation::createWithJsonFile(fixtureFile("hero.json"), fixtureFile("hero.atlas"), scale);
    }
};

// Compares each component within 1e-4, since turned and scaled boxes come out of float arithmetic.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-4);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-4);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4);
}

struct PlacedBox {
    const char* title;
    Vec2 position;
    // Rotation is in degrees, and positive values turn clockwise.
    float scaleX, scaleY, rotation;
    Rect expected;
};

class SkeletonBoundingBoxTest : public SkeletonAnimationTest, public ::testing::WithParamInterface<PlacedBox> {};

TEST_P(SkeletonBoundingBoxTest, IsThePoseBoxInTheParentsSpace) {
    const PlacedBox& c = GetParam();
    SkeletonAnimation* hero = createHero();
    hero->setPosition(c.position);
    hero->setScale(c.scaleX, c.scaleY);
    hero->setRotation(c.rotation);
    expectRect(hero->getBoundingBox(), c.expected);
    // The box comes from the posed attachments, so the content size stays zero and can't stand in
    // for it.
    EXPECT_EQ(hero->getContentSize(), Size::ZERO);
}

// The hero box spans x 8..12 and y 12..34. Mirroring makes x -12..-8, and adding 100 gives 88..92.
// Doubling gives 16..24 by 24..68 before the move. A clockwise quarter turn sends (x, y) to (y,
// -x), so x becomes 12..34 and y becomes -12..-8, which lands at (112, 188) with width and height
// swapped.
INSTANTIATE_TEST_SUITE_P(Placements, SkeletonBoundingBoxTest,
                         ::testing::Values(PlacedBox{"AtOrigin", {0, 0}, 1, 1, 0, kHeroBox},
                                           PlacedBox{"Moved", {100, 200}, 1, 1, 0, {108, 212, 4, 22}},
                                           PlacedBox{"Mirrored", {100, 200}, -1, 1, 0, {88, 212, 4, 22}},
                                           PlacedBox{"Doubled", {100, 200}, 2, 2, 0, {116, 224, 8, 44}},
                                           PlacedBox{"TurnedClockwise", {100, 200}, 1, 1, 90, {112, 188, 22, 4}}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(SkeletonAnimationTest, BoundingBoxFollowsTheCurrentPoseAndLoadScale) {
    SkeletonAnimation* hero = createHero();
    hero->setAnimation(1, "idle", false);  // hides the arm until 2 s
    // No frame is stepped in between: the box must already show the new animation's first pose.
    // Without the arm the top drops from 34 to 28, so the height is 16.
    expectRect(hero->getBoundingBox(), {8, 12, 4, 16});
    // Clearing the tracks must also bring back the arm, not leave the last animated pose standing.
    hero->clearTracks();
    expectRect(hero->getBoundingBox(), kHeroBox);
    // A load scale of 2 doubles the offsets as well as the size, though the node itself is
    // unscaled.
    expectRect(createHero(2)->getBoundingBox(), {16, 24, 8, 44});
}

TEST_F(SkeletonAnimationTest, FailedLoadGivesAnEmptyNodeThatDoesNothing) {
    SkeletonAnimation* empty = SkeletonAnimation::createWithJsonFile("absent.json", "absent.atlas", 1);
    // A failed load still returns a node, so callers can place and visit it without a null check;
    // what is null is its state, its data and its lookups.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(skeletonWarnings().size(), 1u);
    EXPECT_EQ(empty->getState(), nullptr);
    EXPECT_EQ(empty->getSkeletonData(), nullptr);
    EXPECT_EQ(empty->setAnimation(1, "Walk", true), nullptr);
    EXPECT_EQ(empty->addAnimation(1, "Walk", true), nullptr);
    EXPECT_EQ(empty->getCurrent(1), nullptr);
    EXPECT_EQ(empty->findSlot("arm"), nullptr);
    EXPECT_TRUE(empty->getSlots().empty());
    EXPECT_TRUE(empty->animations().empty());
    empty->clearTracks();
    empty->setPosition(30, 40);
    // With nothing to measure, the box shrinks to a point at the node's position.
    expectRect(empty->getBoundingBox(), {30, 40, 0, 0});
    RecordingCanvas canvas;
    empty->visit(canvas, AffineTransform::IDENTITY, 255);
    EXPECT_TRUE(canvas.batches.empty());
    // The count is still one: asking the empty node for animations or slots adds no further
    // warnings.
    EXPECT_EQ(skeletonWarnings().size(), 1u);
}

TEST_F(SkeletonAnimationTest, ListsAnimationsInFileOrder) {
    SkeletonAnimation* hero = createHero();
    std::string names;
    // "Idle" and "idle" are separate clips here, so names must be matched with their case. Each
    // name is followed by a space, hence the trailing one in the expected text.
    for (const SkeletonAnimationClip* clip : hero->animations()) names += clip->getName() + " ";
    EXPECT_EQ(names, "Walk Idle idle Blink ");
    EXPECT_FLOAT_EQ(hero->findAnimation("idle")->getDuration(), 2.0f);
}

TEST_F(SkeletonAnimationTest, DrawsRegionsInDrawOrderBatchedByTextureAndBlend) {
    SkeletonAnimation* hero = createHero();
    hero->setPosition(100, 200);
    hero->setOpacity(128);
    RecordingCanvas canvas;
    hero->visit(canvas, AffineTransform::IDENTITY, 255);

    ASSERT_EQ(canvas.batches.size(), 2u);  // body and arm, then the additive badge
    const DrawnBatch& normal = canvas.batches[0];
    EXPECT_EQ(normal.texture, hero->getSkeletonData()->getAtlas()->getPages()[0].texture.get());
    EXPECT_EQ(normal.blend, BlendMode::Normal);
    ASSERT_EQ(normal.vertices.size(), 8u);
    // Two quads of four vertices share the batch, so the arm's indices are the body's {0, 1, 2, 0,
    // 2, 3} moved up by 4.
    EXPECT_EQ(normal.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Body's bottom-left corner: (-4, -2) on the hip, which turns it to (12, 12).
    EXPECT_NEAR(normal.vertices[0].position.x, 112, 1e-4);
    EXPECT_NEAR(normal.vertices[0].position.y, 212, 1e-4);
    EXPECT_EQ(normal.vertices[0].uv, (Vec2{0, 0.25f}));
    EXPECT_EQ(normal.vertices[0].color, (Color4B{255, 255, 255, 128}));
    // The arm's region is stored turned: its bottom-left corner is the stored block's top-left.
    EXPECT_NEAR(normal.vertices[4].position.x, 111, 1e-4);
    EXPECT_NEAR(normal.vertices[4].position.y, 226, 1e-4);
    EXPECT_EQ(normal.vertices[4].uv, (Vec2{0.5f, 0}));
    // Vertex 6 is the corner diagonally opposite vertex 4, so the two together pin down the arm's
    // whole block in the texture.
    EXPECT_EQ(normal.vertices[6].uv, (Vec2{0.625f, 0.25f}));

    const DrawnBatch& additive = canvas.batches[1];
    EXPECT_EQ(additive.blend, BlendMode::Additive);
    ASSERT_EQ(additive.vertices.size(), 4u);
    // The badge's whitespace was stripped: its 4 × 4 pixels sit 1 in from its 6 × 6 box at (10, 20).
    EXPECT_NEAR(additive.vertices[0].position.x, 108, 1e-4);
    EXPECT_NEAR(additive.vertices[0].position.y, 218, 1e-4);
    // The stripped box is centred on (10, 20) and spans 7..13 by 17..23. One pixel in on each side
    // leaves 8..12 by 18..22, and the node's position adds (100, 200).
    EXPECT_NEAR(additive.vertices[2].position.x, 112, 1e-4);
    EXPECT_NEAR(additive.vertices[2].position.y, 222, 1e-4);
    EXPECT_EQ(additive.vertices[0].uv, (Vec2{0, 0.75f}));
}

TEST_F(SkeletonAnimationTest, SlotAlphaSetByTheBookShowsInTheDrawnColour) {
    SkeletonAnimation* hero = createHero();
    Slot* arm = hero->findSlot("arm");
    ASSERT_NE(arm, nullptr);
    // Slot lookup is case-sensitive too.
    EXPECT_NE(arm, hero->findSlot("Arm"));
    arm->setAlpha(0.5f);
    hero->findSlot("badge")->setAlpha(0);  // hidden parts are not drawn
    RecordingCanvas canvas;
    hero->visit(canvas, AffineTransform::IDENTITY, 255);
    // The badge was the only additive part, so hiding it removes the second batch altogether.
    ASSERT_EQ(canvas.batches.size(), 1u);
    ASSERT_EQ(canvas.batches[0].vertices.size(), 8u);
    EXPECT_EQ(canvas.batches[0].vertices[0].color.a, 255);
    // 0.5 of 255 is 127.5, which must round up to 128. The body's vertices in the same batch keep
    // 255, so slot alpha is applied per vertex.
    EXPECT_EQ(canvas.batches[0].vertices[4].color.a, 128);
    EXPECT_EQ(hero->getSlots()[1], arm);
}

TEST_F(SkeletonAnimationTest, AdvancesOnlyWhileInTheRunningScene) {
    Scene* scene = Scene::create();
    runScene(scene);
    // The RefPtr keeps the hero alive while no scene holds it, before addChild() and again after
    // removeFromParent().
    RefPtr<SkeletonAnimation> hero = createHero();
    TrackEntry* walk = hero->setAnimation(1, "Walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(hero->getCurrent(1), walk);
    step(10);
    // Ten frames pass, but the hero isn't in the scene yet, so its track has not moved.
    EXPECT_FLOAT_EQ(walk->getTrackTime(), 0);

    scene->addChild(hero.get());
    stepSeconds(0.5);
    EXPECT_NEAR(walk->getTrackTime(), 0.5, 1e-4);
    // The pose follows: hip at 90 + 45 degrees.
    EXPECT_NEAR(hero->getSkeleton()->findBone("hip")->getRotation(), 135, 1e-2);

    hero->removeFromParent();
    step(30);
    // Leaving the scene pauses the track where it was; it is not reset.
    EXPECT_NEAR(walk->getTrackTime(), 0.5, 1e-4);
}

TEST_F(SkeletonAnimationTest, QueuedEntryTakesOverOnTheFrameTheLoopEnds) {
    Scene* scene = Scene::create();
    runScene(scene);
    SkeletonAnimation* hero = createHero();
    scene->addChild(hero);
    hero->setAnimation(1, "Walk", true);
    stepSeconds(0.25);
    hero->addAnimation(1, "Idle", false);
    // At 60 frames a second, 0.25 s is 15 frames. With 44 more, 59 have passed and Walk still
    // plays; the next one completes the loop's 60 and must already show Idle, with no frame lost
    // between them.
    step(44);
    EXPECT_EQ(hero->getCurrent(1)->getAnimation()->getName(), "Walk");
    step(1);
    EXPECT_EQ(hero->getCurrent(1)->getAnimation()->getName(), "Idle");
    stepSeconds(2);
    // Idle doesn't loop and nothing is queued behind it, yet it stays current after its end and
    // holds its last pose, in which the body is fully faded.
    ASSERT_NE(hero->getCurrent(1), nullptr);
    EXPECT_EQ(hero->getCurrent(1)->getAnimation()->getName(), "Idle");
    EXPECT_NEAR(hero->findSlot("body")->getColor().a, 0, 1e-5);
}

TEST_F(SkeletonAnimationTest, SharesItsDataBetweenNodes) {
    SkeletonData* data = loadHero();
    ASSERT_NE(data, nullptr);
    // Both nodes hold the same data object; only the pose belongs to each.
    SkeletonAnimation* first = SkeletonAnimation::createWithData(data);
    SkeletonAnimation* second = SkeletonAnimation::createWithData(data);
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    first->findSlot("arm")->setAlpha(0);
    EXPECT_FLOAT_EQ(second->findSlot("arm")->getAlpha(), 1);  // each node poses its own skeleton
    EXPECT_EQ(data->getReferenceCount(), 3u);                 // the pool's and one per node
}

}  // namespace
}  // namespace engine
