/*
 * Appends each drawTriangles call to batches in call order and ignores labels.
 */
#pragma once
// Keeps every batch a node draws, so tests can read the quads back.
#include <vector>

#include "engine/core/Canvas.h"

class RecordingCanvas : public engine::Canvas {
public:
    struct Batch {
        // Only the pointer is kept, so the texture must still be alive when a test looks into it.
        engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::BlendMode blend;
    };

    void drawTriangles(engine::Texture2D* texture, const engine::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, engine::BlendMode blend) override {
        // Both arrays are copied, so a batch stays readable after the caller's arrays are gone.
        batches.push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    void drawLabel(const engine::Label&, const engine::AffineTransform&, std::uint8_t) override {}

    std::vector<Batch> batches;
};
