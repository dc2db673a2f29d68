#pragma once
// Renders tiny scenes headless and reads their pixels back.
//
// Reference pictures live in tests/engine/render/data. After a deliberate change
// to how things are drawn, look at the new pictures and rewrite them with
//     PB_UPDATE_REFERENCES=1 ./test_render
// (run from the build folder), then commit the changed PNG files.
#include <SDL.h>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "support/SurfacePictures.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace render_test {

inline const std::string kDataDir = PB_SOURCE_DIR "/tests/engine/render/data";
inline const std::string kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// 16 × 16: red top-left, green top-right, blue bottom-left, yellow bottom-right.
inline const std::string kQuadrants = "quadrants_16x16.png";

engine::Color4B pixelAt(const testing_support::AsSurface& surface, int x, int y);
// Every channel of every pixel within `tolerance` of the stored picture.
::testing::AssertionResult matchesReference(const testing_support::AsSurface& surface, const std::string& name,
                                            int tolerance = 3);

class RenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An off-screen renderer of width × height pixels showing `design` units.
    void makeRenderer(int width, int height, engine::Size design);
    SDL_Surface* draw(engine::Node* root);
    engine::Sprite* quadrants(engine::Vec2 position, float scale);

    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace render_test
