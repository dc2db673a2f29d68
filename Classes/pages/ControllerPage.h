#pragma once
// A page whose skeletal characters are AnimationMaster controllers (pages 1 to 3). The page
// steers the shared voice switch: open while the page is built, closed by reset_data 7 s
// after entry, and opened again for 1.2 s by a tap on a squirrel, so the tapped character's
// line can start before it closes. Ideal_effect starts the endless ambient motion once: the
// sway of the page's swaying nodes between its two angles, and the page's other motion.
#include <string>
#include <vector>

#include "StoryPage.h"

class AnimationMaster;

class ControllerPage : public StoryPage {
public:
    static constexpr float kVoiceWindowOnEntry = 7.0f;
    static constexpr float kVoiceWindowAfterTap = 1.2f;
    static constexpr float kSwaySeconds = 1.0f;

    struct SwayAngles {
        float first;
        float second;
    };

    void Ideal_effect();
    void rotate_ideal_effect(engine::Node* node);
    // Closes the voice window.
    void reset_data();

    // A character controller the page built itself: the name must be one of its rows.
    AnimationMaster* controller(const std::string& name) const;

protected:
    // `voicedCharacters` are the controllers reset_data silences.
    ControllerPage(int pageIndex, SwayAngles sway, std::vector<std::string> voicedCharacters);

    virtual std::vector<std::string> swayingNodes() const = 0;
    virtual void startOtherAmbientMotion() {}

    void scheduleResetData(float seconds);
    // A squirrel's rectangle: it reports the tap to its controller and opens the voice window.
    TapRule squirrelTap(const std::string& name, const engine::Rect& area);
    // The spider behind its marker; only the marker's visibility guards it.
    TapRule spiderTap(const std::string& marker);
    // The wind wheel of pages 1 and 2: three turns of its frames, 1.8 s.
    TapRule windWheelTap();
    // "flower 2": it sways for ever, so the sky is its timed lock, held for `lock` s by a tap; it
    // opens through its frames and closes again `closeAfter` s after the tap.
    TapRule flowerTap(double lock, float closeAfter);
    // The big tree drops the falling leaves again, from wherever they last fell.
    TapRule bigTreeTap();

private:
    SwayAngles sway_;
    std::vector<std::string> voicedCharacters_;
};
