/*
 * Tests either load the hero data and step an AnimationState by hand with advance(), or visit a
 * node with a RecordingCanvas and inspect its batches in call order; both can read the skeleton
 * warnings logged so far.
 */
#pragma once
// The hand-made "hero" skeleton (tests/engine/skeleton/data) and what the
// skeleton tests share: a canvas that records triangles, and frame stepping
// of a bare animation state.
#include <string>
#include <vector>

#include "engine/core/Canvas.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/EngineTest.h"

namespace engine {

// PB_SOURCE_DIR must be a string literal, as it is joined to the path at compile time.
inline std::string fixtureFile(const std::string& name) { return PB_SOURCE_DIR "/tests/engine/skeleton/data/" + name; }

// One drawTriangles call.
struct DrawnBatch {
    // Not retained: it serves for comparison while the skeleton's atlas is alive.
    Texture2D* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend;
};

class RecordingCanvas : public Canvas {
public:
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override {
        // Copies both arrays, so a batch stays readable after the caller reuses its buffers.
        batches.push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    // Labels are dropped, so they never show up in `batches`.
    void drawLabel(const Label&, const AffineTransform&, std::uint8_t) override {}
    std::vector<DrawnBatch> batches;
};

class SkeletonTest : public testing_support::EngineTest {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60;

    SkeletonData* loadHero(float scale = 1) {
        return SkeletonData::createFromFiles(fixtureFile("hero.json"), fixtureFile("hero.atlas"), scale);
    }
    static void advance(AnimationState& state, int frames) {
        for (int i = 0; i < frames; ++i) state.update(kFrameSeconds);
    }
    static std::string currentName(const AnimationState& state, int track = 1) {
        const TrackEntry* entry = state.getCurrent(track);
        // An empty track gives "(none)" instead of a null dereference.
        return entry ? entry->getAnimation()->getName() : "(none)";
    }
    // Warnings of the skeleton loader and state.
    std::vector<std::string> skeletonWarnings() const {
        // Built afresh from the log at each call, so counts add up over a test.
        std::vector<std::string> texts;
        for (const auto& line : logs->lines())
            if (line.tag == "Skeleton" && line.level == LogLevel::Warning) texts.push_back(line.text);
        return texts;
    }
};

}  // namespace engine
