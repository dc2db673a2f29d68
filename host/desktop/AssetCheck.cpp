/*
 * Checks a folder of assets against a manifest and reports what is missing, broken or merely odd,
 * each finding with its effect in the program. report() reads the manifest and calls run(), which
 * sends each entry to the check for its kind and then tests the story bubbles. The checks share
 * findings_, filled through add(), and warnings_, a log sink from which the engine readers'
 * reasons are quoted. run() sets up the search paths, that sink and SDL_ttf before the first
 * check, so the checks depend on being called from it.
 */
#include "host/desktop/AssetCheck.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "assets/manifest/Manifest.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/Texture2D.h"
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleTexture.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/SdlPixels.h"
#include "engine/render/detail/PictureFile.h"
#include "engine/render/detail/TextRaster.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "host/desktop/BubbleFit.h"
#include "host/desktop/StderrCapture.h"

namespace desktop {
namespace {
using namespace engine;
using Kind = AssetFinding::Kind;

// The least number of texts a dictionary key must hold; a longer list passes too.
constexpr int kLanguages = 55;
// The font is opened at this size only to ask which glyphs it has; that check draws nothing.
constexpr int kFontCheckPoints = 24;
// A narration may differ from its page's reading time by a frame or two of MP3.
constexpr double kNarrationTolerance = 0.25;
// Sound short of what its header declares by more than this is a file cut short, not rounding.
constexpr double kCutShortTolerance = 0.25;

// These texts are passed to add() as a finding's consequence: what the program does when the asset
// cannot be used.
const char* const kPictureAnswer = "shows an empty node in its place";
const char* const kCharacterAnswer = "shows an empty node in place of the character";
const char* const kParticleAnswer = "shows no particles there";
const char* const kSoundAnswer = "plays silence";
const char* const kNarrationAnswer = "reads the page in silence (the text still shows)";
const char* const kFontAnswer = "shows no story text";
const char* const kDictionaryAnswer = "shows an empty text";

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}

// The decoder's reason without the picture's name, which the finding's line already gives.
std::string withoutPictureName(const std::string& reason, const std::string& name) {
    // "cannot decode picture 'a.png': bad data" becomes "bad data". A reason that starts with
    // neither prefix is returned whole.
    for (const std::string& prefix : {"cannot decode picture '" + name + "': ", "picture '" + name + "' "})
        if (reason.rfind(prefix, 0) == 0) return reason.substr(prefix.size());
    return reason;
}

// Decodes the whole picture as the renderer will (a file when `bytes` is empty), its declared
// size checked first. What libpng prints on its own goes into the reason, not onto the
// tool's output before its line.
bool decodePicture(const std::string& path, const std::vector<std::uint8_t>& bytes, int& width, int& height,
                   std::string& error) {
    // Has to exist before the decode and be finished right after it, so that what it collects
    // comes from the decoder alone.
    StderrCapture printed;
    std::string reason;
    const std::unique_ptr<PixelImage> picture = PictureFile::decodeRgba(path, bytes, reason);
    const std::string said = printed.finish();
    if (!picture) {
        // width and height are left untouched on failure; the caller gets only the error, with any
        // captured output added after a semicolon.
        error = withoutPictureName(reason, path) + (said.empty() ? "" : "; " + said);
        return false;
    }
    width = picture->w;
    height = picture->h;
    return true;
}

bool decodePictureFile(const std::string& path, int& width, int& height, std::string& error) {
    return decodePicture(path, {}, width, height, error);
}

// The names the book plays on a skeleton: "Idle 1.6, Tap 1.1" gives Idle and Tap.
std::vector<std::string> animationNames(const std::string& column) {
    std::vector<std::string> names;
    std::istringstream in(column);
    for (std::string item; std::getline(in, item, ',');) {
        std::istringstream words(item);
        // Takes the first word and drops the number after it. An item without a word, such as the
        // blank after a trailing comma, adds no name.
        if (std::string name; words >> name) names.push_back(name);
    }
    return names;
}

// An atlas page starts with its picture's name: the first line, or one after a blank line,
// without a "key: value" colon.
std::vector<std::string> atlasPageNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> pages;
    // Starts true, so the first line is treated as if a blank one stood before it.
    bool pageNext = true;
    for (std::string line; std::getline(in, line);) {
        // Binary mode keeps the '\r' of a CRLF line ending; left in place, it would make a blank
        // line look filled and become part of a page's name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        // The lines "fox.png", "size: 512,512", "tail", "", "fox2.png" give fox.png and fox2.png:
        // "tail" has no colon either, but no blank line stands before it.
        if (!blank && pageNext && line.find(':') == std::string::npos) pages.push_back(line);
        pageNext = blank;
    }
    return pages;
}

