#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/manifest/ManifestEntry.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/base/Value.h"
#include "host/desktop/AssetFinding.h"
#include "host/desktop/CapturedWarnings.h"
#include "host/desktop/StoryBubble.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// Checks a folder of art against every file the book names in the asset manifest, with the
// engine's own readers: pictures decode (and their size beside the layout's), skeletons and
// their atlas pages load and have every animation the book plays, particle descriptions parse
// and their texture decodes, sounds have a length, the font has the story's letters and the
// dictionary every key; each page's bubble carries its paragraph (a note when not).
class AssetCheck {
public:
    // The pages' text popups the bubble check lays out, asked for when a check runs; the
    // book's program installs them (a test application has none: no bubbles to look at).
    using StoryBubbles = std::function<std::vector<StoryBubble>()>;
    static void setStoryBubbles(StoryBubbles pages);

    AssetCheck(std::string folder, std::vector<ManifestEntry> entries);

    // Every finding, in manifest order.
    std::vector<AssetFinding> run();
    int filesChecked() const { return filesChecked_; }

    // One line per finding and a summary on `out`; 0 when nothing is missing or broken, 1
    // otherwise (also for an unreadable manifest or folder, with a line on `err`).
    static int report(const std::string& folder, const std::string& manifestFile, std::ostream& out, std::ostream& err);
    // `--check-assets` in a process of its own: `report`, without the readers' log lines.
    static int main(const std::string& folder, const std::string& manifestFile, std::ostream& out, std::ostream& err);
    static std::string summary(const std::string& folder, int files, const std::vector<AssetFinding>& findings);

private:
    void checkEntry(const ManifestEntry& entry);
    void checkPicture(const ManifestEntry& entry);
    void checkSkeleton(const ManifestEntry& entry);
    bool checkAtlasPages(const std::string& atlasFile, const std::string& consequence);
    void checkAnimations(const ManifestEntry& entry, const std::string& consequence);
    void checkParticle(const ManifestEntry& entry);
    void checkParticleTexture(const std::string& file, const std::string& path, const engine::ValueMap& map);
    void checkSound(const ManifestEntry& entry, const std::string& consequence);
    void noteCutShort(const std::string& file, const engine::SoundFileInfo::Reading& reading);
    void checkNarration(const ManifestEntry& entry);
    void checkAbsentVoice(const ManifestEntry& entry);
    void checkFont(const ManifestEntry& entry);
    void checkGlyphs(const std::string& file, TTF_Font* font);
    void checkDictionary(const ManifestEntry& entry);
    void checkStoryBubbles();

    std::string pathOf(const std::string& file) const;
    bool present(const std::string& file, const std::string& consequence);
    void add(AssetFinding::Kind kind, const std::string& file, std::string problem, std::string consequence);
    std::string readerReason(const std::string& fallback) const;

    std::string folder_;
    std::vector<ManifestEntry> entries_;
    std::vector<AssetFinding> findings_;
    std::shared_ptr<CapturedWarnings> warnings_ = std::make_shared<CapturedWarnings>();
    int filesChecked_ = 0;
};

}  // namespace desktop
