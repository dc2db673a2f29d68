/*
 * Builds a popup from a background, a close item and a grid of language buttons, then turns a tap
 * into either closing or a change of language. init measures the window before building, because
 * the positions and scales are computed from popupScaleX, popupScaleY and popupOffsetY. Each item
 * sits in a menu of its own, and all of them report to Button_TouchMethod, which tells them apart
 * by tag. Closing removes the popup from its parent, while a language tap stores the choice and
 * replaces the whole scene after a delay.
 */
#include "LanguageSelection.h"

#include <array>

#include "AppGlobals.h"
#include "Mainscreen.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserDefault.h"

using engine::Vec2;

namespace {
// Button tag → language index, in the order the buttons sit on the grid.
constexpr std::array<int, LanguageSelection::kLanguageButtons> kLanguageOfButton = {
    54,  // 0 Chinese
    19,  // 1 French
    10,  // 2 German
    15,  // 3 Spanish
    41,  // 4 Russian
    29,  // 5 Korean
    26,  // 6 Japanese
    34,  // 7 Dutch
    2,   // 8 Arabic
    21,  // 9 Hindi
    13,  // 10 English
};

// Three buttons a row, four rows; the tall layout lowers everything by the offset.
constexpr std::array<float, 3> kColumnX = {180, 380, 580};
constexpr std::array<float, 4> kRowY = {740, 570, 400, 240};
constexpr float kLanguageButtonScale = 0.6f;

constexpr const char* kBackgroundFile = "PopUp_Bg.png";
constexpr const char* kBoxFile = "PopUp_Box.png";
constexpr const char* kCloseFile = "PopUp_Close.png";
constexpr const char* kLanguageFileFormat = "Language_%d.png";
constexpr Vec2 kBackgroundFactors{1.0f, 1.35f};
constexpr Vec2 kBoxFactors{1.0f, 0.8f};
constexpr Vec2 kClosePosition{675, 850};
constexpr int kTallOffsetY = 22;
constexpr int kTallI5Height = 44;

}  // namespace

// Gives -1 for a tag that belongs to no language button, which the caller takes as nothing to do.
// Tag 4, for example, gives language index 41.
int LanguageSelection::languageForTag(int tag) {
    if (tag < 0 || tag >= kLanguageButtons) return -1;
    return kLanguageOfButton[static_cast<std::size_t>(tag)];
}

bool LanguageSelection::init() {
    if (!ScreenLayer::init()) return false;
    // Both promotion pieces go away while the popup is up; close() brings them back, the home
    // popup only when isMainScreen is set.
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    readWindow();
    buildBackground();
    buildClose();
    buildLanguageButtons();
    wireListeners(KeyBack::AtOnce);
    return true;
}

void LanguageSelection::onKeyReleased(engine::KeyCode, engine::Event*) {}

void LanguageSelection::readWindow() {
    winSize = engine::Director::getInstance()->getWinSize();
    engine::log("winSize.height====%f", static_cast<double>(winSize.height));
    if (isIphone5) {
        I5_Height = kTallI5Height;
        popupOffsetY = kTallOffsetY;
    }
    popupScaleX = winSize.width / 768;
    popupScaleY = winSize.height / 1024;
}

// Design position and scale factors are taken into the window with the popup's own scales.
engine::MenuItemImage* LanguageSelection::addItem(const std::string& file, int tag, Vec2 designPosition, Vec2 factors,
                                                  engine::Menu** menu) {
    auto* item = engine::MenuItemImage::create(file, file, [this](engine::Node* sender) { Button_TouchMethod(sender); });
    // Positions stretch separately across and up, but pictures use the mean of both scales to keep
    // their proportions: scales of 1.0 and 1.5 enlarge a picture by 1.25 in both directions.
    const float meanScale = (popupScaleX + popupScaleY) / 2;
    item->setTag(tag);
    item->setScale(factors.x * meanScale, factors.y * meanScale);
    *menu = engine::Menu::createWithItem(item);
    (*menu)->setPosition(designPosition.x * popupScaleX, designPosition.y * popupScaleY);
    addChild(*menu);
    return item;
}

void LanguageSelection::buildBackground() {
    backgroundItem = addItem(kBackgroundFile, kBackgroundTag, Vec2(384, 512), kBackgroundFactors, &backgroundMenu);
    const engine::Size backdrop = backgroundItem->getContentSize();
    const float meanScale = (popupScaleX + popupScaleY) / 2;
    box = engine::Sprite::create(kBoxFile);
    // The box is a child of the background item, so it is centred with half of that item's content
    // size instead of a design position.
    box->setPosition(backdrop.width / 2, backdrop.height / 2 - static_cast<float>(popupOffsetY));
    box->setScale(kBoxFactors.x * meanScale, kBoxFactors.y * meanScale);
    backgroundItem->addChild(box);
}

void LanguageSelection::buildClose() {
    const Vec2 position(kClosePosition.x, kClosePosition.y - static_cast<float>(popupOffsetY));
    closeItem = addItem(kCloseFile, kCloseTag, position, Vec2(1, 1), &closeMenu);
}

void LanguageSelection::buildLanguageButtons() {
    for (int button = 0; button < kLanguageButtons; ++button) {
        // Button 7 lands in column 1, row 2, at design position (380, 400), or (380, 378) in the
        // tall layout. The same number picks Language_7.png and becomes the tag, so pictures, grid
        // and kLanguageOfButton must keep one order.
        const auto column = static_cast<std::size_t>(button % 3);
        const auto row = static_cast<std::size_t>(button / 3);
        const Vec2 position(kColumnX[column], kRowY[row] - static_cast<float>(popupOffsetY));
        languageItems[button] = addItem(getFormatedString(kLanguageFileFormat, button), button, position,
                                        Vec2(kLanguageButtonScale, kLanguageButtonScale), &languageMenus[button]);
    }
}

// The background item reports here too, so its tag must stay outside the button range, or a tap on
// it would choose a language.
void LanguageSelection::Button_TouchMethod(engine::Node* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag == kCloseTag) {
        close();
        return;
    }
    const int language = languageForTag(tag);
    if (language >= 0) pick(language);
}

void LanguageSelection::close() {
    demoClass::QELPromotion_ShowMoreButton();
    engine::AudioEngine::getInstance()->playEffect(kClickSound, false, 1.0f, 0.0f, 1.0f);
    if (isMainScreen) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    // Last: the popup may be gone once it has left its parent.
    removeFromParent();
}

void LanguageSelection::pick(int languageIndex) {
    engine::AudioEngine::getInstance()->playEffect(kClickSound, false, 1.0f, 0.0f, 1.0f);
    LanguageID = languageIndex;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(stored_key::IsLocalAppLanguage, true);
    store->flush();
    store->setIntegerForKey(stored_key::MyMultiLanguageID, LanguageID);
    store->flush();
    demoClass::My_LanguageCodeIs(LanguageID);
    // The scene is replaced from a timer, not here, so the menu callback has returned before the
    // popup goes away with its scene.
    scheduleOnce([this](float) { navigate(); }, kNavigateDelay, "navigate");
}

void LanguageSelection::navigate() { engine::Director::getInstance()->replaceScene(Mainscreen::createScene()); }
