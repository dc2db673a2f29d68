#pragma once
#include <GLES2/gl2.h>

struct SDL_Surface;

namespace engine {

// A width × height RGBA picture that the GLES renderer draws into: a
// framebuffer object with a texture as its colour. It keeps its size, so after
// a lost context it makes its objects again in the new one (the old picture is
// gone with the context; the next frame draws it anew).
class GlesRenderTarget {
public:
    GlesRenderTarget(int width, int height);
    ~GlesRenderTarget();
    GlesRenderTarget(const GlesRenderTarget&) = delete;
    GlesRenderTarget& operator=(const GlesRenderTarget&) = delete;

    // The renderer's count of contexts: a target made in an older context forgets its objects.
    void adopt(unsigned generation) {
        if (generation != generation_) forget();
        generation_ = generation;
    }
    // Makes the objects in the current context if needed; false (and a log line) when it cannot.
    bool create();
    // The context that held the objects is gone: forget them without deleting.
    void forget();
    // Binds the framebuffer and sets the viewport to the whole picture.
    bool bind();
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Reads the picture into `surface` (ARGB8888, width × height), top row first.
    bool readInto(SDL_Surface* surface);

private:
    void destroy();
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
};

}  // namespace engine
