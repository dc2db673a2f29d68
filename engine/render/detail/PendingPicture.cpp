/*
 * Hands one decode from whichever thread claims it to the drawing thread that takes the result.
 * claim() lets at most one caller through, decodeNow() works outside the lock and publishes under
 * it, and take() waits for that.
 */
#include "engine/render/detail/PendingPicture.h"

namespace engine {

PendingPicture::PendingPicture(std::string path, std::vector<std::uint8_t> bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {}

PendingPicture::~PendingPicture() = default;

bool PendingPicture::claim(bool evenGivenUp) {
    std::lock_guard lock(mutex_);
    // giveUp() stops loaders only: waitDecoded() passes true and still decodes.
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
    std::unique_ptr<PixelImage> picture = PictureFile::decodeRgba(path_, bytes_, error);
    const PictureFile::Bounds visible = picture ? PictureFile::visibleBounds(*picture) : PictureFile::Bounds{};
    {
        // Locked only to publish, so isDecoded() and giveUp() do not wait for a whole decode;
        // done_ is set together with the results it announces.
        std::lock_guard lock(mutex_);
        picture_ = std::move(picture);
        visible_ = visible;
        error_ = std::move(error);
        done_ = true;
    }
    decoded_.notify_all();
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
    // The predicate also covers a decode that finished before the wait began.
    decoded_.wait(lock, [this] { return done_; });
}

std::unique_ptr<PixelImage> PendingPicture::take(PictureFile::Bounds& visible, std::string& error) {
    if (taken_) return nullptr;
    taken_ = true;
    waitDecoded();
    std::lock_guard lock(mutex_);
    visible = visible_;
    error = error_;
    return std::move(picture_);
}

}  // namespace engine