// Code points of UTF-8 text; a broken sequence counts as U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many continuation bytes follow: 110 means one, 1110
        // two, 11110 three. Any other byte from 0x80 up, such as a stray continuation byte, gives
        // -1 and counts as broken.
        const int extra = lead < 0x80 ? 0 : lead >> 5 == 6 ? 1 : lead >> 4 == 14 ? 2 : lead >> 3 == 30 ? 3 : -1;
        // Keeps the lead byte's payload bits; the loop below appends six more per continuation
        // byte. For C3 A9, 0xC3 & 0x1f is 3, and (3 << 6) | 0x29 is 0xE9, the letter é.
        char32_t point = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
        // The last continuation byte must lie inside the text, so a text that ends in a lone C3 is
        // broken and nothing past its end is read.
        bool sound = extra >= 0 && i + std::size_t(extra) < text.size();
        for (int k = 1; sound && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            sound = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        points.push_back(sound ? point : 0xfffd);
        // A broken sequence moves on by one byte only, so a good character right behind it is
        // kept: C3 41 gives U+FFFD and then 'A'.
        i += sound ? std::size_t(extra) + 1 : 1;
    }
    return points;
}

// The reverse of codePoints(), for quoting a character in a finding: U+00E9 gives 0xC0 | 3 and
// 0x80 | 0x29, the bytes C3 A9.
std::string utf8(char32_t point) {
    std::string text;
    if (point < 0x80) return text += char(point);
    if (point < 0x800) return text = {char(0xc0 | (point >> 6)), char(0x80 | (point & 0x3f))};
    if (point < 0x10000)
        return text = {char(0xe0 | (point >> 12)), char(0x80 | ((point >> 6) & 0x3f)), char(0x80 | (point & 0x3f))};
    return text = {char(0xf0 | (point >> 18)), char(0x80 | ((point >> 12) & 0x3f)), char(0x80 | ((point >> 6) & 0x3f)),
                   char(0x80 | (point & 0x3f))};
}

// A static inside a function is built on first use, so setStoryBubbles() may run at any point of
// the program's start. Until then it holds an empty function.
AssetCheck::StoryBubbles& storyBubbles() {
    static AssetCheck::StoryBubbles pages;
    return pages;
}

std::string percent(double share) {
    char text[16];
    // Rounded down because a page that falls short must not read as full: 0.996 gives "99 %",
    // where plain rounding would print "100 %".
    std::snprintf(text, sizeof text, "%.0f %%", std::floor(share * 100));
    return text;
}

// Puts the folder in the engine's search paths for the check and restores them after.
class SearchPathScope {
public:
    // The old paths are copied in the initialiser, before the body replaces them. The destructor
    // puts them back however run() is left.
    explicit SearchPathScope(const std::string& folder) : previous_(FileUtils::getInstance()->getSearchPaths()) {
        FileUtils::getInstance()->setSearchPaths({folder});
    }
    ~SearchPathScope() { FileUtils::getInstance()->setSearchPaths(previous_); }

private:
    std::vector<std::string> previous_;
};

}  // namespace

// Replaces the function that supplies the pages; an empty one makes checkStoryBubbles() return at
// once.
void AssetCheck::setStoryBubbles(StoryBubbles pages) { storyBubbles() = std::move(pages); }

AssetCheck::AssetCheck(std::string folder, std::vector<ManifestEntry> entries)
    : folder_(std::move(folder)), entries_(std::move(entries)) {}

int AssetCheck::main(const std::string& folder, const std::string& manifestFile, std::ostream& out, std::ostream& err) {
    // The readers' own warnings would repeat every finding; the findings carry their reasons.
    Log::clearSinks();
    // run() adds its own sink after the clearing above, so the readers' reasons are still
    // collected for the findings.
    const int status = report(folder, manifestFile, out, err);
    Log::addStderrSink();
    return status;
}

