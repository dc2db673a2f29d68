#pragma once
// The language picker over the home screen: a full-window backdrop, a box, a close button and
// one button per supported language, each item in a menu of its own. A pick stores the choice,
// tells the host and, a tenth of a second later, builds the home screen again in that language.
// While it is up the home screen ignores its own touches; the home screen's back key closes it.
// Its items are named nodes: "backdrop", "close", "language 0" to "language 10", and "box".
#include <vector>

#include "LanguagePopupRow.h"
#include "TableScreen.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

class LanguageSelection : public TableScreen {
public:
    static constexpr int kLanguageButtons = 11;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr float kNavigateDelay = 0.1f;
    static constexpr const char* kClickSound = "Other button.mp3";

    static LanguageSelection* create() { return createScreen<LanguageSelection>(); }
    static engine::Scene* createScene() { return createSceneWith<LanguageSelection>(); }
    // The language index a button tag stands for; -1 for any other tag.
    static int languageForTag(int tag);

    LanguageSelection() : TableScreen({"LanguageSelection", nullptr, kLanguageTouchEndLine}) {}
    bool init() override;
    // The home screen's back key closes the popup; its own does nothing.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void Button_TouchMethod(engine::Node* sender);
    void navigate();

private:
    void readWindow();
    float meanPopupScale() const { return (popupScaleX + popupScaleY) / 2; }
    std::vector<LanguagePopupRow> layoutRows();
    void addItem(const LanguagePopupRow& row);
    void addBox();
    void close();
    void pick(int languageIndex);

    engine::Size winSize;
    float popupScaleX = 1;
    float popupScaleY = 1;
    int popupOffsetY = 0;
};
