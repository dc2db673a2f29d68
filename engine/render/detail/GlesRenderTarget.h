#pragma once
#include <GLES2/gl2.h>
#include <memory>

#include "engine/render/PixelImage.h"

namespace engine {

class GlesObjectLedger;

// A width × height RGBA picture that the GLES renderer draws into: a
// framebuffer object with a texture as its colour. It keeps its size, so after
// a lost context it makes its objects again in the new one (the old picture is
// gone with the context; the next frame draws it anew). Its objects are written
// down in the ledger of the context they were made in; once that ledger is gone,
// so are they, and they are never deleted in a later context.
class GlesRenderTarget {
public:
    GlesRenderTarget(int width, int height);
    ~GlesRenderTarget();
    GlesRenderTarget(const GlesRenderTarget&) = delete;
    GlesRenderTarget& operator=(const GlesRenderTarget&) = delete;

    // The ledger of the renderer's current context: a target made in an older context forgets
    // its objects. Before the first create().
    void adopt(const std::shared_ptr<GlesObjectLedger>& ledger);
    // Makes the objects in the current context if needed; false (and a log line) when it cannot.
    bool create();
    // Binds the framebuffer and sets the viewport to the whole picture.
    bool bind();
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Reads the picture into `picture` (Argb8888, width × height), top row first.
    bool readInto(PixelImage& picture);

private:
    // The context that held the objects is gone: forget them without deleting.
    void forget();
    void destroy();
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    std::weak_ptr<GlesObjectLedger> ledger_;
    bool failed_ = false;
};

}  // namespace engine
