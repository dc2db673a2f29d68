/*
 * Holds the file names, textures and timing of a flip-book; files_ and textures_ run in parallel,
 * so one frame index fits both.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// Frames of a flip-book animation: pictures shown one after another.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& files, float delayPerUnit, unsigned loops = 1);
    const std::vector<std::string>& getFrames() const { return files_; }
    // The index is not checked and must be below getFrames().size().
    Texture2D* getTexture(std::size_t frame) const { return textures_[frame].get(); }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    // Four files at 0.25 seconds each, played twice, last 2 seconds.
    double getDuration() const { return double(delay_) * files_.size() * loops_; }

private:
    Animation() = default;
    std::vector<std::string> files_;
    std::vector<RefPtr<Texture2D>> textures_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
};

}  // namespace engine
