#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The most a skeleton or atlas file may hold. A file beyond any of them is refused as a whole
// with one log line, before the engine builds (and every frame poses) what it describes: a
// skeleton of a million bones parses, but costs seconds a frame. Each is far above what
// characters drawn for a phone use (the book's own: 5 bones, 5 slots, 1 skin, 8 animations, 4
// timelines in one animation, 7 atlas regions, files of 4 KB).
struct SkeletonLimits {
    static constexpr std::size_t kFileBytes = 16u << 20;  // a skeleton JSON file
    static constexpr std::size_t kBones = 1000;
    static constexpr std::size_t kSlots = 1000;
    static constexpr std::size_t kSkins = 100;
    static constexpr std::size_t kAnimations = 500;
    static constexpr std::size_t kTimelinesPerAnimation = 5000;

    static constexpr std::size_t kAtlasBytes = 4u << 20;  // an atlas text file
    static constexpr std::size_t kAtlasPages = 64;
    static constexpr std::size_t kAtlasRegions = 10000;

    // The whole file through the asset source, unless it is longer than `maxBytes`: false, with
    // the reason ("cannot read the file", or its length and the limit), without reading it.
    static bool readFile(const std::string& fullPath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                         std::string& error);
};

}  // namespace engine
