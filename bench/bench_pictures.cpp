// Reading the book's files as the engine does, against the SDL libraries it used before: every
// picture of the asset folder decoded to RGBA (libpng directly, or SDL_image and a conversion),
// and the longest paragraph rastered at the story's size (FreeType directly, or SDL_ttf).
//
//     build/bench/bench_pictures --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Label.h"
#include "engine/render/detail/PictureFile.h"
#include "engine/render/detail/TextRaster.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kParagraph =
    "When the mother squirrel arrives, she is extremely happy. She hugs her baby and kisses him. \"You are "
    "a good boy,\" she says, and they go home together.";

// Loads the files whole before any timing starts, so the loops measure decoding and not the disk.
// Only the folder's top level is searched, and the extension must be exactly ".png". The directory
// order is unspecified, but the totals reported do not depend on it.
std::vector<std::vector<std::uint8_t>> bookPictures() {
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(PB_ASSET_DIR))
        if (entry.path().extension() == ".png") {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return files;
}

void BM_DecodeBookPictures(benchmark::State& state) {
    const auto files = bookPictures();
    // Argument 0 picks the engine's decoder, 1 the SDL path. The local name hides the namespace in
    // plain expressions only: before `::` the lookup skips variables, so `engine::PictureFile`
    // still resolves.
    const bool engine = state.range(0) == 0;
    state.SetLabel(engine ? "libpng" : "SDL_image, then RGBA32");
    std::size_t texels = 0;
    for (auto _ : state) {
        // Starting again at zero each pass makes the counter the size of one pass, however many
        // iterations run.
        texels = 0;
        for (const auto& bytes : files) {
            if (engine) {
                std::string error;
                const std::unique_ptr<engine::PixelImage> picture =
                    engine::PictureFile::decodeRgba("bench.png", bytes, error);
                // A picture that fails to decode adds nothing, so a lower Mtexels on one side
                // shows that it did less work.
                texels += picture ? std::size_t(picture->w) * std::size_t(picture->h) : 0;
            } else {
                // The stream reads straight from `bytes` without a copy, and the 1 has SDL_image
                // close it, even on failure.
                SDL_Surface* decoded = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, "PNG");
                SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
                texels += rgba ? std::size_t(rgba->w) * std::size_t(rgba->h) : 0;
                // The conversion returns a new surface, so both are freed; SDL_FreeSurface accepts
                // null.
                SDL_FreeSurface(rgba);
                SDL_FreeSurface(decoded);
            }
        }
    }
    state.counters["pictures"] = double(files.size());
    // In millions: a single 768 × 1024 picture would give 0.786432.
    state.counters["Mtexels"] = double(texels) / 1e6;
}
BENCHMARK(BM_DecodeBookPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The typed paragraph makes a new string each frame: a kept font, its glyphs already met.
void BM_RasterParagraph(benchmark::State& state) {
    const bool engine = state.range(0) == 0;
    state.SetLabel(engine ? "FreeType" : "SDL_ttf");
    engine::TextRaster raster;
    engine::Label* label = engine::Label::createWithTTF(kParagraph, kFont, 40, engine::Size(480, 500),
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->retain();
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(kFont, 40);
    for (auto _ : state) {
        if (engine) {
            benchmark::DoNotOptimize(raster.render(*label));
        } else {
            // Size 40 and wrap width 480 repeat the label's values; change them together or the
            // two sides lay out different text.
            SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, kParagraph, SDL_Color{255, 255, 255, 255}, 480);
            benchmark::DoNotOptimize(text);
            SDL_FreeSurface(text);
        }
    }
    // The font must be closed while SDL_ttf is still initialised.
    TTF_CloseFont(font);
    TTF_Quit();
    label->release();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_RasterParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
