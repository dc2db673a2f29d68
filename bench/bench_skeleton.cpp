// Skeleton costs: loading a character (JSON, atlas, page header) and one frame of one character
// (animation state, pose, world transforms, and the triangles it hands the canvas).
// Characters: the largest generated one, when an asset folder exists, and a made-up big one
// (60 bones, 60 slots, every timeline kind) written from the test fixture's page picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Canvas.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {
namespace fs = std::filesystem;

// Drops the file name and then bench/, so /src/bench/bench_skeleton.cpp gives /src. It relies on
// the path the compiler was given, and a relative one resolves against the working directory.
const fs::path kSourceRoot = fs::path(__FILE__).parent_path().parent_path();

// An empty json path means there is no character; runLoad and runFrame test for it and skip the
// benchmark.
struct CharacterFiles {
    std::string json, atlas, animation;
};

// The generated character with the biggest skeleton file, or nothing.
CharacterFiles largestGenerated() {
    CharacterFiles best;
    std::uintmax_t bestSize = 0;
    // Searched in this order, and the first folder that holds a character wins, even if a later
    // one has a bigger file.
    for (const fs::path& dir :
         {fs::path(PB_ASSET_DIR), kSourceRoot / "build-assets/assets", kSourceRoot / "build/assets"}) {
        std::error_code ec;
        // With the error code, a missing folder yields an empty listing instead of an exception,
        // and the search moves on.
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            fs::path atlas = entry.path();
            atlas.replace_extension(".atlas");
            // A .json counts only with an .atlas of the same stem beside it; of two equally large
            // files the one listed first stays.
            if (entry.path().extension() != ".json" || !fs::exists(atlas) || entry.file_size() <= bestSize) continue;
            bestSize = entry.file_size();
            best = {entry.path().string(), atlas.string(), "Idle"};
        }
        if (!best.json.empty()) return best;
    }
    return best;
}

// Writes its three files to a temporary folder that lives as long as the object.
class BigCharacter {
public:
    static constexpr int kBones = 60;

    BigCharacter() {
        std::string pattern = (fs::temp_directory_path() / "skeleton-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        // Set only once the folder exists, so after a failed mkdtemp the destructor has nothing to
        // delete.
        dir_ = pattern;
        std::error_code ec;
        fs::copy_file(kSourceRoot / "tests/engine/skeleton/data/hero.png", dir_ / "big.png", ec);
        if (ec) return;
        std::ofstream(dir_ / "big.atlas") << "big.png\nsize: 16,16\npart\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n";
        // Comes after the picture copy: when that fails there is no big.json, and files() returns
        // empty paths.
        std::ofstream(dir_ / "big.json") << json();
    }
    ~BigCharacter() {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    CharacterFiles files() const {
        if (!fs::exists(dir_ / "big.json")) return {};
        return {(dir_ / "big.json").string(), (dir_ / "big.atlas").string(), "Walk"};
    }

private:
    static std::string json() {
        std::ostringstream out;
        out << R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "b0"})";
        // Each parent has up to three children: b1 to b3 hang on b0, b4 to b6 on b1, and b59 on
        // b19 (58 / 3). The parent's index is always the lower one, so a bone is listed after its
        // parent.
        for (int i = 1; i < kBones; ++i)
            out << R"(, {"name": "b)" << i << R"(", "parent": "b)" << (i - 1) / 3
                << R"(", "x": 12, "y": 4, "rotation": 7})";
        out << R"(], "slots": [)";
        for (int i = 0; i < kBones; ++i)
            out << (i ? "," : "") << R"({"name": "s)" << i << R"(", "bone": "b)" << i << R"(", "attachment": "part"})";
        out << R"(], "skins": [{"name": "default", "attachments": {)";
        for (int i = 0; i < kBones; ++i)
            out << (i ? "," : "") << R"("s)" << i << R"(": {"part": {"width": 20, "height": 30, "y": 10}})";
        out << R"(}}], "animations": {)";
        for (const char* name : {"Idle", "Walk", "Tap", "Jump", "Laugh", "Sleep"}) {
            // The comma test works because Idle comes first and no other name starts with I;
            // reordering the list or adding such a name would break the JSON.
            out << (name[0] == 'I' ? "" : ",") << '"' << name << R"(": {"bones": {)";
            for (int i = 0; i < kBones; ++i) {
                // The bone timelines last 1.2 s, so a loop is 72 frames of 1/60 s.
                out << (i ? "," : "") << R"("b)" << i << R"(": {)"
                    << R"("rotate": [{"time": 0}, {"time": 0.4, "angle": 12}, {"time": 0.8, "angle": -6}, {"time": 1.2}],)"
                    << R"("translate": [{"time": 0}, {"time": 0.6, "x": 2, "y": 3}, {"time": 1.2}],)"
                    << R"("scale": [{"time": 0}, {"time": 0.6, "x": 1.05, "y": 0.95, "curve": "stepped"}, {"time": 1.2}]})";
            }
            out << R"(}, "slots": {)";
            for (int i = 0; i < kBones; ++i) {
                out << (i ? "," : "") << R"("s)" << i << R"(": {"color": [{"time": 0, "color": "ffffffff"}, )"
                    << R"({"time": 1.2, "color": "ffffff80"}], "attachment": [{"time": 0, "name": "part"}]})";
            }
            out << "}}";
        }
        out << "}}";
        return out.str();
    }
    fs::path dir_;
};

