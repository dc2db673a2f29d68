#pragma once
// Packs region rectangles into one page on shelves, tallest first, 2 px apart.

#include <string>
#include <vector>

class AtlasPacker {
public:
    struct Placed {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };

    struct Page {
        int width = 0, height = 0;
        std::vector<Placed> regions;  // in the order they were given
    };

    static Page pack(const std::vector<Placed>& sizes);
};
