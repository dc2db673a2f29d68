// The software renderer's pictures: decoded at their first draw, taken from a loader at it, or
// made into textures on an earlier frame from what a loader decoded; the frame is the same
// either way, opaque pictures and see-through ones alike.
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

#include "RenderTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/detail/PictureLoader.h"
#include "support/TempFolder.h"

namespace render_test {
namespace {
using namespace engine;

constexpr int kWidth = 320, kHeight = 240;

struct AheadCase {
    const char* name;
    bool prefetch;        // a loader decodes it
    bool waitForLoaders;  // the decode is done before the first frame
    int framesBefore;     // frames drawn without the picture before the one that shows it
    int madeAhead;
};

class SoftwareAheadTest : public RenderTest, public ::testing::WithParamInterface<AheadCase> {
protected:
    // A gradient, see-through at the top when `withAlpha`, as a PNG file (RGB without alpha).
    std::string pictureFile(bool withAlpha) {
        const std::string file = folder_.file(std::string(withAlpha ? "alpha" : "opaque") + ".png");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    SDL_MapRGBA(surface->format, Uint8(x), Uint8(2 * y), 90, withAlpha && y < 30 ? Uint8(4 * y) : 255);
        SDL_Surface* saved = withAlpha ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        IMG_SavePNG(saved, file.c_str());
        if (saved != surface) SDL_FreeSurface(saved);
        SDL_FreeSurface(surface);
        return file;
    }
    // Both pictures, half transparent and whole, over grey, drawn by `canvas` as the case says.
    std::vector<Uint8> frame(Renderer& canvas, const AheadCase& c) {
        RefPtr<Node> root(Node::create());
        for (bool withAlpha : {false, true}) {
            RefPtr<Texture2D> texture(Texture2D::createWithFile(pictureFile(withAlpha)));
            if (c.prefetch) PictureLoader::instance().prefetch(*texture);
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            sprite->setPosition(withAlpha ? 200.0f : 110.0f, 120.0f);
            sprite->setOpacity(withAlpha ? 160 : 255);
            root->addChild(sprite);
        }
        AutoreleasePool::instance().drain();
        if (c.waitForLoaders) PictureLoader::instance().waitForDecodes();
        for (int i = 0; i < c.framesBefore; ++i) {
            canvas.clear(Color4B{0, 0, 0, 255});
            canvas.drawNode(nullptr);
        }
        canvas.clear(Color4B{128, 128, 128, 255});
        canvas.drawNode(root.get());
        SDL_Surface* pixels = canvas.getSurface();
        const auto* bytes = static_cast<const Uint8*>(pixels->pixels);
        return std::vector<Uint8>(bytes, bytes + std::size_t(pixels->pitch) * std::size_t(pixels->h));
    }

private:
    TempFolder folder_{"software-ahead"};
};

TEST_P(SoftwareAheadTest, TheFrameIsTheSameHoweverThePictureCameIn) {
    const AheadCase& c = GetParam();
    makeRenderer(kWidth, kHeight, Size(kWidth, kHeight));
    const std::vector<Uint8> drawn = frame(*renderer, c);
    EXPECT_EQ(renderer->getTexturesMadeAhead(), c.madeAhead);
    std::unique_ptr<Renderer> plain = Renderer::createOffscreen(kWidth, kHeight);
    plain->setDesignSize(Size(kWidth, kHeight));
    const std::vector<Uint8> decodedAtTheDraw = frame(*plain, AheadCase{"plain", false, false, 0, 0});
    EXPECT_TRUE(drawn == decodedAtTheDraw);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SoftwareAheadTest,
                         ::testing::Values(AheadCase{"DecodedAtItsDraw", false, false, 0, 0},
                                           AheadCase{"TakenFromALoaderAtItsDraw", true, false, 0, 0},
                                           AheadCase{"MadeAheadOnAnEarlierFrame", true, true, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render_test
