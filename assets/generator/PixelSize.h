/*
 * Turns text such as "64x32" into a width and height; a missing x or a failed number gives 0x0,
 * which valid() rejects.
 */
#pragma once
// "WxH" columns of the manifest.

#include <string>

struct PixelSize {
    int width = 0;
    int height = 0;

    static PixelSize parse(const std::string& text) {
        const auto cross = text.find('x');
        if (cross == std::string::npos) return {};
        try {
            return {std::stoi(text.substr(0, cross)), std::stoi(text.substr(cross + 1))};
        } catch (...) {
            return {};
        }
    }

    bool valid() const { return width > 0 && height > 0; }
};
