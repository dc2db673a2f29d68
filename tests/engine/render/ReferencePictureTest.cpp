// Small scenes compared with stored pictures; RenderTest.h says how to rewrite them.
#include "RenderTest.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace render_test {
namespace {
using namespace engine;

// One picture to check: `build` fills an empty root, and `name` does double duty as the test's
// suffix and the stem of the stored PNG, so renaming a scene also means renaming its file.
// GoogleTest accepts letters, digits and underscores in such a suffix.
struct ReferenceScene {
    const char* name;
    void (*build)(Node& root);
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of a struct that holds pointers.
void PrintTo(const ReferenceScene& scene, std::ostream* out) { *out << scene.name; }

Sprite* centredQuadrants(Vec2 position) {
    Sprite* sprite = Sprite::create(kQuadrants);
    sprite->setPosition(position);
    return sprite;
}

// The uneven parent scale acts after the child's rotation, so the square comes out sheared, not
// just turned. The parent also stretches the child's offset: 96 + 10 × 2 puts it at x 116.
void rotatedAndScaled(Node& root) {
    Node* parent = Node::create();
    parent->setPosition(96, 128);
    parent->setScale(2.0f, 1.5f);
    Sprite* sprite = centredQuadrants({10, 0});
    sprite->setRotation(30);
    sprite->setScale(3.0f, 1.5f);
    parent->addChild(sprite);
    root.addChild(parent);
}

// The sprites hang at three depths: on the root at full opacity, under one fade of 160, and under
// two, where 160 × 160 / 255 leaves about 100. At scale 3 each is 48 units wide but they stand 45
// apart, so neighbours overlap by 3 units.
void cascadedFade(Node& root) {
    Node* faded = Node::create();
    faded->setOpacity(160);
    Node* inner = Node::create();
    inner->setOpacity(160);
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = centredQuadrants({50.0f + 45 * i, 128});
        sprite->setScale(3);
        (i == 0 ? root : i == 1 ? *faded : *inner).addChild(sprite);
    }
    faded->addChild(inner);
    root.addChild(faded);
}

// The first label has a fixed box, which makes it wrap; the second has none and checks glyphs
// under rotation and scale together.
void wrappedLabel(Node& root) {
    Label* label = Label::createWithTTF("Mother squirrel sings a soft song to her baby", kFontFile, 22, Size(150, 200),
                                        TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setPosition(96, 128);
    label->setTextColor(Color4B{255, 220, 120, 255});
    Label* rotated = Label::createWithTTF("Good night", kFontFile, 18);
    rotated->setPosition(125, 40);
    rotated->setRotation(-20);
    rotated->setScale(1.2f);
    root.addChild(label);
    root.addChild(rotated);
}

// Each square is 64 units wide and the outer two are 52 and 40 units apart, so there is an area
// where all three overlap and the sums can reach the channel limit.
void additiveBlend(Node& root) {
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = centredQuadrants({70.0f + 26 * i, 110.0f + 20 * i});
        sprite->setScale(4);
        sprite->setOpacity(200);
        sprite->setBlendMode(BlendMode::Additive);
        root.addChild(sprite);
    }
}

class ReferencePictureTest : public RenderTest, public ::testing::WithParamInterface<ReferenceScene> {};

TEST_P(ReferencePictureTest, MatchesStoredPicture) {
    // A non-uniform stretch: 192 × 256 design units onto 144 × 128 pixels.
    makeRenderer(144, 128, Size(192, 256));
    // The root stays alive until the fixture's TearDown drains the autorelease pool, so nothing is
    // released here.
    Node* root = Node::create();
    GetParam().build(*root);
    EXPECT_TRUE(matchesReference(draw(root), GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePictureTest,
                         ::testing::Values(ReferenceScene{"rotated_scaled", rotatedAndScaled},
                                           ReferenceScene{"cascaded_fade", cascadedFade},
                                           ReferenceScene{"wrapped_label", wrappedLabel},
                                           ReferenceScene{"additive_blend", additiveBlend}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render_test
