#include "engine/render/detail/GlesProgram.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_scale;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform bool u_tinted;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    vec4 texel = texture2D(u_texture, v_uv);
    gl_FragColor = u_tinted ? texel * v_color : texel;
}
)";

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

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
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
    if (program_) glDeleteProgram(program_);
}

bool GlesProgram::build() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    GLuint program = fragment ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, kPosition, "a_position");
        glBindAttribLocation(program, kColor, "a_color");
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
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    program_ = program;
    if (!program_) return false;
    scale_ = glGetUniformLocation(program_, "u_scale");
    sampler_ = glGetUniformLocation(program_, "u_texture");
    tinted_ = glGetUniformLocation(program_, "u_tinted");
    return true;
}

void GlesProgram::use(float designWidth, float designHeight) const {
    glUseProgram(program_);
    glUniform2f(scale_, designWidth > 0 ? 2 / designWidth : 1, designHeight > 0 ? 2 / designHeight : 1);
    glUniform1i(sampler_, 0);
    glUniform1i(tinted_, 1);
}

void GlesProgram::setTinted(bool tinted) const { glUniform1i(tinted_, tinted ? 1 : 0); }

}  // namespace engine
