#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT };

// The drawing surface as the engine sees it: a window of frame size in pixels
// showing the design space stretched to fit, x and y independently.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithFrameSize(const std::string& name, Size frameSize);
    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    float getScaleX() const;
    float getScaleY() const;
    // Window pixel (origin top-left) to design point (origin bottom-left), and back.
    Vec2 viewToDesign(Vec2 view) const;
    Vec2 designToView(Vec2 design) const;

    // Input as the host delivers it, in window pixels: converted to the design
    // space and handed to the director's event dispatcher.
    void handleTouchBegan(int id, Vec2 view);
    void handleTouchMoved(int id, Vec2 view);
    void handleTouchEnded(int id, Vec2 view);
    void handleTouchCancelled(int id, Vec2 view);
    void handleKeyReleased(int keyCode);

private:
    GLView() = default;
    std::string name_;
    Size frame_{768, 1024};
    Size design_{768, 1024};
};

}  // namespace engine
