#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture2D.h"
#include "engine/render/SdlPixels.h"
#include "engine/render/detail/CopyClipper.h"
#include "engine/render/detail/LabelLayout.h"
#include "engine/render/detail/LabelTextures.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/PictureFile.h"
#include "engine/render/detail/PictureLoader.h"
#include "engine/render/detail/PixelBlend.h"
#include "engine/render/detail/RectQuad.h"
#include "engine/render/detail/TextureBinding.h"
#include "engine/render/detail/TriangleClipper.h"
#include "engine/render/detail/TriangleSubdivider.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Texel bytes of pictures a frame makes into textures ahead of their first draw: one full-screen
// picture and change.
constexpr std::size_t kAheadBytes = std::size_t(4) << 20;
// A stage is made this much larger than the output, so a cut copy's spare texels fit without regrowing it.
constexpr int kStageMargin = 64;
// Marks (as texture user data) a picture with no alpha channel: nothing shows through it.
char opaqueMark;

// Normal blending of an opaque picture at full opacity is a plain copy.
SDL_BlendMode sdlBlendMode(SDL_Texture* texture, BlendMode blend, bool fullyOpaqueColor) {
    // Tested first, since an opaque picture must still be added to what lies below.
    if (blend == BlendMode::Additive) return SDL_BLENDMODE_ADD;
    // Only the address of opaqueMark matters, not its value. A texture without the mark is
    // blended.
    const bool opaque = SDL_GetTextureUserData(texture) == &opaqueMark;
    return opaque && fullyOpaqueColor ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// SDL keeps these values in the texture, so each draw path sets them anew; otherwise the tint of
// an earlier draw would carry over.
void setColorMod(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// SDL's index of the renderer of this name; -1 when SDL has none.
int sdlDriverIndex(const char* name) {
    for (int i = 0; name && i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* surface)
    : sdl_(sdl), surface_(surface), owner_(std::make_shared<int>(0)), labels_(std::make_unique<LabelTextures>(sdl)) {
    PictureLoader::instance().decodeNewPicturesAhead();
    software_ = isSoftware();
    updateMapping();
}

// The order matters: textures go while their SDL renderer still exists, and the surface goes last
// because an off-screen renderer draws into it.
Renderer::~Renderer() {
    for (const Stage& stage : stages_) SDL_DestroyTexture(stage.texture);
    labels_.reset();
    owner_.reset();
    SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        logError(kTag, "cannot create a %d x %d off-screen renderer: %s", width, height, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(sdl, surface));
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, const char* sdlDriver) {
    // Asked for by flags alone, SDL picks its OpenGL renderer (on a machine without a GPU, Mesa's
    // llvmpipe). The software renderer draws into the window's surface, which SDL would show
    // through a GL texture of its own unless told not to; the surface then goes to the screen as
    // it is.
    SDL_Renderer* sdl = nullptr;
    if (sdlDriver) {
        const int index = sdlDriverIndex(sdlDriver);
        sdl = index >= 0 ? SDL_CreateRenderer(window, index, 0) : nullptr;
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        logError(kTag, "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(sdl, nullptr));
}

Size Renderer::getOutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

bool Renderer::isSoftware() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The axes scale independently: a design of 768 × 1024 on an output of 1536 × 1536 gives scaleX_ 2
// and scaleY_ 1.5. An empty design side gives a scale of 1 instead of a division by zero.
void Renderer::updateMapping() {
    const Size output = getOutputSize();
    scaleX_ = design_.width > 0 ? output.width / design_.width : 1;
    scaleY_ = design_.height > 0 ? output.height / design_.height : 1;
    outputWidth_ = output.width;
    outputHeight_ = output.height;
}

void Renderer::render(Scene* scene) { renderNode(scene); }

void Renderer::renderNode(Node* node) {
    clear(Color4B{0, 0, 0, 255});
    drawNode(node);
    present();
}

void Renderer::clear(Color4B color) {
    // Repeated in drawNode because either may be called alone, and the output size can change
    // between frames.
    updateMapping();
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::drawNode(Node* node) {
    updateMapping();
    if (node) node->visit(*this, AffineTransform::IDENTITY, 255);
    labels_->endFrame();
    SDL_RenderFlush(sdl_);
    PictureLoader::instance().decodeQueuedHere();
    makeTexturesAhead();
}

void Renderer::present() {
    // An off-screen renderer has no window to show, its result being the surface itself.
    if (!surface_) SDL_RenderPresent(sdl_);
}

// Flushes first so that the surface holds everything drawn so far. The renderer keeps ownership,
// and the result is null when it draws to a window.
SDL_Surface* Renderer::getSurface() const {
    SDL_RenderFlush(sdl_);
    return surface_;
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) {
    if (!texture || !vertices || vertexCount <= 0) return;
    if (SDL_Texture* sdlTexture = textureFor(*texture))
        submit(sdlTexture, vertices, vertexCount, indices, indexCount, blend);
}

// Builds a quad as large as the text's texture, placed by LabelLayout, and sends it down the same
// path as pictures. World y points up while the texture's first row is its top, so the bottom
// corners get v = 1.
void Renderer::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    const LabelTextures::Text& text = labels_->textFor(label);
    if (!text.texture) return;
    const Rect box = LabelLayout::textBox(label, static_cast<float>(text.width), static_cast<float>(text.height));
    const Color4B color = LabelLayout::textColor(label, opacity);
    const Vertex quad[4] = {
        {world.apply({box.getMinX(), box.getMinY()}), color, {0, 1}},
        {world.apply({box.getMaxX(), box.getMinY()}), color, {1, 1}},
        {world.apply({box.getMaxX(), box.getMaxY()}), color, {1, 0}},
        {world.apply({box.getMinX(), box.getMaxY()}), color, {0, 0}},
    };
    submit(text.texture, quad, 4, kQuadIndices, 6, BlendMode::Normal);
}

SDL_Texture* Renderer::textureFor(Texture2D& texture) {
    TextureBinding& binding = TextureBinding::of(texture);
    if (binding.hasFailed()) return nullptr;
    if (const std::uintptr_t known = binding.findObject(owner_)) return reinterpret_cast<SDL_Texture*>(known);
    if (binding.getPending()) return keep(binding, texture.getPath());
    std::string error;
    std::unique_ptr<PixelImage> picture = PictureFile::decodeRgba(texture.getPath(), texture.getEncodedData(), error);
    if (!picture) logWarning(kTag, "%s", error.c_str());
    return keep(binding, picture ? textureOf(std::move(picture), texture.getPath()) : nullptr);
}

// The texture of what a loader decoded ahead (waiting for it, or decoding it here, if need be).
SDL_Texture* Renderer::keep(TextureBinding& binding, const std::string& path) {
    const std::shared_ptr<PendingPicture> pending = binding.takePending();
    PictureFile::Bounds visible;
    std::string error;
    std::unique_ptr<PixelImage> picture = pending->take(visible, error);
    if (!picture) logWarning(kTag, "%s", error.c_str());
    return keep(binding, picture ? textureOf(std::move(picture), path) : nullptr);
}

SDL_Texture* Renderer::keep(TextureBinding& binding, SDL_Texture* texture) {
    if (!texture) {
        binding.markFailed();
        return nullptr;
    }
    binding.addObject(owner_, reinterpret_cast<std::uintptr_t>(texture), [](const void*, std::uintptr_t object) {
        SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(object));
    });
    return texture;
}

// Pictures the loaders have decoded for scenes not drawn yet become textures while the frame has
// budget left, so the frame that first shows a new page finds them made.
void Renderer::makeTexturesAhead() {
    std::size_t bytes = 0;
    while (bytes < kAheadBytes) {
        const std::shared_ptr<PendingPicture> picture = PictureLoader::instance().nextDecoded();
        if (!picture) return;
        if (const PixelImage* decoded = picture->getDecoded())
            bytes += static_cast<std::size_t>(decoded->w) * static_cast<std::size_t>(decoded->h) * 4;
        if (keep(*picture->binding, picture->getPath())) ++texturesMadeAhead_;
    }
}

// Takes the picture (one whose file stored no alpha is copied without blending).
SDL_Texture* Renderer::textureOf(std::unique_ptr<PixelImage> picture, const std::string& path) {
    const bool opaque = !picture->hasAlpha;
    SDL_Texture* result = nullptr;
    if (software_) {
        result = streamingTexture(std::move(picture));
    } else if (SDL_Surface* surface = SdlPixels::wrap(*picture)) {
        result = SDL_CreateTextureFromSurface(sdl_, surface);
        SDL_FreeSurface(surface);
    }
    if (result && opaque) SDL_SetTextureUserData(result, &opaqueMark);
    if (result) SDL_SetTextureScaleMode(result, SDL_ScaleModeLinear);
    if (!result) logWarning(kTag, "cannot upload picture '%s': %s", path.c_str(), SDL_GetError());
    return result;
}

// In software a picture's texels stay readable, for the renderer's own blending: in ARGB8888 as
// the output, in a streaming texture (whose texels SDL's software renderer hands out in place).
// Takes the picture, and lets it go as soon as it is converted, so a large picture is held
// twice at most while it is uploaded.
SDL_Texture* Renderer::streamingTexture(std::unique_ptr<PixelImage> picture) {
    if (picture->format != PixelImage::Format::Argb8888) {
        picture = picture->convert(PixelImage::Format::Argb8888);
        if (!picture) return nullptr;
    }
    const PixelImage* argb = picture.get();
    SDL_Texture* texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

// Fills scratch_ for copy and drawGeometry, which rely on it staying unchanged until they finish.
// SDL's y runs downwards, so it is taken from the output height: with scales 2 and 1.5 on a
// 1536-pixel-high output, the design point (100, 100) lands at (200, 1386).
void Renderer::submit(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                      BlendMode blend) {
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[static_cast<std::size_t>(i)] =
            SDL_Vertex{{v.position.x * scaleX_, outputHeight_ - v.position.y * scaleY_},
                       {v.color.r, v.color.g, v.color.b, v.color.a},
                       {v.uv.x, v.uv.y}};
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const auto quad = RectQuad::match(scratch_.data(), vertexCount, indices, indexCount, width, height);
    // When copy declines, the same vertices go out as triangles instead.
    if (quad && copy(texture, *quad, blend)) return;
    drawGeometry(texture, vertexCount, indices, indexCount, std::max(width, height), blend);
}

// False: the copy is left to the triangle path.
bool Renderer::copy(SDL_Texture* texture, const RectQuad& quad, BlendMode blend) {
    // The tolerance lets a quad with a tiny rounding error in its angle still take the upright
    // path.
    const bool upright = std::abs(quad.angle) < 0.01 && quad.flip == SDL_FLIP_NONE;
    if (software_ && upright) return copyUpright(texture, quad, blend);
    // SDL turns and mirrors a copy in buffers the size of the whole copy: in software only copies
    // no larger than the output go that way (faster than SDL's triangle filler), larger ones are
    // cut as triangles.
    if (software_ && !fitsInOutput(scratch_.data(), 4)) return false;
    SDL_SetTextureBlendMode(texture, sdlBlendMode(texture, blend, quad.color.a == 255));
    setColorMod(texture, quad.color);
    // An SDL error is only logged; copy still returns true, so the quad is not drawn a second time
    // as triangles.
    reportFailure(
        upright ? SDL_RenderCopyF(sdl_, texture, &quad.source, &quad.destination)
                : SDL_RenderCopyExF(sdl_, texture, &quad.source, &quad.destination, quad.angle, nullptr, quad.flip));
    return true;
}

// Draws only the part of the copy that falls on the output. An unscaled copy goes straight there;
// a scaled one is first resized into a stage, and the needed part of the stage is then copied with
// the tint and blend mode. True means the quad is dealt with, even when nothing of it is visible.
bool Renderer::copyUpright(SDL_Texture* texture, const RectQuad& quad, BlendMode blend) {
    const auto cut = CopyClipper::plan(quad.source, quad.destination, static_cast<int>(outputWidth_),
                                       static_cast<int>(outputHeight_));
    if (!cut) return true;  // nothing of it shows
    SDL_Texture* drawn = texture;
    SDL_Rect from = cut->source;
    if (cut->scaled) {
        SDL_Texture* stage = stageFor(texture, cut->staged.w, cut->staged.h);
        if (!stage) {
            copyTexelByTexel(texture, quad, cut->source, blend);
            return true;
        }
        // The first pass has to carry colour and alpha over unchanged, replacing what an earlier
        // copy left in the stage. Blending or tinting here would apply the effect twice, as the
        // second pass does both.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        setColorMod(texture, SDL_Color{255, 255, 255, 255});
        SDL_SetRenderTarget(sdl_, stage);
        reportFailure(SDL_RenderCopy(sdl_, texture, &cut->source, &cut->staged));
        // Back to the output, or the second pass would draw into the stage itself.
        SDL_SetRenderTarget(sdl_, nullptr);
        drawn = stage;
        from = cut->stagePart;
    }
    // Asks the picture, not the stage, because only the picture carries the opaque mark.
    const SDL_BlendMode mode = sdlBlendMode(texture, blend, quad.color.a == 255);
    // In practice this serves unscaled copies: a stage is a target texture, and blendDirectly
    // accepts only streaming ones.
    if (mode == SDL_BLENDMODE_BLEND && blendDirectly(drawn, from, cut->visible, quad.color)) return true;
    SDL_SetTextureBlendMode(drawn, mode);
    setColorMod(drawn, quad.color);
    reportFailure(SDL_RenderCopy(sdl_, drawn, &from, &cut->visible));
    return true;
}

// What the software renderer draws into: the off-screen picture or the window's surface.
SDL_Surface* Renderer::softwareTarget() const {
    if (surface_) return surface_;
    // Without the software renderer this stays null, so the window's surface is not requested.
    SDL_Window* window = software_ ? SDL_RenderGetWindow(sdl_) : nullptr;
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// An unscaled, untinted blended copy, done by PixelBlend. False when it does not apply (a tint,
// an output of another layout, a texture whose texels SDL keeps to itself).
bool Renderer::blendDirectly(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color color) {
    // Alpha is not tested here since blendRow receives it; only a colour tint or a change of size
    // rules this path out.
    if (color.r != 255 || color.g != 255 || color.b != 255 || from.w != to.w || from.h != to.h) return false;
    SDL_Surface* output = softwareTarget();
    // Both accepted formats use four bytes per pixel with the colours in the same places. The
    // bounds are tested because the loop writes to memory directly, without SDL's clipping.
    if (!output ||
        (output->format->format != SDL_PIXELFORMAT_ARGB8888 && output->format->format != SDL_PIXELFORMAT_RGB888) ||
        to.x < 0 || to.y < 0 || to.x + to.w > output->w || to.y + to.h > output->h)
        return false;
    std::uint32_t format = 0;
    int access = 0;
    SDL_QueryTexture(texture, &format, &access, nullptr, nullptr);
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    SDL_RenderFlush(sdl_);  // what was drawn before lands first
    void* texels = nullptr;
    int texelPitch = 0;
    if (SDL_LockTexture(texture, &from, &texels, &texelPitch) != 0) return false;
    if (SDL_MUSTLOCK(output)) SDL_LockSurface(output);
    // Only the output needs an offset, as the lock already returned the first texel of the
    // requested part. For a target at (10, 20) and a pitch of 4096 bytes, the offset is 20 * 4096
    // + 10 * 4 = 81960.
    auto* target = static_cast<std::uint8_t*>(output->pixels) + to.y * output->pitch + to.x * 4;
    const auto* source = static_cast<const std::uint8_t*>(texels);
    // Each side advances by its own pitch, since rows may be padded differently.
    for (int row = 0; row < to.h; ++row)
        PixelBlend::blendRow(reinterpret_cast<const std::uint32_t*>(source + row * texelPitch),
                             reinterpret_cast<std::uint32_t*>(target + row * output->pitch), to.w, color.a);
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
    SDL_UnlockTexture(texture);
    return true;
}

// A magnification so large that a few texels fill the output: each visible texel is drawn
// as the block of pixels it covers.
void Renderer::copyTexelByTexel(SDL_Texture* texture, const RectQuad& quad, const SDL_Rect& texels, BlendMode blend) {
    SDL_SetTextureBlendMode(texture, sdlBlendMode(texture, blend, quad.color.a == 255));
    setColorMod(texture, quad.color);
    // Output pixels per texel: 4 texels spread over 1000 pixels give 250, so with the left edge at
    // 0 texel 1 covers pixels 250 to 500.
    const double across = double(quad.destination.w) / quad.source.w;
    const double down = double(quad.destination.h) / quad.source.h;
    const double left = std::floor(quad.destination.x), top = std::floor(quad.destination.y);
    for (int ty = texels.y; ty < texels.y + texels.h; ++ty) {
        const double y0 = std::max(0.0, top + (ty - quad.source.y) * down);
        const double y1 = std::min<double>(outputHeight_, top + (ty + 1 - quad.source.y) * down);
        for (int tx = texels.x; tx < texels.x + texels.w; ++tx) {
            const double x0 = std::max(0.0, left + (tx - quad.source.x) * across);
            const double x1 = std::min<double>(outputWidth_, left + (tx + 1 - quad.source.x) * across);
            // Both edges are rounded and the size is their difference, so neighbours share an edge
            // and leave neither gap nor overlap. At 2.5 pixels per texel from 0, texel 0 covers 0
            // to 3 and texel 1 covers 3 to 5.
            const SDL_Rect to{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1) - std::lround(x0)),
                              int(std::lround(y1) - std::lround(y0))};
            // A texel clamped away at the output's border, or rounded to nothing, has no pixels to
            // draw.
            if (to.w <= 0 || to.h <= 0) continue;
            const SDL_Rect texel{tx, ty, 1, 1};
            reportFailure(SDL_RenderCopy(sdl_, texture, &texel, &to));
        }
    }
}

// Compares the size of the bounding box, not its position, so a small quad partly outside the
// output still fits. Needs at least one corner, as the first one starts the box.
bool Renderer::fitsInOutput(const SDL_Vertex* corners, int count) const {
    float left = corners[0].position.x, right = left, top = corners[0].position.y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, corners[i].position.x);
        right = std::max(right, corners[i].position.x);
        top = std::min(top, corners[i].position.y);
        bottom = std::max(bottom, corners[i].position.y);
    }
    return right - left <= outputWidth_ && bottom - top <= outputHeight_;
}

// Null when the stage would be far larger than the output (an extreme magnification).
SDL_Texture* Renderer::stageFor(SDL_Texture* texture, int width, int height) {
    const int limitWidth = 2 * static_cast<int>(outputWidth_) + kStageMargin;
    const int limitHeight = 2 * static_cast<int>(outputHeight_) + kStageMargin;
    if (width > limitWidth || height > limitHeight) return nullptr;
    std::uint32_t format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    auto stage = std::find_if(stages_.begin(), stages_.end(), [&](const Stage& s) { return s.format == format; });
    if (stage != stages_.end() && stage->width >= width && stage->height >= height) return stage->texture;
    const int stageWidth = std::max(width, static_cast<int>(outputWidth_) + kStageMargin);
    const int stageHeight = std::max(height, static_cast<int>(outputHeight_) + kStageMargin);
    // Made before the old stage is destroyed, so a failure leaves stages_ as it was.
    SDL_Texture* made = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, stageWidth, stageHeight);
    if (!made) {
        reportFailure(-1);
        return nullptr;
    }
    if (stage != stages_.end()) {
        SDL_DestroyTexture(stage->texture);
        *stage = Stage{format, made, stageWidth, stageHeight};
    } else {
        stages_.push_back(Stage{format, made, stageWidth, stageHeight});
    }
    return made;
}

// Draws the vertices in scratch_ as triangles. A hardware renderer gets them as they are; in
// software they are first clipped to the output and then subdivided, with extent, the texture's
// longer side, guiding the subdivision.
void Renderer::drawGeometry(SDL_Texture* texture, int vertexCount, const int* indices, int indexCount, int extent,
                            BlendMode blend) {
    // One translucent vertex is enough to need blending, so a plain copy is allowed only when
    // every vertex is fully opaque.
    const bool opaqueColors = std::all_of(scratch_.begin(), scratch_.begin() + vertexCount,
                                          [](const SDL_Vertex& v) { return v.color.a == 255; });
    SDL_SetTextureBlendMode(texture, sdlBlendMode(texture, blend, opaqueColors));
    // The tint is already in the vertex colours, so whatever an earlier copy left in the texture
    // is reset to white.
    setColorMod(texture, SDL_Color{255, 255, 255, 255});
    if (!software_) {
        reportFailure(SDL_RenderGeometry(sdl_, texture, scratch_.data(), vertexCount, indices, indexCount));
        return;
    }
    clipped_.clear();
    TriangleClipper::clip(scratch_.data(), vertexCount, indices, indexCount, outputWidth_, outputHeight_, clipped_);
    split_.clear();
    // Clipping yields a plain list with three vertices per triangle, which is why no indices are
    // passed on from here.
    TriangleSubdivider::subdivide(clipped_.data(), static_cast<int>(clipped_.size()), nullptr, 0, extent, split_);
    // Empty when no triangle reaches the output; there is then nothing to send.
    if (!split_.empty())
        reportFailure(SDL_RenderGeometry(sdl_, texture, split_.data(), static_cast<int>(split_.size()), nullptr, 0));
}

// Logs the first failure and then stays quiet, because the same error would otherwise return with
// every draw of every frame.
void Renderer::reportFailure(int result) {
    if (result == 0 || drawErrorLogged_) return;
    drawErrorLogged_ = true;
    logWarning(kTag, "cannot draw: %s", SDL_GetError());
}

}  // namespace engine
