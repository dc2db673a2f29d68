#include "engine/render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/PictureSizeLimit.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture2D.h"
#include "engine/render/detail/GlesLabelTextures.h"
#include "engine/render/detail/GlesObjectLedger.h"
#include "engine/render/detail/GlesProgram.h"
#include "engine/render/detail/GlesRenderTarget.h"
#include "engine/render/detail/GlesTexture.h"
#include "engine/render/detail/LabelLayout.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/PictureFile.h"
#include "engine/render/detail/PictureLoader.h"
#include "engine/render/detail/TextureBinding.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A quad's box in design space and in its texture.
struct QuadBounds {
    float minX, maxX, minY, maxY;
    float minU, maxU, minV, maxV;
};

QuadBounds boundsOf(const Vertex (&quad)[4]) {
    QuadBounds b{quad[0].position.x, quad[0].position.x, quad[0].position.y, quad[0].position.y,
                 quad[0].uv.x,       quad[0].uv.x,       quad[0].uv.y,       quad[0].uv.y};
    for (const Vertex& v : quad) {
        b.minX = std::min(b.minX, v.position.x), b.maxX = std::max(b.maxX, v.position.x);
        b.minY = std::min(b.minY, v.position.y), b.maxY = std::max(b.maxY, v.position.y);
        b.minU = std::min(b.minU, v.uv.x), b.maxU = std::max(b.maxU, v.uv.x);
        b.minV = std::min(b.minV, v.uv.y), b.maxV = std::max(b.maxV, v.uv.y);
    }
    return b;
}
constexpr float kPixelSlack = 0.05f;       // how far a corner may sit off a whole rectangle, in pixels
constexpr float kTexelSlack = 1.0f / 256;  // how far texels may sit off pixels to count as one to one
// 16-bit indices are all GLES 2 promises.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<GLushort>::max();
// Texel bytes a frame uploads ahead of their first draw: one full-screen picture and change,
// a few milliseconds on a software GL, so a new page's pictures come in over the page turn's
// dark half instead of all in its first frame.
constexpr std::size_t kUploadAheadBytes = std::size_t(4) << 20;

// The renderer whose GL state (program, buffers, target, blending) is set; another one sets its own.
const void* stateOwner = nullptr;

// The visible box with two texels of margin: linear filtering reaches one texel beyond a sample
// point. Empty when nothing shows.
PixelImage::Rect marginBox(const PictureFile::Bounds& bounds, int width, int height) {
    constexpr int kMargin = 2;
    const int left = std::max(0, bounds.left - kMargin), top = std::max(0, bounds.top - kMargin);
    const int right = std::min(width, bounds.right + kMargin), bottom = std::min(height, bounds.bottom + kMargin);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// What of a picture goes up: its margin box (every texel beyond it is transparent, as are the
// margin's, which clamping at the texture's edge repeats), or all of it when nothing shows.
PixelImage::Rect uploadBox(const PictureFile::Bounds& bounds, int width, int height) {
    const PixelImage::Rect box = marginBox(bounds, width, height);
    return box.w > 0 && box.h > 0 ? box : PixelImage::Rect{0, 0, width, height};
}

// Every texel of the box of an RGBA32 picture is opaque.
bool everyTexelOpaque(const PixelImage& rgba, const PixelImage::Rect& box) {
    if (rgba.format != PixelImage::Format::Rgba32) return false;
    if (!rgba.hasAlpha) return true;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const std::uint8_t* row = rgba.row(y);
        for (int x = box.x; x < box.x + box.w; ++x)
            if (row[x * 4 + 3] != 255) return false;  // RGBA in memory: alpha is the fourth byte
    }
    return true;
}

GlesObjectLedger::UvMap uvMapFor(const PixelImage::Rect& box, int width, int height) {
    return {float(width) / float(box.w), -float(box.x) / float(box.w), float(height) / float(box.h),
            -float(box.y) / float(box.h)};
}

// A picture's texture, released with the picture while its context lives.
void releaseTexture(const void* ledger, std::uintptr_t name) {
    GlesTexture::destroy(static_cast<GLuint>(name), *static_cast<GlesObjectLedger*>(const_cast<void*>(ledger)));
}