class NullCanvas : public engine::Canvas {
public:
    void drawTriangles(engine::Texture2D*, const engine::Vertex* vertices, int, const int*, int indexCount,
                       engine::BlendMode) override {
        // Keeps the compiler from discarding the vertices, which nothing here reads.
        benchmark::DoNotOptimize(vertices);
        triangles += indexCount / 3;
    }
    void drawLabel(const engine::Label&, const engine::AffineTransform&, std::uint8_t) override {}
    long triangles = 0;
};

void quietLog() {
    static bool done = false;
    if (!done) engine::Log::clearSinks();
    done = true;
}

void runLoad(benchmark::State& state, const CharacterFiles& files) {
    quietLog();
    if (files.json.empty()) return state.SkipWithError("no such character here");
    for (auto _ : state) {
        // Draining inside the loop keeps autoreleased objects from piling up over the iterations,
        // and its cost is part of the measured time.
        benchmark::DoNotOptimize(engine::SkeletonData::createFromFiles(files.json, files.atlas, 1));
        engine::AutoreleasePool::instance().drain();
    }
    state.SetLabel(fs::path(files.json).filename().string());
}

// What a character's node does each frame: advance, pose, world transforms.
void runFrame(benchmark::State& state, const CharacterFiles& files, bool draw) {
    quietLog();
    if (files.json.empty()) return state.SkipWithError("no such character here");
    // The RefPtr keeps the node alive through the drain at the end; it is let go when the function
    // returns.
    engine::RefPtr<engine::SkeletonAnimation> node =
        engine::SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1);
    if (!node->getState() || !node->setAnimation(1, files.animation, true))
        return state.SkipWithError("character did not load");
    NullCanvas canvas;
    for (auto _ : state) {
        node->update(1.0f / 60);
        // BM_FrameBig and BM_FrameAndTrianglesBig differ only in this call, so the gap between
        // their times is the cost of the triangles.
        if (draw) node->draw(canvas, engine::AffineTransform::IDENTITY, 255);
        // Reading the last bone's transform (b59 in the big character) gives the pose work a
        // visible use.
        benchmark::DoNotOptimize(node->getSkeleton()->getBones().back().getWorldTransform());
    }
    state.counters["bones"] = double(node->getSkeleton()->getBones().size());
    state.SetLabel(fs::path(files.json).filename().string());
    engine::AutoreleasePool::instance().drain();
}

BigCharacter& big() {
    // Built on first use, outside the timed loops, and shared by the three big benchmarks; a run
    // that filters them out writes no files. The folder goes at normal program exit.
    static BigCharacter character;
    return character;
}

void BM_LoadGenerated(benchmark::State& state) { runLoad(state, largestGenerated()); }
void BM_LoadBig(benchmark::State& state) { runLoad(state, big().files()); }
void BM_FrameGenerated(benchmark::State& state) { runFrame(state, largestGenerated(), false); }
void BM_FrameBig(benchmark::State& state) { runFrame(state, big().files(), false); }
void BM_FrameAndTrianglesBig(benchmark::State& state) { runFrame(state, big().files(), true); }

BENCHMARK(BM_LoadGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndTrianglesBig)->Unit(benchmark::kMicrosecond);

}  // namespace
