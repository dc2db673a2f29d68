#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Sprite;

// A tappable picture inside a Menu: its content size is the normal picture's, its anchor
// the centre. While a touch rests on it the selected picture replaces the normal one; the
// menu activates it when the touch ends on it, and the callback gets the item as the sender.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    // Null when the normal picture's sprite cannot be made (a missing file still gives an item).
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Callback callback);

    // Calls the callback; the item stays alive through it, even if the callback removes it.
    void activate();
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

protected:
    MenuItemImage() = default;

private:
    [[nodiscard]] bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                      Callback callback);
    Sprite* addPicture(const std::string& file);

    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
