/*
 * Draws small scenes through GLES and through the software renderer and requires matching pixels,
 * then checks choices that the pixels alone would not reveal: draw calls, filtering, blending and
 * uploads. Most tests are parameterised: a table row describes the scene, `drawBoth()` draws it
 * and `bothAgree()` compares within the row's or the test's tolerance. Counters and GL state are
 * read right after `drawBoth()`, while they still reflect that draw.
 */
#include <GLES2/gl2.h>
#include <functional>

#include "GlesRenderTest.h"
#include "engine/base/Log.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PngFile.h"
#include "engine/render/detail/GlesObjectLedger.h"
#include "engine/render/detail/TextureBinding.h"

namespace render_test {
namespace {
using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// ---- the same pictures as the software path ------------------------------------

struct SceneCase {
    // Becomes the last part of the gtest name, so it must be unique in its table and free of
    // spaces and punctuation.
    const char* name;
    int width, height;
    // The units stretched over the whole output: 192 × 256 units on 96 × 128 pixels make half a
    // pixel per unit.
    Size design;
    Color4B background;
    double shareBeyond;  // rotated edges: SDL's software renderer picks the nearest texel
    std::function<void(Node* root, RenderTest& test)> build;
};

// With the anchor at zero, `position` is the bottom-left corner and scaling grows the sprite up
// and to the right. The picture is 16 × 16, so scale 4 covers 64 units each way.
Sprite* quadrantsAt(Vec2 position, float scale) {
    Sprite* sprite = Sprite::create(kQuadrants);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

// The text is centred in a width of 180 units, so a short word starts well to the right of
// `position`.
Label* textAt(const std::string& text, Vec2 position, Color3B tint, std::uint8_t opacity) {
    Label* label = Label::createWithTTF(text, kFontFile, 18, Size(180, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(position);
    label->setColor(tint);
    label->setOpacity(opacity);
    return label;
}

const SceneCase kScenes[] = {
    {"OneToOne", 64, 64, Size(64, 64), kBlack, 0.0,
     [](Node* root, RenderTest&) {
         // One texel per pixel, hence a share of 0.0: not one pixel may be more than 4 levels off.
         root->addChild(quadrantsAt({8, 16}, 1));
     }},
    {"ScaledUp", 96, 128, Size(192, 256), kBlack, 0.01,
     [](Node* root, RenderTest&) {
         // 64 units at half a pixel each are 32 pixels, so each texel covers 2 × 2 pixels.
         root->addChild(quadrantsAt({32, 64}, 4));
     }},
    {"StretchedOutput", 150, 100, Size(192, 256), kBlack, 0.01,
     [](Node* root, RenderTest&) {
         // The axes scale differently: 64 units become 50 pixels across (150 / 192) but 25 down
         // (100 / 256).
         root->addChild(quadrantsAt({32, 64}, 4));
     }},
    {"RotatedAndFlipped", 128, 128, Size(128, 128), kBlack, 0.05,
     [](Node* root, RenderTest&) {
         Sprite* sprite = quadrantsAt({64, 64}, 3);
         // Replaces the corner anchor, so the sprite turns about its centre, which is the middle
         // of the output.
         sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
         sprite->setRotation(30);
         sprite->setFlippedX(true);
         root->addChild(sprite);
     }},
    {"TintAndOpacity", 128, 128, Size(128, 128), kBlack, 0.01,
     [](Node* root, RenderTest&) {
         root->addChild(quadrantsAt({0, 0}, 8));
         // Covers 32 to 96 on both axes, over a sprite that fills all 128, so each faded pixel
         // mixes with a picture beneath and not with the background.
         Sprite* over = quadrantsAt({32, 32}, 4);
         over->setColor(Color3B{200, 120, 255});
         over->setOpacity(140);
         root->addChild(over);
     }},
    {"AdditiveOverNormal", 96, 128, Size(192, 256), kBlack, 0.01,
     [](Node* root, RenderTest&) {
         root->addChild(quadrantsAt({0, 0}, 4));
         // The lower sprite spans 0 to 64 and this one 32 to 96, so half of it adds to a picture
         // and half to the black background.
         Sprite* shifted = quadrantsAt({32, 0}, 4);
         shifted->setBlendMode(BlendMode::Additive);
         shifted->setOpacity(180);
         root->addChild(shifted);
     }},
    {"OntoTransparency", 64, 64, Size(64, 64), kClear, 0.01,
     [](Node* root, RenderTest&) {
         // The canvas starts with alpha 0 and the comparison includes alpha, so this also checks
         // the alpha each blend mode leaves. The sprites span 4 to 36 and 24 to 56, so they
         // overlap from 24 to 36.
         Sprite* faded = quadrantsAt({4, 4}, 2);
         faded->setOpacity(120);
         root->addChild(faded);
         Sprite* glow = quadrantsAt({24, 24}, 2);
         glow->setBlendMode(BlendMode::Additive);
         root->addChild(glow);
     }},
    {"OnePictureOneToOneAndEnlarged", 128, 128, Size(128, 128), kBlack, 0.01,
     [](Node* root, RenderTest&) {
         // The same texture is drawn at scale 1 and at 2.5 in turn. Nearest filtering left over
         // from the one-to-one draw would show in the enlarged one.
         for (int i = 0; i < 3; ++i) {
             root->addChild(quadrantsAt({float(i * 20), 80}, 1));
             root->addChild(quadrantsAt({float(i * 40), 0}, 2.5f));
         }
     }},
    {"TintedLabels", 200, 150, Size(200, 150), Color4B{40, 60, 90, 255}, 0.01,
     [](Node* root, RenderTest&) {
         // The background is coloured so that the soft edges of the letters mix with something
         // other than black.
         root->addChild(textAt("The moon rose over the sleepy hill", {10, 60}, Color3B{255, 220, 120}, 255));
         root->addChild(textAt("faded", {10, 10}, Color3B{255, 255, 255}, 100));
     }},
};

class GlesSceneTest : public GlesRenderTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GlesSceneTest, DrawsWhatTheSoftwarePathDraws) {
    const SceneCase& scene = GetParam();
    // Not released here: the pool drained in `TearDown()` lets it go.
    Node* root = Node::create();
    scene.build(root, *this);
    drawBoth(root, scene.width, scene.height, scene.design, scene.background);
    // The 255 lifts the limit on the worst pixel, so only the share of pixels beyond 4 levels
    // decides.
    EXPECT_TRUE(bothAgree({4, scene.shareBeyond, 255}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlesSceneTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlesRenderTest, PicturesComeOutUprightWithTheirExactColours) {
    Node* root = Node::create();
    root->addChild(quadrantsAt({8, 8}, 1));  // rows 40..56 from the top of a 64-high picture
    drawBoth(root, 64, 64, Size(64, 64), kBlack);
    const engine::PixelImage* picture = glesPicture->readPixels();
    // The sprite covers columns 8 to 23 and rows 40 to 55, each quadrant 8 pixels wide. (10, 42)
    // falls in the first quadrant and (22, 54) in the last; a picture drawn upside down would swap
    // top and bottom.
    EXPECT_EQ(pixelAt(picture, 10, 42).r, 255);  // red, top-left
    EXPECT_EQ(pixelAt(picture, 10, 42).g, 0);
    EXPECT_EQ(pixelAt(picture, 22, 54).g, 255);  // yellow, bottom-right
    EXPECT_EQ(pixelAt(picture, 22, 54).r, 255);
    // Outside the sprite, so still the background.
    EXPECT_EQ(pixelAt(picture, 40, 10).r, 0);
    EXPECT_TRUE(bothAgree({0, 0, 0}));  // one texel per pixel: nothing to round
}

// ---- batching ---------------------------------------------------------------------

struct BatchCase {
    const char* name;
    int sprites;
    bool alternateTextures;
    bool alternateBlend;
    bool varyColours;  // white, tinted, tinted and faded in turn: one batch may hold them all
    // Includes one call for the label. Twelve sprites in a single batch make 2; twelve that each
    // break the batch make 13.
    int drawCalls;
};

class GlesBatchTest : public GlesRenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(GlesBatchTest, ConsecutiveTrianglesOfOneTextureAndBlendGoOutTogether) {
    const BatchCase& c = GetParam();
    Node* root = Node::create();
    for (int i = 0; i < c.sprites; ++i) {
        // The condition groups as (odd and alternating), so even sprites always show the
        // quadrants.
        Sprite* sprite = i % 2 && c.alternateTextures ? Sprite::create("additive_blend.png") : quadrantsAt({0, 0}, 1);
        // Steps of 3 and 2 pixels make neighbours overlap, so sprites sent out in another order
        // would change the picture.
        sprite->setPosition(Vec2(float(i * 3), float(i * 2)));
        if (i % 2 && c.alternateBlend) sprite->setBlendMode(BlendMode::Additive);
        // Sprites 0, 3, 6 stay white, 1, 4, 7 are tinted, and 2, 5, 8 are tinted and faded as
        // well. The row with mixed colours still expects 2 calls, so neither tint nor opacity may
        // end a batch.
        if (c.varyColours && i % 3) sprite->setColor(Color3B{230, 140, 60});
        if (c.varyColours && i % 3 == 2) sprite->setOpacity(150);
        root->addChild(sprite);
    }
    // Comes last with a texture of its own, so it adds exactly one call in every row.
    root->addChild(textAt("one label", {0, 0}, Color3B{255, 255, 255}, 255));
    drawBoth(root, 128, 128, Size(128, 128), kBlack);
    EXPECT_EQ(gles->getDrawCalls(), c.drawCalls);
    EXPECT_TRUE(bothAgree({4, 0.03, 255}));
}

INSTANTIATE_TEST_SUITE_P(Lists, GlesBatchTest,
                         ::testing::Values(BatchCase{"SameTexture", 12, false, false, false, 2},
                                           BatchCase{"AlternatingTextures", 12, true, false, false, 13},
                                           BatchCase{"AlternatingBlend", 12, false, true, false, 13},
                                           BatchCase{"SameTextureMixedColours", 12, false, false, true, 2},
                                           BatchCase{"AlternatingTexturesAndColours", 12, true, false, true, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- filtering ---------------------------------------------------------------------------

struct FilterCase {
    const char* name;
    int width, height;
    Size design;
    float scale;
    Vec2 position;
    float rotation;
    // Whether the texture should end up with nearest filtering after its one draw.
    bool nearest;
};

class GlesFilterTest : public GlesRenderTest, public ::testing::WithParamInterface<FilterCase> {};

// Texels landing one to one on pixels are sampled at their centres, where nearest filtering
// gives what linear gives; every other draw keeps linear filtering.
TEST_P(GlesFilterTest, OnlyPicturesShownTexelForPixelAreDrawnWithNearestFiltering) {
    const FilterCase& c = GetParam();
    // The test keeps the texture itself, because its GL object is looked up after the drawing.
    RefPtr<Texture2D> texture = Texture2D::createWithFile(kDataDir + "/" + kQuadrants);
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(c.position);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    root->addChild(sprite);
    drawBoth(root, c.width, c.height, c.design, kBlack);
    // The GL name this renderer gave the texture. GL reserves 0, so 0 here means that nothing was
    // uploaded.
    const auto name = static_cast<GLuint>(TextureBinding::of(*texture).findObject(gles->getLedger()));
    ASSERT_NE(name, 0u);
    EXPECT_EQ(gles->getLedger()->isNearest(name), c.nearest);
    // Only these rows must match to the last level. In the others GLES filters linearly while the
    // software renderer takes the nearest texel, so their pixels are not compared.
    if (c.nearest) {
        EXPECT_TRUE(bothAgree({0, 0, 0}));
    }
}

// What counts is texels per output pixel, not the sprite's scale: 0.5 on an output twice the
// design size is one to one again. A position off whole pixels keeps nearest filtering. A stretch
// along one axis (96 / 64 = 1.5 across, 1 down) or a turn of 90 degrees does not.
INSTANTIATE_TEST_SUITE_P(
    Draws, GlesFilterTest,
    ::testing::Values(FilterCase{"OneToOne", 64, 64, Size(64, 64), 1, {20, 30}, 0, true},
                      FilterCase{"OneToOneOffWholePixels", 64, 64, Size(64, 64), 1, {20.4f, 30.7f}, 0, true},
                      FilterCase{"OneToOneOnAScaledOutput", 128, 128, Size(64, 64), 0.5f, {20, 30}, 0, true},
                      FilterCase{"Enlarged", 64, 64, Size(64, 64), 1.5f, {20, 30}, 0, false},
                      FilterCase{"Shrunk", 64, 64, Size(64, 64), 0.75f, {20, 30}, 0, false},
                      FilterCase{"StretchedOutput", 96, 64, Size(64, 64), 1, {20, 30}, 0, false},
                      FilterCase{"Rotated", 64, 64, Size(64, 64), 1, {20, 30}, 90, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- blending ----------------------------------------------------------------------------

struct BlendCase {
    const char* name;
    bool translucentTexel;
    std::uint8_t opacity;
    Color3B tint;
    BlendMode blend;
    bool blended;  // else the picture replaces what lies beneath
};

class GlesBlendTest : public GlesRenderTest, public ::testing::WithParamInterface<BlendCase> {};

// A 24 × 20 gradient, opaque but for one texel in its middle when asked.
RefPtr<Texture2D> gradientPicture(const std::string& folder, bool translucentTexel) {
    // Colours reach at most 23 × 10 = 230 and 19 × 12 = 228, so they fit a byte without wrapping.
    const auto picture = engine::PixelImage::create(24, 20, engine::PixelImage::Format::Rgba32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint8_t* texel = picture->row(y) + x * 4;
            texel[0] = std::uint8_t(x * 10), texel[1] = std::uint8_t(y * 12), texel[2] = 90;
            // One texel among 480 has alpha 128. A check for opacity that looked at a sample of
            // the texels, or only at the borders, could miss it.
            texel[3] = translucentTexel && x == 12 && y == 10 ? 128 : 255;
        }
    const std::string path = folder + (translucentTexel ? "/translucent.png" : "/opaque.png");
    std::string error;
    PngFile::save(picture.get(), path, true, error);
    return Texture2D::createWithFile(path);
}

// Only what is wholly opaque where it lands is drawn without blending: the same pixels either way.
TEST_P(GlesBlendTest, OnlyOpaquePicturesAtFullOpacityReplaceWhatLiesBeneath) {
    const BlendCase& c = GetParam();
    RefPtr<Texture2D> texture = gradientPicture(tempDir(), c.translucentTexel);
    Node* root = Node::create();
    // Fills the whole output, so whatever shows through the sprite is coloured and a wrong choice
    // changes pixels.
    root->addChild(quadrantsAt({0, 0}, 4));
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(32, 32);
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.tint);
    sprite->setBlendMode(c.blend);
    root->addChild(sprite);
    drawBoth(root, 64, 64, Size(64, 64), kBlack);
    // The sprite is the last child drawn, so the switch is still as its draw left it.
    EXPECT_EQ(glIsEnabled(GL_BLEND), c.blended ? GL_TRUE : GL_FALSE);
    EXPECT_TRUE(bothAgree({4, 0.01, 255}));
}

// A tint changes the colour but not the coverage, so the tinted row still replaces what lies
// beneath. Opacity 200 lets the ground through, and additive blending needs the ground even at
// full opacity.
INSTANTIATE_TEST_SUITE_P(
    Pictures, GlesBlendTest,
    ::testing::Values(BlendCase{"Opaque", false, 255, Color3B{255, 255, 255}, BlendMode::Normal, false},
                      BlendCase{"OpaqueTinted", false, 255, Color3B{200, 120, 255}, BlendMode::Normal, false},
                      BlendCase{"OpaqueFaded", false, 200, Color3B{255, 255, 255}, BlendMode::Normal, true},
                      BlendCase{"OpaqueAdditive", false, 255, Color3B{255, 255, 255}, BlendMode::Additive, true},
                      BlendCase{"OneTranslucentTexel", true, 255, Color3B{255, 255, 255}, BlendMode::Normal, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- trimming see-through margins --------------------------------------------------------

struct TrimCase {
    const char* name;
    float scale;
    Vec2 position;
    BlendMode blend;
};

// Each row is drawn by one renderer with trimming on and then off, and the two pictures must be
// identical.
class GlesTrimTest : public GlesRenderTest, public ::testing::WithParamInterface<TrimCase> {};

// A 40 × 30 picture, see-through but for a gradient block in its middle.
RefPtr<Texture2D> marginedPicture(const std::string& folder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0);
    // The block spans columns 12 to 30 and rows 9 to 20, leaving margins on all four sides. Its
    // alpha runs from 168 to 240, so it is translucent throughout and its edges blend with the
    // ground.
    for (int y = 9; y < 21; ++y)
        for (int x = 12; x < 31; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, Uint8(x * 8), Uint8(y * 10), 200, Uint8(120 + x * 4));
    const std::string path = folder + "/margined.png";
    std::string error;
    testing_support::savePng(surface, path, true, error);
    SDL_FreeSurface(surface);
    return Texture2D::createWithFile(path);
}

TEST_P(GlesTrimTest, TrimmedPicturesLeaveTheSamePixels) {
    const TrimCase& c = GetParam();
    RefPtr<Texture2D> texture = marginedPicture(tempDir());
    Node* root = Node::create();
    root->addChild(quadrantsAt({0, 0}, 8));
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(c.position);
    sprite->setScale(c.scale);
    sprite->setBlendMode(c.blend);
    root->addChild(sprite);
    drawBoth(root, 128, 128, Size(128, 128), kBlack);
    // A copy, because the same canvas is cleared and drawn again below.
    SDL_Surface* trimmed = testing_support::copySurface(glesPicture->readPixels());
    gles->setTrimming(false);
    glesPicture->clear(kBlack);
    glesPicture->drawNode(root);
    // The suffix keeps this picture of differences apart from the one `bothAgree()` may write
    // under the plain name.
    EXPECT_TRUE(picturesAgree(trimmed, glesPicture->readPixels(), {0, 0, 0}, diffFile("-untrimmed")));
    // By now `glesPicture` holds the untrimmed drawing, so this line compares that one with the
    // software picture; the line above ties the trimmed one to it.
    EXPECT_TRUE(bothAgree({4, 0.02, 255}));
    SDL_FreeSurface(trimmed);
}

// Scales 2.7 and 0.45 put texel edges between pixels, where cutting the margin too close would
// alter the filtered border.
INSTANTIATE_TEST_SUITE_P(Pictures, GlesTrimTest,
                         ::testing::Values(TrimCase{"OneToOne", 1, {64, 64}, BlendMode::Normal},
                                           TrimCase{"Enlarged", 2.7f, {61.3f, 58.6f}, BlendMode::Normal},
                                           TrimCase{"Shrunk", 0.45f, {30, 90}, BlendMode::Normal},
                                           TrimCase{"Additive", 1.5f, {70, 40}, BlendMode::Additive}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pictures kept, bad input ---------------------------------------------------------

TEST_F(GlesRenderTest, APictureIsUploadedOnceAndServesEveryPictureOfTheRenderer) {
    Node* root = Node::create();
    root->addChild(quadrantsAt({0, 0}, 1));
    root->addChild(quadrantsAt({16, 16}, 1));
    drawBoth(root, 32, 32, Size(32, 32), kBlack);
    // Two sprites created separately from the same file share one upload.
    EXPECT_EQ(gles->getUploads(), 1);
    // A second canvas on the same renderer: uploads belong to the renderer, not to the canvas.
    std::unique_ptr<GlesOffscreen> second = GlesOffscreen::create(gles, 32, 32);
    ASSERT_TRUE(second);
    // Six more frames, switching canvas each time, must not upload anything.
    for (int frame = 0; frame < 3; ++frame)
        for (GlesOffscreen* picture : {glesPicture.get(), second.get()}) {
            picture->clear(kBlack);
            picture->drawNode(root);
        }
    EXPECT_EQ(gles->getUploads(), 1);
    EXPECT_TRUE(picturesAgree(second->readPixels(), glesPicture->readPixels(), {0, 0, 0}, diffFile()));
}

TEST_F(GlesRenderTest, TrianglesWithIndicesOutsideTheMeshAreSkippedWithOneLogLine) {
    RefPtr<Texture2D> texture = Texture2D::createWithFile(kDataDir + "/" + kQuadrants);
    glesPicture = GlesOffscreen::create(gles, 32, 32);
    const Color4B white;
    // A square of 32 units with y pointing up. The second texture coordinate runs down the
    // picture, so the corners at y 0 take 1.
    const Vertex mesh[4] = {
        {{0, 0}, white, {0, 1}}, {{32, 0}, white, {1, 1}}, {{32, 32}, white, {1, 0}}, {{0, 32}, white, {0, 0}}};
    // Three triangles: the first is valid, the second names vertex 7 of a mesh of 4, and the third
    // has a negative index.
    const int indices[9] = {0, 1, 2, 0, 7, 3, -1, 2, 3};
    glesPicture->clear(kBlack);
    // Drawn twice so that the bad index comes up again; the count at the end must still be 1.
    for (int i = 0; i < 2; ++i) glesPicture->drawTriangles(texture.get(), mesh, 4, indices, 9, BlendMode::Normal);
    // A null tree is accepted and adds nothing to the picture.
    glesPicture->drawNode(nullptr);
    const engine::PixelImage* picture = glesPicture->readPixels();
    // The valid triangle is the square's bottom-right half, yellow in its corner.
    EXPECT_EQ(pixelAt(picture, 28, 28).r, 255);
    EXPECT_EQ(pixelAt(picture, 28, 28).g, 255);
    // This pixel lies at about x 2.5, y 29.5 in the mesh, above the diagonal from (0, 0) to (32,
    // 32) that bounds the valid triangle.
    EXPECT_EQ(pixelAt(picture, 2, 2).r, 0);  // the skipped ones: nothing over the top-left corner
    EXPECT_EQ(logs->count("skipping a triangle with vertex 7 of 4"), 1u);
}

}  // namespace
}  // namespace render_test
