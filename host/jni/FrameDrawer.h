#pragma once
// What draws the running scene into the host's GLES 2 context. The module calls it on the
// engine's thread, only while a surface exists:
//   surfaceCreated   a new context is current; GL objects of an earlier one are gone with it
//   surfaceChanged   the surface's size in pixels (always positive)
//   draw             one frame of the running scene (null between scenes)
//   surfaceLost      the context is gone or going; forget GL objects without deleting them
#include <memory>

namespace engine {
class Scene;
}

class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void surfaceCreated() = 0;
    virtual void surfaceChanged(int width, int height) = 0;
    virtual void draw(engine::Scene* scene) = 0;
    virtual void surfaceLost() = 0;

    // The drawer the library uses: the one place to change when a better one exists.
    static std::unique_ptr<FrameDrawer> createForDevice();
};
