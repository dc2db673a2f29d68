#pragma once
#include <memory>
#include <string>

#include "host/runner/RendererKind.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace engine {
class GlesHeadlessContext;
class GlesRenderer;
class OffscreenCanvas;
class Renderer;
class Scene;
}  // namespace engine

namespace desktop {

// How the runner draws: the window's frames, the shots and the book's render
// textures, all through OpenGL ES 2 or all through SDL's software renderer.
// GLES comes from an ES 2 context through SDL in a window and from EGL's
// surfaceless platform headless (made at the first picture, so a run that
// draws nothing needs none). Where no GLES context can be made, it draws with
// the software renderer and says so in one log line. A window whose GL driver
// rasterises on the processor (Mesa's llvmpipe or softpipe, SwiftShader) draws
// with the software renderer too, two to three times cheaper there, unless GLES
// was asked for by name; one log line says so. Shots are the same files either
// way.
class DrawingPath {
public:
    // Headless: shots and render textures only.
    explicit DrawingPath(runner::RendererKind wanted);
    // For a window made by windowFlags(wanted). `named`: GLES was asked for by name, and is kept
    // on a driver that draws on the processor.
    DrawingPath(runner::RendererKind wanted, SDL_Window* window, bool named);
    ~DrawingPath();
    DrawingPath(const DrawingPath&) = delete;
    DrawingPath& operator=(const DrawingPath&) = delete;

    // The SDL window flags the path needs (OpenGL for GLES); sets the GL attributes to ask for.
    static unsigned windowFlags(runner::RendererKind wanted);
    // False when the window cannot be drawn at all.
    bool canShowWindow() const;
    // Draws the scene in the window and presents it.
    void show(engine::Scene* scene);
    // The design-sized picture the shots are drawn into; null when none can be made.
    engine::OffscreenCanvas* shotCanvas(int width, int height);
    // What actually draws (after any fallback); Gles until the first GLES context fails.
    runner::RendererKind kind() const { return kind_; }
    // A GL_RENDERER name of a driver that rasterises on the processor.
    static bool drawsOnTheProcessor(const std::string& glRenderer);

private:
    bool ensureGles();
    bool preferSoftware();
    void fallBack(const std::string& reason);
    void useSoftware();
    std::unique_ptr<engine::OffscreenCanvas> makeCanvas(int width, int height);

    runner::RendererKind kind_;
    bool named_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::unique_ptr<engine::GlesHeadlessContext> headless_;
    std::shared_ptr<engine::GlesRenderer> gles_;
    std::unique_ptr<engine::Renderer> windowRenderer_;  // software path in a window
    std::unique_ptr<engine::OffscreenCanvas> shots_;
};

}  // namespace desktop
