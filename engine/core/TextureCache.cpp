/*
 * Shares one texture per full path and remembers the paths that were refused. Both addImage forms
 * go through lookUp: one logs a problem that is new, the other hands the reason to its caller.
 * Entries leave when a texture is destroyed, or when its picture proves undecodable and the path
 * becomes a refused one.
 */
#include "engine/core/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Texture2D.h"

namespace engine {

TextureCache& TextureCache::instance() {
    // Never deleted, so a texture destroyed while the program exits can still call forget.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string path, problem;
    bool newProblem = false;
    Texture2D* texture = lookUp(file, path, problem, newProblem);
    if (texture || !newProblem) return texture;
    if (path.empty()) {
        logWarning("Texture", "cannot find picture %s", logQuote(file, 120).c_str());
    } else {
        logWarning("Texture", "%s %s", logQuote(path, 200).c_str(), problem.c_str());
    }
    return nullptr;
}

Texture2D* TextureCache::addImage(const std::string& file, std::string& problem) {
    std::string path;
    bool newProblem = false;
    return lookUp(file, path, problem, newProblem);
}

Texture2D* TextureCache::lookUp(const std::string& file, std::string& path, std::string& problem, bool& newProblem) {
    path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        problem = "is missing";
        // This record only decides whether the problem is new; the file is searched for again at
        // every request.
        newProblem = missing_.remember(file, problem);
        return nullptr;
    }
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    // newProblem stays false here, so a known refusal is returned without another log line.
    if (const std::string* why = refused_.find(path)) {
        problem = *why;
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFile(path, &problem);
    if (!texture) {
        newProblem = refused_.remember(path, problem);
        return nullptr;
    }
    byPath_[path] = texture;
    // Called after the entry is stored, so a callback that reports the picture undecodable finds
    // it in byPath_.
    if (pictureOpened_) pictureOpened_(*texture);
    return texture;
}

void TextureCache::forget(const Texture2D* texture) {
    for (auto it = byPath_.begin(); it != byPath_.end(); ++it) {
        // Matched by address, not path: a texture made from bytes may bear the path of another
        // one's entry.
        if (it->second == texture) {
            byPath_.erase(it);
            return;
        }
    }
}

void TextureCache::pictureUndecodable(const Texture2D& texture) {
    const auto it = byPath_.find(texture.getPath());
    if (it == byPath_.end() || it->second != &texture) return;  // made from bytes, not a file of ours
    // Comes before the erase, since it->first is the entry's own key and ends with it.
    refused_.remember(it->first, "cannot be decoded");
    byPath_.erase(it);
}

}  // namespace engine