int AssetCheck::report(const std::string& folder, const std::string& manifestFile, std::ostream& out,
                       std::ostream& err) {
    // Passing an error code makes the filesystem calls answer false instead of throwing; the code
    // itself is not needed.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(manifestFile, ignored)) {
        err << "picturebook: cannot read the asset manifest '" << manifestFile << "'\n";
        return 1;
    }
    // Tested up front, since with a mistyped folder each asset would otherwise be listed as
    // missing.
    if (!std::filesystem::is_directory(folder, ignored)) {
        err << "picturebook: the asset folder '" << folder << "' does not exist\n";
        return 1;
    }
    const Manifest manifest = Manifest::read(manifestFile);
    // Manifest errors are printed and the check goes on with the entries that could be read; the
    // status below depends on the findings alone.
    for (const std::string& error : manifest.errors()) err << manifestFile << ": " << error << '\n';
    AssetCheck check(folder, manifest.entries());
    const std::vector<AssetFinding> findings = check.run();
    for (const AssetFinding& finding : findings) out << finding.line() << '\n';
    out << summary(folder, check.filesChecked(), findings) << std::endl;
    // Notes alone leave the status at 0; one missing or broken asset is enough for 1.
    for (const AssetFinding& finding : findings)
        if (finding.kind != Kind::Note) return 1;
    return 0;
}

std::string AssetCheck::summary(const std::string& folder, int files, const std::vector<AssetFinding>& findings) {
    // operator[] starts a kind at 0, so kinds without findings can be read below. A result looks
    // like "asset check of art: 12 files, 1 missing, 0 broken, 2 notes".
    std::map<Kind, int> count;
    for (const AssetFinding& finding : findings) ++count[finding.kind];
    std::string text = "asset check of " + folder + ": " + std::to_string(files) + " files, ";
    if (count[Kind::Missing] + count[Kind::Broken] == 0)
        text += "nothing missing or broken";
    else
        text += std::to_string(count[Kind::Missing]) + " missing, " + std::to_string(count[Kind::Broken]) + " broken";
    return text + ", " + std::to_string(count[Kind::Note]) + (count[Kind::Note] == 1 ? " note" : " notes");
}

std::vector<AssetFinding> AssetCheck::run() {
    // Both results are reset, so a second run on the same object does not add to the first.
    findings_.clear();
    filesChecked_ = 0;
    const SearchPathScope scope(folder_);
    Log::addSink(warnings_);
    IMG_Init(IMG_INIT_PNG);
    // Remembered because SDL_ttf counts its inits: TTF_Quit is owed only for one that worked.
    const bool ttf = TTF_Init() == 0;
    for (const ManifestEntry& entry : entries_) {
        // Counts the files the manifest lists for the entry, before any of them is looked for on
        // disk.
        filesChecked_ += int(entry.outputFiles().size());
        checkEntry(entry);
        // Drained after each entry, so that objects autoreleased by one check do not pile up over
        // the whole manifest.
        AutoreleasePool::instance().drain();
    }
    checkStoryBubbles();
    // The bubble check's autoreleased objects have to go before TTF_Quit, so that none of them
    // outlives the font library.
    AutoreleasePool::instance().drain();
    if (ttf) TTF_Quit();
    Log::removeSink(warnings_);
    return findings_;
}

void AssetCheck::checkEntry(const ManifestEntry& entry) {
    // Without this, readerReason() could quote a warning that belongs to an earlier entry.
    warnings_->clear();
    // The first matching kind ends the method; a kind that none of these lines names leaves no
    // finding.
    if (entry.kind == "picture") return checkPicture(entry);
    if (entry.kind == "skeleton") return checkSkeleton(entry);
    if (entry.kind == "particle") return checkParticle(entry);
    if (entry.kind == "sound" || entry.kind == "voice") return checkSound(entry, kSoundAnswer);
    if (entry.kind == "music") return checkSound(entry, "plays no music");
    if (entry.kind == "narration") return checkNarration(entry);
    if (entry.kind == "novoice") return checkAbsentVoice(entry);
    if (entry.kind == "font") return checkFont(entry);
    if (entry.kind == "strings") return checkDictionary(entry);
}

std::string AssetCheck::pathOf(const std::string& file) const {
    // Absolute: the engine's readers take relative names through their search paths.
    return (std::filesystem::absolute(folder_) / file).string();
}

// Adds the finding itself, so a caller just returns on false. A folder that bears the file's name
// counts as missing.
bool AssetCheck::present(const std::string& file, const std::string& consequence) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(pathOf(file), ignored)) return true;
    add(Kind::Missing, file, "missing", consequence);
    return false;
}

void AssetCheck::add(Kind kind, const std::string& file, std::string problem, std::string consequence) {
    findings_.push_back(AssetFinding{kind, file, std::move(problem), std::move(consequence)});
}

