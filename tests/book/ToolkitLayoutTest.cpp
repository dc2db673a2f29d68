// Layout factors and the node factories: scale rules, placement, z-order, missing assets.
#include <functional>

#include "AppGlobals.h"
#include "ParticleSetup.h"
#include "Toolkit.h"
#include "ToolkitTest.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// A window's design size and the two layout factors it should give.
struct LayoutCase {
    const char* what;
    Size design;
    float scaleX, scaleY;
};

class LayoutFactors : public ToolkitTest, public ::testing::WithParamInterface<LayoutCase> {};

// The divisor depends on which side is longer, not on the axis. In a 384 × 1024 window x is the
// short side and gives 384 / 768 = 0.5; in 1536 × 768 x is the long side and gives 1536 / 1024 =
// 1.5.
TEST_P(LayoutFactors, DivideTheShortSideBy768AndTheLongSideBy1024) {
    const LayoutCase c = GetParam();
    setDesignSize(c.design.width, c.design.height);
    EXPECT_FLOAT_EQ(layoutScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(layoutScaleY(), c.scaleY);
}

// The squares settle the tie: with equal sides both factors divide by 1024, so 768 × 768 gives
// 0.75 and not 1.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutFactors,
                         ::testing::Values(LayoutCase{"book portrait", {768, 1024}, 1, 1},
                                           LayoutCase{"book landscape", {1024, 768}, 1, 1},
                                           LayoutCase{"square", {1024, 1024}, 1, 1},
                                           LayoutCase{"small square", {768, 768}, 0.75f, 0.75f},
                                           LayoutCase{"narrow portrait", {384, 1024}, 0.5f, 1},
                                           LayoutCase{"wide landscape", {1536, 768}, 1.5f, 1},
                                           LayoutCase{"double portrait", {1536, 2048}, 2, 2}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest does not accept spaces in test names, so they are
                             // replaced before the name is handed over.
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// A layout scale of 2 tells the layout scale apart from the default scale 1.
class Factories : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // 1536 / 768 and 2048 / 1024 are both 2. The size is set before the test body creates
        // nodes, since the factories take their scale from it.
        setDesignSize(1536, 2048);
    }
};

// One createSprite overload wrapped in a function, with the position and z-order it must lead to.
struct SpriteCase {
    const char* what;
    std::function<Sprite*(Node* parent)> create;
    Vec2 position;
    int z;
};

class CreateSpriteOverloads : public Factories, public ::testing::WithParamInterface<SpriteCase> {};

// Each overload has its own coordinates, so arguments passed on in the wrong order would show. The
// default anchor of 0.5 is checked because the position means the centre only with it.
TEST_P(CreateSpriteOverloads, PlaceTheCentreAndAddWithTheirZOrder) {
    const SpriteCase c = GetParam();
    Sprite* sprite = c.create(layer);
    EXPECT_EQ(sprite->getParent(), layer);
    EXPECT_EQ(sprite->getPosition(), c.position);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getLocalZOrder(), c.z);
    EXPECT_EQ(sprite->getFileName(), "pic_a.png");
}

// The overloads without a z argument must leave the z-order at 0; 7 and -3 show that the others
// pass theirs through, negative values included.
INSTANTIATE_TEST_SUITE_P(
    Overloads, CreateSpriteOverloads,
    ::testing::Values(
        SpriteCase{"xy", [](Node* p) { return createSprite(p, "pic_a.png", 10, 1063); }, {10, 1063}, 0},
        SpriteCase{"point", [](Node* p) { return createSprite(p, "pic_a.png", Vec2(20, 30)); }, {20, 30}, 0},
        SpriteCase{"point_z", [](Node* p) { return createSprite(p, "pic_a.png", Vec2(40, 50), 7); }, {40, 50}, 7},
        SpriteCase{"xy_z", [](Node* p) { return createSprite(p, "pic_a.png", 60, 70, -3); }, {60, 70}, -3}),
    [](const auto& info) { return std::string(info.param.what); });

