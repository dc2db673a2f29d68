#pragma once
// Swaps a sprite's picture at a point of a timeline: `duration` s after it starts, the target
// shows `fileName` and keeps showing it. The swap runs as a separate action on the target, so
// stopping this action (or the sequence around it) does not cancel it; only stopping every
// action of the target does.
#include <string>

#include "engine/core/ActionInterval.h"

class ImageChange : public engine::ActionInterval {
public:
    // How long the swapped-in frame animation shows its one picture.
    static constexpr float kFrameSeconds = 0.1f;

    static ImageChange* create(const std::string& fileName, float duration);

    void startWithTarget(engine::Node* target) override;
    ImageChange* clone() const override;
    const std::string& getFileName() const { return fileName_; }

private:
    ImageChange() = default;
    std::string fileName_;
};
