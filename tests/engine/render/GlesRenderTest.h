#pragma once
// The GLES path under test: a headless EGL context, a shared renderer and
// off-screen canvases on it, next to the software renderer as the reference.
#include <memory>
#include <string>

#include "GlesPictureCompare.h"
#include "RenderTest.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/SoftwareOffscreen.h"

namespace render_test {

class GlesRenderTest : public RenderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws the tree both ways into width × height pictures showing `design` units (both freed by the fixture).
    void drawBoth(engine::Node* root, int width, int height, engine::Size design, engine::Color4B background);
    ::testing::AssertionResult bothAgree(Tolerance tolerance = {});
    // Where this test draws its differences: kept after the test, named after it.
    static std::string diffFile(const std::string& suffix = "");

    std::unique_ptr<engine::GlesHeadlessContext> context;
    std::shared_ptr<engine::GlesRenderer> gles;
    std::unique_ptr<engine::GlesOffscreen> glesPicture;
    std::unique_ptr<engine::SoftwareOffscreen> softwarePicture;
};

}  // namespace render_test
