#pragma once
#include <memory>

namespace engine {

class SkeletonAnimationClip;

// One animation played, or waiting to play, on a track. The state owns it:
// a pointer stays valid until the entry is replaced, cleared or handed over
// to the entry queued after it.
class TrackEntry {
public:
    TrackEntry(int track, const SkeletonAnimationClip& animation, bool loop, float delay)
        : track_(track), animation_(&animation), loop_(loop), delay_(delay) {}

    int getTrackIndex() const { return track_; }
    const SkeletonAnimationClip* getAnimation() const { return animation_; }
    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float getDelay() const { return delay_; }
    // Seconds played since the entry became current.
    float getTrackTime() const { return float(trackTime_); }
    // Where the animation is posed: wrapped for a loop, held at the end otherwise.
    float getAnimationTime() const;
    // A non-looping entry that has played to its end (and holds its last pose).
    bool isComplete() const;
    // The entry queued right after this one, or null.
    TrackEntry* getNext() const { return next_.get(); }

private:
    friend class AnimationState;

    int track_;
    const SkeletonAnimationClip* animation_;
    bool loop_;
    float delay_;
    double trackTime_ = 0;
    double wait_ = 0;  // queued on an empty track: its delay still to run
    std::unique_ptr<TrackEntry> next_;
};

}  // namespace engine
