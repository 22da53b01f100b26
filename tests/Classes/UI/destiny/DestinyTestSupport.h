/*
 * Shared fixture for the destiny screens' tests. Customise replaces the table tree with the
 * content kit's tables, then adds the hero, fate, destiny-cell and dictionary rows and the
 * battle-score rates. SetUp loads the shared sprite sheet and the level-max armature, gives the
 * bag 100 places and resets the screens' statics, which TearDown resets again. A test builds a
 * Player record, and shown installs it as the personal base data, clears the captured requests and
 * creates the screen under the scene. The other helpers read widgets, delivered events and sent
 * packet bodies back out.
 */
#ifndef TESTS_CLASSES_UI_DESTINY_DESTINYTESTSUPPORT_H
#define TESTS_CLASSES_UI_DESTINY_DESTINYTESTSUPPORT_H

// The destiny screens' tests: heroes of a few families with their fates, the ten destiny cells'
// rows, the texts the screens format, and a player's teams and chains built per test.

#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/destiny/UI_DestinyHeroList.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"
#include "Classes/UI/destiny/UI_DestinyInfo.h"
#include "Classes/UI/destiny/UI_DestinyItem.h"
#include "Classes/UI/destiny/UI_DestinyTeamItem.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/content/ContentKit.h"

namespace destinytest {

// A hero row: name, fates ("-1" for none) and the HP, attack and speed bases and growths.
struct HeroRow {
    int id;
    const char* name;
    // A comma list of fate row ids, such as "3,4,5" for 30101, or "-1" for none.
    const char* fates;
    // Rows that give only id, name and fates take these bases and growths.
    int hp = 1000;
    const char* hpGrowth = "10";
    int attack = 200;
    const char* attackGrowth = "2";
    const char* speed = "3";
    const char* speedGrowth = "0.5";
};

// A fate row: name, heroes and the HP, attack and speed rates.
struct FateRow {
    int id;
    // A comma list of the hero ids sharing the fate; fate 1 lists 10101, 10201 and 10301.
    const char* heroes;
    const char* hp;
    const char* attack;
    const char* speed;
};

// Member 10101's fate lists 10201 and 10301; 20101's fate with 20201 gives HP 40, attack 14 and
// speed 0.9 at level 1; 30101's fates give the numbers of the fate-line cases.
const HeroRow kHeroes[] = {
    {10101, "Liu", "1"},
    {10201, "Guan", "-1"},
    {10202, "Guan2", "-1"},
    {10301, "Zhang", "-1"},
    {10302, "Zhang2", "-1"},
    {10305, "Zhang5", "-1"},
    {10401, "Zhao", "-1"},
    {20101, "Score", "2", 400, "0", 140, "0", "9", "0"},
    {20201, "Partner", "-1"},
    {30101, "Lines", "3,4,5", 1000, "10", 80, "1.5", "2.25", "0.125"},
    {30201, "B", "-1"},
    {30301, "C", "-1"},
    {40101, "Many", "6,7,8,9,10,11"},
};
const FateRow kFates[] = {
    {1, "10101,10201,10301", "0.1", "0.1", "0"},
    {2, "20101,20201", "0.1", "0.1", "0.1"},
    {3, "30101,30201", "0", "0.15", "0"},
    {4, "30101,30201", "0", "0", "0.3"},
    {5, "30101,30301", "0.08", "0", "0"},
    {6, "40101,10201", "0.1", "0", "0"},
    {7, "10301", "0.1", "0", "0"},
    {8, "10401", "0.1", "0", "0"},
    {9, "20201", "0.1", "0", "0"},
    {10, "30201", "0.1", "0", "0"},
    {11, "30301", "0.1", "0", "0"},
};

// Cell c opens at level 10 + c, for 1000 x c gold or at VIP level c.
inline int CellLevel(int cell)
{
    // Cell 3 opens at level 13, for 3000 gold or at VIP 3; cell 0 opens at level 10 for no gold.
    return 10 + cell;
}
inline int CellGold(int cell)
{
    return 1000 * cell;
}

class DestinyFixture : public screentest::ScreenFixture {
protected:
    // Every hero's head icon, a face in one colour.
    static constexpr const char* kHeadIcon = "head/tx_2001.png";
    // The colour showsFace looks for around a head's centre.
    static constexpr contentkit::Colour kFaceColour = {210, 70, 60, 255};

    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // Both writes must succeed; && stops at the first failure and reports it.
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteHeroFaces(content, kHeadIcon, "h_2001.png", kFaceColour);
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starts from the content kit's tables and adds the rows below on top, so this assignment
        // has to come first.
        tree = contentkit::ContentTables();
        for (const HeroRow& hero : kHeroes) {
            // Columns other than the name, icon, bases, growths and fates hold the same values for
            // every hero.
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(hero.id)},
                      {1, hero.name},
                      {5, kHeadIcon},
                      {11, "2"},
                      {12, "3"},
                      {13, "1"},
                      {18, "60"},
                      {23, std::to_string(hero.hp)},
                      {24, hero.hpGrowth},
                      {25, std::to_string(hero.attack)},
                      {26, hero.attackGrowth},
                      {27, hero.speed},
                      {28, hero.speedGrowth},
                      {100, hero.fates},
                      {101, "2"}});
        }
        for (const FateRow& fate : kFates) {
            tree.Table(TABLE_FATE)
                .Row({{0, std::to_string(fate.id)},
                      {1, "Oath"},
                      {2, fate.heroes},
                      {3, fate.hp},
                      {4, fate.attack},
                      {5, fate.speed}});
        }
        // Ten cell rows, ids 0 to 9, each with its opening level, its gold and the cell number
        // itself in column 3.
        for (int cell = 0; cell < 10; ++cell) {
            tree.Table(TABLE_DESTINYCELL)
                .Row({{0, std::to_string(cell)},
                      {1, std::to_string(CellLevel(cell))},
                      {2, std::to_string(CellGold(cell))},
                      {3, std::to_string(cell)}});
        }
        const std::pair<const char*, const char*> texts[] = {
            {"IDS_20141206_destiny_money_2", "Buy for %d"},
            {"IDS_20141206_destiny_vip_2", "VIP %d"},
            {"IDS_20141206_destiny_lv_2", "Level %d"},
            {"IDS_20141206_destiny_lv", "Lv%d"},
            {"IDS_20141206_destiny_money", "G%d"},
            {"IDS_20141206_destiny_vip", "V%d"},
            {"IDS_20141204_fate_xinxi_1", "%s|%s"},
            {"IDS_20141204_fate_xinxi_2", "ATK"},
            {"IDS_20141204_fate_xinxi_3", "SPD"},
            {"IDS_20141204_fate_xinxi_4", "HP"},
        };
        // Dictionary ids run from 900, one per text, so the ten texts take 900 to 909.
        int id = 900;
        for (const auto& [key, text] : texts) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, key}, {2, text}});
        }
        tree.Config()
            .Set("battlescorerate", "mysl_hp_rate", "0.5")
            .Set("battlescorerate", "mysl_atk_rate", "2.0")
            .Set("battlescorerate", "mysl_speed_rate", "10.0");
    }

    void SetUp() override
    {
        // The base setup runs first, before anything below uses the game's caches or records.
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // A limit far above any test's hero count, so the count stays plain unless a test lowers
        // it.
        playerRecord().m_sHeroBagPlaces = 100;
        resetStatics();
    }

    void TearDown() override
    {
        // Statics are cleared again so nothing this test set leaks into the next one, before the
        // armature data is purged and the base fixture is torn down.
        resetStatics();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    // The screens keep their selection and sort order in static members, which outlive each screen
    // and each test.
    static void resetStatics()
    {
        UI_Destiny::nSelectTeamIndex = -1;
        UI_Destiny::nSelectMemberIndex = -1;
        UI_Destiny::pGoBattleList.clear();
        UI_DestinyHeroList::s_dChangePropertyFlag = PROPERTY_LEVEL;
        UI_DestinyHeroList::s_nHeroIndex = 0;
        UI_DestinyInfo::o_selectHero = HeroDynamicData();
    }

    static PlayerInfo& playerRecord()
    {
        // The player's record in PlayerData, which holds the hero bag's places; base() below is
        // the personal base data that shown() installs records into.
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // A player's record built up hero by hero; heroes are told apart by their serials.
    struct Player {
        PersonalBaseInfo info;

        Player() { info.m_nActiveTeam = 0; }
        // Keyed by guid (1, serial), so a second call with the same serial replaces the hero.
        Player& hero(int serial, int heroId, int level = 1)
        {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = heroId;
            hero.m_nLevel = level;
            info.m_mapHeroes[hero.m_Guid] = hero;
            return *this;
        }
        Player& seat(int team, int position, int serial)
        {
            // The team slot key is team × 4 + position: team 4, position 2 is key 18.
            info.m_mapTeamSlots[team * 4 + position] = HeroGuid(1, serial);
            return *this;
        }
        Player& chain(int team, int cell, int serial)
        {
            // The chain key is team × 10 + cell: team 1, cell 4 is key 14.
            info.m_mapDestinySlots[team * 10 + cell] = HeroGuid(1, serial);
            return *this;
        }
        Player& open(const std::vector<int>& cells)
        {
            for (int cell : cells) {
                // An open cell is marked 1.
                info.m_aucDestinyCells[cell] = 1;
            }
            return *this;
        }
        Player& active(int team)
        {
            info.m_nActiveTeam = team;
            return *this;
        }
    };

    template <typename Screen>
    Screen* shown(const Player& player)
    {
        // The record is in place before create, so the screen is made from it; requests are
        // cleared so sent() sees only this screen's packets.
        base()->setPersonalBaseData(player.info);
        requests().clear();
        Screen* screen = Screen::create();
        // A failed create is returned as null and not added, leaving the test to assert on it.
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    std::vector<EventDefine> delivered(int index)
    {
        // A short step first lets posted events arrive. Events are not cleared here, so a later
        // call still counts earlier ones.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // The cell of a chain page drawing that cell id; null when none does.
    template <typename Screen>
    static UI_DestinyHeroUnitItem* cellOf(Screen* screen, int cellId)
    {
        // Both chain pages are searched, a missing page is skipped, and the first cell whose index
        // matches is returned.
        for (int page = 0; page < 2; ++page) {
            UI_DestinyHeroUnit* chain = screen->getChainPage(page);
            for (int slot = 0; chain != nullptr && slot < UI_DestinyHeroUnit::kSlots; ++slot) {
                UI_DestinyHeroUnitItem* cell = chain->getCell(slot);
                if (cell != nullptr && cell->getIndex() == cellId) {
                    return cell;
                }
            }
        }
        return nullptr;
    }

    static std::string text(engine::ui::Widget* root, const char* name)
    {
        auto* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            return label->getStringValue();
        }
        if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
            return atlas->getStringValue();
        }
        // A missing or non-label widget yields this marker, so a comparison fails with the
        // widget's name in the message.
        return "<no " + std::string(name) + ">";
    }

    static bool visible(engine::ui::Widget* root, const char* name)
    {
        auto* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        // A widget that cannot be found counts as hidden.
        return widget != nullptr && widget->isVisible();
    }

    // Whether a card shows the partner mark.
    static bool marked(UIHeroListCard* card)
    {
        return card != nullptr && visible(card->getRootWidget(), "gaoliang");
    }

    // Whether the card's head shows the face's colour around its middle, as drawn last.
    static bool showsFace(UIHeroListCard* card)
    {
        // Finds the icon under layer_head by its tag; no holder or no icon means no face.
        auto* holder = engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "layer_head");
        auto* face = holder != nullptr ? dynamic_cast<engine::ui::Widget*>(
                                             holder->getChildByTag(UIHeroListCard::kHeadIconTag))
                                       : nullptr;
        if (face == nullptr) {
            return false;
        }
        // Samples a square reaching 12 to each side of the icon's centre.
        const float halfSide = 12;
        return testing_support::ShowsColourAround(testing_support::Finger::centreOf(face), halfSide,
                                                  kFaceColour);
    }

    // The message box the screen shows; null when it shows none.
    static UIMsgBox* boxOn(UI_MainCCSLayer* screen)
    {
        engine::CCArray* children = screen->getRootWidget()->getChildren();
        // Only the root widget's direct children are searched, and the first message box wins.
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                return box;
            }
        }
        return nullptr;
    }

    // The bodies the screens sent under that packet id, as bytes.
    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        // Bodies come in the order the frames were captured; frames with other packet ids are
        // skipped.
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }
};

}  // namespace destinytest

#endif
