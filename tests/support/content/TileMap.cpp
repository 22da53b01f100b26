/*
 * Writes a one-layer orthogonal TMX map in CSV encoding, together with its two-tile tileset
 * picture, to the content folder.
 */
#include "tests/support/content/TileMap.h"

namespace contentkit {

std::string TileMap::TilesetPath() const
{
    return FolderOf(path) + StemOf(path) + ".png";
}

std::string TileMap::Document() const
{
    const std::string tile = std::to_string(tileSize);
    std::string gids;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The tile id alternates between 1 and 2 with the parity of row + column, so row 0
            // reads 1,2,1,2 and row 1 reads 2,1,2,1. The last cell ends with a newline instead of
            // a comma.
            gids += std::to_string((row + column) % 2 + 1);
            gids += row + 1 == height && column + 1 == width ? "\n" : ",";
        }
    }
    // The image source is made relative to the map by removing the map's folder prefix from the
    // tileset path.
    const std::string tileset = TilesetPath().substr(FolderOf(path).size());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           tile + "\" tileheight=\"" + tile + "\">\n" +
           " <tileset firstgid=\"1\" name=\"kit\" tilewidth=\"" + tile + "\" tileheight=\"" + tile +
           "\">\n  <image source=\"" + tileset + "\" width=\"" + std::to_string(tileSize * 2) +
           "\" height=\"" + tile + "\"/>\n </tileset>\n" + " <layer name=\"ground\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\">\n  <data encoding=\"csv\">\n" + gids + "</data>\n </layer>\n</map>\n";
}

bool TileMap::WriteTo(ContentFolder& folder) const
{
    Canvas tiles(tileSize * 2, tileSize);
    tiles.FillRect(0, 0, tileSize, tileSize, first);
    tiles.FillRect(tileSize, 0, tileSize, tileSize, second);
    // The map is written first, and && skips the tileset when that write fails.
    return folder.Write(path, Document()) && folder.Write(TilesetPath(), tiles.Png());
}

}  // namespace contentkit