// Both sprites have z-order 0 and share a position, so the order of addition alone decides which
// one covers the other. The two are made through different overloads to show that they agree.
TEST_F(Factories, SpritesWithoutZOrderDrawInOrderOfAddition) {
    Sprite* first = createSprite(layer, "pic_a.png", 10, 10);
    Sprite* second = createSprite(layer, "pic_b.png", Vec2(10, 10));
    const auto& order = layer->getSortedChildren();
    // This stops the test if a child is missing, as the indexing below needs two entries.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], first);
    EXPECT_EQ(order[1], second);
}

// Builds the parent for a sprite and tells which scale the sprite should get under it.
struct ParentCase {
    const char* what;
    std::function<Node*(Layer* screen)> makeParent;
    float expectedScale;
};

class SpriteScaleByParent : public Factories, public ::testing::WithParamInterface<ParentCase> {};

// A sprite on a scaled parent is already enlarged by it. With the factor 2 applied again, the
// picture would be shown at 4 times its size, so a child of a sprite keeps scale 1. A plain node
// also gives 1, although it is not scaled itself.
TEST_P(SpriteScaleByParent, OnlyLayersGiveTheLayoutScale) {
    const ParentCase c = GetParam();
    Node* parent = c.makeParent(layer);
    Sprite* sprite = createSprite(parent, "pic_a.png", 5, 5);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), c.expectedScale);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), c.expectedScale);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, SpriteScaleByParent,
    ::testing::Values(ParentCase{"layer", [](Layer* screen) -> Node* { return screen; }, 2},
                      ParentCase{"layer_subclass",
                                 [](Layer* screen) -> Node* {
                                     // ParticleSetup stands for any class derived from a layer:
                                     // the rule has to recognise subclasses, not just Layer
                                     // itself.
                                     Node* particles = ParticleSetup::create();
                                     screen->addChild(particles);
                                     return particles;
                                 },
                                 2},
                      ParentCase{"sprite",
                                 [](Layer* screen) -> Node* { return createSprite(screen, "pic_b.png", 100, 100); }, 1},
                      ParentCase{"plain_node",
                                 [](Layer* screen) -> Node* {
                                     Node* node = Node::create();
                                     screen->addChild(node);
                                     return node;
                                 },
                                 1}),
    [](const auto& info) { return std::string(info.param.what); });

// Which picture a background should take, and at what scale, for a given tall-screen file and
// layout set.
struct BackgroundCase {
    const char* what;
    const char* tallScreenFile;
    bool tallLayout;
    const char* expectedFile;
    float expectedScale;
};

class Backgrounds : public Factories, public ::testing::WithParamInterface<BackgroundCase> {
protected:
    // isIphone5 is a global that outlives the test, so it is put back here; otherwise the last
    // case would decide the layout for tests that run later.
    void TearDown() override {
        isIphone5 = savedTallLayout_;
        Factories::TearDown();
    }
    // The initializer runs when the fixture is constructed, before the test body writes the
    // global, so it holds the value from before the test.
    bool savedTallLayout_ = isIphone5;
};

TEST_P(Backgrounds, FillTheWindowFromItsCentre) {
    const BackgroundCase c = GetParam();
    isIphone5 = c.tallLayout;
    // Under a plain node createSprite would give scale 1. Expecting 2 in this place shows that a
    // background takes the layout scale whatever its parent is.
    Node* plainParent = Node::create();
    layer->addChild(plainParent);
    Sprite* background = createBackground(plainParent, "pic_a.png", c.tallScreenFile);
    EXPECT_EQ(background->getParent(), plainParent);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    // The centre of the 1536 × 2048 window set by the fixture.
    EXPECT_EQ(background->getPosition(), Vec2(768, 1024));
    EXPECT_EQ(background->getFileName(), c.expectedFile);
    EXPECT_FLOAT_EQ(background->getScaleX(), c.expectedScale);
    EXPECT_FLOAT_EQ(background->getScaleY(), c.expectedScale);
}

