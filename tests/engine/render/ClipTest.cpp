// The software path cuts every copy and triangle to the output before SDL draws it: what is
// drawn must not change. Each case draws a scene on a small output where it sticks out, and on
// a larger output (shifted by a margin) where all of it shows, and compares the two.
#include <SDL_image.h>

#include "PixelCompare.h"
#include "RenderTest.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/PngFile.h"

namespace render_test {
namespace {
using namespace engine;

constexpr int kSide = 64;    // the small output, in pixels and design units
constexpr int kMargin = 64;  // the large output has this much more on every side

// A smooth picture (neighbouring texels differ by a few levels), so a cut that samples the
// picture a fraction of a pixel off shows as a small difference and a wrong cut as a large one.
enum class Alpha { None, Opaque, Varying };  // no alpha channel; all 255; falling to the right

std::string gradientPicture(const std::string& folder, Alpha alpha) {
    const bool withAlpha = alpha != Alpha::None;
    constexpr int kTexels = 32;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kTexels, kTexels, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x)
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                SDL_MapRGBA(picture->format, Uint8(60 + 4 * x), Uint8(200 - 3 * y), Uint8(100 + 2 * (x + y)),
                            alpha == Alpha::Varying ? Uint8(255 - 2 * x) : 255);
    const std::string path = folder + "/gradient" + std::to_string(int(alpha)) + ".png";
    std::string error;
    EXPECT_TRUE(testing_support::savePng(picture, path, withAlpha, error)) << error;
    SDL_FreeSurface(picture);
    return path;
}

struct CutCase {
    const char* name;
    float x, y;  // the sprite's centre on the small output
    float scale;
    float rotation;  // degrees
    bool mirrored;
    int tolerance;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutCopyTest : public RenderTest, public ::testing::WithParamInterface<CutCase> {
protected:
    SDL_Surface* drawOn(int side, float shift, const std::string& picture) {
        makeRenderer(side, side, Size(float(side), float(side)));
        const CutCase& c = GetParam();
        Node* root = Node::create();
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(c.x + shift, c.y + shift);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.mirrored);
        root->addChild(sprite);
        return SDL_DuplicateSurface(draw(root));
    }
};

TEST_P(CutCopyTest, CutPictureEqualsTheUncutOne) {
    const std::string picture = gradientPicture(tempDir(), Alpha::Varying);
    SDL_Surface* uncut = drawOn(kSide + 2 * kMargin, kMargin, picture);
    SDL_Surface* cut = drawOn(kSide, 0, picture);
    EXPECT_TRUE(samePixels(cut, uncut, GetParam().tolerance, kMargin, kMargin));
    SDL_FreeSurface(cut);
    SDL_FreeSurface(uncut);
}

// Upright copies; smoothing across a cut may land a fraction of a pixel off.
INSTANTIATE_TEST_SUITE_P(Copies, CutCopyTest,
                         ::testing::Values(CutCase{"unscaled_left", 4, 30, 1, 0, false, 0},
                                           CutCase{"unscaled_corner", 60, 62, 1, 0, false, 0},
                                           CutCase{"scaled_left", 2, 30, 2.5f, 0, false, 4},
                                           CutCase{"scaled_top_right", 58, 61, 3.3f, 0, false, 4},
                                           CutCase{"scaled_all_sides", 31, 33, 4.7f, 0, false, 4},
                                           CutCase{"shrunk_bottom", 30, 3, 0.6f, 0, false, 4},
                                           CutCase{"shrunk_bottom_left", 3, 2, 0.45f, 0, false, 4}));

// Labels are copies of their text's picture, cut like any other.
TEST_F(RenderTest, CutLabelEqualsTheUncutOne) {
    auto drawLabel = [&](int side, float shift) {
        makeRenderer(side, side, Size(float(side), float(side)));
        Node* root = Node::create();
        Label* label = Label::createWithTTF("Moon", kFontFile, 20);
        label->setPosition(6 + shift, 58 + shift);
        root->addChild(label);
        return SDL_DuplicateSurface(draw(root));
    };
    SDL_Surface* uncut = drawLabel(kSide + 2 * kMargin, kMargin);
    SDL_Surface* cut = drawLabel(kSide, 0);
    EXPECT_TRUE(samePixels(cut, uncut, 0, kMargin, kMargin));
    SDL_FreeSurface(cut);
    SDL_FreeSurface(uncut);
}

// Turned and mirrored copies that stick out: copied by SDL while no larger than the output,
// cut as triangles beyond.
struct StickingOut {
    const char* name;
    Vec2 centre;
    float scale;
    float rotation;
    bool mirrored;
    Color4B upper, lower;  // what shows above and below the middle, a quarter in from the visible edge
    int column;
};

void PrintTo(const StickingOut& c, std::ostream* out) { *out << c.name; }

class StickingOutTest : public RenderTest, public ::testing::WithParamInterface<StickingOut> {};

TEST_P(StickingOutTest, ShowsTheRightQuadrants) {
    const StickingOut& c = GetParam();
    makeRenderer(kSide, kSide, Size(kSide, kSide));
    Node* root = Node::create();
    Sprite* sprite = Sprite::create(kQuadrants);
    sprite->setPosition(c.centre);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.mirrored);
    root->addChild(sprite);
    SDL_Surface* picture = draw(root);
    const Color4B upper = pixelAt(picture, c.column, 16), lower = pixelAt(picture, c.column, 48);
    EXPECT_EQ(upper.r, c.upper.r);
    EXPECT_EQ(upper.g, c.upper.g);
    EXPECT_EQ(upper.b, c.upper.b);
    EXPECT_EQ(lower.r, c.lower.r);
    EXPECT_EQ(lower.g, c.lower.g);
    EXPECT_EQ(lower.b, c.lower.b);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, StickingOutTest,
    ::testing::Values(StickingOut{"turned_left", {0, 32}, 4, 90, false, {255, 0, 0, 255}, {0, 255, 0, 255}, 16},
                      StickingOut{"turned_left_larger", {0, 32}, 6, 90, false, {255, 0, 0, 255}, {0, 255, 0, 255}, 16},
                      StickingOut{"mirrored_right", {64, 32}, 4, 0, true, {0, 255, 0, 255}, {255, 255, 0, 255}, 48},
                      StickingOut{
                          "mirrored_right_larger", {64, 32}, 6, 0, true, {0, 255, 0, 255}, {255, 255, 0, 255}, 48}));