// Straight alpha on both paths, as SDL blends: colour by source alpha; the
// additive mode leaves the destination's alpha as it was.
void blendFunction(BlendMode blend) {
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Everything the renderer keeps, and its GL: the class's public face forwards here.
struct GlesRenderer::Impl {
    explicit Impl(Canvas& owner);
    ~Impl();

    bool recreate();
    void contextLost();
    void setDesignSize(Size size);
    void setViewportSize(int width, int height);
    void setTarget(GlesRenderTarget* target);
    void renderNode(Node* node);
    void clear(Color4B color);
    void drawNode(Node* node);
    void flush();
    void applyBlend();
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend);
    void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity);

    struct GpuVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };

    bool prepare();
    void bindTarget();
    GLuint textureFor(Texture2D& texture);
    GLuint keep(TextureBinding& binding, std::unique_ptr<PixelImage> picture, const PictureFile::Bounds& visible,
                const std::string& what);
    void uploadAhead();
    bool startAhead();
    bool continueAhead();
    void noteVisibleBox(GLuint name, const PictureFile::Bounds& bounds, int width, int height);
    void submit(GLuint texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                BlendMode blend, bool nearest = false);
    void append(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    void appendUnindexed(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    bool validTriangle(const int* corner, int vertexCount);
    void push(const Vertex& vertex);
    struct PixelScale {
        float x, y;          // output pixels per design unit
        float outputHeight;  // in pixels
    };
    PixelScale pixelScale() const;
    bool snapToPixels(Vertex (&quad)[4], const int (&diagonal)[2]) const;
    bool texelsOnPixels(const Vertex (&quad)[4], int texelsWide, int texelsHigh) const;
    bool trimToVisible(Vertex (&quad)[4], GLuint texture) const;
    static bool isQuad(const int* indices, int indexCount, int (&shared)[2]);

    std::shared_ptr<GlesObjectLedger> ledger_;
    GlesProgram program_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GlesLabelTextures labels_{ledger_};
    GlesRenderTarget* target_ = nullptr;
    bool contextFailed_ = false;  // the current context cannot run the renderer
    Size design_{768, 1024};
    int viewportWidth_ = 768, viewportHeight_ = 1024;

    struct UvBox {
        float u0, v0, u1, v1;
    };
    std::unordered_map<GLuint, UvBox> visible_;  // pictures with see-through margins: where they show
    bool trimming_ = true;

    std::vector<GpuVertex> vertices_;
    std::vector<GLushort> indices_;
    GLuint batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchNearest_ = false;        // the batch's texels land one to one on pixels
    GlesObjectLedger::UvMap batchUv_;  // the batch's picture coordinates to its texture's
    Color4B batchColour_{};            // the first vertex's colour
    bool batchColourMixed_ = false;    // some later vertex has another
    bool batchTranslucent_ = false;    // some vertex has less than full opacity
    bool blending_ = true;             // GL_BLEND, as last set
    int drawCalls_ = 0;
    int uploads_ = 0;
    int uploadsAhead_ = 0;
    std::size_t frameUploadBytes_ = 0;
    struct AheadUpload {
        std::shared_ptr<PendingPicture> picture;
        GLuint name = 0;
        int rowsDone = 0;
        PixelImage::Rect box{};  // what of the picture goes up
        bool opaque = true;      // every row up so far
    };
    AheadUpload ahead_;  // the picture going up in bands
    bool badIndexLogged_ = false;

    Canvas& owner_;  // what the scene's nodes draw on
};

std::unique_ptr<GlesRenderer> GlesRenderer::create() {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    if (!renderer->recreate()) return nullptr;
    PictureLoader::instance().decodeNewPicturesAhead();
    return renderer;
}

GlesRenderer::Impl::Impl(Canvas& owner) : ledger_(std::make_shared<GlesObjectLedger>()), owner_(owner) {}

GlesRenderer::Impl::~Impl() {
    if (stateOwner == this) stateOwner = nullptr;
    for (GLuint buffer : {vertexBuffer_, indexBuffer_})
        if (buffer) {
            glDeleteBuffers(1, &buffer);
            ledger_->bufferDeleted();
        }
    GlesTexture::destroy(ahead_.name, *ledger_);
}

void GlesRenderer::stateChanged() { stateOwner = nullptr; }

std::string GlesRenderer::driverName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// A context that cannot run the renderer is tried (and reported) once, not every frame.
bool GlesRenderer::Impl::recreate() {
    if (contextFailed_) return false;
    if (program_.isBuilt() || program_.build(*ledger_)) {
        for (GLuint* buffer : {&vertexBuffer_, &indexBuffer_})
            if (!*buffer) {
                glGenBuffers(1, buffer);
                if (*buffer) ledger_->bufferMade();
            }
        if (vertexBuffer_ && indexBuffer_) {
            limitPictureSize();
            return true;
        }
        logError(kTag, "cannot make the vertex buffers");
    }
    contextFailed_ = true;
    return false;
}

// A picture this context cannot hold as one texture is refused before it is decoded.
void GlesRenderer::limitPictureSize() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    PictureSizeLimit::lowerTo(largest);
}