// The tall-screen file is used only when it is given and the tall layout is on, and then at scale
// 1. In the other two cases the ordinary picture is used with the layout scale of 2.
INSTANTIATE_TEST_SUITE_P(TallScreenFile, Backgrounds,
                         ::testing::Values(BackgroundCase{"null_ignores_tall_layout", nullptr, true, "pic_a.png", 2},
                                           BackgroundCase{"given_on_tall_layout", "pic_b.png", true, "pic_b.png", 1},
                                           BackgroundCase{"given_on_short_layout", "pic_b.png", false, "pic_a.png", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// With a layout scale of 2, a skeleton asked for at 0.5 would come out at 1 if the two were
// multiplied. It has to stay at 0.5.
TEST_F(Factories, SkeletonTakesItsOwnScaleNotTheLayoutScale) {
    SkeletonAnimation* skeleton =
        createSkeletonAnimation(layer, "squirrel.json", "squirrel.atlas", 0.5f, Vec2(300, 1063), 4);
    EXPECT_EQ(skeleton->getParent(), layer);
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(skeleton->getScaleY(), 0.5f);
    EXPECT_EQ(skeleton->getPosition(), Vec2(300, 1063));
    EXPECT_EQ(skeleton->getLocalZOrder(), 4);
    ASSERT_NE(skeleton->getSkeletonData(), nullptr);
    // Tracks 0 and 1 are empty: the factory loads the skeleton but starts no animation, so the
    // caller has to set one.
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(1), nullptr);
}

TEST_F(Factories, SecondSkeletonOfAnAtlasComesFromTheCache) {
    SkeletonAnimation* first = createSkeletonAnimation(layer, "squirrel.json", "squirrel.atlas", 1, Vec2(), 0);
    SkeletonAnimation* second = createSkeletonAnimation(layer, "squirrel.json", "squirrel.atlas", 1, Vec2(), 0);
    // The pointers are compared, not the contents: both nodes share one loaded skeleton. A change
    // made to that data through one node would show in the other.
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    EXPECT_TRUE(logs->contains("squirrel.atlas Created From Cache Animations "));
}

TEST_F(Factories, EmitterStopsAtOnceOnlyWhenAsked) {
    ParticleSystem* running = AddParticle(layer, "ToolCompleteParticle.plist", Vec2(358, 525), false, false, 3);
    // The RefPtr keeps this emitter alive after it has removed itself from the layer. Without it
    // the checks on its count and parent below could read a destroyed node.
    const RefPtr<ParticleSystem> stopped(AddParticle(layer, "ToolCompleteParticle.plist", Vec2(10, 20), true, true, 5));
    EXPECT_EQ(stopped->getParent(), layer);
    EXPECT_EQ(stopped->getLocalZOrder(), 5);
    // Six frames are 0.1 s, and at 22 particles a second about two are due, enough for the running
    // emitter to have a count above 0.
    step(6);  // 22 particles a second
    EXPECT_EQ(running->getParent(), layer);
    EXPECT_EQ(running->getPosition(), Vec2(358, 525));
    EXPECT_EQ(running->getLocalZOrder(), 3);
    EXPECT_GT(running->getParticleCount(), 0);
    EXPECT_EQ(stopped->getParticleCount(), 0);
    EXPECT_EQ(stopped->getParent(), nullptr);  // nothing left to show: it removed itself
    stepSeconds(2);
    EXPECT_EQ(running->getParent(), layer);  // stays until the scene goes
}

// A missing file must not yield a null pointer: each factory still returns a node placed under the
// parent, so screens can use the result without a check. The node is merely empty, with no size,
// no skeleton data or no active emission.
TEST_F(Factories, MissingAssetsGiveEmptyNodesUnderTheParent) {
    Sprite* sprite = createSprite(layer, "no_such_picture.png", 1, 2);
    Sprite* background = createBackground(layer, "no_such_background.png", nullptr);
    SkeletonAnimation* skeleton = createSkeletonAnimation(layer, "no_such.json", "no_such.atlas", 1, Vec2(), 0);
    ParticleSystem* emitter = AddParticle(layer, "no_such.plist", Vec2(), false, false, 0);
    for (Node* node : std::vector<Node*>{sprite, background, skeleton, emitter}) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), layer);
    }
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(skeleton->getSkeletonData(), nullptr);
    EXPECT_FALSE(emitter->isActive());
    // Stepping with the empty nodes on the layer also runs their updates, which have to cope with
    // absent data.
    step(3);  // and the screen carries on
}

}  // namespace
