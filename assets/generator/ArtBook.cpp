/*
 * Fills one shared table of painters on first use and hands an art line to the painter its first
 * word names. The two static readers fetch a word or number by position and give the caller's
 * fallback when it is absent.
 */
#include "ArtBook.h"

#include "InterfaceArt.h"
#include "PlantArt.h"
#include "PropArt.h"
#include "RoomArt.h"
#include "SceneryArt.h"

const ArtBook& ArtBook::standard() {
    static const ArtBook book = [] {
        ArtBook filled;
        SceneryArt::addTo(filled);
        PlantArt::addTo(filled);
        PropArt::addTo(filled);
        RoomArt::addTo(filled);
        InterfaceArt::addTo(filled);
        return filled;
    }();
    return book;
}

bool ArtBook::paint(Canvas& canvas, const ArtWords& art) const {
    if (art.empty()) return false;
    const auto found = painters_.find(art[0]);
    if (found == painters_.end()) return false;
    // The keyword is stripped, so index 0 in a painter is the word after it.
    found->second(canvas, ArtWords(art.begin() + 1, art.end()));
    return true;
}

std::string ArtBook::word(const ArtWords& words, std::size_t index, const std::string& fallback) {
    return index < words.size() ? words[index] : fallback;
}

double ArtBook::number(const ArtWords& words, std::size_t index, double fallback) {
    if (index >= words.size()) return fallback;
    try {
        // Leading digits are enough, so "12px" gives 12; text without a number throws and gives
        // the fallback.
        return std::stod(words[index]);
    } catch (...) {
        return fallback;
    }
}
