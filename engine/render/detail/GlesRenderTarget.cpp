/*
 * Makes a texture and a framebuffer around it on first use, binds them for drawing and copies the
 * pixels back to the CPU. adopt() supplies the ledger that create() needs; bind() and readInto()
 * then create on demand. The weak ledger pointer stands for the context: while it locks, the
 * objects exist and may be deleted, and once it does not, they are only forgotten.
 */
#include "engine/render/detail/GlesRenderTarget.h"

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/detail/GlesObjectLedger.h"

namespace engine {

GlesRenderTarget::GlesRenderTarget(int width, int height) : width_(width), height_(height) {}

GlesRenderTarget::~GlesRenderTarget() { destroy(); }

void GlesRenderTarget::adopt(const std::shared_ptr<GlesObjectLedger>& ledger) {
    if (ledger_.lock() == ledger) return;
    forget();
    ledger_ = ledger;
}

bool GlesRenderTarget::create() {
    if (framebuffer_) return true;
    const std::shared_ptr<GlesObjectLedger> ledger = ledger_.lock();
    // A target that failed once is not tried again on each bind(); adopting another ledger clears
    // the flag.
    if (failed_ || !ledger) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No texels are passed: this only reserves storage, whose contents are undefined until drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ledger->textureMade(texture_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glGenFramebuffers(1, &framebuffer_);
    if (framebuffer_) ledger->framebufferMade();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    logError("Renderer", "cannot make a %d x %d framebuffer: status 0x%x", width_, height_, status);
    destroy();
    // Set after destroy(), whose forget() clears the flag.
    failed_ = true;
    return false;
}

void GlesRenderTarget::forget() {
    framebuffer_ = 0;
    texture_ = 0;
    failed_ = false;
}

void GlesRenderTarget::destroy() {
    if (const std::shared_ptr<GlesObjectLedger> ledger = ledger_.lock()) {
        if (framebuffer_) {
            glDeleteFramebuffers(1, &framebuffer_);
            ledger->framebufferDeleted();
        }
        if (texture_) {
            glDeleteTextures(1, &texture_);
            ledger->textureDeleted(texture_);
        }
    }
    forget();
}

bool GlesRenderTarget::bind() {
    if (!create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

bool GlesRenderTarget::readInto(PixelImage& picture) {
    // bind() comes first, so the target's framebuffer stays bound even when the picture is turned
    // down.
    if (!bind() || picture.format != PixelImage::Format::Argb8888 || picture.w != width_ || picture.h != height_)
        return false;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; the picture's top down.
    for (int y = 0; y < height_; ++y) {
        // With a height of 3, y = 0 reads GL row 2 and y = 2 reads row 0.
        const std::uint8_t* from = rgba.data() + row * static_cast<std::size_t>(height_ - 1 - y);
        // Bytes R, G, B, A of 0x11, 0x22, 0x33, 0x44 become the word 0x44112233.
        auto* to = reinterpret_cast<std::uint32_t*>(picture.row(y));
        for (int x = 0; x < width_; ++x, from += 4)
            to[x] = std::uint32_t(from[3]) << 24 | std::uint32_t(from[0]) << 16 | std::uint32_t(from[1]) << 8 | from[2];
    }
    return true;
}

}  // namespace engine
