/*
 * Checks the renderer by drawing small scenes and sampling a few pixels at points worked out by
 * hand. The sections cover the mapping from design units to pixels, opacity, tint and blending,
 * pictures that are broken, shared or outlive a renderer, and labels. Most tests map 192 × 256
 * units onto 96 × 128 pixels, so a pixel is two units wide and high, and rows count down while
 * design y counts up. Failure cases draw more than once and count log lines, because a fault must
 * be reported once and not per frame.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTest.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/PngFile.h"
#include "engine/render/detail/LabelTextures.h"

namespace render_test {
namespace {
using namespace engine;

// Compares red, green and blue; alpha is left out, so tests that care about it must check it
// themselves. A gap equal to `tolerance` still passes.
bool near(Color4B actual, Color4B expected, int tolerance = 2) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255};

// Reads the whole file unchanged; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- design space to pixels --------------------------------------------------

struct Stretch {
    int width, height;
};

class DesignSpaceTest : public RenderTest, public ::testing::WithParamInterface<Stretch> {};

// The quadrant picture must land where the exact-fit mapping puts it, the right
// way up, whatever the output's aspect ratio.
TEST_P(DesignSpaceTest, QuadrantsLandWhereTheMappingPutsThem) {
    // The design size stays 192 × 256 while the output varies, so the two axes may scale by
    // different factors.
    const Stretch out = GetParam();
    makeRenderer(out.width, out.height, Size(192, 256));
    Node* root = Node::create();
    root->addChild(quadrants({32, 64}, 4));  // covers design x 32..96, y 64..128
    SDL_Surface* picture = draw(root);

    // Scales each axis on its own and flips y. For a 96 × 128 output, (48, 112) becomes x 48 × 96
    // / 192 = 24 and y 128 - 112 × 128 / 256 = 72.
    auto pixelOf = [&](float x, float y) {
        return pixelAt(picture, int(x * out.width / 192), int(out.height - y * out.height / 256));
    };
    // The four points are the centres of the quadrants: 48 and 80 across, 80 and 112 up.
    EXPECT_TRUE(near(pixelOf(48, 112), kRed));
    EXPECT_TRUE(near(pixelOf(80, 112), kGreen));
    EXPECT_TRUE(near(pixelOf(48, 80), kBlue));
    EXPECT_TRUE(near(pixelOf(80, 80), kYellow));
    // The last two points lie 12 units outside the square, to its left and above it, so a picture
    // drawn too large or shifted shows up.
    EXPECT_TRUE(near(pixelOf(20, 80), kBlack));
    EXPECT_TRUE(near(pixelOf(48, 140), kBlack));
}

// The first output keeps the design's 3:4 shape; the other three stretch it.
INSTANTIATE_TEST_SUITE_P(Outputs, DesignSpaceTest,
                         ::testing::Values(Stretch{96, 128}, Stretch{192, 128}, Stretch{96, 256}, Stretch{150, 100}));

// ---- colour, opacity and blending ---------------------------------------------

TEST_F(RenderTest, OpacityCascadesThroughParents) {
    makeRenderer(96, 128, Size(192, 256));
    Node* root = Node::create();
    Node* parent = Node::create();
    parent->setOpacity(128);
    Node* child = Node::create();
    child->setOpacity(128);
    root->addChild(parent);
    parent->addChild(child);
    // The sprite keeps its own full opacity, so the dimming comes from the two nodes above it. The
    // sampled pixel (8, 104) is design point (16, 48), in the red upper-left quadrant.
    child->addChild(quadrants({0, 0}, 4));
    SDL_Surface* picture = draw(root);
    // 255 × 128/255 × 128/255 ≈ 64 of the red over black.
    EXPECT_TRUE(near(pixelAt(picture, 8, 128 - 24), Color4B{64, 0, 0, 255}, 3));
}

TEST_F(RenderTest, NodeColourTintsThePicture) {
    makeRenderer(96, 128, Size(192, 256));
    Node* root = Node::create();
    Sprite* sprite = quadrants({0, 0}, 4);
    // The tint multiplies each channel: 255 × 128 / 255 leaves 128 of the red, while the zero
    // green and blue stay zero.
    sprite->setColor(Color3B{128, 255, 255});
    root->addChild(sprite);
    SDL_Surface* picture = draw(root);
    EXPECT_TRUE(near(pixelAt(picture, 8, 128 - 24), Color4B{128, 0, 0, 255}, 3));
}

TEST_F(RenderTest, AdditiveBlendSumsColours) {
    makeRenderer(96, 128, Size(192, 256));
    Node* root = Node::create();
    root->addChild(quadrants({0, 0}, 4));
    Sprite* shifted = quadrants({32, 0}, 4);  // its red and blue halves lie over the first one's green and yellow
    shifted->setBlendMode(BlendMode::Additive);
    root->addChild(shifted);
    SDL_Surface* picture = draw(root);
    // Pixel column 24 is design x 48, inside both squares (0..64 and 32..96). Row 104 is design y
    // 48, in their upper halves; row 120 is y 16, in their lower halves.
    EXPECT_TRUE(near(pixelAt(picture, 24, 128 - 24), kYellow));                     // green + red
    EXPECT_TRUE(near(pixelAt(picture, 24, 128 - 8), Color4B{255, 255, 255, 255}));  // yellow + blue
    EXPECT_TRUE(near(pixelAt(picture, 8, 128 - 24), kRed));                         // untouched
}

// ---- pictures -------------------------------------------------------------------

class BrokenPictureTest : public RenderTest {
protected:
    // A PNG header that promises 16 × 16 pixels, followed by nothing decodable.
    Texture2D* brokenTexture() {
        std::vector<std::uint8_t> bytes = fileBytes(kDataDir + "/" + kQuadrants);
        // Forty bytes hold the 8-byte signature, the 25-byte header chunk and 7 bytes of whatever
        // follows, so the size can be read but no pixels.
        bytes.resize(40);
        return Texture2D::createWithPngData(bytes, "broken.png");
    }
    // Each comparison adds 0 or 1, so this counts the lines tagged "Renderer" and leaves other
    // tags out.
    std::size_t rendererLines() const {
        std::size_t n = 0;
        for (const auto& line : logs->lines()) n += line.tag == "Renderer";
        return n;
    }
};

TEST_F(BrokenPictureTest, DrawsNothingAndLogsOnce) {
    makeRenderer(96, 128, Size(192, 256));
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(brokenTexture());
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setScale(4);
    root->addChild(sprite);
    root->addChild(quadrants({64, 0}, 4));  // later siblings still draw
    // The first draw meets the broken picture and logs; the second must stay quiet, which the
    // count at the end checks.
    draw(root);
    SDL_Surface* picture = draw(root);
    // Design point (16, 16) lies where the broken sprite would have been; (80, 48) is in the red
    // quadrant of its sibling.
    EXPECT_TRUE(near(pixelAt(picture, 8, 120), kBlack));
    EXPECT_TRUE(near(pixelAt(picture, 40, 104), kRed));
    EXPECT_EQ(rendererLines(), 1u);
}

// A picture file whose header passes but whose pixels do not decode: the first screen's draw
// reports it, and every later screen that asks for it gets an empty sprite at once, without
// the file being read or reported again.
TEST_F(BrokenPictureTest, AFileThatFailedToDecodeIsNotReadByLaterScreens) {
    std::vector<std::uint8_t> bytes = fileBytes(kDataDir + "/" + kQuadrants);
    bytes.resize(40);
    const std::string name = "cut_quadrants.png";
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the sprite asks for the file.
    std::ofstream(tempDir() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FileUtils::getInstance()->setSearchPaths({tempDir()});
    makeRenderer(96, 128, Size(192, 256));
    {
        Node* root = Node::create();
        Sprite* sprite = Sprite::create(name);
        // Creating the sprite gets as far as the header, so a texture exists here; the failure
        // comes later, when draw needs the pixels.
        ASSERT_NE(sprite->getTexture(), nullptr) << "its header is a PNG's";
        root->addChild(sprite);
        draw(root);
    }
    ASSERT_EQ(rendererLines(), 1u);
    std::filesystem::remove(tempDir() + "/" + name);
    std::ofstream(tempDir() + "/" + name) << "no longer a picture";  // a read would now say so
    for (int screen = 0; screen < 3; ++screen) {
        Node* root = Node::create();
        Sprite* sprite = Sprite::create(name);
        EXPECT_EQ(sprite->getTexture(), nullptr) << screen;
        root->addChild(sprite);
        draw(root);
    }
    // Counts lines of every tag, so a new complaint from file reading or sprite creation would
    // fail the test as well.
    EXPECT_EQ(logs->lines().size(), 1u) << logs->lines().back().text;
}

// An SDL texture belongs to the renderer that made it, so each renderer needs its own copy.
// Drawing with the first again after the second shows that the second did not displace the first
// one's copy.
TEST_F(RenderTest, TwoRenderersShareOnePicture) {
    makeRenderer(96, 128, Size(192, 256));
    std::unique_ptr<Renderer> second = Renderer::createOffscreen(96, 128);
    second->setDesignSize(Size(192, 256));
    Node* root = Node::create();
    root->addChild(quadrants({0, 0}, 4));
    draw(root);
    second->renderNode(root);
    EXPECT_TRUE(near(pixelAt(draw(root), 8, 104), kRed));
    EXPECT_TRUE(near(pixelAt(second->getSurface(), 8, 104), kRed));
}

// A texture that outlives the renderer that decoded it must not free that
// renderer's texture a second time (AddressSanitizer watches this one).
TEST_F(RenderTest, PictureMayOutliveItsRenderer) {
    makeRenderer(96, 128, Size(192, 256));
    // The reference keeps the sprite, and with it the texture, alive while one renderer is
    // replaced by another.
    RefPtr<Sprite> sprite = quadrants({0, 0}, 4);
    Node* root = Node::create();
    root->addChild(sprite.get());
    draw(root);
    // SDL frees a renderer's textures along with it, so the picture has to be uploaded afresh for
    // the next renderer.
    renderer.reset();
    makeRenderer(96, 128, Size(192, 256));
    EXPECT_TRUE(near(pixelAt(draw(root), 8, 104), kRed));
}

// SDL's software triangle filler goes wrong (or crashes) on large textured
// triangles; a mesh that is not a plain rectangle must still come out right.
TEST_F(RenderTest, LargeTexturedMeshMapsEveryPixel) {
    // Red grows from left to right and green from top to bottom, so a pixel's colour tells which
    // texel it came from.
    constexpr int kWidth = 768, kHeight = 1024;
    SDL_Surface* gradient = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            static_cast<Uint32*>(gradient->pixels)[y * gradient->pitch / 4 + x] =
                SDL_MapRGBA(gradient->format, Uint8(x * 255 / (kWidth - 1)), Uint8(y * 255 / (kHeight - 1)), 0, 255);
    const std::string path = tempDir() + "/gradient.png";
    std::string error;
    ASSERT_TRUE(testing_support::savePng(gradient, path, true, error)) << error;
    SDL_FreeSurface(gradient);
    RefPtr<Texture2D> texture = Texture2D::createWithFile(path);

    // Design size equals pixel size, so mesh coordinates are pixels apart from the flipped y.
    makeRenderer(kWidth, kHeight, Size(kWidth, kHeight));
    // Half the picture in one triangle, the other half in two: no rectangle, so drawn as triangles.
    const Color4B white;
    // Positions count y upwards but texture coordinates count v downwards, so the corner (0, 0)
    // takes (0, 1) and the gradient appears upright. Vertex 0 is the centre of both.
    const Vertex mesh[5] = {{{384, 512}, white, {0.5f, 0.5f}},
                            {{0, 0}, white, {0, 1}},
                            {{768, 0}, white, {1, 1}},
                            {{768, 1024}, white, {1, 0}},
                            {{0, 1024}, white, {0, 0}}};
    // The first triangle is the lower-right half; the other two meet at the centre and fill the
    // upper-left half. Together they cover the picture without overlap.
    const int indices[9] = {1, 2, 3, 1, 0, 4, 0, 3, 4};
    renderer->clear(Color4B{0, 0, 0, 255});
    renderer->drawTriangles(texture.get(), mesh, 5, indices, 9, BlendMode::Normal);
    SDL_Surface* picture = renderer->getSurface();
    // Steps of 101 and 97 take 11 rows and 8 columns, 88 samples that fall on both sides of the
    // seams. At (105, 109), for example, red must be near 105 × 255 / 767 = 34 and green near 109
    // × 255 / 1023 = 27.
    for (int y = 8; y < kHeight; y += 101)
        for (int x = 8; x < kWidth; x += 97) {
            const Color4B expected{Uint8(x * 255 / (kWidth - 1)), Uint8(y * 255 / (kHeight - 1)), 0, 255};
            // Stops at the first wrong pixel, so a broken mesh does not report all the samples.
            ASSERT_TRUE(near(pixelAt(picture, x, y), expected, 3)) << "at " << x << ", " << y;
        }
}

// ---- labels ---------------------------------------------------------------------

class LabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // One design unit is one pixel here, so box positions can be compared with ink positions
        // after flipping y.
        makeRenderer(200, 150, Size(200, 150));
    }
    // `box` extends right and up from (20, 20), as the anchor is its bottom-left corner.
    Label* label(const std::string& text, Size box, TextHAlignment align = TextHAlignment::LEFT) {
        Label* label = Label::createWithTTF(text, kFontFile, 16, box, align, TextVAlignment::TOP);
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(20, 20);
        return label;
    }
    // Pixel rows and columns with any ink (brighter than the black background).
    struct Ink {
        // The start values mean "no ink yet": -1 for top, bottom and right, and for left a number
        // beyond any test picture's width, so the first inked pixel replaces it.
        int lines = 0, top = -1, bottom = -1, left = 1 << 20, right = -1;
    };
    // Counts a text line for each run of inked rows with blank rows around it. Ink in rows 22..33
    // and 41..52 gives 2 lines, top 22 and bottom 52.
    Ink inkOf(SDL_Surface* picture) {
        Ink ink;
        bool inLine = false;
        for (int y = 0; y < picture->h; ++y) {
            bool any = false;
            for (int x = 0; x < picture->w; ++x) {
                const Color4B c = pixelAt(picture, x, y);
                // The threshold is on the sum of the channels, so faint edge pixels such as (20,
                // 20, 19) do not count as ink.
                if (c.r + c.g + c.b < 60) continue;
                any = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
            if (any && ink.top < 0) ink.top = y;
            if (any) ink.bottom = y;
            // A line is counted at its first inked row, when the row above was blank.
            if (any && !inLine) ++ink.lines;
            inLine = any;
        }
        return ink;
    }
};

TEST_F(LabelTest, WrapsInsideTheBoxFromItsTopLeft) {
    Node* root = Node::create();
    root->addChild(label("The little squirrel looks up at the moon", Size(160, 110)));
    const Ink ink = inkOf(draw(root));
    EXPECT_GE(ink.lines, 2);
    // The box spans x 20..180 and, in pixels, y 20..130 (its top at 150 - 130 = 20).
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 180);
    EXPECT_GE(ink.top, 20);
    // With top alignment the first glyphs must start within 8 pixels of the box's top edge.
    EXPECT_LE(ink.top, 28);
}

TEST_F(LabelTest, RightAlignmentMovesTheTextRight) {
    Node* root = Node::create();
    root->addChild(label("moon", Size(160, 110), TextHAlignment::RIGHT));
    const Ink ink = inkOf(draw(root));
    // The box ends at x 180 and its middle is at x 100, so the word must end within 10 pixels of
    // the edge and lie wholly in the right half.
    EXPECT_GE(ink.right, 170);
    EXPECT_GT(ink.left, 100);
}

TEST_F(LabelTest, TextColourAndOpacityTintTheGlyphs) {
    Node* root = Node::create();
    Label* text = label("MMMM", Size(160, 110));
    text->setTextColor(Color4B{0, 0, 255, 255});
    root->addChild(text);
    SDL_Surface* picture = draw(root);
    int brightestBlue = 0, otherInk = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const Color4B c = pixelAt(picture, x, y);
            brightestBlue = std::max<int>(brightestBlue, c.b);
            otherInk = std::max<int>({otherInk, c.r, c.g});
        }
    // Pixels fully covered by a glyph reach nearly full blue, while red and green must be exactly
    // zero even on the smoothed edges.
    EXPECT_GT(brightestBlue, 240);
    EXPECT_EQ(otherInk, 0);
}

TEST_F(LabelTest, WithoutDimensionsTheTextCentresOnItsAnchor) {
    Node* root = Node::create();
    Label* text = Label::createWithTTF("moon", kFontFile, 16);
    // The anchor is the middle of the 200 × 150 picture, so y 75 is row 75 too and needs no flip.
    text->setPosition(100, 75);
    root->addChild(text);
    const Ink ink = inkOf(draw(root));
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 75, 4);
}

TEST_F(LabelTest, MissingFontDrawsNothingAndLogsOnce) {
    Node* root = Node::create();
    Label* text = Label::createWithTTF("moon", "no_such_font.ttf", 16);
    text->setPosition(100, 75);
    root->addChild(text);
    // Drawn twice so that a message repeated per frame would raise the count above one.
    draw(root);
    const Ink ink = inkOf(draw(root));
    EXPECT_EQ(ink.lines, 0);
    EXPECT_EQ(logs->count("cannot find font 'no_such_font.ttf'"), 1u);
}

TEST_F(LabelTest, TypedTextDoesNotPileUpTextures) {
    // Works on the fixture's SDL renderer directly. As a local it is destroyed before TearDown
    // resets that renderer, while its textures can still be freed.
    LabelTextures textures(renderer->getSdlRenderer());
    Label* text = label("", Size(160, 110));
    std::string typed;
    for (int frame = 0; frame < 200; ++frame) {
        // The letters repeat after 26 frames, but each string is one longer than the last, so 200
        // different texts are asked for.
        typed += static_cast<char>('a' + frame % 26);
        text->setString(typed);
        EXPECT_TRUE(textures.textFor(*text).texture);
        textures.endFrame();
    }
    // Keeping a texture for each text would leave 200 here, so old ones must have been dropped
    // along the way.
    EXPECT_LE(textures.size(), 31u);
    // Asking twice more for the text already shown must not push the count past the same bound.
    textures.textFor(*text);
    textures.textFor(*text);
    EXPECT_LE(textures.size(), 31u);
}

}  // namespace
}  // namespace render_test
