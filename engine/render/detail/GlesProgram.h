#pragma once
#include <GLES2/gl2.h>

namespace engine {

// The one shader program of the GLES path: textured triangles tinted by their
// vertex colour, positions in design units mapped to the viewport by a scale.
class GlesProgram {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kColor = 1;
    static constexpr GLuint kUv = 2;

    GlesProgram() = default;
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Compiles and links in the current context; false (and a log line) on failure.
    bool build();
    // The context that held the program is gone: its name means nothing any more.
    void forget() { program_ = 0; }
    bool isBuilt() const { return program_ != 0; }
    // Leaves the program tinting by the vertex colour.
    void use(float designWidth, float designHeight) const;
    // Untinted draws skip the multiplication by the vertex colour (all white): fewer operations per pixel.
    void setTinted(bool tinted) const;

private:
    GLuint program_ = 0;
    GLint scale_ = -1;
    GLint sampler_ = -1;
    GLint tinted_ = -1;
};

}  // namespace engine