void GlesRenderer::Impl::contextLost() {
    ledger_ = std::make_shared<GlesObjectLedger>();  // every texture's old name expires with the old ledger
    program_.forget();
    vertexBuffer_ = indexBuffer_ = 0;
    ahead_ = {};  // its texture died with the context; the picture, still pending, starts again
    labels_.forget();
    visible_.clear();
    contextFailed_ = false;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = 0;
    if (stateOwner == this) stateOwner = nullptr;
}

void GlesRenderer::Impl::setDesignSize(Size size) {
    if (size.width == design_.width && size.height == design_.height) return;
    flush();
    design_ = size;
    if (stateOwner == this) stateOwner = nullptr;
}

void GlesRenderer::Impl::setViewportSize(int width, int height) {
    if (width == viewportWidth_ && height == viewportHeight_) return;
    flush();
    viewportWidth_ = width;
    viewportHeight_ = height;
    if (stateOwner == this) stateOwner = nullptr;
}

void GlesRenderer::Impl::setTarget(GlesRenderTarget* target) {
    if (target == target_) return;
    flush();
    target_ = target;
    if (stateOwner == this) stateOwner = nullptr;
}

void GlesRenderer::Impl::renderNode(Node* node) {
    clear(Color4B{0, 0, 0, 255});
    drawNode(node);
}

