/*
 * Fills the hero, guide and dictionary tables for the decomposition and grow-stronger demos, and
 * writes the pictures those rows name. Hero rows carry a figure name and a head-icon path built
 * from the hero's id. WriteResolvePictures later writes files under those same names, so both must
 * build them the same way. The guide table is cleared before its rows go in, while hero rows are
 * appended to whatever the hero table already holds.
 */
#include "tests/support/content/ResolveTables.h"
#include "tests/support/content/DemoPack.h"

#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoResolve.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"

namespace contentkit {

namespace {

const int kSuggestionIconSize = 72;

// For hero id 7 these give "h_7.png" and "head/tx_7.png".
std::string HeroPicture(const demoworld::Hero& hero)
{
    return "h_" + std::to_string(hero.id) + ".png";
}

std::string HeadIcon(const demoworld::Hero& hero)
{
    return "head/tx_" + std::to_string(hero.id) + ".png";
}

}  // namespace

void AddResolveRows(tablefixture::TableTree& tree)
{
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
    for (const demoworld::Hero& hero : demoresolve::kHeroes) {
        // Several cells scale with the star count: a 3-star hero gets 2400 in column 23 and 360 in
        // column 25, and column 12 gets stars + 1 = 4.
        std::map<int, std::string> cells = {{0, std::to_string(hero.id)},
                                            {1, hero.name},
                                            {3, HeroPicture(hero)},
                                            {5, HeadIcon(hero)},
                                            {7, "100"},
                                            {11, std::to_string(hero.stars)},
                                            {12, std::to_string(hero.stars + 1)},
                                            {13, std::to_string(hero.nature)},
                                            {18, "60"},
                                            {21, "40"},
                                            {23, std::to_string(800 * hero.stars)},
                                            {25, std::to_string(120 * hero.stars)},
                                            {100, "-1"},
                                            {101, std::to_string(hero.stars)}};
        AddSpeedCells(hero.stars, cells);
        heroes.Row(WithoutEvolutionTargets(cells));
    }
    tablefixture::TableFile& guide = tree.Table(TABLE_STRONG).ClearRows();
    for (const demoresolve::Suggestion& row : demoresolve::kSuggestions) {
        guide.Row({{0, std::to_string(row.id)},
                   {1, std::to_string(row.group)},
                   {2, "0"},
                   {3, row.text},
                   {4, demoresolve::kSuggestionIcon},
                   {5, std::to_string(row.stars)},
                   {6, row.code}});
    }
    // Each demo text is stored under its key in the dictionary table.
    for (const demoresolve::Text& text : demoresolve::kTexts) {
        tree.Table(TABLE_DICT).Text(text.key, text.text);
    }
}

bool WriteResolvePictures(ContentFolder& folder)
{
    // ok sits on the right of each &&, so every write still runs after a failure; the result is
    // false if any write failed.
    bool ok = true;
    for (const demoworld::Hero& hero : demoresolve::kHeroes) {
        ok = WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero), ElementColour(hero.nature)) &&
             ok;
    }
    // The suggestion icon is a 72-pixel square token with a "+", in the colour ColourFor derives
    // from the icon's path.
    ok = folder.Write(demoresolve::kSuggestionIcon,
                      Token(kSuggestionIconSize, kSuggestionIconSize,
                            ColourFor(demoresolve::kSuggestionIcon), "+")
                          .Png()) &&
         ok;
    return ok;
}

}  // namespace contentkit
