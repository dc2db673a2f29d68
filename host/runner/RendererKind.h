#pragma once
#include <optional>
#include <string>

namespace runner {

// What draws the book: OpenGL ES 2 (the device's path) or SDL's software renderer.
enum class RendererKind { Gles, Software };

// "gles" or "software"; nothing for any other name.
inline std::optional<RendererKind> rendererKindNamed(const std::string& name) {
    if (name == "gles") return RendererKind::Gles;
    if (name == "software") return RendererKind::Software;
    return std::nullopt;
}

}  // namespace runner
