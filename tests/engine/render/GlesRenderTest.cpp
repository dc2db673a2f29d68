/*
 * Gives each test its own context and renderer, and draws a tree on a GLES canvas and a software
 * canvas with the same settings. `drawBoth()` fills the two pictures that `bothAgree()` reads, so
 * it has to run first.
 */
#include "GlesRenderTest.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "support/TempFolder.h"

namespace render_test {
using namespace engine;

void GlesRenderTest::SetUp() {
    RenderTest::SetUp();
    std::string error;
    context = GlesHeadlessContext::create(error);
    ASSERT_TRUE(context) << error;
    // The renderer makes its buffers and programs at once, so the context must already exist.
    gles = GlesRenderer::create();
    ASSERT_TRUE(gles);
}

void GlesRenderTest::TearDown() {
    // Frees the nodes that tests create and never release, while the renderer is still there.
    AutoreleasePool::instance().drain();
    glesPicture.reset();
    softwarePicture.reset();
    gles.reset();
    RenderTest::TearDown();  // textures go with the scene before the context does
    context.reset();
}

void GlesRenderTest::drawBoth(Node* root, int width, int height, Size design, Color4B background) {
    glesPicture = GlesOffscreen::create(gles, width, height);
    softwarePicture = SoftwareOffscreen::create(width, height);
    ASSERT_TRUE(glesPicture && softwarePicture);
    // The two pointers differ in type, so the list needs casts to the common base.
    for (OffscreenCanvas* canvas :
         {static_cast<OffscreenCanvas*>(glesPicture.get()), static_cast<OffscreenCanvas*>(softwarePicture.get())}) {
        canvas->setDesignSize(design);
        canvas->clear(background);
        canvas->drawNode(root);
    }
}

std::string GlesRenderTest::diffFile(const std::string& suffix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + suffix;
    // Parameterised names contain slashes, which would read as folders: `Scenes/GlesSceneTest`
    // becomes `Scenes_GlesSceneTest`.
    std::replace(name.begin(), name.end(), '/', '_');
    return keptFolder() + "/" + name + ".png";
}

::testing::AssertionResult GlesRenderTest::bothAgree(Tolerance tolerance) {
    return picturesAgree(glesPicture->readPixels(), softwarePicture->readPixels(), tolerance, diffFile());
}

}  // namespace render_test
