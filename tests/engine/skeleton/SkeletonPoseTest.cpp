/*
 * Checks the values that a skeleton's bones and slots take when animations are applied to it.
 * Tests that need a pose at a given moment call poseAt, which sets an entry on track 0, moves the
 * state on, resets the skeleton, applies the state and computes world transforms. They then read
 * local values or world rotations, which combine the hero's setup pose with its keys.
 */
#include <string>

#include "SkeletonFixture.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

class SkeletonPoseTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        data = loadHero();
        ASSERT_NE(data, nullptr);
        skeleton = std::make_unique<Skeleton>(*data);
        state = std::make_unique<AnimationState>(*data);
    }
    // The pose of `name` (not looping) `seconds` after it was set, in one step.
    void poseAt(const std::string& name, float seconds) {
        ASSERT_NE(state->setAnimation(0, name, false), nullptr);
        state->update(seconds);
        // Values the animation has no keys for would otherwise keep what an earlier poseAt left;
        // Walk, with no colour keys, would inherit Idle's fade.
        skeleton->setToSetupPose();
        state->apply(*skeleton);
        // World transforms are derived from the local values, so this comes last.
        skeleton->updateWorldTransform();
    }
    Bone& bone(const char* name) { return *skeleton->findBone(name); }
    Slot& slot(const char* name) { return *skeleton->findSlot(name); }

    SkeletonData* data = nullptr;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

void expectTransform(const AffineTransform& t, const AffineTransform& expected) {
    EXPECT_NEAR(t.a, expected.a, 1e-5);
    EXPECT_NEAR(t.b, expected.b, 1e-5);
    EXPECT_NEAR(t.c, expected.c, 1e-5);
    EXPECT_NEAR(t.d, expected.d, 1e-5);
    EXPECT_NEAR(t.tx, expected.tx, 1e-4);
    EXPECT_NEAR(t.ty, expected.ty, 1e-4);
}

// A matrix {a, b, c, d, tx, ty} takes (x, y) to (ax + cy + tx, bx + dy + ty). The arm at (5, 0) on
// the hip thus lands at (10, 2 * 5 + 20) = (10, 30).
TEST_F(SkeletonPoseTest, SetupWorldTransformsFollowTheParentChain) {
    // hip: at (10, 20), turned 90° counter-clockwise, x scaled by 2.
    expectTransform(bone("hip").getWorldTransform(), {0, 2, -1, 0, 10, 20});
    // arm: 5 along the hip's x axis, which points up and is twice as long.
    expectTransform(bone("arm").getWorldTransform(), {0, 2, -1, 0, 10, 30});
    EXPECT_NEAR(bone("arm").getWorldRotation(), 90, 1e-4);
}

TEST_F(SkeletonPoseTest, LinearKeysMeetHalfwayAtTheMidpoint) {
    poseAt("Walk", 0.5f);
    EXPECT_NEAR(bone("hip").getRotation(), 90 + 45, 1e-4);  // keys add to the setup rotation
    EXPECT_NEAR(bone("arm").getWorldRotation(), 135, 1e-3);
}

TEST_F(SkeletonPoseTest, SteppedKeyHoldsUntilTheNextKey) {
    // Setup x is 5; the first key's 10 is held right up to 0.99 s, and 20 applies only from 1.0 s
    // on.
    for (float t : {0.0f, 0.5f, 0.99f}) {
        poseAt("Walk", t);
        EXPECT_FLOAT_EQ(bone("arm").getX(), 5 + 10) << t;
    }
    poseAt("Walk", 1.0f);
    EXPECT_FLOAT_EQ(bone("arm").getX(), 5 + 20);
}

TEST_F(SkeletonPoseTest, ScaleKeysMultiplyAndColourKeysInterpolate) {
    poseAt("Idle", 0.25f);
    // Halfway through 0.5 s the keyed factors are 1.5 and 2.0, on their way to the 2 and 3 that
    // FinishedEntryHoldsItsLastPose sees; they multiply the setup scales 2 and 1.
    EXPECT_NEAR(bone("hip").getScaleX(), 2 * 1.5, 1e-5);
    EXPECT_NEAR(bone("hip").getScaleY(), 1 * 2.0, 1e-5);
    EXPECT_NEAR(slot("body").getColor().a, 0.5, 1e-5);
    EXPECT_NEAR(slot("body").getColor().r, 1, 1e-5);
}

