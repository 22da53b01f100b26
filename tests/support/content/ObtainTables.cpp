/*
 * Fills the demo tables with the hero, hero-part and item rows that the obtain screens read, and
 * writes the pictures those rows name. AddObtainRows walks the demoobtain hero, part and item
 * lists, adding one row per entry to the hero, hero-part and treasure tables, plus three
 * dictionary strings. WriteObtainPictures writes each hero's head icon and picture and each item's
 * icon under the same names that the rows carry. Both functions build those names with the helpers
 * below, which keeps the rows and the written files in step.
 */
#include "tests/support/content/ObtainTables.h"

#include <map>
#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoObtain.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/DemoPack.h"

namespace contentkit {

namespace {

// Both sides of every item icon, in pixels.
const int kItemIconSize = 64;
// Every item row gets this same quality in column 2.
const int kItemQuality = 3;

std::string HeroPicture(const demoobtain::Hero& hero)
{
    // Hero id 5 gives "h_5.png". Column 3 of the hero row holds this name, and WriteObtainPictures
    // writes a file by it, so both must call this helper.
    return "h_" + std::to_string(hero.id) + ".png";
}

std::string HeadIcon(const demoobtain::Hero& hero)
{
    return "head/tx_" + std::to_string(hero.id) + ".png";
}

std::string ItemIcon(const demoobtain::Item& item)
{
    return "item/item_" + std::to_string(item.id) + ".png";
}

}  // namespace

void AddObtainRows(tablefixture::TableTree& tree)
{
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
    for (const demoobtain::Hero& hero : demoobtain::kHeroes) {
        // Cells are keyed by column number. Several are scaled by stars: a 3-star hero gets 4 in
        // column 12, 6000 in column 23 and 900 in column 25.
        std::map<int, std::string> cells = {{0, std::to_string(hero.id)},
                                            {1, hero.name},
                                            {2, hero.story},
                                            {3, HeroPicture(hero)},
                                            {5, HeadIcon(hero)},
                                            {7, "100"},
                                            {11, std::to_string(hero.stars)},
                                            {12, std::to_string(hero.stars + 1)},
                                            {13, std::to_string(hero.nature)},
                                            {18, "60"},
                                            {21, "40"},
                                            {23, std::to_string(2000 * hero.stars)},
                                            {25, std::to_string(300 * hero.stars)},
                                            {100, "-1"},
                                            {101, std::to_string(hero.stars)}};
        AddSpeedCells(hero.stars, cells);
        heroes.Row(WithoutEvolutionTargets(cells));
    }
    tablefixture::TableFile& parts = tree.Table(TABLE_HEROPART);
    for (const demoobtain::Part& part : demoobtain::kParts) {
        parts.Row({{0, std::to_string(part.id)},
                   {1, part.name},
                   {3, "集齐碎片即可合成英雄。"},
                   {4, std::to_string(part.hero)},
                   {5, std::to_string(part.need)},
                   {6, std::to_string(part.pointsCap)},
                   {7, std::to_string(part.gold)}});
    }
    tablefixture::TableFile& items = tree.Table(TABLE_TREASURE);
    for (const demoobtain::Item& item : demoobtain::kItems) {
        items.Row({{0, std::to_string(item.id)},
                   {1, item.name},
                   {2, std::to_string(kItemQuality)},
                   {3, ItemIcon(item)},
                   {4, item.text},
                   {8, std::to_string(item.gold)},
                   {9, std::to_string(item.material)},
                   {10, std::to_string(item.materialCount)}});
    }
    // The calls chain because each Row call returns something with a Row of its own.
    tree.Table(TABLE_DICT)
        .Row({{0, "740"}, {1, "IDS_VIT_NOT_ENOUGH"}, {2, "体力不足"}})
        .Row({{0, "741"}, {1, "IDS_2013_0723_ENTERPVEMAX"}, {2, "今日进入次数已用完"}})
        .Row({{0, "742"}, {1, "IDS_Stuff_Not_Enough"}, {2, "材料不足"}});
}

bool WriteObtainPictures(ContentFolder& folder)
{
    bool ok = true;
    for (const demoobtain::Hero& hero : demoobtain::kHeroes) {
        // The call comes before "&& ok" so that every picture is still attempted after an earlier
        // write fails. The result is false if any write failed.
        ok =
            WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero), ElementColour(hero.nature)) &&
            ok;
    }
    for (const demoobtain::Item& item : demoobtain::kItems) {
        // Each item icon is a plain square token with empty text, its colour taken from the item's
        // name.
        ok = folder.Write(ItemIcon(item),
                          Token(kItemIconSize, kItemIconSize, ColourFor(item.name), "").Png()) &&
             ok;
    }
    return ok;
}

}  // namespace contentkit
