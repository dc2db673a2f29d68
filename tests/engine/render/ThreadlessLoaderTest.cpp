// Where no loader thread can be started (the web page), the pictures a scene opens are decoded on
// the drawing thread after its frames, a slice at a time, never all in the frame that opens them.
#include <chrono>
#include <vector>

#include "RenderTest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/PictureLoader.h"
#include "engine/render/detail/TextureBinding.h"

namespace render_test {
namespace {
using namespace engine;

class ThreadlessLoaderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        PictureLoader::instance().keepToTheDrawingThread(true);
    }
    void TearDown() override {
        PictureLoader::instance().keepToTheDrawingThread(false);
        RenderTest::TearDown();
    }
    RefPtr<Texture2D> queued() {
        RefPtr<Texture2D> texture(Texture2D::createWithFile(kDataDir + "/" + kQuadrants));
        PictureLoader::instance().prefetch(*texture);
        return texture;
    }
    static bool decoded(Texture2D& texture) {
        const auto& pending = TextureBinding::of(texture).getPending();
        return pending && pending->isDecoded();
    }
};

TEST_F(ThreadlessLoaderTest, QueuedPicturesAreDecodedASliceAtATime) {
    std::vector<RefPtr<Texture2D>> textures{queued(), queued(), queued()};
    const auto count = [&] {
        int n = 0;
        for (const RefPtr<Texture2D>& texture : textures) n += texture && decoded(*texture);
        return n;
    };
    EXPECT_EQ(count(), 0);  // opening them decodes nothing
    PictureLoader::instance().decodeQueuedHere(std::chrono::microseconds(0));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(decoded(*textures[0]));
    textures[1] = nullptr;  // its screen is left before its turn: skipped
    AutoreleasePool::instance().drain();
    PictureLoader::instance().decodeQueuedHere(std::chrono::microseconds(0));
    EXPECT_TRUE(decoded(*textures[2]));
}

TEST_F(ThreadlessLoaderTest, APictureDrawnBeforeItsSliceIsDecodedAtItsDraw) {
    makeRenderer(16, 16, Size(16, 16));
    RefPtr<Texture2D> texture = queued();
    RefPtr<Node> root(Node::create());
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint(Vec2::ZERO);
    root->addChild(sprite);
    AutoreleasePool::instance().drain();
    SDL_Surface* frame = draw(root.get());
    EXPECT_EQ(pixelAt(frame, 2, 2), (Color4B{255, 0, 0, 255}));      // red top-left
    EXPECT_EQ(pixelAt(frame, 13, 13), (Color4B{255, 255, 0, 255}));  // yellow bottom-right
    EXPECT_EQ(renderer->getTexturesMadeAhead(), 0);
}

}  // namespace
}  // namespace render_test
