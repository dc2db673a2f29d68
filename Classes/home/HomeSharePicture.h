#pragma once
// The picture the home screen shares: the home layer drawn as the reader sees it, without
// the banner room's squash, saved as "Image_Save.png" (no alpha) in the writable folder.
namespace engine {
class Node;
class RenderTexture;
}  // namespace engine

class HomeSharePicture {
public:
    static constexpr const char* kFileName = "Image_Save.png";

    HomeSharePicture() = delete;

    // True once the new picture is in place. On failure no older picture of that name is left
    // behind, so the host can never share a stale one.
    [[nodiscard]] static bool save(engine::Node* homeLayer);

private:
    static bool capture(engine::Node* homeLayer);
    static void drawUnsquashed(engine::Node* homeLayer, engine::RenderTexture& target);
    static void removeStalePicture();
};