// Gives the latest warning logged since the entry began, so it has to be asked right after the
// reader that failed, before another one logs something.
std::string AssetCheck::readerReason(const std::string& fallback) const {
    return warnings_->last().empty() ? fallback : warnings_->last();
}

void AssetCheck::checkPicture(const ManifestEntry& entry) {
    if (!present(entry.file, kPictureAnswer)) return;
    int width = 0, height = 0;
    std::string error;
    if (!decodePictureFile(pathOf(entry.file), width, height, error))
        return add(Kind::Broken, entry.file, "does not decode (" + error + ")", kPictureAnswer);
    const std::string layout = entry.field(0);
    // Compared as text, so the manifest's first field must be spelled like sizeText() does it, as
    // in "1024x768". Another size is only a note, because the picture is still drawn.
    if (sizeText(width, height) != layout)
        add(Kind::Note, entry.file, "is " + sizeText(width, height) + ", the layout was made for " + layout,
            "draws it at its own size");
}

void AssetCheck::checkSkeleton(const ManifestEntry& entry) {
    const std::string json = entry.file + ".json", atlas = entry.file + ".atlas";
    // Both are looked for, so each missing file is named.
    const bool jsonPresent = present(json, kCharacterAnswer);
    const bool atlasPresent = present(atlas, kCharacterAnswer);
    if (!jsonPresent || !atlasPresent) return;
    // The skeleton is loaded together with its atlas, so it is tried only once the atlas has
    // passed; a bad page would otherwise be reported a second time as a skeleton that does not
    // load.
    if (checkAtlasPages(atlas, kCharacterAnswer)) checkAnimations(entry, kCharacterAnswer);
}

// The pages are looked at first, so a missing or broken page is named as such; then the
// engine's atlas reader parses the whole file.
bool AssetCheck::checkAtlasPages(const std::string& atlasFile, const std::string& consequence) {
    // The loop does not stop at a bad page, so each one is named; a grown list afterwards tells
    // that at least one was.
    const std::size_t before = findings_.size();
    std::string error;
    const std::string ofAtlas = "a page of \"" + atlasFile + "\"";
    for (const std::string& page : atlasPageNames(pathOf(atlasFile))) {
        // Page names are relative to the atlas's own folder: "fox.png" in "heroes/fox.atlas" is
        // looked for as "heroes/fox.png".
        const std::string pageFile = (std::filesystem::path(atlasFile).parent_path() / page).string();
        int width = 0, height = 0;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(pathOf(pageFile), ignored))
            add(Kind::Missing, pageFile, "missing (" + ofAtlas + ")", consequence);
        else if (!decodePictureFile(pathOf(pageFile), width, height, error))
            add(Kind::Broken, pageFile, ofAtlas + ", does not decode (" + error + ")", consequence);
    }
    if (findings_.size() != before) return false;
    if (Atlas::createFromFile(pathOf(atlasFile), error)) return true;
    add(Kind::Broken, atlasFile, "does not parse (" + error + ")", consequence);
    return false;
}

void AssetCheck::checkAnimations(const ManifestEntry& entry, const std::string& consequence) {
    // These names are relative, so they resolve through the search paths that run() has set to the
    // checked folder.
    SkeletonData* data = SkeletonData::createFromFiles(entry.file + ".json", entry.file + ".atlas", 1.0f);
    if (!data)
        return add(Kind::Broken, entry.file + ".json", "does not load (" + readerReason("unreadable") + ")",
                   consequence);
    // Each name the book plays gets its own finding, so one run lists all the animations a
    // skeleton lacks.
    for (const std::string& name : animationNames(entry.field(2)))
        if (!data->findAnimation(name))
            add(Kind::Broken, entry.file + ".json", "has no animation '" + name + "'",
                "leaves the character in its pose when it plays '" + name + "'");
}

void AssetCheck::checkParticle(const ManifestEntry& entry) {
    if (!present(entry.file, kParticleAnswer)) return;
    std::string error;
    const Value root = PropertyList::readFile(pathOf(entry.file), &error);
    // A file that cannot be read and one whose top level is something other than a dict both end
    // here; an empty error text marks the second case.
    if (root.getType() != Value::Type::Map)
        return add(Kind::Broken, entry.file, "does not parse (" + (error.empty() ? "not a dict" : error) + ")",
                   kParticleAnswer);
    checkParticleTexture(entry.file, pathOf(entry.file), root.asMap());
}

