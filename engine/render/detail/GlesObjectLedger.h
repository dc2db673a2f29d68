#pragma once
#include <GLES2/gl2.h>
#include <cstddef>
#include <unordered_map>

#include "engine/render/GlesObjectCounts.h"

namespace engine {

// What one context holds of the renderer's GL objects, written down as they are made and
// deleted. GL itself cannot say (a lost context takes its objects with it, and nothing lists
// what a context holds), so leaks of GL objects show only here. A new context gets a new
// ledger; the old one, and every name it lists, went with the old context.
class GlesObjectLedger {
public:
    // How a picture's texture coordinates become its texture's: a picture uploaded as only the
    // box around its visible texels is scaled and shifted into it. None for any other texture.
    struct UvMap {
        float scaleU = 1, offsetU = 0, scaleV = 1, offsetV = 0;
    };

    // `bytes`: the texels' storage, counted until the texture is deleted.
    void textureMade(GLuint name, std::size_t bytes);
    // For the texture's life: a new one of the same name starts without.
    void setUvMap(GLuint name, UvMap map);
    UvMap uvMapOf(GLuint name) const;
    // The texture's filtering: linear as made, nearest where its texels land one to one on pixels.
    bool isNearest(GLuint name) const;
    void setNearest(GLuint name, bool nearest);
    // Every texel of the texture is opaque: drawn at full opacity it covers what lies beneath.
    bool isOpaque(GLuint name) const;
    void setOpaque(GLuint name, bool opaque);
    // Also for a name the ledger does not hold (a texture that failed to upload): nothing then.
    void textureDeleted(GLuint name);
    void framebufferMade() { ++counts_.framebuffers; }
    void framebufferDeleted() { --counts_.framebuffers; }
    void bufferMade() { ++counts_.buffers; }
    void bufferDeleted() { --counts_.buffers; }
    void programMade() { ++counts_.programs; }
    void programDeleted() { --counts_.programs; }

    const GlesObjectCounts& counts() const { return counts_; }

private:
    struct Texture {
        std::size_t bytes;
        UvMap uv;
        bool nearest = false;
        bool opaque = false;
    };
    std::unordered_map<GLuint, Texture> textures_;
    GlesObjectCounts counts_;
};

}  // namespace engine
