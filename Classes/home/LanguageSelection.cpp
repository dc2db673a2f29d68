/*
 * Shows the language popup and carries out the reader's choice. init() measures the window, turns
 * a table of rows into tagged menu items and then hangs the box on the backdrop, each step resting
 * on the one before. Every item reports to one callback, which reads the sender's tag and closes
 * the popup, picks a language or does nothing. A pick updates the global LanguageID, stores it,
 * tells the host and soon replaces the scene with a new home screen.
 */
#include "LanguageSelection.h"

#include <array>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "Mainscreen.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/store/UserDefault.h"

using engine::Vec2;

namespace {
// Button tag → language index, in the order the buttons sit on the grid.
constexpr std::array<int, LanguageSelection::kLanguageButtons> kLanguageOfButton = {
    54,                             // 0 Chinese
    19,                             // 1 French
    10,                             // 2 German
    15,                             // 3 Spanish
    41,                             // 4 Russian
    29,                             // 5 Korean
    26,                             // 6 Japanese
    34,                             // 7 Dutch
    2,                              // 8 Arabic
    21,                             // 9 Hindi
    engine::kEnglishLanguageIndex,  // 10 English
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

int LanguageSelection::languageForTag(int tag) {
    // The backdrop and close tags, 1000 and 1001, lie outside 0 to 10 and so give -1. The check
    // also keeps the table index in range.
    if (tag < 0 || tag >= kLanguageButtons) return -1;
    return kLanguageOfButton[static_cast<std::size_t>(tag)];
}

bool LanguageSelection::init() {
    if (!TableScreen::init()) return false;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    // Must run before layoutRows(): the rows subtract popupOffsetY, and addItem() multiplies by
    // the popup scales set here. addBox() follows the loop because it looks the backdrop up by
    // name.
    readWindow();
    for (const LanguagePopupRow& row : layoutRows()) addItem(row);
    addBox();
    wireListeners(KeyBack::AtOnce);
    return true;
}

void LanguageSelection::onKeyReleased(engine::KeyCode, engine::Event*) {}

void LanguageSelection::readWindow() {
    winSize = windowSize();
    engine::log("winSize.height====%f", static_cast<double>(winSize.height));
    if (isIphone5) {
        I5_Height = kTallI5Height;
        popupOffsetY = kTallOffsetY;
    }
    // Both factors assume the portrait design size, unlike layoutScaleX() and layoutScaleY(),
    // which swap the divisors in landscape. A 1536 × 2048 window gives 2 and 2.
    popupScaleX = winSize.width / 768;
    popupScaleY = winSize.height / 1024;
}

std::vector<LanguagePopupRow> LanguageSelection::layoutRows() {
    const float offset = static_cast<float>(popupOffsetY);
    std::vector<LanguagePopupRow> rows = {
        {.name = "backdrop",
         .file = kBackgroundFile,
         .tag = kBackgroundTag,
         .position = {384, 512},
         .factors = kBackgroundFactors},
        {.name = "close",
         .file = kCloseFile,
         .tag = kCloseTag,
         .position = {kClosePosition.x, kClosePosition.y - offset}},
    };
    // The column is the remainder by three and the row the quotient: button 10 takes column 1, row
    // 3, so (380, 240), or (380, 218) with the tall offset of 22.
    for (int button = 0; button < kLanguageButtons; ++button) {
        const Vec2 position(kColumnX[static_cast<std::size_t>(button % 3)],
                            kRowY[static_cast<std::size_t>(button / 3)] - offset);
        // The formatted text lives only until the end of the frame; the row's std::string keeps a
        // copy of it.
        rows.push_back({.name = "language " + std::to_string(button),
                        .file = getFormatedString(kLanguageFileFormat, button),
                        .tag = button,
                        .position = position,
                        .factors = {kLanguageButtonScale, kLanguageButtonScale}});
    }
    return rows;
}

// Each item sits in a menu of its own; positions and scales follow the window.
void LanguageSelection::addItem(const LanguagePopupRow& row) {
    auto* item = keep(row.name, engine::MenuItemImage::create(
                                    row.file, row.file, [this](engine::Node* sender) { Button_TouchMethod(sender); }));
    // A missing item costs only its own menu; if it was the backdrop, addBox() leaves out the box
    // as well.
    if (!item) return;
    item->setTag(row.tag);
    item->setScale(row.factors.x * meanPopupScale(), row.factors.y * meanPopupScale());
    engine::Menu* menu = keep(row.name + " menu", engine::Menu::createWithItem(item));
    // The place scales per axis but the picture by the mean: in a 768 × 1280 window a button at y
    // 740 moves to 925, while its scale goes from 0.6 to 0.675 on both axes.
    menu->setPosition(row.position.x * popupScaleX, row.position.y * popupScaleY);
    addChild(menu);
}

// The box lies on the backdrop, a little below its middle.
void LanguageSelection::addBox() {
    engine::Node* backgroundItem = node("backdrop");
    if (!backgroundItem) return;
    const engine::Size backdrop = backgroundItem->getContentSize();
    engine::Sprite* box = keep("box", engine::Sprite::create(kBoxFile));
    box->setPosition(backdrop.width / 2, backdrop.height / 2 - static_cast<float>(popupOffsetY));
    // As a child of the backdrop the box takes on that scale too: at mean scale 1 its height
    // factor comes to 0.8 × 1.35 = 1.08.
    box->setScale(kBoxFactors.x * meanPopupScale(), kBoxFactors.y * meanPopupScale());
    backgroundItem->addChild(box);
}

void LanguageSelection::Button_TouchMethod(engine::Node* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag == kCloseTag) {
        close();
        return;
    }
    // A tap on the backdrop gets this far as well; its tag maps to -1 and is ignored.
    const int language = languageForTag(tag);
    if (language >= 0) pick(language);
}

void LanguageSelection::close() {
    demoClass::QELPromotion_ShowMoreButton();
    playEffect(kClickSound);
    if (isMainScreen) demoClass::QELPromotion_ShowHomeScreenPopup(true);
    // Last: the popup may be gone once it has left its parent.
    removeFromParent();
}

void LanguageSelection::pick(int languageIndex) {
    playEffect(kClickSound);
    // Must be set before navigate() runs, since the new home screen chooses its title by
    // LanguageID.
    LanguageID = languageIndex;
    auto* store = engine::UserDefault::getInstance();
    // One flush, one transaction: the flag without its language would make the next launch use
    // language 0, which nobody chose.
    store->setBoolForKey(stored_key::IsLocalAppLanguage, true);
    store->setIntegerForKey(stored_key::MyMultiLanguageID, LanguageID);
    store->flush();
    demoClass::My_LanguageCodeIs(LanguageID);
    scheduleOnce([this](float) { navigate(); }, kNavigateDelay, "navigate");
}

void LanguageSelection::navigate() { engine::Director::getInstance()->replaceScene(Mainscreen::createScene()); }
