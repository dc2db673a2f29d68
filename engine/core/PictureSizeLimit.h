#pragma once
#include <string>

namespace engine {

struct PictureHeader;

// The largest picture the engine decodes. A picture's decoded pixels take width x height x 4
// bytes whatever its file's size: a 49 KB PNG may declare 20000 x 20000 pixels (1.6 GB). Each
// picture is checked against its header before it is decoded and refused beyond the limit.
//
// The limit is 4096 pixels on a side (64 MB decoded at most), the texture size every phone GPU
// that runs OpenGL ES 2 takes, and the same for the software drawing path, so a picture shows on
// both paths or on neither. A GLES context that takes less (GL_MAX_TEXTURE_SIZE) lowers it for
// the rest of the process. Read on any thread.
class PictureSizeLimit {
public:
    static constexpr int kLargestSide = 4096;

    static int maxSide();
    // A drawing path that holds no more than `side` pixels on a side; never raises the limit.
    static void lowerTo(int side);
    // Empty when the picture may be decoded; otherwise why not, as the rest of a sentence that
    // starts with the picture's name.
    static std::string refusal(const PictureHeader& header);
};

}  // namespace engine
