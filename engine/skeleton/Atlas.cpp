/*
 * Turns atlas text into pages and regions in two passes. The first walks the lines, opening each
 * page's picture as it is named and storing region fields as they come; the second, run once every
 * field is known, fills in defaults, texture coordinates and the name index. An error in the first
 * pass abandons the whole atlas. After loading, a count of viewers decides when the pages'
 * renderer handles are dropped.
 */
#include "engine/skeleton/Atlas.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/LogQuote.h"
#include "engine/base/NumberText.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"
#include "engine/skeleton/SkeletonLimits.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    // The carriage return is stripped too, so files with Windows line ends read the same and their
    // blank lines still count as blank.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool splitField(std::string_view line, std::string_view& key, std::string_view& value) {
    // Only the first colon splits the line. Having no colon is also how parse tells a region's
    // name from a field.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    key = trim(line.substr(0, colon));
    value = trim(line.substr(colon + 1));
    return true;
}

// "2, 2" into exactly `count` finite numbers: a box of infinities cannot be drawn.
bool readNumbers(std::string_view value, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        const auto comma = value.find(',');
        const std::optional<float> number = NumberText::toFloat(trim(value.substr(0, comma)));
        if (!number || !std::isfinite(*number)) return false;
        out[i] = *number;
        // A comma must follow each number but the last. With a count of 2, "2" fails at the first
        // number for lack of a comma and "1, 2, 3" fails at the second for having one. Numbers
        // read before a failure stay in the output, so callers must check the result first.
        if ((comma == std::string_view::npos) != (i == count - 1)) return false;
        if (comma != std::string_view::npos) value.remove_prefix(comma + 1);
    }
    return true;
}

std::string folderOf(const std::string& fullPath) {
    FileUtils* files = FileUtils::getInstance();
    // Keeps the trailing slash. Without any slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    if (files->getAssetSource()->isFullName(fullPath)) return folder;
    return std::filesystem::absolute(fullPath).parent_path().string() + "/";  // a path of this machine
}

std::string badValue(std::string_view owner, std::string_view key, std::string_view value) {
    return std::string(owner) + ": bad " + logEscape(key) + " " + logQuote(value);
}

}  // namespace

Atlas* Atlas::createFromFile(const std::string& fullPath, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!SkeletonLimits::readFile(fullPath, SkeletonLimits::kAtlasBytes, bytes, error)) {
        if (error == "cannot read the file") error = "cannot read the atlas";
        return nullptr;
    }
    const std::string text(bytes.begin(), bytes.end());
    // Page pictures sit beside the atlas, named by full name so search folders stay out of it.
    const std::string folder = folderOf(fullPath);
    auto* atlas = new Atlas();
    if (!atlas->parse(text, folder, error)) {
        // Drops the reference held since creation, and with it the textures of the pages opened so
        // far.
        atlas->release();
        return nullptr;
    }
    atlas->finishRegions();
    atlas->autorelease();
    return atlas;
}

// Two flags carry the state between lines: expectPage makes the next non-blank line a page name,
// and inRegion sends fields to the newest region instead of the newest page. Several blank lines
// in a row act as one.
bool Atlas::parse(std::string_view text, const std::string& folder, std::string& error) {
    bool expectPage = true;
    bool inRegion = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = trim(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        std::string_view key, value;
        if (line.empty()) {
            expectPage = true;  // a blank line ends a page
        } else if (expectPage) {
            // Checked when one more name turns up, so a file with exactly the limit still loads.
            // The region limit below works the same way.
            if (pages_.size() == SkeletonLimits::kAtlasPages) {
                error = "it lists " + std::to_string(SkeletonLimits::kAtlasPages + 1) +
                        " pages or more, more than the " + std::to_string(SkeletonLimits::kAtlasPages) + " read";
                return false;
            }
            if (!openPage(line, folder, error)) return false;
            expectPage = inRegion = false;
        } else if (!splitField(line, key, value)) {
            if (regions_.size() == SkeletonLimits::kAtlasRegions) {
                error = "it lists " + std::to_string(SkeletonLimits::kAtlasRegions + 1) +
                        " regions or more, more than the " + std::to_string(SkeletonLimits::kAtlasRegions) + " read";
                return false;
            }
            // Added before its fields are read, because setRegionField writes to the last region.
            // The page is the one opened most recently.
            regions_.push_back(AtlasRegion{.name = std::string(line), .page = int(pages_.size()) - 1});
            inRegion = true;
        } else if (!(inRegion ? setRegionField(key, value, error) : setPageField(key, value, error))) {
            return false;
        }
    }
    if (pages_.empty()) error = "the atlas has no page";
    return !pages_.empty();
}

