#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include <algorithm>
#include <cmath>

#include "engine/render/LabelTextures.h"
#include "engine/render/RectQuad.h"
#include "engine/render/TextureBinding.h"
#include "engine/render/TriangleSubdivider.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture2D.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_Surface* loadPicture(const Texture2D& texture) {
    const auto& bytes = texture.getEncodedData();
    if (bytes.empty()) return IMG_Load(texture.getPath().c_str());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? IMG_Load_RW(stream, 1) : nullptr;
}

// Where the text's box sits in the label's node space: inside the dimensions
// box by the alignments, or, without dimensions, around the anchor point.
Rect textBox(const Label& label, float width, float height) {
    const Size box = label.getContentSize();
    const Vec2 anchor = label.getAnchorPoint();
    float x = -anchor.x * width;
    float y = -anchor.y * height;
    if (box.width > 0) {
        switch (label.getHorizontalAlignment()) {
            case TextHAlignment::LEFT: x = 0; break;
            case TextHAlignment::CENTER: x = (box.width - width) / 2; break;
            case TextHAlignment::RIGHT: x = box.width - width; break;
        }
    }
    if (box.height > 0) {
        switch (label.getVerticalAlignment()) {
            case TextVAlignment::TOP: y = box.height - height; break;
            case TextVAlignment::CENTER: y = (box.height - height) / 2; break;
            case TextVAlignment::BOTTOM: y = 0; break;
        }
    }
    return Rect(x, y, width, height);
}

Color4B textColor(const Label& label, std::uint8_t opacity) {
    const Color4B text = label.getTextColor();
    const Color3B tint = label.getColor();
    return {static_cast<std::uint8_t>(text.r * tint.r / 255), static_cast<std::uint8_t>(text.g * tint.g / 255),
            static_cast<std::uint8_t>(text.b * tint.b / 255), static_cast<std::uint8_t>(text.a * opacity / 255)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* surface)
    : sdl_(sdl), surface_(surface), owner_(std::make_shared<int>(0)), labels_(std::make_unique<LabelTextures>(sdl)) {
    IMG_Init(IMG_INIT_PNG);
    software_ = isSoftware();
    updateMapping();
}

Renderer::~Renderer() {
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

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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

void Renderer::updateMapping() {
    const Size output = getOutputSize();
    scaleX_ = design_.width > 0 ? output.width / design_.width : 1;
    scaleY_ = design_.height > 0 ? output.height / design_.height : 1;
    outputHeight_ = output.height;
}

void Renderer::render(Scene* scene) { renderNode(scene); }

void Renderer::renderNode(Node* node) {
    clear(Color4B{0, 0, 0, 255});
    drawNode(node);
    present();
}

void Renderer::clear(Color4B color) {
    updateMapping();
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::drawNode(Node* node) {
    updateMapping();
    if (node) node->visit(*this, AffineTransform::IDENTITY, 255);
    labels_->endFrame();
    SDL_RenderFlush(sdl_);
}

void Renderer::present() {
    if (!surface_) SDL_RenderPresent(sdl_);
}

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

void Renderer::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    const LabelTextures::Text& text = labels_->textFor(label);
    if (!text.texture) return;
    const Rect box = textBox(label, static_cast<float>(text.width), static_cast<float>(text.height));
    const Color4B color = textColor(label, opacity);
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
    if (SDL_Texture* known = binding.find(owner_)) return known;
    SDL_Texture* decoded = decode(texture);
    if (!decoded) {
        binding.markFailed();
        return nullptr;
    }
    binding.add(owner_, decoded);
    return decoded;
}

SDL_Texture* Renderer::decode(const Texture2D& texture) {
    SDL_Surface* picture = loadPicture(texture);
    if (!picture) {
        logWarning(kTag, "cannot decode picture '%s': %s", texture.getPath().c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* result = SDL_CreateTextureFromSurface(sdl_, picture);
    SDL_FreeSurface(picture);
    if (result) SDL_SetTextureScaleMode(result, SDL_ScaleModeLinear);
    if (!result) logWarning(kTag, "cannot upload picture '%s': %s", texture.getPath().c_str(), SDL_GetError());
    return result;
}

void Renderer::submit(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend) {
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[static_cast<std::size_t>(i)] = SDL_Vertex{
            {v.position.x * scaleX_, outputHeight_ - v.position.y * scaleY_},
            {v.color.r, v.color.g, v.color.b, v.color.a},
            {v.uv.x, v.uv.y}};
    }
    SDL_SetTextureBlendMode(texture, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (auto quad = RectQuad::match(scratch_.data(), vertexCount, indices, indexCount, width, height))
        copy(texture, *quad);
    else
        drawGeometry(texture, vertexCount, indices, indexCount, std::max(width, height));
}

void Renderer::copy(SDL_Texture* texture, const RectQuad& quad) {
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    const bool upright = std::abs(quad.angle) < 0.01 && quad.flip == SDL_FLIP_NONE;
    const int result = upright ? SDL_RenderCopyF(sdl_, texture, &quad.source, &quad.destination)
                               : SDL_RenderCopyExF(sdl_, texture, &quad.source, &quad.destination, quad.angle,
                                                   nullptr, quad.flip);
    reportFailure(result);
}

void Renderer::drawGeometry(SDL_Texture* texture, int vertexCount, const int* indices, int indexCount, int extent) {
    if (!software_) {
        reportFailure(SDL_RenderGeometry(sdl_, texture, scratch_.data(), vertexCount, indices, indexCount));
        return;
    }
    split_.clear();
    TriangleSubdivider::subdivide(scratch_.data(), vertexCount, indices, indexCount, extent, split_);
    if (!split_.empty())
        reportFailure(SDL_RenderGeometry(sdl_, texture, split_.data(), static_cast<int>(split_.size()), nullptr, 0));
}

void Renderer::reportFailure(int result) {
    if (result == 0 || drawErrorLogged_) return;
    drawErrorLogged_ = true;
    logWarning(kTag, "cannot draw: %s", SDL_GetError());
}

}  // namespace engine
