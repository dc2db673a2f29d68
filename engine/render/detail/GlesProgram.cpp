/*
 * Links one vertex and one fragment source into four programs, each with a different tint define
 * put in front, and switches between them per draw. build() must succeed before use(), which sends
 * every variant the scale and the texture unit; after that useBatchColour() or useVertexColours()
 * picks the variant for the coming draw. Two caches save GL calls: the variant last bound, and the
 * colour each variant's uniform holds. Both hold true only while nobody else changes the program
 * in use, so use() renews them.
 */
#include "engine/render/detail/GlesProgram.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/detail/GlesObjectLedger.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";

// Each source starts after a line that defines how the variant tints: TINT_ALPHA
// (fades by a uniform colour's alpha), TINT_BATCH (by a uniform colour), TINT_VERTEX
// (by the interpolated vertex colour) or neither.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
uniform vec2 u_scale;
varying vec2 v_uv;
#ifdef TINT_VERTEX
attribute vec4 a_color;
varying vec4 v_color;
#endif
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_uv = a_uv;
#ifdef TINT_VERTEX
    v_color = a_color;
#endif
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
#if defined(TINT_VERTEX)
varying vec4 v_color;
#elif defined(TINT_BATCH) || defined(TINT_ALPHA)
uniform vec4 u_color;
#endif
void main() {
#if defined(TINT_VERTEX)
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
#elif defined(TINT_BATCH)
    gl_FragColor = texture2D(u_texture, v_uv) * u_color;
#elif defined(TINT_ALPHA)
    vec4 texel = texture2D(u_texture, v_uv);
    gl_FragColor = vec4(texel.rgb, texel.a * u_color.a);
#else
    gl_FragColor = texture2D(u_texture, v_uv);
#endif
}
)";

// Indexed by the Tint enum's value, so the order here must stay None, Alpha, Batch, PerVertex.
constexpr const char* kTintDefines[] = {"\n", "#define TINT_ALPHA\n", "#define TINT_BATCH\n", "#define TINT_VERTEX\n"};

// The length GL reports counts the closing null and is 0 when there is no log, hence the one-byte
// minimum; returning through c_str() cuts the text at the first null.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

GLuint compile(GLenum type, const char* source, const char* defines) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    // GL joins the two strings, so the define stands before the source's #ifdef lines are read.
    const char* sources[2] = {defines, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    logError(kTag, "cannot compile a shader: %s", infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlesProgram::~GlesProgram() {
    // Before build() and after forget() every name is 0, so the null ledger_ is not touched.
    for (const Variant& variant : variants_)
        if (variant.program) {
            glDeleteProgram(variant.program);
            ledger_->programDeleted();
        }
}

bool GlesProgram::isBuilt() const {
    return std::all_of(std::begin(variants_), std::end(variants_), [](const Variant& v) { return v.program != 0; });
}

bool GlesProgram::build(GlesObjectLedger& ledger) {
    ledger_ = &ledger;
    bound_ = nullptr;
    for (int tint = 0; tint < kTints; ++tint) {
        // Variants linked by an earlier call that failed further on are kept, and not counted
        // twice.
        if (variants_[tint].program) continue;
        if (!link(variants_[tint], Tint(tint))) return false;
        ledger.programMade();
    }
    return true;
}

void GlesProgram::forget() {
    for (Variant& variant : variants_) variant = {};
    bound_ = nullptr;
    ledger_ = nullptr;
}

bool GlesProgram::link(Variant& variant, Tint tint) {
    const char* defines = kTintDefines[int(tint)];
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, defines);
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, defines) : 0;
    GLuint program = fragment ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect only at the next link, so they are bound before it. The
        // fixed numbers let one vertex layout serve all four variants.
        glBindAttribLocation(program, kPosition, "a_position");
        if (tint == Tint::PerVertex) glBindAttribLocation(program, kColor, "a_color");
        glBindAttribLocation(program, kUv, "a_uv");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            logError(kTag, "cannot link the shader program: %s", infoLog(program, true).c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program keeps its attached shaders until it is deleted, so the shader names can be
    // given up here on success and failure alike.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program) return false;
    variant.program = program;
    variant.scale = glGetUniformLocation(program, "u_scale");
    variant.sampler = glGetUniformLocation(program, "u_texture");
    variant.colour = tint == Tint::Batch || tint == Tint::Alpha ? glGetUniformLocation(program, "u_color") : -1;
    return true;
}

void GlesProgram::use(float designWidth, float designHeight) {
    // Maps 0..designWidth to clip space -1..1: with a width of 800 the scale is 0.0025, so x = 400
    // becomes 400 * 0.0025 - 1 = 0. A size of 0 or less falls back to 1 rather than dividing by
    // zero.
    const float scaleX = designWidth > 0 ? 2 / designWidth : 1, scaleY = designHeight > 0 ? 2 / designHeight : 1;
    for (const Variant& variant : variants_) {
        glUseProgram(variant.program);
        glUniform2f(variant.scale, scaleX, scaleY);
        glUniform1i(variant.sampler, 0);
    }
    bound_ = &variants_[kTints - 1];  // the loop leaves the last one bound
    for (Variant& variant : variants_) variant.colourKnown = false;
}

void GlesProgram::bind(const Variant& variant) {
    if (bound_ == &variant) return;
    glUseProgram(variant.program);
    bound_ = &variant;
}

void GlesProgram::useBatchColour(Color4B colour) {
    if (colour == Color4B{}) {
        bind(variants_[int(Tint::None)]);
        return;
    }
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
    // White at alpha 128 takes Alpha, red at any alpha takes Batch.
    Variant& variant = variants_[int(white ? Tint::Alpha : Tint::Batch)];
    // glUniform4f writes to the program in use, so the variant is bound first.
    bind(variant);
    if (variant.colourKnown && colour == variant.colourSet) return;
    glUniform4f(variant.colour, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
    variant.colourSet = colour;
    variant.colourKnown = true;
}

void GlesProgram::useVertexColours() { bind(variants_[int(Tint::PerVertex)]); }

}  // namespace engine
