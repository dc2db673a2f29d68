#pragma once
// The page's paragraph in a speech bubble, read aloud. Built for the page in SelectedStory:
// it publishes the page's reading time in Duration_Sound for the overlay's replay button,
// and StartStory plays the narration and types the paragraph so that its last letter shows
// just before the narration ends. Touching the popup changes nothing.
#include <string>

#include "ScreenLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TextView : public ScreenLayer {
public:
    // The page finds its popup (and the overlay finds it) by this tag.
    static constexpr int kTag = 5689;
    static constexpr const char* kFontFile = "BRLNSR_0.ttf";
    static constexpr float kFontSize = 40;
    static constexpr int kLabelZ = 3;
    static constexpr int kBubbleZ = 1;

    // Where a page's paragraph and bubble stand in the popup, with the layout values set now.
    struct PageLayout {
        std::string paragraph;
        engine::Size labelBox;
        engine::Vec2 labelPosition;  // the top centre of the label's box
        std::string bubbleFile;
        engine::Vec2 bubblePosition;  // the bubble's centre
        float bubbleScale = 1;
    };
    // Any index outside the book is laid out as the first page.
    static PageLayout layoutOf(int page);

    static TextView* create() { return createScreen<TextView>(); }
    static engine::Scene* createScene() { return createSceneWith<TextView>(); }

    TextView() : ScreenLayer({"TextView", "Other button.mp3", kTextViewTouchEndLine}) {}
    bool init() override;

    // Narration and typing start `delay` s from now; one timed action per character.
    void StartStory(float delay);

    const std::string& getStoryText() const { return storyText; }
    float getReadingTime() const { return readingTime; }
    const std::string& getNarrationFile() const { return narrationFile; }
    engine::Label* getStoryLabel() const { return storyLabel; }
    engine::Sprite* getBubbleSprite() const { return bubbleSprite; }

private:
    void chooseParagraph(int page);
    void createLabel();
    void createBubble();
    void placeForPage(int page);
    void scheduleNarration(float delay);
    void scheduleTyping(float delay);

    engine::Label* storyLabel = nullptr;
    std::string storyText;
    float readingTime = 0;
    std::string narrationFile;
    engine::Sprite* bubbleSprite = nullptr;
};
