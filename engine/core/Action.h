#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. Time flows in through `advance`, which reports how
// much of the offered time the action used, so that a sequence can hand the
// rest of a frame to its next step and nothing drifts.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Time is compared with this tolerance: a 1 s wait ends on frame 60 at 60 fps.
    static constexpr double kTimeEpsilon = 1e-4;

    virtual void startWithTarget(Node* target);
    // Called once when the action ends, is stopped, or its sequence moves on.
    virtual void stop();
    // Advances by dt seconds and returns the time used (less than dt once done).
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    // Total length; infinite actions return a huge number.
    virtual double getDuration() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Bookkeeping of the action manager: the frame during which the action was run,
    // so that it first advances in the following frame.
    std::uint64_t startFrame() const { return startFrame_; }
    void setStartFrame(std::uint64_t frame) { startFrame_ = frame; }
    bool isStopped() const { return stopped_; }

protected:
    Action() = default;
    bool stopped_ = false;

private:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
    std::uint64_t startFrame_ = 0;
};

// An action of known, finite length.
class FiniteTimeAction : public Action {
public:
    double getDuration() const override { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }

protected:
    double duration_ = 0;
};

}  // namespace engine
