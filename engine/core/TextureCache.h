#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/AssetFailures.h"

namespace engine {

class Texture2D;

// Textures by file name. The cache does not own them: a texture leaves the
// cache when the last node using it lets it go. A picture that is missing, refused or could not
// be decoded is remembered with why until the assets change, so that a screen built again
// neither reads nor reports it again.
class TextureCache {
public:
    static TextureCache& instance();
    // Looks the name up in the asset folder; null when missing, not a PNG or larger than
    // PictureSizeLimit, with one log line the first time a picture is refused (a missing name:
    // the first time with the present search paths).
    Texture2D* addImage(const std::string& file);
    // The same without the log line: why not, in `problem` ("is missing", "is not a PNG picture",
    // the size refused), to follow the picture's name.
    Texture2D* addImage(const std::string& file, std::string& problem);
    void forget(const Texture2D* texture);
    // A renderer could not decode the texture's pixels (and said why): its file is refused from
    // now on like one whose header was, so no later screen opens it again. The texture itself
    // stays with the nodes that hold it, drawing nothing.
    void pictureUndecodable(const Texture2D& texture);
    // Told of each picture the cache opens, as the scene that needs it is built (a renderer
    // starts decoding it then); empty: nobody.
    void setPictureOpened(std::function<void(Texture2D&)> listener) { pictureOpened_ = std::move(listener); }
    // A picture the cache holds, whose renderer copy was let go, is about to be shown again: the
    // listener hears of it as of a new one.
    void pictureNeededAgain(Texture2D& texture) {
        if (pictureOpened_) pictureOpened_(texture);
    }
    std::size_t size() const { return byPath_.size(); }

private:
    // `path`: where the name was found (empty: nowhere); `newProblem`: a failure not seen before.
    Texture2D* lookUp(const std::string& file, std::string& path, std::string& problem, bool& newProblem);

    std::unordered_map<std::string, Texture2D*> byPath_;
    // Refused pictures by path, missing ones by name, with why.
    AssetFailures refused_;
    AssetFailures missing_;
    std::function<void(Texture2D&)> pictureOpened_;
};

}  // namespace engine
