// assetgen MANIFEST OUTPUT_DIR: writes the book's generated asset set.

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <thread>

#include "AssetGenerator.h"
#include "SpeechSynth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen MANIFEST OUTPUT_DIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const Manifest manifest = Manifest::read(argv[1]);
    std::filesystem::create_directories(argv[2]);
    if (!SpeechSynth::available())
        std::printf("assetgen: espeak-ng not found, narration and voice lines are tones of their length\n");

    const AssetGenerator generator({manifest, argv[2]});
    const auto failures = generator.run(std::max(2u, std::thread::hardware_concurrency()));
    for (const auto& failure : failures) std::fprintf(stderr, "assetgen: %s\n", failure.c_str());

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu manifest lines in %.1f s, %zu failed\n", manifest.entries().size(), seconds,
                failures.size());
    // Hand back the font caches, so a leak check of the build sees only our own memory.
    cairo_debug_reset_static_data();
    FcFini();
    return failures.empty() ? 0 : 1;
}
