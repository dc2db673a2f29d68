// What the headless runner's screenshots cost. A shot of page 2 as the runner takes it: the
// frame drawn through GLES (llvmpipe's threads included: the time is the process's processor
// time), read back, encoded as PNG in memory; once with SDL_image's writer (libpng's defaults,
// what the runner used before) and once with the engine's encoder (zlib's fastest level, no row
// filter), and the frame alone, drawn and finished, to tell what the shot costs beyond its frame.
// The goal is at most 25 ms of processor time per shot. Then the README's headless tour
// with its shots, run as a child process: its peak resident memory (the goal: at most 100 MB),
// as /usr/bin/time reports it ("Maximum resident set size"), and the peak of its anonymous
// pages alone (sampled every 2 ms), which leaves out the libraries: Mesa's llvmpipe and the LLVM
// it compiles shaders with are some 80 MB of the total however little the book holds.
//
//   bench_shots --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/SdlPixels.h"
#include "parity/TourPlayer.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

std::string freshFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// SDL_image's PNG writer into memory, as the runner wrote its shots before.
std::size_t encodeWithSdlImage(SDL_Surface* picture, std::vector<std::uint8_t>& buffer) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const bool saved = rgb && out && IMG_SavePNG_RW(rgb, out, 0) == 0;
    const Sint64 size = out ? SDL_RWtell(out) : 0;
    if (out) SDL_RWclose(out);
    if (rgb) SDL_FreeSurface(rgb);
    return saved ? std::size_t(size) : 0;
}

// 0: SDL_image's writer, 1: the engine's encoder, 2: the frame alone (drawn, glFinish), which
// the other two cost beyond.
void BM_ShotOfPage2(benchmark::State& state) {
    const int writer = int(state.range(0));
    state.SetLabel(writer == 0   ? "SDL_image (libpng defaults)"
                   : writer == 1 ? "PngEncoder (zlib level 1, no filter)"
                                 : "the frame alone");
    std::string error;
    auto context = GlesHeadlessContext::create(error);
    if (!context) {
        state.SkipWithError(("no GLES context: " + error).c_str());
        return;
    }
    const std::string data = freshFolder("bench-shots");
    {
        std::shared_ptr<GlesRenderer> renderer = GlesRenderer::create();
        auto canvas = GlesOffscreen::create(renderer, 768, 1024);
        parity::TourPlayer player(data);
        if (!canvas || !player.playTo("06_page2")) {
            state.SkipWithError("cannot reach page 2's shot");
            return;
        }
        std::vector<std::uint8_t> sdlBuffer(std::size_t(16) << 20), png;
        std::size_t bytes = 0;
        auto shot = [&] {
            canvas->clear(Color4B{0, 0, 0, 255});
            canvas->drawNode(player.scene());
            if (writer == 2) {
                glFinish();
                return;
            }
            const engine::PixelImage* pixels = canvas->readPixels();
            if (writer == 1) {
                PngEncoder::encode(pixels, false, png, error);
                bytes = png.size();
            } else {
                SDL_Surface* surface = engine::SdlPixels::wrap(*pixels);
                bytes = encodeWithSdlImage(surface, sdlBuffer);
                SDL_FreeSurface(surface);
            }
        };
        shot();  // the screen's pictures come in
        for (auto _ : state) shot();
        state.counters["png_bytes"] = double(bytes);
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ShotOfPage2)
    ->DenseRange(0, 2, 1)
    ->ArgName("writer")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

#ifdef PB_PICTUREBOOK
// The process's own memory (heap and other anonymous pages), without the libraries' pages.
double anonymousKiB(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::atof(line.c_str() + 8);
    return 0;
}

// The program /usr/bin/time started (0 until it has).
pid_t childOf(pid_t process) {
    std::ifstream children("/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/children");
    pid_t child = 0;
    return children >> child ? child : 0;
}

// The README's headless tour, shots, index and contact sheet included, under /usr/bin/time -v as
// the figure was taken: a child forked from this process would count this process's own
// pages (its GL context) in its peak.
void BM_HeadlessTourPeakMemory(benchmark::State& state) {
    if (!fs::exists("/usr/bin/time")) {
        state.SkipWithError("no /usr/bin/time (Debian package time)");
        return;
    }
    double peakMegabytes = 0, peakAnonymous = 0;
    for (auto _ : state) {
        const std::string out = freshFolder("bench-tour");
        const std::string shots = out + "/shots", trace = shots + "/trace.jsonl", data = out + "/data";
        const std::string report = out + "/time.txt";
        fs::create_directories(data);
        const pid_t timer = ::fork();
        if (timer == 0) {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::freopen("/dev/null", "w", stdout);
            ::freopen("/dev/null", "w", stderr);
            ::execl("/usr/bin/time", "/usr/bin/time", "-f", "%M", "-o", report.c_str(), PB_PICTUREBOOK, "--headless",
                    "--seed", "1", "--data", data.c_str(), "--script", PB_SOURCE_DIR "/host/desktop/tour.pbs",
                    "--shots", shots.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        pid_t ended = 0, tour = 0;
        while (timer > 0 && (ended = ::waitpid(timer, &status, WNOHANG)) == 0) {
            if (!tour) tour = childOf(timer);
            if (tour) peakAnonymous = std::max(peakAnonymous, anonymousKiB(tour) / 1024);
            ::usleep(2000);
        }
        std::ifstream maxKiB(report);
        double kib = 0;
        if (ended != timer || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(maxKiB >> kib)) {
            state.SkipWithError("the tour did not run to its end");
            break;
        }
        peakMegabytes = std::max(peakMegabytes, kib / 1024);  // "Maximum resident set size", in KiB
        fs::remove_all(out);
    }
    state.counters["peak_rss_MiB"] = peakMegabytes;
    state.counters["peak_anon_MiB"] = peakAnonymous;
}
BENCHMARK(BM_HeadlessTourPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
