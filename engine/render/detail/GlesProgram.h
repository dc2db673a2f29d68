#pragma once
#include <GLES2/gl2.h>

#include "engine/base/Color.h"

namespace engine {

class GlesObjectLedger;

// The shader program of the GLES path: textured triangles, positions in design
// units mapped to the viewport by a scale, tinted by a colour. One source is
// linked four ways, because on a software GL each step of tinting costs fill
// rate (about a tenth for each): a batch of white vertices (most sprites) is
// drawn untinted, a batch of white but faded ones scales the texels' alpha only,
// a batch whose vertices share one colour takes it as a uniform, and only a
// batch of mixed colours (particles, a skeleton's slots) interpolates the
// vertex colour.
class GlesProgram {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kColor = 1;
    static constexpr GLuint kUv = 2;

    GlesProgram() = default;
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Compiles and links in the current context, written down in its ledger (which outlives the
    // program, or its forget()); false (and a log line) on failure.
    bool build(GlesObjectLedger& ledger);
    // The context that held the program is gone: its names mean nothing any more.
    void forget();
    bool isBuilt() const;
    // Sets the design-to-viewport scale; the GL state was someone else's, so the next choice binds again.
    void use(float designWidth, float designHeight);
    // The coming draw's vertices all have this colour (white: untinted).
    void useBatchColour(Color4B colour);
    // The coming draw's vertices differ in colour.
    void useVertexColours();

private:
    enum class Tint { None, Alpha, Batch, PerVertex };
    static constexpr int kTints = 4;
    struct Variant {
        GLuint program = 0;
        GLint scale = -1;
        GLint sampler = -1;
        GLint colour = -1;  // the batch colour; only in the alpha and batch variants
        Color4B colourSet{};
        bool colourKnown = false;  // colourSet is what the program holds
    };
    static bool link(Variant& variant, Tint tint);
    void bind(const Variant& variant);

    GlesObjectLedger* ledger_ = nullptr;
    Variant variants_[kTints];
    const Variant* bound_ = nullptr;
};

}  // namespace engine
