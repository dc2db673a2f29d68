#pragma once
#include <string>
#include <vector>

namespace runner {

// All shots of a run on one picture: a grid of quarter-size tiles in shot order, each with its
// name and engine time beneath when the book's font is at hand. Drawn with SDL surfaces one row
// of tiles at a time, each row handed to the engine's PNG encoder before the next is drawn, so
// a run of many shots never holds them all.
class ContactSheet {
public:
    struct Tile {
        std::string path;
        std::string label;
    };
    static constexpr int kTileWidth = 192, kTileHeight = 256, kLabelHeight = 24, kGap = 8, kMaxColumns = 6;

    // False with the reason when no shot could be read or the sheet cannot be written.
    static bool write(const std::vector<Tile>& tiles, const std::string& fontFile, const std::string& path,
                      std::string& error);
};

}  // namespace runner
