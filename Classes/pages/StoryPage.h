#pragma once
// What every page of the story shares. A page derives from StoryPage, names its index, and
// fills in buildPicture(): its layout rows (placeRows), its tap groups (addTaps), its
// chatter (addChatter, pages that drive their characters themselves) and its endless motion. StoryPage runs the entry
// in the order every page follows:
//
//   1. the base layer;  2. page 0: clear isMainScreen;  3. the analytics screen name;
//   4. hide the host's promotion popup and more-apps button;  5. SelectedStory;
//   6. the text popup (tag 5689) and StartStory(1.0);  7. the navigation overlay;
//   8–9. buildPicture();  10. Start_Vocal after 1 s;  11–12. the key (after 1 s) and touch
//   listeners;  13. page 0: show_Full_Ad after 1 s.
//
// Touches: every touch is claimed, converted to the page's own node space (so through the
// page's vertical squash) and offered to the tap groups in order (TableScreen). The back key
// stops the page's schedules and sound effects and turns back (page 0 to the home screen, the
// others to page 0) under a 1 s round fade.
#include <memory>
#include <string>
#include <vector>

#include "CharacterChatter.h"
#include "PageFrame.h"
#include "TableScreen.h"

class CommonClass;
class TextView;

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class StoryPage : public TableScreen {
public:
    static constexpr float kStartStoryDelay = 1.0f;
    static constexpr float kStartVocalDelay = 1.0f;
    static constexpr float kInterstitialDelay = 1.0f;
    static constexpr float kBackTransitionSeconds = 1.0f;
    // The tall layout squeezes every page towards its vertical centre.
    static constexpr float kTallLayoutPageScaleY = 0.8f;

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The interstitial request; only page 0 schedules it.
    void show_Full_Ad();

    int getPageIndex() const { return frame_.pageIndex; }
    const PageFrame& getFrame() const { return frame_; }
    TextView* getTextView() const { return textView_; }
    CommonClass* getCommonClass() const { return commonClass_; }
    const std::vector<std::unique_ptr<CharacterChatter>>& getChatters() const { return chatters_; }

protected:
    explicit StoryPage(int pageIndex);

    // Steps 8 and 9: the picture, its taps, its motion and its extras.
    virtual void buildPicture() = 0;

    // A character the page drives itself: its chatter, run every frame by randomAnimation.
    CharacterChatter& addChatter(engine::SkeletonAnimation* character, std::vector<std::string> animations,
                                 CharacterChatter::Variant variant);
    void randomAnimation();
    // The tall layout: the page at 0.8, and the named nodes at their own vertical scale.
    void squashForTallLayout(const std::vector<std::pair<std::string, float>>& nodeScaleY);

private:
    static PageFrame frameOf(int pageIndex);
    void enterPage();
    void addTextView();
    void addCommonClass();
    void scheduleEntryCallbacks();
    void leaveByBackKey();

    PageFrame frame_;
    TextView* textView_ = nullptr;
    CommonClass* commonClass_ = nullptr;
    std::vector<std::unique_ptr<CharacterChatter>> chatters_;
};
