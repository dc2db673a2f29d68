/*
 * Keeps one process-wide limit in an atomic that starts at 4096 and can only go down, and words
 * the refusal of a header that exceeds it.
 */
#include "engine/core/PictureSizeLimit.h"

#include <atomic>

#include "engine/core/PictureHeader.h"

namespace engine {
namespace {
std::atomic<int> largestSide{PictureSizeLimit::kLargestSide};
}  // namespace

int PictureSizeLimit::maxSide() { return largestSide.load(std::memory_order_relaxed); }

void PictureSizeLimit::lowerTo(int side) {
    if (side <= 0) return;
    int current = largestSide.load(std::memory_order_relaxed);
    // A failed exchange reloads current, so with 4096 stored, racing calls of 2048 and 1024 leave
    // 1024 in either order.
    while (side < current && !largestSide.compare_exchange_weak(current, side, std::memory_order_relaxed)) {
    }
}

std::string PictureSizeLimit::refusal(const PictureHeader& header) {
    // Read once, so the test and the message use the same limit even if another thread lowers it
    // in between.
    const int side = maxSide();
    if (header.width <= side && header.height <= side) return std::string();
    return "declares " + std::to_string(header.width) + " x " + std::to_string(header.height) +
           " pixels, more than the " + std::to_string(side) + " on a side that can be drawn; it is not decoded";
}

}  // namespace engine
