#pragma once
#include <SDL.h>
#include <optional>

namespace engine {

// Two triangles that together draw a whole texture rectangle onto a screen
// rectangle (any rotation, possibly mirrored) in one colour: what sprites and
// labels send. Drawn as a copy instead of as triangles, which is faster and
// sidesteps SDL's software triangle filler, which overflows (wrong pixels, or
// a crash) on large textured triangles.
struct RectQuad {
    SDL_Rect source;        // texels
    SDL_FRect destination;  // before rotation, about its centre
    double angle;           // degrees, clockwise on screen
    SDL_RendererFlip flip;
    SDL_Color color;

    static std::optional<RectQuad> match(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                         int indexCount, int textureWidth, int textureHeight);
};

}  // namespace engine
