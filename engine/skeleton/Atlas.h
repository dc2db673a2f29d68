#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/AtlasPage.h"
#include "engine/skeleton/AtlasRegion.h"

namespace engine {

// A texture atlas in the text format skeleton editors write: pages (a PNG
// beside the atlas file, loaded through the texture cache) and their regions.
class Atlas : public Ref {
public:
    // An autoreleased atlas, or null with the reason in `error`.
    static Atlas* createFromFile(const std::string& fullPath, std::string& error);

    // The first region of that exact name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;
    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }

    // The nodes showing the atlas. Its pages' renderer copies (pixels decoded ahead, GPU
    // textures) are kept only while one does: a cached character no screen shows costs only
    // its data. When the first comes back, the pages are decoded ahead again, as a new
    // screen's pictures are.
    void addViewer();
    void removeViewer();

private:
    Atlas() = default;
    [[nodiscard]] bool parse(std::string_view text, const std::string& folder, std::string& error);
    [[nodiscard]] bool openPage(std::string_view name, const std::string& folder, std::string& error);
    [[nodiscard]] bool setPageField(std::string_view key, std::string_view value, std::string& error);
    [[nodiscard]] bool setRegionField(std::string_view key, std::string_view value, std::string& error);
    void finishRegions();

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, std::size_t> regionByName_;
    int viewers_ = 0;
};

}  // namespace engine
