/*
 * Passes each requested picture to worker threads through a queue guarded by a mutex, or to a
 * second queue that the drawing thread empties when it has no workers. Alongside, a list of weak
 * pointers in order of request lets finished pictures be found without keeping abandoned ones
 * alive. Workers touch only the guarded queue, the stop flag and the picture they decode.
 */
#include "engine/render/detail/PictureLoader.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/TextureBinding.h"

namespace engine {
namespace {
[[maybe_unused]] constexpr int kLoaders = 2;  // a page built without threads starts none
}

PictureLoader& PictureLoader::instance() {
    static PictureLoader loader;
    return loader;
}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker that has just tested its condition and is about to
        // sleep cannot miss the wake-up.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A worker in the middle of a decode finishes that picture before it sees the flag, and join
    // waits for it.
    for (std::thread& loader : loaders_) loader.join();
}

void PictureLoader::decodeNewPicturesAhead() {
    TextureCache::instance().setPictureOpened([](Texture2D& texture) { instance().prefetch(texture); });
}

void PictureLoader::prefetch(Texture2D& texture) {
    TextureBinding& binding = TextureBinding::of(texture);
    // Queuing again would detach the picture already on its way, and a failed one is not worth a
    // second try.
    if (binding.getPending() || binding.hasFailed()) return;
    auto picture = std::make_shared<PendingPicture>(texture.getPath(), texture.getEncodedData());
    binding.setPending(picture);
    // The binding and this list take their references before the moves below leave `picture`
    // empty.
    requested_.push_back(picture);
    if (drawingThreadOnly_ || !startLoaders()) {
        here_.push_back(std::move(picture));  // no thread to hand it to: decoded between frames
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(picture));
    }
    wake_.notify_one();
}

bool PictureLoader::startLoaders() {
    if (!loaders_.empty() || loadersRefused_) return !loaders_.empty();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A web page built without threads decodes its pictures between frames, by design: no
    // thread to try, nothing to warn about.
    loadersRefused_ = true;
    return false;
#else
    std::string why;
    for (int i = 0; i < kLoaders; ++i) {
        try {
            loaders_.emplace_back([this] { work(); });
        } catch (const std::system_error& error) {
            // One running thread is enough: loading ahead is given up only if none starts.
            why = error.what();
        }
    }
    if (loaders_.empty()) {
        loadersRefused_ = true;
        logWarning("Renderer", "cannot start a picture loader (%s); pictures are decoded between frames", why.c_str());
    }
    return !loaders_.empty();
#endif
}

std::shared_ptr<PendingPicture> PictureLoader::nextDecoded() {
    for (auto it = requested_.begin(); it != requested_.end();) {
        const std::shared_ptr<PendingPicture> picture = it->lock();
        // A decoded picture stays listed until it is taken or loses its binding, so asking twice
        // without taking it returns the same one.
        if (!picture || picture->isTaken() || !picture->binding) {
            it = requested_.erase(it);
            continue;
        }
        if (picture->isDecoded()) return picture;
        ++it;
    }
    return nullptr;
}

void PictureLoader::waitForDecodes() {
    for (const std::weak_ptr<PendingPicture>& requested : requested_)
        if (const std::shared_ptr<PendingPicture> picture = requested.lock(); picture && picture->binding)
            picture->waitDecoded();
}

void PictureLoader::decodeQueuedHere(std::chrono::microseconds slice) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + slice;
    bool decodedOne = false;
    // The time is checked between pictures only. With a slice of 4 ms and decodes of 3 ms, the
    // second starts at 3 ms, ends at 6 ms, and the loop stops.
    while (!here_.empty() && (!decodedOne || Clock::now() < end)) {
        const std::shared_ptr<PendingPicture> picture = std::move(here_.front());
        here_.pop_front();
        if (!picture->binding) continue;  // its screen was left
        picture->decode();
        decodedOne = true;
    }
}

void PictureLoader::work() {
    for (;;) {
        std::shared_ptr<PendingPicture> picture;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            picture = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so pictures can be queued and fetched meanwhile.
        picture->decode();
    }
}

}  // namespace engine
