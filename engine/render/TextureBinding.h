#pragma once
#include <memory>
#include <vector>

struct SDL_Texture;

namespace engine {

class Texture2D;

// What a Texture2D's renderer handle points at: the SDL texture each live
// renderer decoded from the picture. SDL frees a renderer's textures with the
// renderer, so an entry knows its renderer only weakly and is skipped (never
// destroyed twice) once that renderer is gone.
class TextureBinding {
public:
    using Owner = std::shared_ptr<const void>;

    // The binding kept in the texture's handle, made on first use.
    static TextureBinding& of(Texture2D& texture);
    ~TextureBinding();

    SDL_Texture* find(const Owner& owner) const;
    void add(const Owner& owner, SDL_Texture* texture);
    // A picture that cannot be decoded is tried (and reported) once only.
    bool hasFailed() const { return failed_; }
    void markFailed() { failed_ = true; }

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        SDL_Texture* texture;
    };
    std::vector<Entry> entries_;
    bool failed_ = false;
};

}  // namespace engine
