// The GL objects the renderer keeps, as its ledger counts them: each goes with what made it
// (a picture, a label not drawn any more, an off-screen picture), and a lost context takes
// every one of them along.
#include <GLES2/gl2.h>
#include <ostream>

#include "GlesRenderTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/TextureBinding.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
void PrintTo(const GlesObjectCounts& c, std::ostream* out) {
    *out << c.textures << " textures (" << c.textureBytes << " bytes), " << c.framebuffers << " framebuffers, "
         << c.buffers << " buffers, " << c.programs << " programs";
}
}  // namespace engine

namespace render_test {
namespace {
using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr std::size_t kQuadrantBytes = 16 * 16 * 4;

GlesObjectCounts plus(GlesObjectCounts counts, int textures, std::size_t bytes, int framebuffers = 0) {
    counts.textures += textures;
    counts.textureBytes += bytes;
    counts.framebuffers += framebuffers;
    return counts;
}

class GlesObjectCountTest : public GlesRenderTest {
protected:
    void SetUp() override {
        GlesRenderTest::SetUp();
        root = Node::create();
        sprite = quadrants({0, 0}, 2);
        root->addChild(sprite);
    }
    void TearDown() override {
        root = nullptr;
        RenderTexture::setCanvasFactory(nullptr);
        GlesRenderTest::TearDown();
    }
    void drawFrames(GlesOffscreen& canvas, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            canvas.clear(kBlack);
            canvas.drawNode(root.get());
        }
    }
    GlesObjectCounts live() const { return gles->getLiveObjects(); }

    RefPtr<Node> root;
    Sprite* sprite = nullptr;
};

TEST_F(GlesObjectCountTest, EachObjectLivesAsLongAsWhatItShows) {
    const GlesObjectCounts bare = live();
    EXPECT_EQ(bare, (GlesObjectCounts{0, 0, 2, 4, 0}));  // the vertex buffers and the four programs

    auto canvas = GlesOffscreen::create(gles, 64, 32);
    ASSERT_TRUE(canvas);
    const GlesObjectCounts withCanvas = plus(bare, 1, 64 * 32 * 4, 1);
    EXPECT_EQ(live(), withCanvas);

    drawFrames(*canvas);
    EXPECT_EQ(live(), plus(withCanvas, 1, kQuadrantBytes));
    Label* label = Label::createWithTTF("dusk", kFontFile, 14);
    root->addChild(label);
    drawFrames(*canvas);
    EXPECT_EQ(live().textures, withCanvas.textures + 2);

    label->removeFromParent();
    drawFrames(*canvas, 40);  // long past the frames a label's text is kept undrawn
    EXPECT_EQ(live(), plus(withCanvas, 1, kQuadrantBytes));

    sprite->removeFromParent();  // the last user of the picture
    AutoreleasePool::instance().drain();
    EXPECT_EQ(live(), withCanvas);

    canvas.reset();
    EXPECT_EQ(live(), bare);
}

// An off-screen picture per share: each one's framebuffer and texture go with it.
TEST_F(GlesObjectCountTest, RenderTexturesLeaveNothingBehind) {
    RenderTexture::setCanvasFactory(
        [this](int width, int height) { return GlesOffscreen::create(gles, width, height); });
    {
        RefPtr<RenderTexture> first = RenderTexture::create(96, 128);
        ASSERT_TRUE(first);
        first->draw(root.get());
        first->getPixels();
    }
    AutoreleasePool::instance().drain();
    const GlesObjectCounts before = live();
    for (int share = 0; share < 50; ++share) {
        RefPtr<RenderTexture> target = RenderTexture::create(96, 128);
        ASSERT_TRUE(target);
        target->draw(root.get());
        target->getPixels();
        EXPECT_EQ(live(), plus(before, 1, 96 * 128 * 4, 1)) << "share " << share;
        target = nullptr;
        AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(live(), before);
}

// A skeleton's data outlives its nodes (the book caches it for the whole process); its atlas
// pages' textures do not: they go with the last node showing them, and come back, decoded
// ahead, with the next one.
TEST_F(GlesObjectCountTest, ASkeletonKeepsItsPicturesOnlyWhileANodeShowsIt) {
    auto canvas = GlesOffscreen::create(gles, 64, 32);
    ASSERT_TRUE(canvas);
    drawFrames(*canvas);
    const GlesObjectCounts withoutHero = live();
    const std::string folder = PB_SOURCE_DIR "/tests/engine/skeleton/data/";
    RefPtr<SkeletonData> data = SkeletonData::createFromFiles(folder + "hero.json", folder + "hero.atlas", 1);
    ASSERT_TRUE(data);
    Texture2D& page = *data->getAtlas()->getPages()[0].texture;
    const std::size_t pageBytes = std::size_t(page.getPixelsWide()) * std::size_t(page.getPixelsHigh()) * 4;

    for (int visit = 0; visit < 2; ++visit) {
        SkeletonAnimation* hero = SkeletonAnimation::createWithData(data.get());
        EXPECT_TRUE(TextureBinding::of(page).getPending()) << "visit " << visit << ": not decoded ahead";
        hero->setPosition(32, 8);
        root->addChild(hero);
        drawFrames(*canvas);
        EXPECT_EQ(live(), plus(withoutHero, 1, pageBytes)) << "visit " << visit;
        hero->removeFromParent();
        AutoreleasePool::instance().drain();
        EXPECT_EQ(live(), withoutHero) << "visit " << visit;
        EXPECT_FALSE(page.getRendererHandle()) << "visit " << visit << ": decoded pixels kept";
    }
}

// A picture mostly see-through goes up as the box around what shows (two texels of margin for
// filtering) and is drawn, upright, turned and scaled alike, as the whole picture would be.
TEST_F(GlesObjectCountTest, APictureGoesUpAsTheBoxAroundWhatShows) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0);
    const SDL_Rect block{20, 14, 10, 8};
    SDL_FillRect(picture, &block, 0xffe03020);
    const SDL_Rect inner{24, 16, 3, 3};
    SDL_FillRect(picture, &inner, 0x8020a0f0);
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(testing_support::encodePng(picture, true, png, error)) << error;
    SDL_FreeSurface(picture);
    RefPtr<Texture2D> texture = Texture2D::createWithPngData(png, "margins.png");
    ASSERT_TRUE(texture);

