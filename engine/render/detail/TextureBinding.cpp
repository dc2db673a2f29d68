/*
 * Ties a texture to the objects drawing paths made from it and to a picture still being decoded.
 * The texture's handle owns the binding through the deleter stored with it. Binding and pending
 * picture point at each other, and setPending updates both sides together.
 */
#include "engine/render/detail/TextureBinding.h"

#include <algorithm>

#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/render/detail/PendingPicture.h"

namespace engine {
namespace {
bool sameOwner(const std::weak_ptr<const void>& a, const TextureBinding::Owner& b) {
    // Compares the owners' control blocks, not addresses, so a new owner placed where an expired
    // one lived does not match its entry.
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

TextureBinding& TextureBinding::of(Texture2D& texture) {
    if (auto* existing = static_cast<TextureBinding*>(texture.getRendererHandle())) return *existing;
    auto* binding = new TextureBinding(texture);
    texture.setRendererHandle(binding, [](void* handle) { delete static_cast<TextureBinding*>(handle); });
    return *binding;
}

TextureBinding::~TextureBinding() {
    // The picture may outlive this binding in a loader's hands, so its raw pointer back is cleared
    // first.
    setPending(nullptr);
    for (const ObjectEntry& entry : objects_)
        if (const Owner owner = entry.owner.lock()) entry.release(owner.get(), entry.object);
}

void TextureBinding::markFailed() {
    if (failed_) return;
    failed_ = true;
    TextureCache::instance().pictureUndecodable(texture_);
}

std::uintptr_t TextureBinding::findObject(const Owner& owner) const {
    for (const ObjectEntry& entry : objects_)
        if (sameOwner(entry.owner, owner)) return entry.object;
    return 0;
}

void TextureBinding::addObject(const Owner& owner, std::uintptr_t object, Release release) {
    std::erase_if(objects_, [](const ObjectEntry& entry) { return entry.owner.expired(); });
    objects_.push_back({owner, object, release});
}

void TextureBinding::setPending(std::shared_ptr<PendingPicture> pending) {
    if (pending_) {
        pending_->binding = nullptr;
        pending_->giveUp();
    }
    pending_ = std::move(pending);
    if (pending_) pending_->binding = this;
}

std::shared_ptr<PendingPicture> TextureBinding::takePending() {
    // Keeps a reference, since setPending drops the member's.
    std::shared_ptr<PendingPicture> pending = pending_;
    setPending(nullptr);
    return pending;
}

}  // namespace engine
