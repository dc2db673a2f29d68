/*
 * Parses hex text into channels and derives changed copies; the methods return a new Colour and
 * leave the original as it was.
 */
#pragma once
// An RGBA colour in 0..1, written in the manifest and the art as "rrggbb" or "rrggbbaa".

#include <string_view>

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static Colour hex(std::string_view text) {
        // Reads the two digits at a position: "80" gives 8 * 16 + 0 = 128, about 0.502. A pair
        // that runs past the end counts as 1.
        auto channel = [&](std::size_t at) {
            if (at + 2 > text.size()) return 1.0;
            int value = 0;
            for (std::size_t i = at; i < at + 2; ++i) {
                const char c = text[i];
                const int digit = c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0';
                value = value * 16 + digit;
            }
            return value / 255.0;
        };
        return {channel(0), channel(2), channel(4), text.size() >= 8 ? channel(6) : 1.0};
    }

    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Colour darker(double amount) const { return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a}; }
    Colour lighter(double amount) const {
        // Moves each channel that share of the way to 1: 0.8 by 0.25 gives 0.85.
        return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    }
};
