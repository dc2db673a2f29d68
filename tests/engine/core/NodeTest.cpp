// Geometry of the scene graph: boxes, conversions, order, opacity, sprites.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

// Builds small node trees and checks what the engine derives from them: boxes, converted points,
// draw order, opacity and picture sizes, then reference counts and the effects of removal.
// Coordinates are design units in a 768 × 1024 window with y pointing up. The geometry tests need
// no running scene, since a transform follows from the node and its parents alone. Only the
// removal test starts one, because its child must be running for its schedule to tick.
class NodeGeometry : public testing_support::EngineTest {};

// Scaling and rotation leave small float errors, so each side is compared within 1e-3 and not for
// equality.
static void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

struct BoxCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;  // a 40 × 20 node placed at (100, 100)
};

class BoundingBox : public NodeGeometry, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheAxisAlignedBoxOfTheTransformedContent) {
    const BoxCase c = GetParam();
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    // The anchor is the point of the content that lands on (100, 100) and stays there under scale
    // and rotation. With the bottom-centre anchor and scale (2, 0.5), the box is 80 × 10 and
    // starts at x = 100 - 40 = 60.
    node->setAnchorPoint(c.anchor);
    node->setPosition(100, 100);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    expectRect(node->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
}

// In the last case the clockwise turn about the bottom-left corner points the width down and the
// height right, so the box covers x 100 to 120 and y 60 to 100. Mirroring about the centre must
// still give a positive width.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {80, 90, 40, 20}},
                      BoxCase{"bottom-left anchor", {0, 0}, 1, 1, 0, {100, 100, 40, 20}},
                      BoxCase{"bottom-centre anchor, scaled", {0.5f, 0}, 2, 0.5f, 0, {60, 100, 80, 10}},
                      BoxCase{"mirrored", {0.5f, 0.5f}, -1, 1, 0, {80, 90, 40, 20}},
                      // clockwise quarter turn: width and height swap about the anchor
                      BoxCase{"rotated 90", {0.5f, 0.5f}, 1, 1, 90, {90, 80, 20, 40}},
                      BoxCase{"rotated about a corner", {0, 0}, 1, 1, 90, {100, 60, 20, 40}}));

TEST_F(NodeGeometry, RectContainmentIncludesTheEdges) {
    // Spans 10 to 30 on both axes. The far edge counts as inside too, so two rectangles that share
    // an edge both contain the points on it.
    const Rect r(10, 10, 20, 20);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 30}));
    EXPECT_FALSE(r.containsPoint({30.01f, 30}));
    EXPECT_FALSE(r.containsPoint({9.99f, 20}));
}

TEST_F(NodeGeometry, ConversionsFollowTheWholeParentChain) {
    Layer* layer = Layer::create();  // covers the window, scales about its centre
    layer->setScale(1.0f, 0.8f);
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    layer->addChild(parent);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);

    // (10, 10) in the parent → (120, 220) in the layer → y squeezed towards 512.
    const Vec2 world = child->getParent()->convertToWorldSpace(child->getPosition());
    EXPECT_NEAR(world.x, 120, 1e-3);
    // 512 - 292 * 0.8 = 278.4. The layer scales about its centre, so the distance from 512 shrinks
    // and not the height above 0; x keeps its 120 because the layer's x scale is 1.
    EXPECT_NEAR(world.y, 512 + (220 - 512) * 0.8f, 1e-3);
    const Vec2 back = parent->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);
}

TEST_F(NodeGeometry, LayerPositionIsItsCornerButItScalesAboutItsAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    layer->setAnchorPoint({0.5f, 1.0f});  // top centre, as the banner room sets it
    // The top edge stays at 1024 and the bottom rises to 1024 - 512 = 512. If the anchor also
    // shifted the layer, as it does a plain node, the top would land at y = 0.
    layer->setScaleY(0.5f);
    EXPECT_NEAR(layer->convertToWorldSpace({384, 1024}).y, 1024, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpace({384, 0}).y, 512, 1e-3);
}

TEST_F(NodeGeometry, EqualZDrawsInOrderOfAdditionLaterOnTop) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // a and c share z 1 with b added between them, so the sort must put b first and still keep a
    // before c.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    const auto& order = parent->getSortedChildren();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], c);
}

TEST_F(NodeGeometry, OpacityCascadesToChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, which is stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST_F(NodeGeometry, SpriteTakesItsPictureSizeAndSwapsPictures) {
    Sprite* sprite = Sprite::create("box_40x20.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    sprite->setTexture("box_10x10.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    EXPECT_EQ(sprite->getFileName(), "box_10x10.png");
}

TEST_F(NodeGeometry, MissingOrBrokenPictureGivesAnEmptySpriteAndALogLine) {
    for (const char* file : {"no_such_picture.png", "not_a_picture.png"}) {
        // Cleared for each file, so the one line counted below belongs to this picture.
        logs->clear();
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0)) << file;
        EXPECT_EQ(sprite->getTexture(), nullptr) << file;
        EXPECT_EQ(logs->lines().size(), 1u) << file;
    }
}

TEST_F(NodeGeometry, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    Node* kept = Node::create();
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(kept);
    // One reference is the autorelease pool's and one the parent's. The parent has no parent of
    // its own, so the retain() above is what carries it past the end of the frame.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    step();  // the pool lets go of both
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(parent->getReferenceCount(), 1u);
    parent->release();
}

TEST_F(NodeGeometry, RemovingAChildRunsItsExitAndCleanup) {
    Scene* scene = Scene::create();
    Node* child = Node::create();
    scene->addChild(child);
    runScene(scene);
    EXPECT_TRUE(child->isRunning());
    // Keeps the child readable after removeFromParent() has dropped the scene's reference; the
    // release() at the end pairs with it.
    child->retain();
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "tick");
    step(2);
    EXPECT_EQ(calls, 2);
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled("tick"));
    step(2);
    EXPECT_EQ(calls, 2);
    child->release();
}