// A mesh that is no rectangle goes through the triangle path on both outputs.
TEST_F(RenderTest, CutMeshEqualsTheUncutOne) {
    const std::string picture = gradientPicture(tempDir(), Alpha::None);
    RefPtr<Texture2D> texture = Texture2D::createWithFile(picture);
    auto drawMesh = [&](int side, float shift) {
        makeRenderer(side, side, Size(float(side), float(side)));
        const Color4B tint{255, 230, 200, 255};
        const Vertex mesh[5] = {{{30 + shift, 30 + shift}, tint, {0.5f, 0.5f}},
                                {{-20 + shift, -10 + shift}, tint, {0, 1}},
                                {{90 + shift, -5 + shift}, tint, {1, 1}},
                                {{80 + shift, 85 + shift}, tint, {1, 0}},
                                {{-15 + shift, 70 + shift}, tint, {0, 0}}};
        const int indices[12] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
        renderer->clear(Color4B{0, 0, 0, 255});
        renderer->drawTriangles(texture.get(), mesh, 5, indices, 12, BlendMode::Normal);
        return SDL_DuplicateSurface(renderer->getSurface());
    };
    SDL_Surface* uncut = drawMesh(kSide + 2 * kMargin, kMargin);
    SDL_Surface* cut = drawMesh(kSide, 0);
    EXPECT_TRUE(samePixels(cut, uncut, 16, kMargin, kMargin));
    SDL_FreeSurface(cut);
    SDL_FreeSurface(uncut);
}

// The page turn's mask: a picture scaled far beyond the screen must cost a screen, not the
// scaled picture (which here would be tens of gigabytes), and still show the right texels.
class HugeScaleTest : public RenderTest, public ::testing::WithParamInterface<float> {};

