#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PendingPicture;
class Texture2D;

// What a Texture2D's renderer handle points at: the object each live drawing
// path made from the picture (an SDL texture, an OpenGL texture name). A path
// frees its objects with itself, so an entry knows its owner only weakly and is
// skipped (never released twice) once that owner is gone.
class TextureBinding {
public:
    using Owner = std::shared_ptr<const void>;

    // The binding kept in the texture's handle, made on first use.
    static TextureBinding& of(Texture2D& texture);
    ~TextureBinding();

    // Released with the texture while its owner lives (and told which owner), forgotten once
    // it is gone.
    using Release = void (*)(const void* owner, std::uintptr_t object);
    std::uintptr_t findObject(const Owner& owner) const;  // 0: none
    void addObject(const Owner& owner, std::uintptr_t object, Release release);
    // A picture that cannot be decoded is tried (and reported) once only: the texture cache
    // is told too, so that no later screen opens its file again.
    bool hasFailed() const { return failed_; }
    void markFailed();
    // The picture a loader decodes ahead for the first draw; taken once.
    const std::shared_ptr<PendingPicture>& getPending() const { return pending_; }
    void setPending(std::shared_ptr<PendingPicture> pending);
    std::shared_ptr<PendingPicture> takePending();

private:
    struct ObjectEntry {
        std::weak_ptr<const void> owner;
        std::uintptr_t object;
        Release release;
    };
    explicit TextureBinding(const Texture2D& texture) : texture_(texture) {}

    const Texture2D& texture_;
    std::vector<ObjectEntry> objects_;
    bool failed_ = false;
    std::shared_ptr<PendingPicture> pending_;
};

}  // namespace engine
