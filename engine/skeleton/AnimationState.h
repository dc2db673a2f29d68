#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;
class SkeletonAnimationClip;
class SkeletonData;

// Numbered tracks of animations, each a current entry and a queue behind it.
//
// - set replaces the current entry at once and drops the queue;
// - a queued entry with delay 0 starts when the one before it has played to
//   its end (a looping one: the end of the loop it is in);
// - with delay d > 0 it starts d seconds after the one before it started;
// - queued on an empty track it is current at once, its clock starting after
//   its delay;
// - a finished non-looping entry with nothing queued stays current, holding
//   its last pose.
// An entry ending mid-frame hands the rest of that frame to the next one, so
// queues do not drift. A new entry snaps; there is no mixing.
class AnimationState {
public:
    explicit AnimationState(const SkeletonData& data) : data_(data) {}

    // Null (and one log line per unknown name) when the skeleton has no such animation.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track) const;
    void clearTracks() { tracks_.clear(); }
    void clearTrack(int track);

    void update(float dt);
    // Poses the skeleton from every current entry, lower tracks first.
    void apply(Skeleton& skeleton) const;

private:
    const SkeletonAnimationClip* find(const std::string& name);
    std::unique_ptr<TrackEntry>* trackSlot(int track);
    static void advance(std::unique_ptr<TrackEntry>& current, double dt);
    static double handOverTime(const TrackEntry& entry, const TrackEntry& next);

    const SkeletonData& data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::unordered_set<std::string> reportedNames_;
};

}  // namespace engine
