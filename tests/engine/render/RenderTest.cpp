/*
 * Gives the render tests their shared ground: a headless renderer set up per test, pixel reads
 * from a surface, and comparison with stored PNG files. A test calls makeRenderer, builds a scene,
 * passes it to draw, and hands the resulting surface to pixelAt or matchesReference. The latter
 * either rewrites the stored picture or loads it and compares pixel by pixel, depending on an
 * environment variable. The search paths and the canvas factory are shared engine state, so SetUp
 * sets them after the base fixture is ready.
 */
#include "RenderTest.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareOffscreen.h"
#include "support/TempFolder.h"

namespace render_test {
using namespace engine;

namespace {
// Just the exact value "1" switches to rewriting; an unset variable or other text such as "true"
// leaves the comparison on.
bool updatingReferences() {
    const char* flag = std::getenv("PB_UPDATE_REFERENCES");
    return flag && std::string(flag) == "1";
}

// Returns a new surface that the caller must free; the one passed in is left as it was.
SDL_Surface* asArgb(SDL_Surface* surface) { return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0); }

// The largest single channel gap, not a sum: (10, 20, 30, 255) against (12, 20, 25, 255) gives 5.
// The 8-bit channels are promoted to int before subtracting, so a negative gap does not wrap.
int channelDistance(Color4B a, Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

std::string keepActual(SDL_Surface* surface, const std::string& name) {
    const std::string path = keptFolder() + "/" + name + ".actual.png";
    std::string error;
    testing_support::savePng(surface, path, true, error);
    return path;
}

::testing::AssertionResult compare(SDL_Surface* actual, SDL_Surface* expected, const std::string& name, int tolerance) {
    // Sizes must agree first, because the loop below reads both surfaces at the same coordinates
    // and pixelAt does no range check.
    if (actual->w != expected->w || actual->h != expected->h)
        return ::testing::AssertionFailure() << name << ": size " << actual->w << "x" << actual->h << ", expected "
                                             << expected->w << "x" << expected->h;
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const int d = channelDistance(pixelAt(actual, x, y), pixelAt(expected, x, y));
            // The strict comparison keeps the first of several equally bad pixels, in row order,
            // for the message.
            if (d > worst) worst = d, worstX = x, worstY = y;
        }
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    // The drawn picture is written out on this path alone, so passing tests leave no files behind.
    return ::testing::AssertionFailure() << name << ": pixel (" << worstX << ", " << worstY << ") is off by " << worst
                                         << "; picture kept as " << keepActual(actual, name);
}
}  // namespace

// A surface in another layout is converted whole for each pixel read, which is why
// matchesReference converts the stored picture once before its loop.
Color4B pixelAt(const testing_support::AsSurface& surface, int x, int y) {
    SDL_Surface* argb =
        surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? static_cast<SDL_Surface*>(surface) : asArgb(surface);
    SDL_LockSurface(argb);
    // The pitch counts bytes and may exceed width × 4, so the row is found on a byte pointer and
    // the cast to 32-bit pixels comes after.
    const auto* row = static_cast<const Uint8*>(argb->pixels) + y * argb->pitch;
    Color4B c;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], argb->format, &c.r, &c.g, &c.b, &c.a);
    SDL_UnlockSurface(argb);
    // Frees the converted copy but not the caller's own surface.
    if (argb != surface) SDL_FreeSurface(argb);
    return c;
}

::testing::AssertionResult matchesReference(const testing_support::AsSurface& surface, const std::string& name,
                                            int tolerance) {
    const std::string path = kDataDir + "/" + name + ".png";
    // In this mode nothing is compared: the test passes whenever the file could be written.
    if (updatingReferences()) {
        std::string error;
        if (!testing_support::savePng(surface, path, true, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    SDL_Surface* stored = IMG_Load(path.c_str());
    if (!stored) return ::testing::AssertionFailure() << "no reference " << path << " (see RenderTest.h)";
    SDL_Surface* expected = asArgb(stored);
    SDL_FreeSurface(stored);
    auto result = compare(surface, expected, name, tolerance);
    SDL_FreeSurface(expected);
    return result;
}

// The data folder becomes the sole search path, so pictures such as kQuadrants are found by bare
// name.
void RenderTest::SetUp() {
    EngineTest::SetUp();
    FileUtils::getInstance()->setSearchPaths({kDataDir});
    RenderTexture::setCanvasFactory(SoftwareOffscreen::create);
}

void RenderTest::TearDown() {
    // Scenes go before the renderer, as in the runner; the opposite order is tested on its own.
    AutoreleasePool::instance().drain();
    renderer.reset();
    // The factory is global, so it is cleared to keep it from reaching tests that do not use this
    // fixture.
    RenderTexture::setCanvasFactory(nullptr);
    EngineTest::TearDown();
}

// Can be called again within a test: the new renderer is created first, then the assignment
// destroys the old one.
void RenderTest::makeRenderer(int width, int height, Size design) {
    renderer = Renderer::createOffscreen(width, height);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(design);
}

// The surface comes from the renderer and callers do not free it; they read it while that renderer
// is still alive.
SDL_Surface* RenderTest::draw(Node* root) {
    renderer->renderNode(root);
    return renderer->getSurface();
}

// With the anchor at zero, `position` is the bottom-left corner. Scale 4 makes the 16-unit picture
// cover 64 × 64 units.
Sprite* RenderTest::quadrants(Vec2 position, float scale) {
    Sprite* sprite = Sprite::create(kQuadrants);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

}  // namespace render_test
