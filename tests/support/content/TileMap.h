#ifndef TESTS_SUPPORT_CONTENT_TILEMAP_H
#define TESTS_SUPPORT_CONTENT_TILEMAP_H

#include <string>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// An orthogonal tile map of one layer over a tile set of two flat tiles (the first in `first`,
// the second in `second`) laid as a checkerboard; the tile set picture goes beside the map with
// the map's stem and ".png".
struct TileMap {
    std::string path;  // the ".tmx" file, relative to the content root
    int width = 4;     // in tiles
    int height = 4;
    int tileSize = 16;
    Colour first = {40, 160, 60, 255};
    Colour second = {200, 180, 60, 255};

    std::string TilesetPath() const;
    std::string Document() const;
    bool WriteTo(ContentFolder& folder) const;
};

}  // namespace contentkit

#endif
