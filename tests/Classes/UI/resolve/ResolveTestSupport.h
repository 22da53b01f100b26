/*
 * Shared fixture for the decomposition tests. Customise replaces the tables with the content
 * tables, then adds a hero row for each of kRows, the timed shop's unlock row and the dictionary
 * texts. SetUp loads the shared sprite sheet and an armature, sets the bag places and the level,
 * routes sounds to a recorder and resets the screens' statics. TearDown undoes the sound routing
 * and resets the statics again. The helpers install a Player before creating a screen, seed and
 * read the static choice, tap cards, read badges, marks and labels, and collect delivered events
 * and sent bodies.
 */
#ifndef TESTS_CLASSES_UI_RESOLVE_RESOLVETESTSUPPORT_H
#define TESTS_CLASSES_UI_RESOLVE_RESOLVETESTSUPPORT_H

// The decomposition screens' tests: heroes of every quality and a few special ids, the texts the
// screens show, and a player built per test whose heroes are told apart by their serials.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/resolve/UI_HeroResolve.h"
#include "Classes/UI/resolve/UI_HeroResolveExplain.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace resolvetest {

// Hero rows by quality; the special ids are of quality 1, the weakest.
struct HeroRow {
    int id;
    int quality;
};
const HeroRow kQ1a = {2101, 1}, kQ1b = {2102, 1};
const HeroRow kQ2a = {2201, 2}, kQ2b = {2202, 2};
const HeroRow kQ3a = {2301, 3}, kQ3b = {2302, 3}, kQ3c = {2303, 3};
const HeroRow kQ4 = {2401, 4};
// The tests show that kNeverChosen is listed but left out by the one-touch choice, the two
// kUnlisted rows get no card, and kListedAfter does.
const HeroRow kNeverChosen = {170004, 1};
const HeroRow kUnlistedFirst = {168003, 1}, kUnlistedLast = {169006, 1};
const HeroRow kListedAfter = {169007, 1};
// Every row goes into the hero table, so any of them can be given to a player.
const HeroRow kRows[] = {kQ1a, kQ1b, kQ2a,         kQ2b,           kQ3a,          kQ3b,
                         kQ3c, kQ4,  kNeverChosen, kUnlistedFirst, kUnlistedLast, kListedAfter};

// Customise gives these keys English texts, so tests compare against readable strings.
const char* const kSelectHero = "IDS_20141203_resolve_selecthero";
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
// The timed shop opens at this level.
const int kTimerShopLevel = 20;

