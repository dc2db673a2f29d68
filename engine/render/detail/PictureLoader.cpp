#include "engine/render/detail/PictureLoader.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/TextureBinding.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {
constexpr int kLoaders = 2;
}

PictureLoader& PictureLoader::instance() {
    static PictureLoader loader;
    return loader;
}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (SDL_Thread* loader : loaders_) SDL_WaitThread(loader, nullptr);
}

void PictureLoader::decodeNewPicturesAhead() {
    TextureCache::instance().setPictureOpened([](Texture2D& texture) { instance().prefetch(texture); });
}

void PictureLoader::prefetch(Texture2D& texture) {
    TextureBinding& binding = TextureBinding::of(texture);
    if (binding.getPending() || binding.hasFailed()) return;
    auto picture = std::make_shared<PendingPicture>(texture.getPath(), texture.getEncodedData());
    binding.setPending(picture);
    requested_.push_back(picture);
    if (!startLoaders()) {
        picture->decode();  // no thread to hand it to: decoded here, as if drawn at once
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
    // A web page built without threads decodes where a picture is asked for, by design: no
    // thread to try, nothing to warn about.
    loadersRefused_ = true;
    return false;
#else
    for (int i = 0; i < kLoaders; ++i)
        if (SDL_Thread* loader = SDL_CreateThread(&PictureLoader::run, "picture loader", this))
            loaders_.push_back(loader);
    if (loaders_.empty()) {
        loadersRefused_ = true;
        logWarning("Renderer", "cannot start a picture loader (%s); pictures are decoded as they are drawn",
                   SDL_GetError());
    }
    return !loaders_.empty();
#endif
}

std::shared_ptr<PendingPicture> PictureLoader::nextDecoded() {
    for (auto it = requested_.begin(); it != requested_.end();) {
        const std::shared_ptr<PendingPicture> picture = it->lock();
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
        if (const std::shared_ptr<PendingPicture> picture = requested.lock()) picture->waitDecoded();
}

int PictureLoader::run(void* loader) {
    static_cast<PictureLoader*>(loader)->work();
    return 0;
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
        picture->decode();
    }
}

}  // namespace engine
