// Pictures decoded on the loaders ahead of their first draw: uploaded in bands over
// the frames before it, or whole at the draw when it comes first; the frame is the
// same either way, whatever the loaders' speed.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include "GlesRenderTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/detail/PictureLoader.h"
#include "support/TempFolder.h"

namespace render_test {
namespace {
using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255};
// Larger than one frame's upload budget, so it goes up in two bands.
constexpr int kWidth = 1200, kHeight = 1000;

struct AheadCase {
    const char* name;
    bool waitForLoaders;  // the decode is done before the first frame
    int framesBefore;     // frames drawn without the picture before the one that shows it
    int uploadedAhead;
    int seeThroughRows;       // at the top
    bool translucentLastRow;  // its alpha just short of opaque
    bool blended;             // else the picture is opaque and replaces what lies beneath
};

class GlesUploadAheadTest : public GlesRenderTest, public ::testing::WithParamInterface<AheadCase> {
protected:
    // A gradient, as a PNG file in this test's own folder.
    std::string pictureFile() {
        const AheadCase& c = GetParam();
        const std::string file = folder_.file(std::string(GetParam().name) + ".png");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    SDL_MapRGBA(surface->format, Uint8(x * 255 / kWidth), Uint8(y * 255 / kHeight), 90,
                                y < c.seeThroughRows                       ? 0
                                : y == kHeight - 1 && c.translucentLastRow ? 254
                                                                           : 255);
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        return file;
    }

private:
    TempFolder folder_{"gles-upload-ahead"};
};

TEST_P(GlesUploadAheadTest, TheFrameIsTheSameHoweverThePictureCameIn) {
    const AheadCase& c = GetParam();
    RefPtr<Texture2D> texture(Texture2D::createWithFile(pictureFile()));
    ASSERT_TRUE(texture);
    PictureLoader::instance().prefetch(*texture);
    if (c.waitForLoaders) PictureLoader::instance().waitForDecodes();
    RefPtr<Node> empty(Node::create());
    RefPtr<Node> root(Node::create());
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    root->addChild(sprite);
    AutoreleasePool::instance().drain();

    glesPicture = GlesOffscreen::create(gles, kWidth, kHeight);
    ASSERT_TRUE(glesPicture);
    for (int frame = 0; frame < c.framesBefore; ++frame) {
        glesPicture->clear(kBlack);
        glesPicture->drawNode(empty.get());
    }
    drawBoth(root.get(), kWidth, kHeight, Size(kWidth, kHeight), kBlack);
    EXPECT_EQ(gles->getUploads(), 1);
    EXPECT_EQ(gles->getUploadsAhead(), c.uploadedAhead);
    EXPECT_EQ(glIsEnabled(GL_BLEND), c.blended ? GL_TRUE : GL_FALSE);
    EXPECT_TRUE(bothAgree());
    // A band left half up is dropped, and the picture stays as drawn.
    glesPicture->clear(kBlack);
    glesPicture->drawNode(root.get());
    EXPECT_EQ(gles->getUploads(), 1);
    EXPECT_TRUE(bothAgree());
}

INSTANTIATE_TEST_SUITE_P(Pictures, GlesUploadAheadTest,
                         ::testing::Values(AheadCase{"DrawnBeforeItIsDecoded", false, 0, 0, 40, false, true},
                                           AheadCase{"DrawnWhenHalfUp", true, 1, 0, 40, false, true},
                                           AheadCase{"UpInTwoBandsBeforeItsDraw", true, 2, 1, 40, false, true},
                                           AheadCase{"OpaqueDrawnBeforeItIsDecoded", false, 0, 0, 0, false, false},
                                           AheadCase{"OpaqueUpInTwoBands", true, 2, 1, 0, false, false},
                                           AheadCase{"TranslucentInTheLastBand", true, 2, 1, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render_test