TEST_F(SkeletonPoseTest, AttachmentKeysSwapWhatASlotShows) {
    poseAt("idle", 1.0f);
    EXPECT_EQ(slot("arm").getAttachment(), nullptr);
    // 2.0 s is idle's whole length: a key at the very end still takes effect.
    poseAt("idle", 2.0f);
    ASSERT_NE(slot("arm").getAttachment(), nullptr);
    EXPECT_EQ(slot("arm").getAttachment()->getName(), "armpiece");
}

TEST_F(SkeletonPoseTest, BezierCurvesPlayAsLinear) {
    poseAt("Blink", 0.125f);
    EXPECT_NEAR(bone("arm").getRotation(), 15, 1e-4);
}

TEST_F(SkeletonPoseTest, FinishedEntryHoldsItsLastPose) {
    poseAt("Idle", 3.0f);
    EXPECT_NEAR(bone("hip").getScaleX(), 4, 1e-5);
    EXPECT_NEAR(bone("hip").getScaleY(), 3, 1e-5);
    EXPECT_NEAR(slot("body").getColor().a, 0, 1e-5);
    ASSERT_NE(state->getCurrent(0), nullptr);
    EXPECT_TRUE(state->getCurrent(0)->isComplete());
    EXPECT_FLOAT_EQ(state->getCurrent(0)->getAnimationTime(), 0.5f);
}

TEST_F(SkeletonPoseTest, BeforeTheFirstKeyTheSetupPoseStays) {
    SkeletonData* legacy = SkeletonData::createFromFiles(fixtureFile("legacy.json"), fixtureFile("hero.atlas"), 1);
    ASSERT_NE(legacy, nullptr);
    Skeleton sway(*legacy);
    AnimationState swayState(*legacy);
    swayState.setAnimation(0, "Sway", false);
    swayState.update(0.5f);
    // Applied with no reset in between: at 0.5 s the hip must keep its setup 90, and at 0.75 s the
    // animated 5 is added to that.
    swayState.apply(sway);
    EXPECT_FLOAT_EQ(sway.findBone("hip")->getRotation(), 90);
    swayState.update(0.25f);
    swayState.apply(sway);
    EXPECT_FLOAT_EQ(sway.findBone("hip")->getRotation(), 95);
}

TEST_F(SkeletonPoseTest, BookAlphaMultipliesTheAnimatedAlphaAndOutlivesSetupPose) {
    Slot& body = slot("body");
    body.setAlpha(0.5f);
    poseAt("Idle", 0.25f);
    // Animated alpha 0.5 times the slot's own 0.5. That factor was set before poseAt and survives
    // its reset to the setup pose.
    EXPECT_NEAR(body.getColor().a, 0.25, 1e-5);
    poseAt("Walk", 0.5f);  // no colour keys: the setup colour, still halved
    EXPECT_NEAR(body.getColor().a, 0.5, 1e-5);
    // Values outside 0..1 are clamped to the nearer end.
    body.setAlpha(7);
    EXPECT_FLOAT_EQ(body.getAlpha(), 1);
    body.setAlpha(-1);
    EXPECT_FLOAT_EQ(body.getAlpha(), 0);
}

TEST_F(SkeletonPoseTest, FindsTheSlotOfThatExactName) {
    ASSERT_NE(skeleton->findSlot("arm"), nullptr);
    ASSERT_NE(skeleton->findSlot("Arm"), nullptr);
    EXPECT_NE(skeleton->findSlot("arm"), skeleton->findSlot("Arm"));
    EXPECT_EQ(skeleton->findSlot("ARM"), nullptr);
    EXPECT_EQ(skeleton->findSlot("Arm")->getAttachment(), nullptr);
}

}  // namespace
}  // namespace engine
