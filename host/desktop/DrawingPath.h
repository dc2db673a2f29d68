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
// the software renderer and says so in one log line. Shots are the same files
// either way.
class DrawingPath {
public:
    // Headless: shots and render textures only.
    explicit DrawingPath(runner::RendererKind wanted);
    // For a window made by windowFlags(wanted).
    DrawingPath(runner::RendererKind wanted, SDL_Window* window);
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

private:
    bool ensureGles();
    void fallBack(const std::string& reason);
    std::unique_ptr<engine::OffscreenCanvas> makeCanvas(int width, int height);

    runner::RendererKind kind_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::unique_ptr<engine::GlesHeadlessContext> headless_;
    std::shared_ptr<engine::GlesRenderer> gles_;
    std::unique_ptr<engine::Renderer> windowRenderer_;  // software path in a window
    std::unique_ptr<engine::OffscreenCanvas> shots_;
};

}  // namespace desktop
