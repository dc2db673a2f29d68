#pragma once
#include <cstdint>

namespace desktop {

// Holds a window's frames to real time: each frame is due one interval after
// the one before. A frame that comes late does not make the next ones hurry.
class FramePacer {
public:
    explicit FramePacer(double interval);
    void waitForNextFrame();

private:
    std::uint64_t ticksPerFrame_;
    std::uint64_t due_;
};

}  // namespace desktop