void Atlas::addViewer() {
    // Only the step from no viewer to one does any work. Calls must pair with removeViewer, or the
    // count never returns to zero and the handles stay.
    if (viewers_++ > 0) return;
    for (const AtlasPage& page : pages_)
        if (!page.texture->getRendererHandle()) TextureCache::instance().pictureNeededAgain(*page.texture);
}

void Atlas::removeViewer() {
    if (--viewers_ > 0) return;
    for (const AtlasPage& page : pages_) page.texture->releaseRendererHandle();
}

bool Atlas::openPage(std::string_view name, const std::string& folder, std::string& error) {
    const std::string path = folder + std::string(name);
    std::string problem;
    Texture2D* texture = TextureCache::instance().addImage(path, problem);
    if (!texture) {
        error = "page picture " + logQuote(name) + " " + problem;
        return false;
    }
    // A size of 0 means the atlas has given none yet; finishRegions then uses the picture's own
    // pixel size.
    pages_.push_back(AtlasPage{std::string(name), texture, 0, 0});
    return true;
}

bool Atlas::setPageField(std::string_view key, std::string_view value, std::string& error) {
    if (key != "size") return true;  // format, filter, repeat: the renderer's business
    float size[2];
    if (!readNumbers(value, size, 2)) {
        error = badValue("page " + logQuote(pages_.back().name), key, value);
        return false;
    }
    pages_.back().width = size[0];
    pages_.back().height = size[1];
    return true;
}

bool Atlas::setRegionField(std::string_view key, std::string_view value, std::string& error) {
    AtlasRegion& r = regions_.back();
    float n[4] = {};
    bool ok = true;
    // When readNumbers fails inside a condition, the chain moves on, but no later key matches, so
    // ok stays false and the error is reported at the end. An unknown key leaves ok true and is
    // ignored.
    if (key == "rotate") {
        // Accepts a word or an angle: "true" and "90" both turn the flag on, "false" and "0" leave
        // it off.
        ok = value == "true" || value == "false" || readNumbers(value, n, 1);
        r.rotate = value == "true" || (value != "false" && ok && n[0] != 0);
    } else if (key == "xy" && (ok = readNumbers(value, n, 2))) {
        r.x = n[0], r.y = n[1];
    } else if (key == "size" && (ok = readNumbers(value, n, 2))) {
        r.width = n[0], r.height = n[1];
    } else if (key == "orig" && (ok = readNumbers(value, n, 2))) {
        r.originalWidth = n[0], r.originalHeight = n[1];
    } else if (key == "offset" && (ok = readNumbers(value, n, 2))) {
        r.offsetX = n[0], r.offsetY = n[1];
    } else if (key == "bounds" && (ok = readNumbers(value, n, 4))) {
        r.x = n[0], r.y = n[1], r.width = n[2], r.height = n[3];
    } else if (key == "offsets" && (ok = readNumbers(value, n, 4))) {
        r.offsetX = n[0], r.offsetY = n[1], r.originalWidth = n[2], r.originalHeight = n[3];
    }
    if (!ok) error = badValue("region " + logQuote(r.name), key, value);
    return ok;
}

void Atlas::finishRegions() {
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        AtlasRegion& r = regions_[i];
        const AtlasPage& page = pages_[std::size_t(r.page)];
        r.texture = page.texture.get();
        // A region without an original size had nothing stripped, so its packed size stands in;
        // RegionAttachment divides by this value.
        if (r.originalWidth <= 0) r.originalWidth = r.width;
        if (r.originalHeight <= 0) r.originalHeight = r.height;
        // The size written in the atlas wins over the picture's pixels, since the region
        // coordinates are measured in it. A picture saved at half size therefore still maps
        // correctly.
        const float pageWidth = page.width > 0 ? page.width : float(r.texture->getPixelsWide());
        const float pageHeight = page.height > 0 ? page.height : float(r.texture->getPixelsHigh());
        // Width and height are upright, so a rotated region swaps them to get its box in the page.
        // One of 30 by 10 at (20, 40) on a 100 by 100 page covers 10 by 30, giving u 0.2 to 0.3
        // and v 0.4 to 0.7.
        const float storedWidth = r.rotate ? r.height : r.width;
        const float storedHeight = r.rotate ? r.width : r.height;
        r.u0 = r.x / pageWidth;
        r.v0 = r.y / pageHeight;
        r.u1 = (r.x + storedWidth) / pageWidth;
        r.v1 = (r.y + storedHeight) / pageHeight;
        // emplace keeps an existing entry, so the first of several regions with one name is the
        // one found. Indices are stored rather than pointers.
        regionByName_.emplace(r.name, i);
    }
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    auto it = regionByName_.find(std::string(name));
    return it == regionByName_.end() ? nullptr : &regions_[it->second];
}

}  // namespace engine
