#pragma once
#include <initializer_list>

#include "engine/base/Ref.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"

namespace engine {

class Event;
class MenuItemImage;
class Touch;

// A layer holding menu items. Like every layer its position is its bottom-left corner; it
// starts at the window centre, so an item at (0, 0) shows at the menu's position.
//
// Its one-by-one touch listener (scene-graph priority) claims and swallows a touch that
// begins on an enabled, visible item (the item's bounding box, in the menu's space) while the
// menu and all its ancestors are visible; the item is activated when the touch ends still on
// it. Touches elsewhere pass on to the listeners below.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* createWithItem(MenuItemImage* item) { return create({item}); }

    [[nodiscard]] bool init() override;
    void onEnter() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The top-most enabled, visible item under a point of the menu's space, or null.
    MenuItemImage* itemAt(const Vec2& point);

protected:
    Menu() = default;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    bool isShownWithAncestors() const;
    MenuItemImage* itemUnder(const Touch* touch);

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    RefPtr<MenuItemImage> trackedItem_;
    bool enabled_ = true;
};

}  // namespace engine
