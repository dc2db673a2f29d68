#pragma once
// The stand-in painters by keyword: the manifest's art column is "keyword word word ...".

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

using ArtWords = std::vector<std::string>;
using Painter = std::function<void(Canvas&, const ArtWords&)>;

class ArtBook {
public:
    static const ArtBook& standard();

    void add(const std::string& keyword, Painter painter) { painters_[keyword] = std::move(painter); }
    bool knows(const std::string& keyword) const { return painters_.count(keyword) != 0; }
    // Paints art = {keyword, words...}; false when the keyword is unknown.
    bool paint(Canvas& canvas, const ArtWords& art) const;

    static std::string word(const ArtWords& words, std::size_t index, const std::string& fallback);
    static double number(const ArtWords& words, std::size_t index, double fallback);

private:
    std::map<std::string, Painter> painters_;
};
