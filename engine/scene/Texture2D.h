#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A picture known by its file. The scene graph needs only its size, read from
// the PNG header; the renderer decodes the pixels on first draw and keeps its
// own handle here, freed with the texture.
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

    // A PNG file; null when it is missing or not a PNG.
    static Texture2D* createWithFile(const std::string& fullPath);
    static Texture2D* createWithPngData(std::vector<std::uint8_t> png, const std::string& name);
    // Width and height from a PNG header; false when the bytes are not a PNG.
    [[nodiscard]] static bool readPngSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);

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
