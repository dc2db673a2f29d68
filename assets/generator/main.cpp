// assetgen [--captions] MANIFEST OUTPUT_DIR: writes the book's generated asset set.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "AssetGenerator.h"
#include "SpeechSynth.h"

// The sanitizer build's leak check: fontconfig's caches live to the end on purpose. Pango loads
// fonts on threads of its own, and cairo's and fontconfig's clean-ups (cairo_debug_reset_static_data,
// FcFini) assert while one of them still holds a font.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    const bool captions = argc > 1 && std::strcmp(argv[1], "--captions") == 0;
    if (argc != 3 + int(captions)) {
        std::fprintf(stderr,
                     "usage: assetgen [--captions] MANIFEST OUTPUT_DIR\n"
                     "  --captions  print each picture's file name on it\n");
        return 2;
    }
    const char* manifestPath = argv[1 + int(captions)];
    const char* outputDir = argv[2 + int(captions)];
    const auto start = std::chrono::steady_clock::now();
    const Manifest manifest = Manifest::read(manifestPath);
    std::filesystem::create_directories(outputDir);
    if (!SpeechSynth::available())
        std::printf("assetgen: espeak-ng not found, narration and voice lines are tones of their length\n");

    const AssetGenerator generator({manifest, outputDir, captions});
    const auto failures = generator.run(std::max(2u, std::thread::hardware_concurrency()));
    for (const auto& failure : failures) std::fprintf(stderr, "assetgen: %s\n", failure.c_str());

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu manifest lines in %.1f s, %zu failed\n", manifest.entries().size(), seconds,
                failures.size());
    return failures.empty() ? 0 : 1;
}
