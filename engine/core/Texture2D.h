#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A picture known by its file. The scene graph needs only its size, read from
// the PNG header. The renderer keeps its own copy here (the decoded pixels, a
// GPU texture), freed with the texture. Under the GLES renderer the pixels are
// decoded on a loader thread as soon as the texture cache opens the picture;
// otherwise, or if the picture is drawn before then, at its first draw. A
// picture beyond PictureSizeLimit is refused here, before anything decodes it.
class Texture2D : public Ref {
public:
    ~Texture2D() override;
    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // Encoded PNG bytes for textures made from memory (embedded particle pictures).
    const std::vector<std::uint8_t>& getEncodedData() const { return encoded_; }

    void* getRendererHandle() const { return handle_; }
    void setRendererHandle(void* handle, std::function<void(void*)> release);
    // The renderer's copy goes (its decoded pixels, its GPU texture); a later draw makes another.
    void releaseRendererHandle() { setRendererHandle(nullptr, {}); }

    // A PNG file; null when it is missing, not a PNG or too large, with the reason in `problem`
    // (the rest of a sentence that starts with the file's name).
    static Texture2D* createWithFile(const std::string& fullPath, std::string* problem = nullptr);
    static Texture2D* createWithPngData(std::vector<std::uint8_t> png, const std::string& name,
                                        std::string* problem = nullptr);

private:
    Texture2D() = default;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> encoded_;
    void* handle_ = nullptr;
    std::function<void(void*)> releaseHandle_;
};

}  // namespace engine