void GlesRenderer::Impl::clear(Color4B color) {
    flush();
    drawCalls_ = 0;
    frameUploadBytes_ = 0;
    if (!prepare()) return;
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::Impl::drawNode(Node* node) {
    if (node && prepare()) node->visit(owner_, AffineTransform::IDENTITY, 255);
    flush();
    labels_.endFrame();
    PictureLoader::instance().decodeQueuedHere();
    if (prepare()) uploadAhead();
}

bool GlesRenderer::Impl::prepare() {
    if (stateOwner == this) return true;
    stateOwner = nullptr;
    if (!recreate()) return false;
    bindTarget();
    program_.use(design_.width, design_.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blending_ = true;
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(GlesProgram::kPosition);
    glEnableVertexAttribArray(GlesProgram::kColor);
    glEnableVertexAttribArray(GlesProgram::kUv);
    glVertexAttribPointer(GlesProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(GlesProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    glVertexAttribPointer(GlesProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    stateOwner = this;
    return true;
}

void GlesRenderer::Impl::bindTarget() {
    if (target_) {
        target_->adopt(ledger_);
        if (target_->bind()) return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewportWidth_, viewportHeight_);
}

void GlesRenderer::Impl::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                       int indexCount, BlendMode blend) {
    if (!texture || !vertices || vertexCount <= 0 || !prepare()) return;
    const GLuint name = textureFor(*texture);
    if (!name) return;
    int diagonal[2];
    if (vertexCount == 4 && isQuad(indices, indexCount, diagonal)) {
        Vertex quad[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
        if (snapToPixels(quad, diagonal)) {
            const bool nearest = texelsOnPixels(quad, texture->getPixelsWide(), texture->getPixelsHigh());
            if (trimToVisible(quad, name)) submit(name, quad, 4, indices, indexCount, blend, nearest);
            return;
        }
    }
    submit(name, vertices, vertexCount, indices, indexCount, blend);
}

// Two triangles over four corners, each with three different ones: with the
// pair they share on a diagonal, they cover the quad.
bool GlesRenderer::Impl::isQuad(const int* indices, int indexCount, int (&shared)[2]) {
    if (!indices || indexCount != 6) return false;
    int uses[4] = {0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        if (indices[i] < 0 || indices[i] > 3) return false;
        ++uses[indices[i]];
    }
    for (int t = 0; t < 2; ++t)
        if (indices[3 * t] == indices[3 * t + 1] || indices[3 * t + 1] == indices[3 * t + 2] ||
            indices[3 * t] == indices[3 * t + 2])
            return false;
    int count = 0;
    for (int corner = 0; corner < 4; ++corner)
        if (uses[corner] == 2) shared[count++ % 2] = corner;
    return count == 2;
}

void GlesRenderer::Impl::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    if (!prepare()) return;
    const GlesLabelTextures::Text& text = labels_.textFor(label);
    if (!text.texture) return;
    const Rect box = LabelLayout::textBox(label, static_cast<float>(text.width), static_cast<float>(text.height));
    const Color4B color = LabelLayout::textColor(label, opacity);
    Vertex quad[4] = {
        {world.apply({box.getMinX(), box.getMinY()}), color, {0, 1}},
        {world.apply({box.getMaxX(), box.getMinY()}), color, {1, 1}},
        {world.apply({box.getMaxX(), box.getMaxY()}), color, {1, 0}},
        {world.apply({box.getMinX(), box.getMaxY()}), color, {0, 0}},
    };
    const bool nearest = snapToPixels(quad, {0, 2}) && texelsOnPixels(quad, text.width, text.height);
    submit(text.texture, quad, 4, kQuadIndices, 6, BlendMode::Normal, nearest);
}

GlesRenderer::Impl::PixelScale GlesRenderer::Impl::pixelScale() const {
    const float outputWidth = static_cast<float>(target_ ? target_->getWidth() : viewportWidth_);
    const float outputHeight = static_cast<float>(target_ ? target_->getHeight() : viewportHeight_);
    return {design_.width > 0 ? outputWidth / design_.width : 1, design_.height > 0 ? outputHeight / design_.height : 1,
            outputHeight};
}

// An upright, unmirrored picture lands on whole pixels as the software path
// copies it (the corner rounded down, the size truncated, so a picture half off
// the output sits where its whole self would): crisp pictures and text, and the
// same pixels on both paths. True when the quad is such a picture and was moved.
bool GlesRenderer::Impl::snapToPixels(Vertex (&quad)[4], const int (&diagonal)[2]) const {
    const auto [sx, sy, outputHeight] = pixelScale();
    const auto [minX, maxX, minY, maxY, minU, maxU, minV, maxV] = boundsOf(quad);
    const float slackX = kPixelSlack / sx, slackY = kPixelSlack / sy;
    if (maxX - minX < slackX || maxY - minY < slackY) return false;
    for (const Vertex& v : quad) {
        const bool left = std::abs(v.position.x - minX) <= slackX, right = std::abs(v.position.x - maxX) <= slackX;
        const bool bottom = std::abs(v.position.y - minY) <= slackY, top = std::abs(v.position.y - maxY) <= slackY;
        // Upright: u grows to the right, v downwards (design y grows upwards).
        if (!(left || right) || !(bottom || top) || v.uv.x != (left ? minU : maxU) || v.uv.y != (top ? minV : maxV) ||
            v.color.r != quad[0].color.r || v.color.g != quad[0].color.g || v.color.b != quad[0].color.b ||
            v.color.a != quad[0].color.a)
            return false;
    }
    const Vertex& one = quad[diagonal[0]];
    const Vertex& other = quad[diagonal[1]];
    if (std::abs(one.position.x - other.position.x) <= slackX || std::abs(one.position.y - other.position.y) <= slackY)
        return false;  // the triangles share a side, not a diagonal
    // In pixels with the origin top-left, as SDL places its copies.
    const float pixelLeft = std::floor(minX * sx);
    const float pixelTop = std::floor(outputHeight - maxY * sy);
    const float pixelWidth = std::trunc((maxX - minX) * sx);
    const float pixelHeight = std::trunc((maxY - minY) * sy);
    const float newMinX = pixelLeft / sx, newMaxX = (pixelLeft + pixelWidth) / sx;
    const float newMaxY = (outputHeight - pixelTop) / sy, newMinY = (outputHeight - pixelTop - pixelHeight) / sy;
    for (Vertex& v : quad) {
        v.position.x = std::abs(v.position.x - minX) <= slackX ? newMinX : newMaxX;
        v.position.y = std::abs(v.position.y - minY) <= slackY ? newMinY : newMaxY;
    }
    return true;
}

// The snapped quad shows its texels one to one on its pixels, the texels' corners on the pixels'
// corners: each pixel's centre then samples a texel's centre, where linear filtering gives that
// texel alone, and nearest filtering gives the same for a fraction of a software GL's fill work.
bool GlesRenderer::Impl::texelsOnPixels(const Vertex (&quad)[4], int texelsWide, int texelsHigh) const {
    const PixelScale scale = pixelScale();
    const QuadBounds b = boundsOf(quad);
    const auto wide = static_cast<float>(texelsWide), high = static_cast<float>(texelsHigh);
    auto near = [](float a, float c) { return std::abs(a - c) <= kTexelSlack; };
    return near((b.maxX - b.minX) * scale.x, (b.maxU - b.minU) * wide) &&
           near((b.maxY - b.minY) * scale.y, (b.maxV - b.minV) * high) &&
           near(b.minU * wide, std::round(b.minU * wide)) && near(b.minV * high, std::round(b.minV * high));
}

GLuint GlesRenderer::Impl::textureFor(Texture2D& texture) {
    TextureBinding& binding = TextureBinding::of(texture);
    if (binding.hasFailed()) return 0;
    if (const std::uintptr_t known = binding.findObject(ledger_)) return static_cast<GLuint>(known);
    PictureFile::Bounds visible;
    return keep(binding, PictureFile::decodeRgba(texture, visible), visible, texture.getPath());
}

// Uploads the picture (and lets it go) as the binding's texture for this context.
GLuint GlesRenderer::Impl::keep(TextureBinding& binding, std::unique_ptr<PixelImage> picture,
                                const PictureFile::Bounds& visible, const std::string& what) {
    const PixelImage::Rect box = picture ? uploadBox(visible, picture->w, picture->h) : PixelImage::Rect{};
    const GLuint name = picture ? GlesTexture::upload(*picture, what.c_str(), *ledger_, &box) : 0;
    if (picture) {
        if (name) {
            noteVisibleBox(name, visible, picture->w, picture->h);
            ledger_->setUvMap(name, uvMapFor(box, picture->w, picture->h));
            ledger_->setOpaque(name, everyTexelOpaque(*picture, box));
        }
        frameUploadBytes_ += static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
    }
    if (!name) {
        binding.markFailed();
        return 0;
    }
    binding.addObject(ledger_, name, releaseTexture);
    ++uploads_;
    return name;
}

// Pictures the loaders have decoded for scenes not drawn yet go up while the frame has budget
// left, a large one in bands of rows over several frames. One drawn before it is all up is
// uploaded whole at its draw, so none is ever missing from a frame.
void GlesRenderer::Impl::uploadAhead() {
    while (frameUploadBytes_ < kUploadAheadBytes)
        if (!(ahead_.picture || startAhead()) || !continueAhead()) return;
}

bool GlesRenderer::Impl::startAhead() {
    while (std::shared_ptr<PendingPicture> picture = PictureLoader::instance().nextDecoded()) {
        TextureBinding& binding = *picture->binding;
        const PixelImage* decoded = picture->getDecoded();
        const bool tight = decoded && decoded->pitch == decoded->w * 4;
        const PixelImage::Rect box =
            decoded ? uploadBox(picture->getVisible(), decoded->w, decoded->h) : PixelImage::Rect{};
        const GLuint name = tight && !binding.findObject(ledger_)
                                ? GlesTexture::allocate(box.w, box.h, picture->getPath().c_str(), *ledger_)
                                : 0;
        if (name) {
            ahead_ = {std::move(picture), name, 0, box, true};
            return true;
        }
        // Nothing to upload ahead: the draw decides (and logs) what becomes of it.
        if (!decoded) binding.markFailed();
        PictureFile::Bounds visible;
        std::string error;
        binding.takePending()->take(visible, error);
        if (!decoded) logWarning(kTag, "%s", error.c_str());
    }
    return false;
}

// False when the picture went another way (drawn, or its texture gone) before it was all up.
bool GlesRenderer::Impl::continueAhead() {
    PendingPicture& picture = *ahead_.picture;
    if (!picture.binding) {
        GlesTexture::destroy(ahead_.name, *ledger_);
        ahead_ = {};
        return true;
    }
    const PixelImage* decoded = picture.getDecoded();
    const PixelImage::Rect& box = ahead_.box;
    const auto rowBytes = static_cast<std::size_t>(box.w) * 4;
    const int budgetRows = static_cast<int>((kUploadAheadBytes - frameUploadBytes_) / rowBytes);
    const int rows = std::clamp(budgetRows, 1, box.h - ahead_.rowsDone);
    GlesTexture::uploadRows(ahead_.name, *decoded, box, ahead_.rowsDone, rows);
    ahead_.opaque = ahead_.opaque && everyTexelOpaque(*decoded, {box.x, box.y + ahead_.rowsDone, box.w, rows});
    frameUploadBytes_ += rowBytes * static_cast<std::size_t>(rows);
    ahead_.rowsDone += rows;
    if (ahead_.rowsDone < box.h) return true;
    TextureBinding& binding = *picture.binding;
    PictureFile::Bounds visible;
    std::string error;
    const std::unique_ptr<PixelImage> done = binding.takePending()->take(visible, error);
    noteVisibleBox(ahead_.name, visible, done->w, done->h);
    ledger_->setUvMap(ahead_.name, uvMapFor(box, done->w, done->h));
    ledger_->setOpaque(ahead_.name, ahead_.opaque);
    binding.addObject(ledger_, ahead_.name, releaseTexture);
    ++uploads_;
    ++uploadsAhead_;
    ahead_ = {};
    return true;
}

void GlesRenderer::Impl::noteVisibleBox(GLuint name, const PictureFile::Bounds& bounds, int width, int height) {
    visible_.erase(name);
    const PixelImage::Rect box = marginBox(bounds, width, height);
    if (box.x == 0 && box.y == 0 && box.w == width && box.h == height) return;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    visible_[name] = box.w > 0 && box.h > 0 ? UvBox{box.x / w, box.y / h, (box.x + box.w) / w, (box.y + box.h) / h}
                                            : UvBox{0, 0, 0, 0};
}

// The quad is upright (snapToPixels said so): cut it down to the picture's visible box.
// False when nothing of it shows.
bool GlesRenderer::Impl::trimToVisible(Vertex (&quad)[4], GLuint texture) const {
    const auto found = visible_.find(texture);
    if (!trimming_ || found == visible_.end()) return true;
    const UvBox& box = found->second;
    // A named box, not structured bindings: lambdas may capture bindings only from C++20
    // compilers newer than the device toolchain's clang.
    const QuadBounds b = boundsOf(quad);
    const float u0 = std::max(b.minU, box.u0), u1 = std::min(b.maxU, box.u1);
    const float v0 = std::max(b.minV, box.v0), v1 = std::min(b.maxV, box.v1);
    if (u1 <= u0 || v1 <= v0) return false;
    // The same affine map from texture to design space, on the smaller box (v runs down, y up).
    auto xOf = [&b](float u) { return b.minX + (u - b.minU) / (b.maxU - b.minU) * (b.maxX - b.minX); };
    auto yOf = [&b](float v) { return b.maxY - (v - b.minV) / (b.maxV - b.minV) * (b.maxY - b.minY); };
    for (Vertex& v : quad) {
        const bool left = v.uv.x == b.minU, top = v.uv.y == b.minV;
        v.uv = {left ? u0 : u1, top ? v0 : v1};
        v.position = {xOf(v.uv.x), yOf(v.uv.y)};
    }
    return true;
}

void GlesRenderer::Impl::submit(GLuint texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend, bool nearest) {
    if (texture != batchTexture_ || blend != batchBlend_ || nearest != batchNearest_) flush();
    batchTexture_ = texture;
    batchNearest_ = nearest;
    batchUv_ = ledger_->uvMapOf(texture);  // looked up each time: a name may come back as another texture
    batchBlend_ = blend;
    const auto count = static_cast<std::size_t>(vertexCount);
    if (count > kMaxBatchVertices) {
        appendUnindexed(vertices, vertexCount, indices, indexCount);
        return;
    }
    if (vertices_.size() + count > kMaxBatchVertices) flush();
    append(vertices, vertexCount, indices, indexCount);
}

bool GlesRenderer::Impl::validTriangle(const int* corner, int vertexCount) {
    for (int i = 0; i < 3; ++i)
        if (corner[i] < 0 || corner[i] >= vertexCount) {
            if (!badIndexLogged_) logWarning(kTag, "skipping a triangle with vertex %d of %d", corner[i], vertexCount);
            badIndexLogged_ = true;
            return false;
        }
    return true;
}

// A colour change never starts a new batch: a batch of mixed colours is tinted per vertex instead.
void GlesRenderer::Impl::push(const Vertex& v) {
    if (vertices_.empty()) {
        batchColour_ = v.color;
        batchColourMixed_ = false;
        batchTranslucent_ = false;
    } else if (!batchColourMixed_ && !(v.color == batchColour_)) {
        batchColourMixed_ = true;
    }
    batchTranslucent_ = batchTranslucent_ || v.color.a != 255;
    vertices_.push_back({v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a,
                         v.uv.x * batchUv_.scaleU + batchUv_.offsetU, v.uv.y * batchUv_.scaleV + batchUv_.offsetV});
}

// Without indices the vertices are taken three by three, as SDL does.
void GlesRenderer::Impl::append(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    const auto base = static_cast<GLushort>(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) push(vertices[i]);
    const int corners = indices ? indexCount : vertexCount;
    for (int t = 0; t + 2 < corners; t += 3) {
        const int sequential[3] = {t, t + 1, t + 2};
        const int* corner = indices ? indices + t : sequential;
        if (!validTriangle(corner, vertexCount)) continue;
        for (int i = 0; i < 3; ++i) indices_.push_back(static_cast<GLushort>(base + corner[i]));
    }
}

// A mesh too big for 16-bit indices goes out triangle by triangle, in batches that fit.
void GlesRenderer::Impl::appendUnindexed(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    const int corners = indices ? indexCount : vertexCount;
    for (int t = 0; t + 2 < corners; t += 3) {
        const int sequential[3] = {t, t + 1, t + 2};
        const int* corner = indices ? indices + t : sequential;
        if (!validTriangle(corner, vertexCount)) continue;
        if (vertices_.size() + 3 > kMaxBatchVertices) flush();
        for (int i = 0; i < 3; ++i) {
            indices_.push_back(static_cast<GLushort>(vertices_.size()));
            push(vertices[corner[i]]);
        }
    }
}

void GlesRenderer::Impl::flush() {
    if (indices_.empty() || !prepare()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    GlesTexture::useNearest(batchTexture_, batchNearest_, *ledger_);
    applyBlend();
    if (batchColourMixed_)
        program_.useVertexColours();
    else
        program_.useBatchColour(batchColour_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLushort)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

// An opaque picture drawn at full opacity with normal blending replaces what lies beneath (its
// alpha is one, so blending gives the picture's own texels): drawn without blending it leaves
// the same pixels, and a software GL need not read the target.
void GlesRenderer::Impl::applyBlend() {
    const bool replaces = batchBlend_ == BlendMode::Normal && !batchTranslucent_ && ledger_->isOpaque(batchTexture_);
    if (replaces == blending_) {
        if (replaces)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        blending_ = !replaces;
    }
    if (!replaces) blendFunction(batchBlend_);
}

// ---- the public face

GlesRenderer::GlesRenderer() : impl_(std::make_unique<Impl>(*this)) {}

GlesRenderer::~GlesRenderer() = default;

void GlesRenderer::setDesignSize(Size size) { impl_->setDesignSize(size); }
Size GlesRenderer::getDesignSize() const { return impl_->design_; }
void GlesRenderer::setViewportSize(int width, int height) { impl_->setViewportSize(width, height); }
void GlesRenderer::setTarget(GlesRenderTarget* target) { impl_->setTarget(target); }
GlesRenderTarget* GlesRenderer::getTarget() const { return impl_->target_; }
void GlesRenderer::render(Scene* scene) { impl_->renderNode(scene); }
void GlesRenderer::renderNode(Node* node) { impl_->renderNode(node); }
void GlesRenderer::clear(Color4B color) { impl_->clear(color); }
void GlesRenderer::drawNode(Node* node) { impl_->drawNode(node); }
void GlesRenderer::flush() { impl_->flush(); }
void GlesRenderer::contextLost() { impl_->contextLost(); }
bool GlesRenderer::recreate() { return impl_->recreate(); }
int GlesRenderer::getDrawCalls() const { return impl_->drawCalls_; }
void GlesRenderer::setTrimming(bool trim) { impl_->trimming_ = trim; }
int GlesRenderer::getUploads() const { return impl_->uploads_; }
int GlesRenderer::getUploadsAhead() const { return impl_->uploadsAhead_; }
GlesObjectCounts GlesRenderer::getLiveObjects() const { return impl_->ledger_->counts(); }
const std::shared_ptr<GlesObjectLedger>& GlesRenderer::getLedger() const { return impl_->ledger_; }

void GlesRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendMode blend) {
    impl_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void GlesRenderer::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    impl_->drawLabel(label, world, opacity);
}

}  // namespace engine
