/*
 * Maps window pixels to design points and passes the host's input to the director's dispatcher.
 * Touches carry both positions, the raw pixel and the converted point. Scales are worked out on
 * each call, so a new frame or design size counts from the next touch on.
 */
#include "engine/core/GLView.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

GLView* GLView::create(const std::string& name) { return createWithFrameSize(name, Size(768, 1024)); }

GLView* GLView::createWithFrameSize(const std::string& name, Size frameSize) {
    auto* view = new GLView();
    view->name_ = name;
    view->frame_ = frameSize;
    // Both sizes start equal, so the scale is 1 until one of them is changed.
    view->design_ = frameSize;
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) { frame_ = Size(width, height); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) { design_ = Size(width, height); }

// A design size of zero gives scale 1 instead of a division by zero.
float GLView::getScaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }
float GLView::getScaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }

// Flips y as well as scaling. With a frame of 1536 × 2048 and a design of 768 × 1024, pixel (200,
// 48) becomes (100, 1000).
Vec2 GLView::viewToDesign(Vec2 view) const { return {view.x / getScaleX(), (frame_.height - view.y) / getScaleY()}; }

Vec2 GLView::designToView(Vec2 design) const {
    return {design.x * getScaleX(), frame_.height - design.y * getScaleY()};
}

void GLView::handleTouchBegan(int id, Vec2 view) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, view, viewToDesign(view));
}

void GLView::handleTouchMoved(int id, Vec2 view) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, view, viewToDesign(view));
}

void GLView::handleTouchEnded(int id, Vec2 view) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, view, viewToDesign(view));
}

void GLView::handleTouchCancelled(int id, Vec2 view) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(id, view, viewToDesign(view));
}

void GLView::handleKeyReleased(int keyCode) {
    // The code is not checked: a value that KeyCode does not name is passed on as it is.
    Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(static_cast<KeyCode>(keyCode));
}

}  // namespace engine
