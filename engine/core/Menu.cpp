/*
 * Turns touches into item presses. Entering the scene registers one listener, whose began, moved,
 * ended and cancelled handlers share trackedItem_, the item under the finger that started the
 * press. Beginning sets it, moving updates its look, and ending or cancelling clears it.
 */
#include "engine/core/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Touch.h"

namespace engine {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    // addChild ignores null, so an item that could not be created is left out.
    for (MenuItemImage* item : items) menu->addChild(item);
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    setPosition(window.width / 2, window.height / 2);
    // The handlers capture a plain pointer to the menu, so the listener must not be called once
    // the menu is gone; the Node destructor removes the menu's listeners from the dispatcher.
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    touchListener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    return true;
}

// Registered on entering, so a menu that was cleaned up and added again still hears touches.
void Menu::onEnter() {
    Layer::onEnter();
    // A menu taken out without cleanup may still have its listener registered, and must not add it
    // twice.
    if (!touchListener_->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

MenuItemImage* Menu::itemAt(const Vec2& point) {
    const auto& children = getSortedChildren();
    // Walks the draw order backwards, so where items overlap, the one drawn last wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(point)) return item;
    }
    return nullptr;
}

bool Menu::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItemImage* Menu::itemUnder(const Touch* touch) { return itemAt(convertTouchToNodeSpace(touch)); }

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one item is tracked, so its touch is not claimed by this
    // menu.
    if (!enabled_ || trackedItem_ || !isShownWithAncestors()) return false;
    MenuItemImage* item = itemUnder(touch);
    if (!item) return false;
    trackedItem_ = item;
    item->selected();
    return true;
}

// The item looks pressed only while the finger is on it.
void Menu::onTouchMoved(Touch* touch) {
    if (!trackedItem_) return;
    if (itemUnder(touch) == trackedItem_.get())
        trackedItem_->selected();
    else
        trackedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    RefPtr<Menu> keepAlive(this);  // the item's callback may remove the menu
    RefPtr<MenuItemImage> item = trackedItem_;
    // Cleared before the callback runs, so the menu is ready for a new touch whatever the callback
    // does.
    trackedItem_.reset();
    if (!item) return;
    item->unselected();
    // Looks again at what lies under the finger: an item that was hidden, disabled or covered
    // since the touch began is not activated.
    if (itemUnder(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled() {
    if (trackedItem_) trackedItem_->unselected();
    trackedItem_.reset();
}

}  // namespace engine
