#pragma once
// Draws the running scene with the GLES 2 renderer into the host's context. The renderer is
// made in the first context and kept across the others: a new context makes it forget its GL
// objects, which it makes again at the next draw from what the engine keeps. Pictures the book
// renders off-screen (the share picture) go through framebuffer objects of the same renderer.
#include <memory>

#include "FrameDrawer.h"

namespace engine {
class GlesRenderer;
}

class GlesFrameDrawer : public FrameDrawer {
public:
    void surfaceCreated() override;
    void surfaceChanged(int width, int height) override;
    void draw(engine::Scene* scene) override;
    void surfaceLost() override;

private:
    void useForOffscreenPictures();

    std::shared_ptr<engine::GlesRenderer> renderer_;
    int width_ = 0;
    int height_ = 0;
};