    const GlesObjectCounts before = live();
    Node* scene = Node::create();
    const float turns[] = {0, 30, 0};
    const float scales[] = {1, 1.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(24.0f + 44.0f * float(i), 40);
        sprite->setRotation(turns[i]);
        sprite->setScale(scales[i]);
        scene->addChild(sprite);
    }
    drawBoth(scene, 144, 80, Size(144, 80), kBlack);
    // The box, the canvas, and the fixture's own picture, decoded ahead and up after the frame.
    EXPECT_EQ(live(), plus(before, 3, (10 + 4) * (8 + 4) * 4 + 144 * 80 * 4 + kQuadrantBytes, 1));
    EXPECT_TRUE(bothAgree({4, 0.03, 255}));
}

// After a loss the counts are the new context's: nothing from the old one, which is never
// deleted in the new one either (its names may be the new objects').
TEST_F(GlesObjectCountTest, ALostContextTakesItsObjectsAlong) {
    auto canvas = GlesOffscreen::create(gles, 64, 32);
    auto older = GlesOffscreen::create(gles, 32, 32);
    ASSERT_TRUE(canvas && older);
    drawFrames(*canvas);
    const GlesObjectCounts drawn = live();

    std::string error;
    ASSERT_TRUE(context->renew(error)) << error;
    gles->contextLost();
    EXPECT_EQ(live(), GlesObjectCounts{});
    drawFrames(*canvas);
    GlesObjectCounts again = drawn;  // all but the picture not drawn since
    again.textures -= 1;
    again.framebuffers -= 1;
    again.textureBytes -= 32 * 32 * 4;
    EXPECT_EQ(live(), again);

    older.reset();
    EXPECT_EQ(live(), again);
    drawFrames(*canvas);  // the new context's objects are all still there
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(pixelAt(canvas->readPixels(), 4, 4).r, 255);  // the red quadrant, top-left
    EXPECT_EQ(live(), again);
}

}  // namespace
}  // namespace render_test
