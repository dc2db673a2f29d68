/*
 * Lays rectangles left to right on shelves in a page whose sides are powers of two. The width is
 * fixed first, from the total area and the widest region, and the height follows from where the
 * last shelf ends.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int gap = 2;

// Never goes below 64: 64 stays 64 and 65 gives 128.
int nextPowerOfTwo(int value) {
    int power = 64;
    while (power < value) power *= 2;
    return power;
}

int pageWidthFor(const std::vector<AtlasPacker::Placed>& sizes) {
    double area = 0;
    int widest = 0;
    for (const auto& region : sizes) {
        area += double(region.width + gap) * (region.height + gap);
        widest = std::max(widest, region.width + 2 * gap);
    }
    // The factor 1.3 leaves room for unused space. Ten regions of 100 by 100 give sqrt(10 * 102 *
    // 102 * 1.3), about 367, so the page is 512 wide.
    return nextPowerOfTwo(std::max(widest, int(std::sqrt(area * 1.3))));
}

}  // namespace

AtlasPacker::Page AtlasPacker::pack(const std::vector<Placed>& sizes) {
    Page page;
    page.width = pageWidthFor(sizes);
    page.regions = sizes;
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves the regions in their given order, and a stable sort keeps equal
    // heights in that order too.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });
    int x = gap, y = gap, shelf = 0;
    for (const std::size_t index : order) {
        Placed& region = page.regions[index];
        // The page is at least the widest region plus two gaps, so a region moved to a new shelf
        // fits there.
        if (x + region.width + gap > page.width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        region.x = x;
        region.y = y;
        x += region.width + gap;
        shelf = std::max(shelf, region.height);
    }
    page.height = nextPowerOfTwo(y + shelf + gap);
    return page;
}