class ResolveFixture : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The assignment discards whatever the tree held, so a subclass must call this before
        // adding rows.
        tree = contentkit::ContentTables();
        for (const HeroRow& row : kRows) {
            // The id goes into column 0 and the quality into columns 11 and 101; the other columns
            // are the same for every hero.
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(row.id)},
                      {1, "Hero " + std::to_string(row.id)},
                      {5, "head/tx_2001.png"},
                      {11, std::to_string(row.quality)},
                      {13, "1"},
                      {18, "60"},
                      {23, "1000"},
                      {25, "200"},
                      {100, "-1"},
                      {101, std::to_string(row.quality)}});
        }
        // Ties UNLOCK_TIMER_SHOP to kTimerShopLevel under the name "Timed shop", which the unlock
        // tip formats.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_TIMER_SHOP)},
                  {1, std::to_string(kTimerShopLevel)},
                  {2, "Timed shop"}});
        tree.Table(TABLE_DICT)
            .Text(kSelectHero, "Choose heroes first")
            .Text(kOnDestiny, "On a destiny chain")
            .Text("IDS_2014_0901_UnlockAction", "%s opens at level %d");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // 100 places keeps the hero count below full, and white, in most tests.
        playerRecord().m_sHeroBagPlaces = 100;
        // At the shop's level the shop button opens the shop; tests lower the level to see the
        // tip.
        playerRecord().m_nLevel = kTimerShopLevel;
        settings()->setSoundOutput(&sound);
        // The statics outlive every screen, so they are reset in both SetUp and TearDown to keep
        // the tests independent.
        resetStatics();
    }

    void TearDown() override
    {
        settings()->setSoundOutput(nullptr);
        resetStatics();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static void resetStatics()
    {
        UI_HeroResolveList::s_vSrcHeroes.clear();
        // The sort-cycle test depends on starting from PROPERTY_LEVEL.
        UI_HeroResolveList::s_dChangePropertyFlag = PROPERTY_LEVEL;
        UI_HeroResolveResult::s_Result = SCHeroSplitResult();
    }

    static GameSettingData* settings()
    {
        return Game::sharedGame()->GetDataCenter()->getGameSettingData();
    }
    static PlayerInfo& playerRecord()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // A player's record built up hero by hero.
    struct Player {
        PersonalBaseInfo info;

        // Each hero's guid is (1, serial). The map is keyed by guid, so repeating a serial
        // replaces the earlier hero.
        Player& hero(int serial, const HeroRow& row, int level = 1)
        {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = row.id;
            hero.m_nLevel = level;
            info.m_mapHeroes[hero.m_Guid] = hero;
            return *this;
        }
        Player& seat(int slot, int serial)
        {
            // Keyed by slot, so seating two heroes in one slot keeps only the last.
            info.m_mapTeamSlots[slot] = HeroGuid(1, serial);
            return *this;
        }
        Player& chain(int cell, int serial)
        {
            info.m_mapDestinySlots[cell] = HeroGuid(1, serial);
            return *this;
        }
        Player& points(int balance)
        {
            info.m_SimpleInfo.m_nHeroPartPoints = balance;
            return *this;
        }
    };

    template <typename Screen>
    Screen* shown(const Player& player)
    {
        // The record is installed before create because the screens read it while building.
        // Clearing the requests leaves sent() only this screen's packets.
        base()->setPersonalBaseData(player.info);
        requests().clear();
        Screen* screen = Screen::create();
        // A failed create returns null without touching the scene; each test asserts it.
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    // Replaces the choice and keeps the given order, which decides slots and badge numbers.
    static void choose(const std::vector<int>& serials)
    {
        UI_HeroResolveList::s_vSrcHeroes.clear();
        for (int serial : serials) {
            UI_HeroResolveList::s_vSrcHeroes.push_back(HeroGuid(1, serial));
        }
    }

    static std::vector<int> chosen()
    {
        std::vector<int> serials;
        for (const HeroGuid& guid : UI_HeroResolveList::s_vSrcHeroes) {
            serials.push_back(guid.m_nSerial);
        }
        return serials;
    }

    static void tap(UI_HeroResolveList* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        ASSERT_NE(card, nullptr) << serial;
        // A touch's beginning and then its end, as a finger would give. A failed ASSERT only
        // returns from this helper.
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    // The number on the card's badge; 0 for no badge.
    static int badgeOf(UI_HeroResolveList* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        auto* badge = card == nullptr
                          ? nullptr
                          : dynamic_cast<engine::ui::Label*>(engine::ui::UIHelper::seekWidgetByName(
                                card->getRootWidget(), "word_f"));
        // A missing card, a missing badge or a hidden badge all read as 0.
        return badge != nullptr && badge->isVisible() ? std::atoi(badge->getStringValue()) : 0;
    }

    // The mark the card shows in its corner ("" for none): equipped or on a destiny chain.
    static std::string markOf(UI_HeroResolveList* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        auto* mark =
            card == nullptr
                ? nullptr
                : dynamic_cast<engine::ui::ImageView*>(
                      engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "pic_b"));
        // Likewise a missing or hidden mark reads as "".
        return mark != nullptr && mark->isVisible() ? mark->getTextureFile() : "";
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
        // The fallback names the widget, so a failed comparison shows which one was missing.
        return "<no " + std::string(name) + ">";
    }

    static bool visible(engine::ui::Widget* root, const char* name)
    {
        auto* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        return widget != nullptr && widget->isVisible();
    }

    std::vector<EventDefine> delivered(int index)
    {
        // Stepping 0.02 s lets queued events be dispatched first. Recorded events are never
        // cleared here, so tests clear events.events to count afresh.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // The bodies the screens sent under that packet id, as bytes.
    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                // Each body is copied out so tests compare plain byte vectors.
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }

    // A touch that ends on the widget of that name.
    static void press(UI_MainCCSLayer* screen, const char* name)
    {
        auto* widget = screen->getWidgetByName(name);
        ASSERT_NE(widget, nullptr) << name;
        // Unlike pressTag, this drives the widget's own release path and so reaches whatever
        // handler the widget has.
        widget->releaseUpEvent();
    }

    // Records each sound call; tests compare calls.back() with the expected sound.
    screentest::RecordingSound sound;
};

}  // namespace resolvetest

#endif
