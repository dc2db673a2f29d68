#include "GlesRenderTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Node.h"

namespace render_test {
using namespace engine;

::testing::AssertionResult picturesAgree(SDL_Surface* actual, SDL_Surface* expected, Tolerance tolerance,
                                         const std::string& diffPath) {
    if (actual->w != expected->w || actual->h != expected->h)
        return ::testing::AssertionFailure() << "size " << actual->w << "x" << actual->h << ", expected "
                                             << expected->w << "x" << expected->h;
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, actual->w, actual->h, 32, SDL_PIXELFORMAT_ARGB8888);
    long beyond = 0;
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const Color4B a = pixelAt(actual, x, y), e = pixelAt(expected, x, y);
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            if (d > worst) worst = d, worstX = x, worstY = y;
            if (d > tolerance.channel) ++beyond;
            // Differences in red over a dimmed copy of the expected picture.
            const Uint32 shown = d > tolerance.channel
                                     ? 0xff000000u | Uint32(std::min(255, 128 + d)) << 16
                                     : 0xff000000u | Uint32(e.r / 3) << 16 | Uint32(e.g / 3) << 8 | Uint32(e.b / 3);
            static_cast<Uint32*>(diff->pixels)[y * diff->pitch / 4 + x] = shown;
        }
    const double share = double(beyond) / (double(actual->w) * actual->h);
    ::testing::AssertionResult result = share <= tolerance.shareBeyond && worst <= tolerance.worst
                                            ? ::testing::AssertionSuccess()
                                            : ::testing::AssertionFailure();
    result << 100 * share << " % of the pixels differ by more than " << tolerance.channel << " levels (at most "
           << 100 * tolerance.shareBeyond << " % may); the worst, by " << worst << ", at (" << worstX << ", "
           << worstY << ")";
    if (!result) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(diffPath).parent_path(), ignored);
        std::string error;
        PngFile::save(diff, diffPath, false, error);
        result << "; differences drawn in " << diffPath;
    }
    SDL_FreeSurface(diff);
    return result;
}

void GlesRenderTest::SetUp() {
    RenderTest::SetUp();
    std::string error;
    context = GlesHeadlessContext::create(error);
    ASSERT_TRUE(context) << error;
    gles = GlesRenderer::create();
    ASSERT_TRUE(gles);
}

void GlesRenderTest::TearDown() {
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
    for (OffscreenCanvas* canvas : {static_cast<OffscreenCanvas*>(glesPicture.get()),
                                    static_cast<OffscreenCanvas*>(softwarePicture.get())}) {
        canvas->setDesignSize(design);
        canvas->clear(background);
        canvas->drawNode(root);
    }
}

std::string GlesRenderTest::diffFile(const std::string& suffix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + suffix;
    std::replace(name.begin(), name.end(), '/', '_');
    return (std::filesystem::temp_directory_path() / "gles-diff" / (name + ".png")).string();
}

::testing::AssertionResult GlesRenderTest::bothAgree(Tolerance tolerance) {
    return picturesAgree(glesPicture->readPixels(), softwarePicture->readPixels(), tolerance, diffFile());
}

}  // namespace render_test
