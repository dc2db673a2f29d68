#pragma once
#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine {

class Skeleton;

// One named animation of a skeleton: its timelines and its duration, the time
// of its last key over all of them.
class SkeletonAnimationClip {
public:
    SkeletonAnimationClip(std::string name, std::vector<Timeline> timelines, float duration)
        : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {}

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    const std::vector<Timeline>& getTimelines() const { return timelines_; }
    // Poses the skeleton at `time` (0..duration) over whatever pose it has.
    void apply(Skeleton& skeleton, float time) const {
        for (const Timeline& timeline : timelines_) timeline.apply(skeleton, time);
    }

private:
    std::string name_;
    std::vector<Timeline> timelines_;
    float duration_;
};

}  // namespace engine
