/*
 * Builds a menu item from two sprites laid over each other and swaps them by visibility. The menu
 * calls selected and unselected as the finger moves, and activate to run the callback.
 */
#include "engine/core/MenuItemImage.h"

#include "engine/core/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normalImage, selectedImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   Callback callback) {
    normal_ = addPicture(normalImage);
    // Without a selected picture, a second sprite of the normal one is used, so both pointers are
    // set and pressing changes nothing on screen.
    selectedImage_ = addPicture(selectedImage.empty() ? normalImage : selectedImage);
    // On failure create deletes the item, and the Node destructor releases a picture already
    // added.
    if (!normal_ || !selectedImage_) return false;
    selectedImage_->setVisible(false);
    callback_ = std::move(callback);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(normal_->getContentSize());
    return true;
}

// Both pictures sit with their bottom-left corner on the item's, so they fill its box.
Sprite* MenuItemImage::addPicture(const std::string& file) {
    Sprite* picture = Sprite::create(file);
    if (!picture) return nullptr;
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition(Vec2::ZERO);
    // The item holds its pictures through the child list; normal_ and selectedImage_ are plain
    // pointers, so the sprites must stay its children.
    addChild(picture);
    return picture;
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItemImage> keepAlive(this);
    // Runs a copy, because the callback may call setCallback and replace the function while it is
    // running.
    Callback callback = callback_;
    callback(this);
}

void MenuItemImage::selected() {
    selected_ = true;
    normal_->setVisible(false);
    selectedImage_->setVisible(true);
}

void MenuItemImage::unselected() {
    selected_ = false;
    normal_->setVisible(true);
    selectedImage_->setVisible(false);
}

}  // namespace engine
