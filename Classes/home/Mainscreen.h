#pragma once
// The home screen: the garden with the two squirrels and the spider, the book's title, the big
// play button and the four round switches (music, sounds, share, language).
//
// Almost the whole picture hangs under the picture layer, which zooms out from 2.5 on entry and is
// the space every tap is tested in. One second after entry the buttons fly in and the title
// pops up; a second later everything starts to sway and wobble. The sky is the timed lock that
// the flower, the share button and the title share: locked for the first 4.5 s.
//
// The picture is one layout table, as a page's, and the taps two groups: the
// two overlapping squirrels, of which the first hit answers, and every other target, tried in
// order; the share and play buttons end the touch.
#include <vector>

#include "LayoutRow.h"
#include "TableScreen.h"
#include "TimedLock.h"
#include "engine/core/LanguageCodes.h"

class AnimationMaster;

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class Mainscreen : public TableScreen {
public:
    static constexpr int kLanguagePopupZOrder = 10000;
    static constexpr int kCelebrationZOrder = 100;
    static constexpr int kEnglish = engine::kEnglishLanguageIndex;
    static constexpr int kFlowers = 3;
    static constexpr int kPinwheels = 2;
    static constexpr int kTitleLetters = 8;
    static constexpr int kTitleWords = 3;
    static constexpr int kTitlePieces = kTitleLetters + kTitleWords;
    static constexpr float kLockedAfterEntry = 4.5f;
    static constexpr float kSwitchDebounce = 1.1f;

    static Mainscreen* create() { return createScreen<Mainscreen>(); }
    static engine::Scene* createScene() { return createSceneWith<Mainscreen>(); }

    Mainscreen() : TableScreen({"Mainscreen", "Other button.mp3", kTouchEndLine}) {}
    bool init() override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The title's narration, then the home screen's music.
    void Start_Vocal() override;
    void play_area();
    void UI_enter_effect();
    void Ideal_effect();
    void rotate_ideal_effect(engine::Node* node);
    void btn_ideal_effect(engine::Node* node);
    void reset_data();
    void navigate();
    void ShowMoreAppBtn();

    engine::Layer* getPictureLayer() const;
    // The title panel (English) or the language's title picture.
    engine::Sprite* getTitle() const;
    AnimationMaster* getSpider() const;
    AnimationMaster* getSquirrelLeft() const;
    AnimationMaster* getSquirrelRight() const;

protected:
    engine::Node* touchSpace() override;

private:
    static bool isEnglish();

    // Build
    std::vector<LayoutRow> layoutRows();
    void appendTitleRows(std::vector<LayoutRow>& rows);
    void showPromotion();
    void showHostPromotion();
    void addParticles();
    void fitTallScreen();

    // Entry and idle
    void englishTitleEntry();
    std::vector<engine::Node*> titlePiecesShown() const;

    // Taps
    void addTapGroups();
    void tapCharacter(AnimationMaster* character);
    void spinPinwheel();
    void bloomFlower();
    void swingDoor();
    void dropLeaves(float offsetX);
    void openLanguagePopup();
    void toggleMusic();
    void toggleEffects();
    // The press every round switch answers with: debounce, click, pulse.
    void pressSwitch(engine::Node* button);
    void showMusicSetting();
    void showEffectsSetting();
    void share();
    void setShareHiddenButtonsVisible(bool visible);
    void start();
    void tapTitle();

    float letterDelay = 0;
    TimedLock sharedLock_;
};
