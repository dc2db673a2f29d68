#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/detail/PictureFile.h"

namespace engine {

class TextureBinding;

// One picture decoded on a loader thread: its file (or its PNG bytes), then
// the RGBA pixels and the box of its visible texels, taken once by the drawing
// thread. Taking it before the loader is done waits for the loader, or decodes
// it there if no loader has started on it, so what a frame shows never depends
// on how fast the loaders ran. A picture its texture gave up before a loader
// reached it (its screen was left) is never decoded.
class PendingPicture {
public:
    PendingPicture(std::string path, std::vector<std::uint8_t> bytes);
    ~PendingPicture();
    PendingPicture(const PendingPicture&) = delete;
    PendingPicture& operator=(const PendingPicture&) = delete;

    // On a loader thread: nothing when the picture is decoded, being decoded or given up.
    void decode();
    // Its texture does not need it any more (on the drawing thread): a loader skips it.
    void giveUp();
    bool isDecoded() const;
    // Decodes it here if nobody has started, else waits for the loader that has.
    void waitDecoded();
    bool isTaken() const { return taken_; }
    // Waits for the decode; the caller owns the picture. Null, with `error` set, when it could not be
    // decoded. Once only: later calls give null with no error.
    std::unique_ptr<PixelImage> take(PictureFile::Bounds& visible, std::string& error);
    const std::string& getPath() const { return path_; }
    // Once decoded and until taken, the picture (null when it could not be decoded), still owned here.
    const PixelImage* getDecoded() const { return picture_.get(); }
    // Once decoded, the box of the picture's visible texels.
    PictureFile::Bounds getVisible() const;

    // The binding waiting for the picture; cleared (on the drawing thread) when the binding goes.
    TextureBinding* binding = nullptr;

private:
    // True when the caller is the one to decode it; `evenGivenUp`: for the drawing thread's own need.
    bool claim(bool evenGivenUp);
    void decodeNow();

    const std::string path_;
    const std::vector<std::uint8_t> bytes_;
    mutable std::mutex mutex_;
    mutable std::condition_variable decoded_;
    bool started_ = false;
    bool givenUp_ = false;
    bool done_ = false;
    bool taken_ = false;  // the drawing thread's only
    std::unique_ptr<PixelImage> picture_;
    PictureFile::Bounds visible_;
    std::string error_;
};

}  // namespace engine