void AssetCheck::checkParticleTexture(const std::string& file, const std::string& path, const ValueMap& map) {
    const ParticleDescription description = ParticleDescription::fromMap(map);
    const std::string baseDir = std::filesystem::path(path).parent_path().string() + "/";
    Texture2D* texture = ParticleTexture::load(description, baseDir, file);
    const std::string named = "texture '" + description.textureFileName + "'";
    // Without a texture there is nothing to decode, and the reason is the loader's last warning,
    // if it logged one.
    if (!texture)
        return add(Kind::Broken, file, named + " not found (" + readerReason("no texture") + ")", kParticleAnswer);
    int width = 0, height = 0;
    std::string error;
    // Bytes here mean the picture is embedded in the particle file, and they are decoded instead
    // of the path. The full decode catches a picture that was found but whose data is damaged.
    const std::vector<std::uint8_t>& embedded = texture->getEncodedData();
    const bool decodes = decodePicture(texture->getPath(), embedded, width, height, error);
    if (!decodes)
        add(Kind::Broken, file, (embedded.empty() ? named : "embedded texture") + " does not decode (" + error + ")",
            kParticleAnswer);
}

void AssetCheck::checkSound(const ManifestEntry& entry, const std::string& consequence) {
    if (!present(entry.file, consequence)) return;
    const SoundFileInfo::Reading reading = SoundFileInfo::read(pathOf(entry.file));
    // A length of zero or less stands for a file the reader could not measure. It has to be ruled
    // out before noteCutShort() compares lengths.
    if (reading.seconds <= 0)
        return add(Kind::Broken, entry.file, "has no readable length (not a WAV or MP3 the engine reads)", consequence);
    noteCutShort(entry.file, reading);
}

// A file cut short (a copy that stopped, a download cut off) still plays, but only its part.
void AssetCheck::noteCutShort(const std::string& file, const SoundFileInfo::Reading& reading) {
    // With 10.00 s declared and 6.50 s found the gap of 3.50 s is noted; 10.20 s against 10.00 s
    // is not. A declared length below the real one gives a negative gap and passes.
    if (reading.declaredSeconds - reading.seconds <= kCutShortTolerance) return;
    add(Kind::Note, file,
        "ends at " + seconds(reading.seconds) + ", though its header says it lasts " + seconds(reading.declaredSeconds),
        "plays only the first " + seconds(reading.seconds));
}

void AssetCheck::checkNarration(const ManifestEntry& entry) {
    if (!present(entry.file, kNarrationAnswer)) return;
    const SoundFileInfo::Reading sound = SoundFileInfo::read(pathOf(entry.file));
    const double length = sound.seconds;
    if (length <= 0)
        return add(Kind::Broken, entry.file, "has no readable length (not a WAV or MP3 the engine reads)",
                   kNarrationAnswer);
    // A narration that was cut short can get two notes, this one about its header and the next
    // about its reading time.
    noteCutShort(entry.file, sound);
    const double reading = entry.number(0);
    // A sound of 12.40 s for a text of 12.00 s is noted as reading on too long, one of 11.60 s as
    // falling silent early; 12.20 s is within the tolerance.
    if (std::abs(length - reading) > kNarrationTolerance)
        add(Kind::Note, entry.file, "lasts " + seconds(length) + ", its text's reading time is " + seconds(reading),
            length > reading ? "keeps reading after the text's time is up"
                             : "falls silent before the text's time is up");
}

void AssetCheck::checkAbsentVoice(const ManifestEntry& entry) {
    std::error_code ignored;
    // The reverse of the other checks: here a file that exists is the finding. The entry's first
    // field is quoted as the reason for the silence.
    if (std::filesystem::exists(pathOf(entry.file), ignored))
        add(Kind::Note, entry.file, "is there, though this animation is meant to be silent (" + entry.field(0) + ")",
            "plays it");
}

void AssetCheck::checkFont(const ManifestEntry& entry) {
    if (!present(entry.file, kFontAnswer)) return;
    TTF_Font* font = TTF_OpenFont(pathOf(entry.file).c_str(), kFontCheckPoints);
    // TTF_GetError() holds SDL's latest error, so it is read before any other SDL call can replace
    // it.
    if (!font) return add(Kind::Broken, entry.file, std::string("does not load (") + TTF_GetError() + ")", kFontAnswer);
    checkGlyphs(entry.file, font);
    TTF_CloseFont(font);
}

