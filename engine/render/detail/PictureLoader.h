#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PendingPicture;
class Texture2D;

// Decodes pictures on two loader threads as soon as a scene asks for them (a
// page is built half a second before its first frame, behind the page turn's
// dark half), so the frame that draws a picture first finds its pixels ready.
// Only decoding leaves the drawing thread: a picture's binding and its GL
// objects stay on the drawing thread. Where no thread can be started (the web
// page), the pictures queued are decoded on the drawing thread after its
// frames, a slice of each frame's time at a time, so a new scene's pictures
// come in over the frames before it shows rather than all in the one that
// builds it.
class PictureLoader {
public:
    static PictureLoader& instance();
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // From now on every picture the texture cache opens is decoded ahead.
    void decodeNewPicturesAhead();
    // Queues the texture's picture; its binding takes the result. Nothing when one is already queued.
    void prefetch(Texture2D& texture);
    // A picture decoded and not yet taken, with its binding alive, oldest first; null when none
    // is ready now. Never waits.
    std::shared_ptr<PendingPicture> nextDecoded();
    // Until every picture queued so far is decoded: for tests and benchmarks that need to know.
    void waitForDecodes();
    // Without loader threads: decodes queued pictures here, one after another while `slice` lasts
    // (one at least, if any is queued; a picture is not cut). Nothing when loaders decode them.
    void decodeQueuedHere(std::chrono::microseconds slice = kFrameSlice);
    // What of a frame's time the drawing thread gives to decoding when it has no loaders.
    static constexpr std::chrono::microseconds kFrameSlice{4000};
    // Every picture from now on is queued for decodeQueuedHere, as where no thread can be started:
    // for tests of a host without threads.
    void keepToTheDrawingThread(bool only) { drawingThreadOnly_ = only; }

private:
    PictureLoader() = default;
    // The loader threads, started at the first picture; false when none could be.
    bool startLoaders();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<PendingPicture>> queue_;  // to decode, shared with the loaders
    bool stopping_ = false;
    std::vector<std::thread> loaders_;  // the drawing thread's only, like the two below
    bool loadersRefused_ = false;
    bool drawingThreadOnly_ = false;
    std::deque<std::weak_ptr<PendingPicture>> requested_;  // the drawing thread's only
    std::deque<std::shared_ptr<PendingPicture>> here_;     // to decode on the drawing thread
};

}  // namespace engine
