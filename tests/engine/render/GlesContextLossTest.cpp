/*
 * Draws one node tree, replaces the GL context under the renderer, draws the tree again and
 * requires the same pixels. The first fixture builds the tree, `frame()` draws it on an off-screen
 * canvas and copies the result, and `loseContext()` comes between two such frames. The second
 * fixture sends the same tree through a `RenderTexture` and a PNG file, using a canvas factory
 * that decides which renderer a new target gets.
 */
#include <GLES2/gl2.h>
#include <SDL_image.h>

#include "GlesRenderTest.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/RenderTexture.h"

namespace render_test {
namespace {
using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255};

class GlesContextLossTest : public GlesRenderTest {
protected:
    void SetUp() override {
        GlesRenderTest::SetUp();
        root = Node::create();
        // Held by hand until the release in `TearDown()`, so the tree outlives any drain of the
        // autorelease pool.
        root->retain();
        Sprite* back = quadrants({0, 0}, 6);
        root->addChild(back);
        Sprite* glow = quadrants({40, 30}, 3);
        glow->setBlendMode(BlendMode::Additive);
        glow->setOpacity(200);
        root->addChild(glow);
        Label* label = Label::createWithTTF("after the rain", kFontFile, 14);
        label->setPosition(48, 80);
        root->addChild(label);
    }
    void TearDown() override {
        // Our hold on the tree goes first: the base `TearDown()` drains the pool and then drops
        // the renderer and the context.
        root->release();
        GlesRenderTest::TearDown();
    }
    // A copy of the picture drawn now.
    SDL_Surface* frame(GlesOffscreen& picture) {
        picture.clear(kBlack);
        picture.drawNode(root);
        // The caller owns the copy and frees it. Being a copy, it can be compared with a later
        // frame from the same canvas.
        return testing_support::copySurface(picture.readPixels());
    }
    // Renews the context first and tells the renderer second. If the renewal fails, the assertion
    // returns before `contextLost()` is called.
    void loseContext() {
        std::string error;
        ASSERT_TRUE(context->renew(error)) << error;
        gles->contextLost();
    }
    Node* root = nullptr;
};

TEST_F(GlesContextLossTest, TheFrameAfterANewContextLooksAsBefore) {
    glesPicture = GlesOffscreen::create(gles, 96, 96);
    ASSERT_TRUE(glesPicture);
    SDL_Surface* before = frame(*glesPicture);
    // Two sprites and a label are drawn, yet the count is 1: the label's text is not part of it.
    ASSERT_EQ(gles->getUploads(), 1);
    loseContext();
    SDL_Surface* after = frame(*glesPicture);
    EXPECT_EQ(gles->getUploads(), 2);  // the picture came again from its file
    EXPECT_TRUE(picturesAgree(after, before, {0, 0, 0}, diffFile()));
    EXPECT_EQ(pixelAt(after, 4, 4).r, 255);  // not an empty picture: the red quadrant's corner
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlesContextLossTest, ALossInTheMiddleOfAFrameCostsNothingButThatFrame) {
    glesPicture = GlesOffscreen::create(gles, 96, 96);
    ASSERT_TRUE(glesPicture);
    SDL_Surface* before = frame(*glesPicture);
    glesPicture->clear(kBlack);
    // `visit()` is called directly, without the `drawNode()` that `frame()` uses, so the frame is
    // still open when the context goes.
    root->visit(*glesPicture, AffineTransform::IDENTITY, 255);  // the last draws wait in the batch
    loseContext();
    SDL_Surface* after = frame(*glesPicture);
    EXPECT_TRUE(picturesAgree(after, before, {0, 0, 0}, diffFile()));
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---- render textures through GLES ---------------------------------------------------

class GlesRenderTextureTest : public GlesContextLossTest {
protected:
    void SetUp() override {
        GlesContextLossTest::SetUp();
        // `saveToFile()` gets a bare name while `IMG_Load()` gets the full path; both must lead to
        // the same folder.
        FileUtils::getInstance()->setWritablePath(tempDir() + "/");
    }
    void TearDown() override {
        // The factory is static and its lambda holds this fixture's `this`, so it must not outlast
        // the test.
        RenderTexture::setCanvasFactory(nullptr);
        GlesContextLossTest::TearDown();
    }
    // Returns null if the file can't be loaded, so callers assert the result before using it, and
    // they free it.
    SDL_Surface* saveAndLoad(RenderTexture& target, const std::string& name) {
        target.begin();
        root->visit(target, AffineTransform::IDENTITY, 255);
        target.end();
        EXPECT_TRUE(target.saveToFile(name, true));
        return IMG_Load((tempDir() + "/" + name).c_str());
    }
    void useGles() {
        RenderTexture::setCanvasFactory(
            [this](int width, int height) { return GlesOffscreen::create(gles, width, height); });
    }
};

TEST_F(GlesRenderTextureTest, SavesTheSamePngAsTheSoftwarePathUpright) {
    // Created before `useGles()`, because the factory takes effect when a target is created;
    // swapping the two lines would compare GLES with itself.
    RefPtr<RenderTexture> software = RenderTexture::create(96, 80);
    useGles();
    RefPtr<RenderTexture> drawnByGles = RenderTexture::create(96, 80);
    ASSERT_TRUE(software && drawnByGles);
    SDL_Surface* expected = saveAndLoad(*software, "software.png");
    SDL_Surface* actual = saveAndLoad(*drawnByGles, "gles.png");
    ASSERT_TRUE(expected && actual);
    EXPECT_TRUE(picturesAgree(actual, expected, {4, 0.01, 255}, diffFile()));
    // Rows count from the top: in a picture 80 high the last row is 79, so this is row 75.
    EXPECT_EQ(pixelAt(actual, 4, 79 - 4).b, 255);  // the blue quadrant at the bottom-left, so upright
    EXPECT_EQ(pixelAt(actual, 4, 2).r, 255);       // the red one above it
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

TEST_F(GlesRenderTextureTest, DrawsAgainAfterTheContextIsLost) {
    useGles();
    RefPtr<RenderTexture> target = RenderTexture::create(96, 80);
    ASSERT_TRUE(target);
    SDL_Surface* before = saveAndLoad(*target, "before.png");
    // The target itself is kept, so its off-screen picture has to work again in the new context.
    loseContext();
    SDL_Surface* after = saveAndLoad(*target, "after.png");
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(picturesAgree(after, before, {0, 0, 0}, diffFile()));
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

}  // namespace
}  // namespace render_test
