/*
 * Serves a fixed 3 x 5 bitmap font from a static map of glyph strings. Lookups upper-case the
 * character first, so Has and Pixel answer for small letters with the capital's glyph. Pixel picks
 * the cell out of the glyph's string by row and column. Characters lists the map's keys, which
 * come out in ascending char order because the map is ordered.
 */
#include "tests/support/content/PixelFont.h"

#include <cctype>
#include <map>

namespace contentkit {

namespace {

// Each glyph as five rows of three cells, top row first, "#" set.
const std::map<char, const char*>& Glyphs()
{
    // Each string holds 19 characters: five groups of three cells separated by single spaces. The
    // map is built once, on the first call.
    static const std::map<char, const char*> glyphs = {
        {' ', "... ... ... ... ..."},  {'!', ".#. .#. .#. ... .#."}, {'%', "#.# ..# .#. #.. #.#"},
        {'\'', ".#. .#. ... ... ..."}, {'(', "..# .#. .#. .#. ..#"}, {')', "#.. .#. .#. .#. #.."},
        {'+', "... .#. ### .#. ..."},  {',', "... ... ... .#. #.."}, {'-', "... ... ### ... ..."},
        {'.', "... ... ... ... .#."},  {'/', "..# ..# .#. #.. #.."}, {'0', "### #.# #.# #.# ###"},
        {'1', ".#. ##. .#. .#. ###"},  {'2', "### ..# ### #.. ###"}, {'3', "### ..# .## ..# ###"},
        {'4', "#.# #.# ### ..# ..#"},  {'5', "### #.. ### ..# ###"}, {'6', "### #.. ### #.# ###"},
        {'7', "### ..# .#. .#. .#."},  {'8', "### #.# ### #.# ###"}, {'9', "### #.# ### ..# ###"},
        {':', "... .#. ... .#. ..."},  {'=', "... ### ... ### ..."}, {'?', "##. ..# .#. ... .#."},
        {'A', ".#. #.# ### #.# #.#"},  {'B', "##. #.# ##. #.# ##."}, {'C', ".## #.. #.. #.. .##"},
        {'D', "##. #.# #.# #.# ##."},  {'E', "### #.. ##. #.. ###"}, {'F', "### #.. ##. #.. #.."},
        {'G', ".## #.. #.# #.# .##"},  {'H', "#.# #.# ### #.# #.#"}, {'I', "### .#. .#. .#. ###"},
        {'J', "..# ..# ..# #.# .#."},  {'K', "#.# #.# ##. #.# #.#"}, {'L', "#.. #.. #.. #.. ###"},
        {'M', "#.# ### ### #.# #.#"},  {'N', "##. #.# #.# #.# #.#"}, {'O', ".#. #.# #.# #.# .#."},
        {'P', "##. #.# ##. #.. #.."},  {'Q', ".#. #.# #.# ##. .##"}, {'R', "##. #.# ##. #.# #.#"},
        {'S', ".## #.. .#. ..# ##."},  {'T', "### .#. .#. .#. .#."}, {'U', "#.# #.# #.# #.# ###"},
        {'V', "#.# #.# #.# #.# .#."},  {'W', "#.# #.# ### ### #.#"}, {'X', "#.# #.# .#. #.# #.#"},
        {'Y', "#.# #.# .#. .#. .#."},  {'Z', "### ..# .#. #.. ###"}, {'_', "... ... ... ... ###"},
    };
    return glyphs;
}

const char* Rows(char character)
{
    // Upper-casing means 'a' finds 'A'; characters missing from the table, such as '#', give null.
    const auto found = Glyphs().find(static_cast<char>(std::toupper(character)));
    return found != Glyphs().end() ? found->second : nullptr;
}

}  // namespace

bool PixelFont::Has(char character)
{
    return Rows(character) != nullptr;
}

bool PixelFont::Pixel(char character, int column, int row)
{
    const char* rows = Rows(character);
    if (rows == nullptr || column < 0 || column >= kWidth || row < 0 || row >= kHeight) {
        return false;
    }
    // Rows are separated by one space.
    return rows[row * (kWidth + 1) + column] == '#';
}

const std::string& PixelFont::Characters()
{
    // Built once from the map's keys; because the key is char, the order is ascending character
    // value.
    static const std::string characters = [] {
        std::string all;
        for (const auto& glyph : Glyphs()) {
            all += glyph.first;
        }
        return all;
    }();
    return characters;
}

}  // namespace contentkit