// The story's paragraphs and the home screen's title are the narration texts, letter for letter.
void AssetCheck::checkGlyphs(const std::string& file, TTF_Font* font) {
    // Shared by all the texts, so a character the font lacks is reported once, with the first
    // narration that uses it.
    std::set<char32_t> reported;
    for (const ManifestEntry& entry : entries_) {
        if (entry.kind != "narration") continue;
        for (char32_t point : codePoints(entry.field(1))) {
            // A space needs no visible glyph, and a character already reported is not asked for
            // again. Broken UTF-8 arrives as U+FFFD and is looked up like any other character.
            if (point == ' ' || reported.count(point) || TTF_GlyphIsProvided32(font, Uint32(point))) continue;
            reported.insert(point);
            char code[16];
            // Padded to four digits and longer where needed: é gives U+00E9, an emoji U+1F600.
            std::snprintf(code, sizeof code, "U+%04X", unsigned(point));
            add(Kind::Broken, file,
                "has no glyph for '" + utf8(point) + "' (" + code + "), used by the text of " + entry.file,
                "draws a blank box in its place");
        }
    }
}

void AssetCheck::checkDictionary(const ManifestEntry& entry) {
    if (!present(entry.file, kDictionaryAnswer)) return;
    std::string error;
    const Value root = PropertyList::readFile(pathOf(entry.file), &error);
    if (root.getType() != Value::Type::Map)
        return add(Kind::Broken, entry.file, "does not parse (" + (error.empty() ? "not a dict" : error) + ")",
                   "shows an empty text for every message");
    const ValueMap& keys = root.asMap();
    // The entry's first field lists the keys the book needs; further keys in the dictionary are
    // not looked at.
    for (const std::string& key : entry.words(0)) {
        const auto found = keys.find(key);
        if (found == keys.end()) {
            add(Kind::Missing, entry.file, "has no key '" + key + "'", kDictionaryAnswer);
        } else if (found->second.getType() != Value::Type::Vector || found->second.asVector().size() < kLanguages) {
            // A value that is not a list counts as 0 texts, so it is reported as "has 0 of 55
            // languages"; a list of 54 is reported the same way with its own count.
            const std::size_t texts =
                found->second.getType() == Value::Type::Vector ? found->second.asVector().size() : 0;
            add(Kind::Broken, entry.file,
                "key '" + key + "' has " + std::to_string(texts) + " of " + std::to_string(kLanguages) + " languages",
                "shows an empty text in the others");
        }
    }
}

// Real art may bring a smaller bubble or another font: each page's whole paragraph, laid out
// by the engine where the page puts it, must stand on the body of its bubble. One note per
// bubble, naming the pages it leaves short; a missing bubble or font is reported already.
void AssetCheck::checkStoryBubbles() {
    if (!storyBubbles()) return;
    // Gathers the short pages under their bubble's file, which gives one note per bubble, in the
    // order of the file names.
    std::map<std::string, std::string> shortPages;
    TextRaster raster;
    for (const StoryBubble& page : storyBubbles()()) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(pathOf(page.bubbleFile), ignored) ||
            !std::filesystem::is_regular_file(pathOf(page.fontFile), ignored))
            continue;
        // Built with the page's own font size, box and top-left alignment, because where the lines
        // break decides which letters leave the bubble.
        Label* label = Label::createWithTTF(page.paragraph, pathOf(page.fontFile), page.fontSize, page.labelBox,
                                            TextHAlignment::LEFT, TextVAlignment::TOP);
        const std::unique_ptr<PixelImage> picture = raster.render(*label);
        SDL_Surface* text = picture ? SdlPixels::wrap(*picture) : nullptr;
        SDL_Surface* bubble = IMG_Load(pathOf(page.bubbleFile).c_str());
        // When the text or the bubble gives no picture, the share counts as 1 and the page is
        // skipped, since nothing can be measured.
        const double share = text && bubble ? BubbleFit::carriedShare(page, text, bubble) : 1;
        // SDL_FreeSurface does nothing on null, so both calls also fit the case where a picture
        // failed.
        SDL_FreeSurface(text);
        SDL_FreeSurface(bubble);
        if (share >= 1) continue;
        std::string& pages = shortPages[page.bubbleFile];
        // Builds a list such as "page 3 87 %, page 7 92 %", with the pages in the order they were
        // supplied.
        pages += (pages.empty() ? "page " : ", page ") + std::to_string(page.page) + " " + percent(share);
    }
    for (const auto& [file, pages] : shortPages)
        add(Kind::Note, file,
            "does not carry each page's paragraph on its body (letters at least " +
                std::to_string(int(BubbleFit::kMargin)) + " px inside: " + pages + ")",
            "draws the rest of the text off the bubble");
}

}  // namespace desktop
