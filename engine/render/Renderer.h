#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Canvas.h"
#include "engine/render/PixelImage.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class LabelTextures;
struct RectQuad;
class Node;
class Scene;
class TextureBinding;

// The Canvas on SDL2's 2D renderer. The design space (768 × 1024, origin
// bottom-left) is stretched over the whole output, x and y independently.
// The same code draws into a window or, headless, into an off-screen surface
// through SDL's software renderer, which needs no display.
class Renderer : public Canvas {
public:
    // Draws into its own width × height picture; null (and a log line) on failure.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // Draws into the window with SDL's software renderer, into the window's own surface: never
    // through OpenGL (a software GL driver in a window costs tens of MB and a thread a core).
    // `sdlDriver` names another of SDL's renderers instead ("opengles2"), for comparisons.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, const char* sdlDriver = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setDesignSize(Size size) { design_ = size; }
    Size getDesignSize() const { return design_; }
    Size getOutputSize() const;

    // Clears to black, draws the tree with the identity transform and shows it.
    void render(Scene* scene);
    void renderNode(Node* node);
    // The parts of a frame, for callers that compose their own.
    void clear(Color4B color);
    void drawNode(Node* node);
    void present();

    // The off-screen picture (null for a window); current after any draw call returns.
    SDL_Surface* getSurface() const;
    SDL_Renderer* getSdlRenderer() const { return sdl_; }
    bool isSoftware() const;
    // Pictures made into textures ahead of their first draw, from what the loaders decoded.
    int getTexturesMadeAhead() const { return texturesMadeAhead_; }

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) override;

private:
    Renderer(SDL_Renderer* sdl, SDL_Surface* surface);
    SDL_Texture* textureFor(Texture2D& texture);
    SDL_Texture* keep(TextureBinding& binding, const std::string& path);
    SDL_Texture* keep(TextureBinding& binding, SDL_Texture* texture);
    SDL_Texture* textureOf(std::unique_ptr<PixelImage> picture, const std::string& path);
    void makeTexturesAhead();
    void submit(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                BlendMode blend);
    bool copy(SDL_Texture* texture, const RectQuad& quad, BlendMode blend);
    bool copyUpright(SDL_Texture* texture, const RectQuad& quad, BlendMode blend);
    void copyTexelByTexel(SDL_Texture* texture, const RectQuad& quad, const SDL_Rect& texels, BlendMode blend);
    bool blendDirectly(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color color);
    SDL_Texture* streamingTexture(std::unique_ptr<PixelImage> picture);
    SDL_Surface* softwareTarget() const;
    bool fitsInOutput(const SDL_Vertex* corners, int count) const;
    SDL_Texture* stageFor(SDL_Texture* texture, int width, int height);
    void drawGeometry(SDL_Texture* texture, int vertexCount, const int* indices, int indexCount, int extent,
                      BlendMode blend);
    void reportFailure(int result);
    void updateMapping();

    // A scaled copy's stage: one per texture format, grown when needed, kept for the next copy.
    struct Stage {
        std::uint32_t format;
        SDL_Texture* texture;
        int width, height;
    };

    SDL_Renderer* sdl_;
    SDL_Surface* surface_;
    std::shared_ptr<const void> owner_;  // tells texture bindings this renderer is alive
    std::unique_ptr<LabelTextures> labels_;
    std::vector<SDL_Vertex> scratch_;  // the vertices in pixels
    std::vector<SDL_Vertex> clipped_;  // software only: triangles cut to the output
    std::vector<SDL_Vertex> split_;    // software only: large triangles cut into safe ones
    std::vector<Stage> stages_;
    Size design_{768, 1024};
    float scaleX_ = 1, scaleY_ = 1, outputWidth_ = 0, outputHeight_ = 0;
    bool software_ = false;
    bool drawErrorLogged_ = false;
    int texturesMadeAhead_ = 0;
};

}  // namespace engine
