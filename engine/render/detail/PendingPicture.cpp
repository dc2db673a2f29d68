#include "engine/render/detail/PendingPicture.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {
// An RGBA32 picture whose every alpha byte is 255.
bool allOpaque(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[4 * x + 3] != 255) return false;
    }
    return true;
}
}  // namespace

PendingPicture::PendingPicture(std::string path, std::vector<std::uint8_t> bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {}

PendingPicture::~PendingPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

bool PendingPicture::claim(bool evenGivenUp) {
    std::lock_guard lock(mutex_);
    if (started_ || (givenUp_ && !evenGivenUp)) return false;
    started_ = true;
    return true;
}

void PendingPicture::decode() {
    if (claim(false)) decodeNow();
}

void PendingPicture::giveUp() {
    std::lock_guard lock(mutex_);
    givenUp_ = true;
}

void PendingPicture::decodeNow() {
    std::string error;
    SDL_Surface* surface = PictureFile::decodeRgba(path_, bytes_, error);
    const PictureFile::Bounds visible = surface ? PictureFile::visibleBounds(surface) : PictureFile::Bounds{};
    const bool opaque = surface && allOpaque(surface);
    {
        std::lock_guard lock(mutex_);
        surface_ = surface;
        visible_ = visible;
        opaque_ = opaque;
        error_ = std::move(error);
        done_ = true;
    }
    decoded_.notify_all();
}

bool PendingPicture::isOpaque() const {
    std::lock_guard lock(mutex_);
    return opaque_;
}

PictureFile::Bounds PendingPicture::getVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool PendingPicture::isDecoded() const {
    std::lock_guard lock(mutex_);
    return done_;
}

void PendingPicture::waitDecoded() {
    if (claim(true)) {
        decodeNow();
        return;
    }
    std::unique_lock lock(mutex_);
    decoded_.wait(lock, [this] { return done_; });
}

SDL_Surface* PendingPicture::take(PictureFile::Bounds& visible, std::string& error) {
    if (taken_) return nullptr;
    taken_ = true;
    waitDecoded();
    std::lock_guard lock(mutex_);
    SDL_Surface* surface = surface_;
    surface_ = nullptr;
    visible = visible_;
    error = error_;
    return surface;
}

}  // namespace engine
