/*
 * Locates and reads generated assets for the tests: text is built on the raw bytes, and these on
 * the joined path, while the manifest comes from the source tree and not from the asset folder.
 */
#pragma once
// The generated asset folder and the manifest it was made from, as the tests see them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../assets/generator/AnimationList.h"
#include "../../../assets/generator/PixelSize.h"
#include "../../../assets/manifest/Manifest.h"

class AssetFolder {
public:
    static std::filesystem::path path(const std::string& file) { return std::filesystem::path(PB_ASSET_DIR) / file; }

    // Parsed on the first call and then shared by every test in the process.
    static const Manifest& manifest() {
        static const Manifest parsed = Manifest::read(std::string(PB_SOURCE_DIR) + "/assets/manifest.txt");
        return parsed;
    }

    // A file that cannot be opened gives an empty vector, not an error, so callers have to check
    // what they get.
    static std::vector<unsigned char> bytes(const std::string& file) {
        std::ifstream in(path(file), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string text(const std::string& file) {
        const auto raw = bytes(file);
        return {raw.begin(), raw.end()};
    }
};
