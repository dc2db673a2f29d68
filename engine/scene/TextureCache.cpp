/*
 * Shares one texture per full path, so different names that resolve to the same file open it once.
 * An entry lasts until the texture's destructor calls forget; the next request then opens the file
 * again.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Texture2D.h"

namespace engine {

TextureCache& TextureCache::instance() {
    // Never deleted, so a texture destroyed while the program exits can still call forget.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string problem;
    Texture2D* texture = addImage(file, problem);
    if (texture) return texture;
    // Resolved again only to choose the message: a name that was not found is logged as it was
    // asked for, a file that would not open by its full path.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logWarning("Texture", "cannot find picture %s", logQuote(file, 120).c_str());
    } else {
        logWarning("Texture", "%s %s", logQuote(path, 200).c_str(), problem.c_str());
    }
    return nullptr;
}

Texture2D* TextureCache::addImage(const std::string& file, std::string& problem) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        problem = "is missing";
        return nullptr;
    }
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    Texture2D* texture = Texture2D::createWithFile(path, &problem);
    if (!texture) return nullptr;
    byPath_[path] = texture;
    // Runs on a first opening only; a cache hit has already returned.
    if (pictureOpened_) pictureOpened_(*texture);
    return texture;
}

void TextureCache::forget(const Texture2D* texture) {
    for (auto it = byPath_.begin(); it != byPath_.end(); ++it) {
        if (it->second == texture) {
            byPath_.erase(it);
            return;
        }
    }
}

}  // namespace engine