TEST_P(HugeScaleTest, OnlyTheVisibleTexelsAreDrawn) {
    makeRenderer(kSide, kSide, Size(kSide, kSide));
    Node* root = Node::create();
    Sprite* sprite = Sprite::create(kQuadrants);
    sprite->setPosition(kSide / 2.0f, kSide / 2.0f);  // the four quadrants meet at the centre
    sprite->setScale(GetParam());
    root->addChild(sprite);
    SDL_Surface* picture = draw(root);
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    const struct {
        int x, y;
        Color4B color;
    } samples[] = {{2, 2, red}, {61, 2, green}, {2, 61, blue}, {61, 61, yellow}};
    for (const auto& s : samples) {
        const Color4B c = pixelAt(picture, s.x, s.y);
        EXPECT_NEAR(c.r, s.color.r, 8) << s.x << ", " << s.y;
        EXPECT_NEAR(c.g, s.color.g, 8) << s.x << ", " << s.y;
        EXPECT_NEAR(c.b, s.color.b, 8) << s.x << ", " << s.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, HugeScaleTest, ::testing::Values(17.0f, 400.0f, 50000.0f));

// ---- no blending where nothing shows through ---------------------------------------

struct OpaqueCase {
    const char* name;
    std::uint8_t opacity;
    BlendMode blend;
    float scale;
};

void PrintTo(const OpaqueCase& c, std::ostream* out) { *out << c.name; }

class OpaquePictureTest : public RenderTest, public ::testing::WithParamInterface<OpaqueCase> {
protected:
    // The picture over a half-covering backdrop of the quadrants picture.
    SDL_Surface* drawWith(const std::string& picture) {
        makeRenderer(kSide, kSide, Size(kSide, kSide));
        Node* root = Node::create();
        root->addChild(quadrants({0, 0}, 4));
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(36, 30);
        sprite->setScale(GetParam().scale);
        sprite->setOpacity(GetParam().opacity);
        sprite->setBlendMode(GetParam().blend);
        root->addChild(sprite);
        return SDL_DuplicateSurface(draw(root));
    }
};

// A picture without an alpha channel is drawn as its fully opaque RGBA twin would be, whether
// copied plainly (full opacity, normal blending) or blended.
TEST_P(OpaquePictureTest, DrawsAsItsOpaqueTwin) {
    SDL_Surface* plain = drawWith(gradientPicture(tempDir(), Alpha::None));
    SDL_Surface* twin = drawWith(gradientPicture(tempDir(), Alpha::Opaque));
    // Blending rounds a level differently for the two pictures' formats.
    EXPECT_TRUE(samePixels(plain, twin, GetParam().opacity == 255 ? 0 : 1));
    SDL_FreeSurface(plain);
    SDL_FreeSurface(twin);
}

INSTANTIATE_TEST_SUITE_P(Draws, OpaquePictureTest,
                         ::testing::Values(OpaqueCase{"plain_copy", 255, BlendMode::Normal, 1},
                                           OpaqueCase{"plain_scaled", 255, BlendMode::Normal, 1.7f},
                                           OpaqueCase{"faded", 128, BlendMode::Normal, 1},
                                           OpaqueCase{"faded_scaled", 90, BlendMode::Normal, 1.3f},
                                           OpaqueCase{"additive", 255, BlendMode::Additive, 1}));

// ---- the renderer's own blending ------------------------------------------------------

class OwnBlendTest : public RenderTest, public ::testing::WithParamInterface<int> {};

// Unscaled blended copies into the off-screen picture are blended by the renderer itself: the
// pixels must be SDL's own, give or take rounding.
TEST_P(OwnBlendTest, MatchesSdlsBlending) {
    const std::string picture = gradientPicture(tempDir(), Alpha::Varying);
    const auto opacity = static_cast<std::uint8_t>(GetParam());
    const SDL_Color backdrop{40, 90, 160, 255};

    makeRenderer(kSide, kSide, Size(kSide, kSide));
    Node* root = Node::create();
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(29, 35);  // sticks out of neither side: 32 texels about (29, 35)
    sprite->setOpacity(opacity);
    root->addChild(sprite);
    Sprite* cut = Sprite::create(picture);
    cut->setPosition(60, 4);  // sticks out at the bottom right
    cut->setOpacity(opacity);
    root->addChild(cut);
    renderer->clear(Color4B{backdrop.r, backdrop.g, backdrop.b, 255});
    renderer->drawNode(root);
    SDL_Surface* ours = renderer->getSurface();

    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    ASSERT_TRUE(loaded);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, loaded);
    SDL_FreeSurface(loaded);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, opacity);
    SDL_SetRenderDrawColor(sdl, backdrop.r, backdrop.g, backdrop.b, 255);
    SDL_RenderClear(sdl);
    for (const SDL_Rect to : {SDL_Rect{13, 13, 32, 32}, SDL_Rect{44, 44, 32, 32}})
        SDL_RenderCopy(sdl, texture, nullptr, &to);
    SDL_RenderFlush(sdl);
    EXPECT_TRUE(samePixels(ours, theirs, 2));
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(theirs);
}

INSTANTIATE_TEST_SUITE_P(Opacities, OwnBlendTest, ::testing::Values(255, 200, 77));

}  // namespace
}  // namespace render_test
