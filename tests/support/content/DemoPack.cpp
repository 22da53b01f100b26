#include "tests/support/content/DemoPack.h"

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/ContentKit.h"

namespace contentkit {

namespace {

const char* const kMaxHeroLevel = "60";

// Pictures the game loads by their own names, outside the screens' lists: the letterbox masks
// of screens of another shape, the announcement panel and the waiting indicator. The splash
// state's music is left out: the kit makes silent sounds as WAV, which the music decoder takes
// for a broken MP3.
const char* const kLoosePictures[] = {
    "ui/other/ui_mask_1.jpg",         "ui/other/ui_mask_2.jpg",     "ui/other/ui_bar_16.png",
    "ui/other/ui_batton_cyans_a.png", "ui/other/ui_word_close.png", "lingsan/refresh.png",
};

}  // namespace

tablefixture::TableTree DemoTables()
{
    tablefixture::TableTree tree = ContentTables();
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO).ClearRows();
    for (const demoworld::Hero& hero : demoworld::kHeroes) {
        const std::string id = std::to_string(hero.id);
        heroes.Row({{0, id},
                    {1, hero.name},
                    {3, "h_" + id},
                    {11, std::to_string(hero.stars)},
                    {13, std::to_string(hero.nature)},
                    {18, kMaxHeroLevel},
                    {100, "-1"}});
    }
    return tree;
}

bool WriteDemoPack(ContentFolder& folder, const std::string& clientIni)
{
    bool ok = WriteEverything(folder);
    for (const char* picture : kLoosePictures) {
        ok = WritePicture(folder, picture) && ok;
    }
    tablefixture::TableTree tables = DemoTables();
    tables.SetFile("client.ini", clientIni);
    tables.WriteTo(folder.Root());
    return ok;
}

}  // namespace contentkit
