// The hub on the running scene with the generated home content: its page stack driven by the
// navigation events the screens queue, the tabs, the touch block, the top bar's countdown and
// badges, and the boxes and buy dialogs it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_Shop.h"
#include "Classes/UI/UI_TimerShop.h"
#include "Classes/UI/UI_Town.h"
#include "Classes/UI/UI_UnlockInfo.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/UI/login/UIInputNickNameNextDlg.h"
#include "Classes/UI/mail/UI_MailBox.h"
#include "Classes/UI/pay/UI_VIP.h"
#include "Classes/UI/rankinglist/UI_RankingList.h"
#include "Classes/UI/resolve/UI_HeroResolveExplain.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/UI/reward/UI_OpenReward.h"
#include "Classes/UI/reward/UI_SignInReward.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "base/DateTime.h"
#include "engine/cocoa/CCArray.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"

namespace {

using engine::ui::Widget;

// The player's level, set in SetUp; Customise gives the level config a row for this level only,
// whose column 7 is the energy cap kMaxEnergy, so the bars and the countdown are read against 60.
const int kLevel = 40;
const int kMaxEnergy = 60;
// Column 2 of VIP row 0: the day's energy purchases; the energy prompt's "left today" starts from
// 3 on a fresh day.
const int kEnergyPurchasesPerDay = 3;
// Column 3 of VIP row 0: the day's stage resets; the reset prompt's "left today" starts from 2 on
// a fresh day.
const int kStageResetsPerDay = 2;
// The hero slots a new player starts with; the slot price counts bought slots from here, so 20
// cells are priced at rung 1 and 22 at rung 3.
const int kInitialHeroCells = 20;
// At this many slots no dialog opens and the "no more slots" tip is queued instead.
const int kMaxHeroCells = 25;

// Each test builds the hub with shownHub, drives it with queued events through send or with direct
// calls, and reads the page stack, the layers and the queued events; tests that loop over cases
// remove the hub so the next case starts on a new one.
class MainPanelTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // Writes the home content and the hero screens' content; the && stops at the first write
        // that fails and returns false.
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_screens");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The tree is replaced whole, so the generated content tables come first and every Set and
        // Row below is added to them.
        tree = contentkit::ContentTables();
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        // The keys with the formats the prompts are compared against; "%d gems for %d energy, %d
        // left today" filled with 10, 60 and 3 gives the expected "10 gems for 60 energy, 3 left
        // today".
        const std::vector<std::pair<const char*, const char*>> texts = {
            {"IDS_2014_0901_UnlockAction", "%s将在%d级开放"},
            {"IDS_Shop_TiLi_1", "energy is full"},
            {"IDS_20141010_BUYVIT_TIMES_TO_LIMIT", "no more energy today"},
            {"IDS_Shop_TiLi_2", "%d gems for %d energy, %d left today"},
            {"IDS_Shop_GeWei_1", "no more slots"},
            {"IDS_Shop_GeWei_2", "%d gems for %d slot"},
            {"IDS_20141012_RESET_ACS_TO_LIMIT", "no more resets today"},
            {"IDS_20141011_RESET_ACS_TIPS", "%d gems for %d reset, %d left today"},
        };
        // The eight texts get ids 900 to 907 in order, in column 0, with the key in column 1 and
        // the text in column 2.
        int id = 900;
        for (const auto& [key, text] : texts) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, key}, {2, text}});
        }
        // Column 1's 100 is the level's experience; with 50 experience the experience bar is half
        // full, which the bounds test starts from.
        tree.Table(TABLE_PLAYERLEVELCONFIG)
            .Row({{0, std::to_string(kLevel)}, {1, "100"}, {7, std::to_string(kMaxEnergy)}});
        // Energy purchases and stage resets a day, a skill point's price.
        tree.Table(TABLE_VIP).Row({{0, "0"},
                                   {2, std::to_string(kEnergyPurchasesPerDay)},
                                   {3, std::to_string(kStageResetsPerDay)},
                                   {7, "30"}});
        // Purchase n + 1 of energy costs 10 (n + 1) gems; of a hero slot 100 (n + 1); of a stage's
        // entries 20 (n + 1).
        for (int key = 1; key <= 6; ++key) {
            // Rung key: column 3 is the energy price (10, 20, 30 ...), 4 the 60 energy a purchase
            // gives, 5 the slot price (100, 200, 300 ...) and 6 the reset price (20, 40, 60 ...);
            // six rungs cover the day's limits and five slots.
            tree.Table(TABLE_PRICELADDER)
                .Row({{0, std::to_string(key)},
                      {3, std::to_string(10 * key)},
                      {4, "60"},
                      {5, std::to_string(100 * key)},
                      {6, std::to_string(20 * key)}});
        }
        // The starting slots and the slot cap the slot dialog reads.
        tree.Config()
            .Set("init", "herocell", std::to_string(kInitialHeroCells))
            .Set("hero", "max_hero_cell", std::to_string(kMaxHeroCells));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Loads the shared sprite sheet before any hub is created, so the hub's sprites have their
        // frames.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        // Called once per test, before shownHub creates a hub.
        UI_MainPanel::registerScreens();
        // The rankings and the mail box are the real screens the page-stack tests push.
        writeLayouts({"ui_phb_1.ExportJson", "ui_phb_ys_1.ExportJson", "ui_mail.ExportJson",
                      "ui_mail_vs.ExportJson"});
        // Matches the only level row in the level config, so the cap of 60 applies; tests on
        // padlocks lower it before creating a hub.
        player().m_nLevel = kLevel;
        // 10 of 60 leaves energy short of the cap, so the countdown can show.
        player().m_nEnergy = 10;
        // Enough for every rung the dialog tests reach, except where a test lowers it.
        base().m_nGems = 1000;
    }

    void TearDown() override
    {
        // A static flag that tests set; cleared so the next test does not start with a level-up
        // pending.
        UI_LevelUpReward::Is_LevelUp = false;
        // Delegates left by this test's hubs and boxes would otherwise still receive touches in
        // the next test.
        director->getTouchDispatcher()->removeAllDelegates();
        // Armature data loaded by the screens is dropped before the base fixture tears down the
        // rest.
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static PlayerInfo& player()
    {
        // The live record the hub reads; tests write into it before creating the hub or before
        // asking it to refresh.
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseSimpleInfo& base()
    {
        return Game::sharedGame()
            ->GetDataCenter()
            ->getPersonalBaseData()
            ->getPersonalBaseData()
            ->m_SimpleInfo;
    }

    // The hub on the scene, standing still, with the events so far forgotten.
    UI_MainPanel* shownHub()
    {
        // create may return nullptr, which the callers check with ASSERT_NE before use.
        UI_MainPanel* hub = UI_MainPanel::create();
        if (hub != nullptr) {
            scene->addChild(hub);
            // A tenth of a second lets the hub run its first frames on the scene.
            step(0.1);
            // Events queued while the hub was built are cleared, so each test sees only the ones
            // it causes.
            events.events.clear();
        }
        return hub;
    }

    // Queues the event and lets the hub apply it in the next frames.
    void send(EVENT_INDEX_DEFINE index, int first, double seconds = 0.05)
    {
        // Queued with the event's first parameter only; the other two are zero.
        game->TransformEvent(index, first, 0, 0);
        // The event takes effect during these frames; 0.05 s is the default, longer where a
        // timeline must finish.
        step(seconds);
    }

    // The class of the screens that the tests below open.
    static std::string title(Widget* page)
    {
        // The first matching cast decides, so a screen deriving from one of the classes above
        // would be named by that class; a null page reaches the end and gives "(another screen)".
        if (dynamic_cast<UI_Shop*>(page) != nullptr) {
            return "UI_Shop";
        }
        if (dynamic_cast<UI_RankingList*>(page) != nullptr) {
            return "UI_RankingList";
        }
        if (dynamic_cast<UI_MailBox*>(page) != nullptr) {
            return "UI_MailBox";
        }
        if (dynamic_cast<UI_TimerShop*>(page) != nullptr) {
            return "UI_TimerShop";
        }
        if (dynamic_cast<UI_VIP*>(page) != nullptr) {
            return "UI_VIP";
        }
        if (dynamic_cast<UI_OpenReward*>(page) != nullptr) {
            return "UI_OpenReward";
        }
        if (dynamic_cast<UI_SignInReward*>(page) != nullptr) {
            return "UI_SignInReward";
        }
        if (dynamic_cast<UIHeroInfo*>(page) != nullptr) {
            return "UIHeroInfo";
        }
        if (dynamic_cast<UI_SaoDang*>(page) != nullptr) {
            return "UI_SaoDang";
        }
        if (dynamic_cast<UI_HeroResolveExplain*>(page) != nullptr) {
            return "UI_HeroResolveExplain";
        }
        if (dynamic_cast<UI_HeroResolveResult*>(page) != nullptr) {
            return "UI_HeroResolveResult";
        }
        return "(another screen)";
    }

    // The pages the layer holds, by title.
    static std::vector<std::string> titles(engine::ui::Layout* layer)
    {
        std::vector<std::string> found;
        // A layer without children may have no array, which the loop condition covers by yielding
        // an empty list.
        engine::CCArray* children = layer->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            // A child that is not a Widget casts to nullptr and is listed as "(another screen)".
            found.push_back(title(dynamic_cast<Widget*>(children->objectAtIndex(i))));
        }
        return found;
    }

    // The events delivered so far but the touch blocks of the boxes' timelines.
    std::vector<int> delivered() const
    {
        std::vector<int> indexes;
        for (int index : events.indexes()) {
            // The boxes' timelines queue touch blocks as they open and close, which would
            // otherwise put changing entries into the compared lists.
            if (index != EVENT_TOUCH_BLOCK) {
                indexes.push_back(index);
            }
        }
        return indexes;
    }

    std::vector<std::string> queuedTexts(EVENT_INDEX_DEFINE index) const
    {
        std::vector<std::string> texts;
        // Each queued event of the given kind adds its text parameter, in the order queued.
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                texts.push_back(event.strParam);
            }
        }
        return texts;
    }

    // The text of the topmost message box on the hub's root, or "(no box)".
    static std::string boxPrompt(UI_MainPanel* hub)
    {
        UIMsgBox* top = nullptr;
        engine::CCArray* children = hub->getHubRoot()->getChildren();
        // The last message box in child order is taken as the topmost; earlier ones are passed
        // over.
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                top = box;
            }
        }
        auto* prompt =
            top != nullptr
                ? dynamic_cast<engine::ui::Label*>(engine::ui::UIHelper::seekWidgetByTag(top, 4))
                : nullptr;
        return prompt != nullptr ? prompt->getStringValue() : "(no box)";
    }

    static int todayKey()
    {
        const DateTime now(Game::sharedGame()->GetServerTimeNow(), 0);
        // Month times 100 plus day, such as 305 for 5 March; the tests give today - 1 as a day
        // that is not today.
        return now.GetMonth() * 100 + now.GetDay();
    }
};

// ---- The page stack

TEST_F(MainPanelTest, PushingTheIdOnTopLeavesThePageAsItIs)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // The rankings screen is pushed onto an empty stack.
    send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST);
    Widget* page = hub->getCurrentPage();
    EXPECT_EQ(title(page), "UI_RankingList");

    // The same id again: the stack stays at one entry and the page object is the same, not
    // rebuilt.
    send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST);

    EXPECT_EQ(hub->getCurrentPage(), page);
    EXPECT_EQ(hub->getPanelStack(), std::vector<int>{PANEL_RANKING_LIST});
}

TEST_F(MainPanelTest, PoppingAnEmptyStackRebuildsTheTabsPageAfterItsQuitTimeline)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // Half a second lets the home page finish appearing before it is popped.
    send(EVENT_SHOW_HOME_PAGE, 0, 0.5);
    Widget* home = hub->getCurrentPage();
    ASSERT_NE(dynamic_cast<UI_HomePage*>(home), nullptr);

    // Popping with nothing on the stack leaves the home page up while its quit timeline plays.
    send(EVENT_POP_PANEL, 0);
    EXPECT_EQ(hub->getCurrentPage(), home) << "the page is still playing its quit timeline";
    // After a second the timeline has ended, and a new home page has replaced the old one.
    step(1.0);

    Widget* rebuilt = hub->getCurrentPage();
    EXPECT_NE(dynamic_cast<UI_HomePage*>(rebuilt), nullptr);
    EXPECT_NE(rebuilt, home);
    EXPECT_TRUE(hub->getPanelStack().empty());
}

TEST_F(MainPanelTest, ReplacingTheTopChangesTheStackAsItSays)
{
    struct Case {
        const char* name;
        std::vector<int> pushed;
        int replacement;
        std::vector<int> stack;
        const char* shown;
    };
    // A replacement equal to the id below the top pops back to it; any other id replaces the top;
    // on an empty stack it is pushed.
    const std::vector<Case> cases = {
        {"by the id just below",
         {PANEL_RANKING_LIST, PANEL_MAIL_BOX},
         PANEL_RANKING_LIST,
         {PANEL_RANKING_LIST},
         "UI_RankingList"},
        {"by another id",
         {PANEL_RANKING_LIST, PANEL_MAIL_BOX},
         PANEL_VIP,
         {PANEL_RANKING_LIST, PANEL_VIP},
         "UI_VIP"},
        {"on an empty stack", {}, PANEL_VIP, {PANEL_VIP}, "UI_VIP"},
    };
    // The VIP screen's layout, needed by the last two cases.
    writeLayouts({"ui_vip.ExportJson"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_MainPanel* hub = shownHub();
        ASSERT_NE(hub, nullptr);
        for (int panel : c.pushed) {
            send(EVENT_PUSH_PANEL, panel);
        }
        send(EVENT_REPLACE_PANEL, c.replacement);
        EXPECT_EQ(hub->getPanelStack(), c.stack);
        EXPECT_EQ(title(hub->getCurrentPage()), c.shown);
        // Removing the hub lets the next case start on a new one with an empty stack.
        hub->removeFromParent();
    }
}

TEST_F(MainPanelTest, GoingToATabDropsThePageAtOnceAndKeepsTheOverlay)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    send(EVENT_SHOW_HOME_PAGE, 0, 0.5);
    ASSERT_NE(dynamic_cast<UI_HomePage*>(hub->getCurrentPage()), nullptr);
    writeLayouts({"ui_lxdl.ExportJson", "ui_lxdl_ys.ExportJson"});
    // An overlay is put up first to check that a tab switch leaves it in place.
    send(EVENT_SHOW_POPUP_PANEL, PANEL_OPEN_REWARD);
    events.events.clear();

    writeLayouts({"ui_shop.ExportJson"});
    // A single frame: the home page must already be gone, so it cannot have played its quit
    // timeline.
    send(EVENT_GOTO_TAB, MAIN_TAB_SHOP, 1.0 / 60);

    EXPECT_EQ(titles(hub->getContentLayer()), std::vector<std::string>{"UI_Shop"})
        << "the home page went without its quit timeline";
    EXPECT_TRUE(hub->getPanelStack().empty());
    EXPECT_EQ(hub->getCurrentTab(), MAIN_TAB_SHOP);
    EXPECT_EQ(titles(hub->getPopupLayer()), std::vector<std::string>{"UI_OpenReward"});
    // A zero block would be the one the quit timeline queues; the test expects none.
    const std::vector<int> blocks = touchBlocks();
    EXPECT_EQ(std::find(blocks.begin(), blocks.end(), 0), blocks.end())
        << "the home page's quit timeline would have blocked touches";
}

// A stand-in page has no "quit" timeline, so the overlay page is built in the same refresh that
// takes the stand-in away.
TEST_F(MainPanelTest, AnOverlayStackPagePushedOverAPageWithoutQuitStaysOnScreen)
{
    struct Case {
        const char* name;
        int panel;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"timed shop", PANEL_TIMER_SHOP, "UI_TimerShop"},
        {"sweep", PANEL_SAODANG, "UI_SaoDang"},
    };
    // The layouts for the timed shop and the sweep result, both opened over the rankings page.
    writeLayouts({"ui_sshop_1.ExportJson", "ui_sshop_ys.ExportJson", "ui_sdjg.ExportJson"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_MainPanel* hub = shownHub();
        ASSERT_NE(hub, nullptr);
        send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST);
        ASSERT_EQ(title(hub->getCurrentPage()), "UI_RankingList");

        // The second push is of an overlay id; it goes onto the stack while its screen is built in
        // the popup layer.
        send(EVENT_PUSH_PANEL, c.panel);
        // A second of frames, long enough for any timeline, after which the overlay must still be
        // up.
        step(1.0);

        EXPECT_EQ(titles(hub->getPopupLayer()), std::vector<std::string>{c.title});
        EXPECT_EQ(hub->getPanelStack(), (std::vector<int>{PANEL_RANKING_LIST, c.panel}));
        hub->removeFromParent();
    }
}

TEST_F(MainPanelTest, OverlayIdsBuildTheirScreenAndOthersOnlyClear)
{
    struct Case {
        const char* name;
        int panel;
        bool levelUp;
        std::vector<std::string> overlay;
    };
    // Each case first shows the open reward, so an empty expected list means the new id cleared
    // the popup layer and built nothing.
    const std::vector<Case> cases = {
        // Built, and closed again at once: no hero was awakened.
        {"bloodline result without a hero", PANEL_BLOODLINE_JUEXING_RESULT, false, {}},
        {"resolve explained", PANEL_HERO_RESOLVE_EXPLAIN, false, {"UI_HeroResolveExplain"}},
        {"sweep", PANEL_SAODANG, false, {"UI_SaoDang"}},
        {"resolve result", PANEL_HERO_RESOLVE_RESULT, false, {"UI_HeroResolveResult"}},
        {"sign-in reward", PANEL_SIGN_IN_REWARD, false, {"UI_SignInReward"}},
        {"level-up reward while a level-up waits",
         PANEL_LEVEL_UP_REWARD,
         true,
         {"(another screen)"}},
        {"level-up reward without one", PANEL_LEVEL_UP_REWARD, false, {}},
        {"a stack-only id", PANEL_RANKING_LIST, false, {}},
        {"none", -1, false, {}},
    };
    // Layouts for the sweep result, the open reward and both resolve screens, used across the
    // cases.
    writeLayouts({"ui_sdjg.ExportJson", "ui_lxdl.ExportJson", "ui_lxdl_ys.ExportJson",
                  "ui_fenjie_sm.ExportJson", "ui_fenjie_jg.ExportJson"});
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a known screen up, so each case checks what the next id leaves behind.
        send(EVENT_SHOW_POPUP_PANEL, PANEL_OPEN_REWARD);
        // Set before the event, since the level-up case depends on it.
        UI_LevelUpReward::Is_LevelUp = c.levelUp;
        send(EVENT_SHOW_POPUP_PANEL, c.panel);
        EXPECT_EQ(titles(hub->getPopupLayer()), c.overlay);
        EXPECT_TRUE(hub->getPanelStack().empty());
    }
    // Checked again by tag: with a level-up pending, the reward screen sits under
    // MAIN_CONTENT_TAG.
    UI_LevelUpReward::Is_LevelUp = true;
    send(EVENT_SHOW_POPUP_PANEL, PANEL_LEVEL_UP_REWARD);
    EXPECT_NE(
        dynamic_cast<UI_LevelUpReward*>(hub->getPopupLayer()->getChildByTag(MAIN_CONTENT_TAG)),
        nullptr);
    // The unlock screen reads this static id when it is built; it is set before the event is
    // queued.
    UI_UnlockInfo::UnlockId = 10;
    send(EVENT_SHOW_POPUP_PANEL, PANEL_UNLOCK_INFO);
    EXPECT_NE(dynamic_cast<UI_UnlockInfo*>(hub->getPopupLayer()->getChildByTag(MAIN_CONTENT_TAG)),
              nullptr);
}

TEST_F(MainPanelTest, FiveHundredPushesAndPopsLeaveNoObjectBehind)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // The most objects alive at the end of a cycle, over a window longer than the hub's and the
    // ticker's own periods (which make and free objects on their timers); a page switch that
    // kept anything would raise the later windows.
    auto mostAliveOver = [this](int cycles) {
        unsigned int most = 0;
        for (int i = 0; i < cycles; ++i) {
            // A single frame each way is enough for the rankings page to be pushed and popped.
            send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST, 1.0 / 60);
            send(EVENT_POP_PANEL, 0, 1.0 / 60);
            // Cleared each cycle so the event log does not grow and count as live objects.
            events.events.clear();
            // The count is sampled after every cycle, and the largest sample is kept.
            most = std::max(most, engine::CCObject::liveObjectCount());
        }
        return most;
    };
    // The first window includes the objects the hub creates early; it is the baseline.
    const unsigned int first = mostAliveOver(200);
    // A gap of 100 cycles between the measured windows.
    mostAliveOver(100);
    // An object kept by one switch in ten would add 30 over the 300 cycles between the windows.
    EXPECT_LE(mostAliveOver(200), first + 10);
}

// ---- Tabs and the touch block

TEST_F(MainPanelTest, ALockedTabShowsItsLevelAndLeavesStackAndTab)
{
    // Below the town's level, so the hub is created with the town's padlock in place.
    player().m_nLevel = 3;  // the town opens at 5, the lottery at 8
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST);
    Widget* town = hub->getTouchGroup()->getWidgetByName("Button_town");
    ASSERT_NE(town, nullptr);
    EXPECT_NE(town->getChildByTag(FEATURE_LOCK_TAG), nullptr);
    // Cleared so that the only tip is the one from the tap.
    events.events.clear();

    // Only the touch's beginning is sent; the locked tab answers on it.
    hub->buttonTouched(town, engine::ui::TOUCH_EVENT_BEGAN);
    step(0.05);

    // The unlock format filled with the town's name and its level of 5.
    EXPECT_EQ(queuedTexts(EVENT_SYSTEM_TIP), std::vector<std::string>{"城镇将在5级开放"});
    EXPECT_EQ(hub->getPanelStack(), std::vector<int>{PANEL_RANKING_LIST});
    EXPECT_EQ(hub->getCurrentTab(), MAIN_TAB_HOME);
    EXPECT_EQ(title(hub->getCurrentPage()), "UI_RankingList");
}

TEST_F(MainPanelTest, AnOpenTabEmptiesTheStackAndShowsItsPage)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // At level 40 the town is open, and its page needs this layout.
    writeLayouts({"ui_land.ExportJson"});
    Widget* town = hub->getTouchGroup()->getWidgetByName("Button_town");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->getChildByTag(FEATURE_LOCK_TAG), nullptr);
    // A page on the stack, to show that the tab empties it.
    send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST);

    hub->buttonTouched(town, engine::ui::TOUCH_EVENT_BEGAN);
    step(0.05);

    EXPECT_TRUE(hub->getPanelStack().empty());
    EXPECT_EQ(hub->getCurrentTab(), MAIN_TAB_TOWN);
    EXPECT_NE(dynamic_cast<UI_Town*>(hub->getCurrentPage()), nullptr);
    // The hub hides its own player bar on the town tab and shows the second title bar instead.
    EXPECT_FALSE(hub->getTouchGroup()->getWidgetByName("layer_player")->isVisible())
        << "the town has its own title bar";
    EXPECT_TRUE(hub->getTouchGroup()->getWidgetByName("layer_title2")->isVisible());
}

TEST_F(MainPanelTest, TwoBlocksMakeOneInterceptLayerThatOneUnblockRemoves)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // Two blocks queued before a single frame applies them.
    game->TransformEvent(EVENT_TOUCH_BLOCK, 0, 0, 0);
    game->TransformEvent(EVENT_TOUCH_BLOCK, 0, 0, 0);
    frame();
    Widget* intercept =
        engine::ui::UIHelper::seekWidgetByName(hub->getHubRoot(), "__InterceptLayer__");
    ASSERT_NE(intercept, nullptr);
    // The intercept layer's z order, checked so that its place above the pages is pinned.
    EXPECT_EQ(intercept->getZOrder(), 8894);

    // Parameter 1 unblocks; one unblock after two blocks already removes the layer, so blocks are
    // not counted.
    send(EVENT_TOUCH_BLOCK, 1, 1.0 / 60);

    EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(hub->getHubRoot(), "__InterceptLayer__"),
              nullptr);
}

// ---- Bars, badges and timers

TEST_F(MainPanelTest, ABarAskedForTheStateItIsInStaysPut)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // The top bar's widget and the tab bar's widget.
    Widget* top = hub->getTouchGroup()->getWidgetByName("layer_player");
    Widget* bottom = hub->getTouchGroup()->getWidgetByName("layer_batton");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    const engine::CCPoint topHome = top->getPosition();
    const engine::CCPoint bottomHome = bottom->getPosition();

    // Both requests to show an already shown bar, with time for any move to end.
    send(EVENT_SHOW_TOP_BAR, 0, 0.5);
    send(EVENT_SHOW_TOP_BAR, 0, 0.5);
    EXPECT_EQ(top->getPosition().y, topHome.y) << "shown already: neither request moves it";

    // -1 hides; two hides in a row move the bar down 150 only once.
    send(EVENT_SHOW_BOTTOM_BAR, -1, 0.5);
    send(EVENT_SHOW_BOTTOM_BAR, -1, 0.5);
    EXPECT_FALSE(bottom->isVisible());
    EXPECT_FALSE(bottom->isEnabled()) << "its tabs take no touches while it is away";
    EXPECT_FLOAT_EQ(bottom->getPosition().y, bottomHome.y - 150);
    // 0 shows it again, back at its own position.
    send(EVENT_SHOW_BOTTOM_BAR, 0, 0.5);
    EXPECT_TRUE(bottom->isVisible());
    EXPECT_FLOAT_EQ(bottom->getPosition().y, bottomHome.y);
}

TEST_F(MainPanelTest, ASecondTouchMovesTheOneEffectAndRestartsItsTime)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    engine::CCTouch first;
    // Two touches at different places in the view.
    first.setTouchInfo(0, 100, 100);
    engine::CCTouch second;
    second.setTouchInfo(0, 300, 200);

    EXPECT_TRUE(hub->ccTouchBegan(&first, nullptr));
    // A second passes before the second touch.
    step(1.0);
    EXPECT_TRUE(hub->ccTouchBegan(&second, nullptr));
    engine::CCNode* effect = hub->getChildByTag(TOUCH_EFFECT_TAG);
    ASSERT_NE(effect, nullptr);
    // The effect follows the second touch, in the hub's node space.
    const engine::CCPoint expected = hub->convertToNodeSpace(second.getLocation());
    EXPECT_FLOAT_EQ(effect->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(effect->getPosition().y, expected.y);
    // One second after the second touch, two after the first: the effect is still up, so its time
    // restarted with the second touch.
    step(1.0);
    EXPECT_EQ(hub->getChildByTag(TOUCH_EFFECT_TAG), effect) << "1.2 s from the second touch";
    // At 1.3 s from the second touch the effect is gone.
    step(0.3);
    EXPECT_EQ(hub->getChildByTag(TOUCH_EFFECT_TAG), nullptr);
}

TEST_F(MainPanelTest, APadlockGoesOnlyAtTheLevelThatOpensItsTab)
{
    struct Case {
        const char* name;
        int level;
        bool townLocked;
        bool lotteryLocked;
    };
    // The town opens at 5 and the lottery at 8.
    const std::vector<Case> cases = {
        {"the town's level", 5, false, true},
        {"the lottery's level", 8, true, false},
        {"past both", 9, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hub is created at level 3, so both tabs start with padlocks.
        player().m_nLevel = 3;
        UI_MainPanel* hub = shownHub();
        ASSERT_NE(hub, nullptr);
        player().m_nLevel = c.level;
        // The hub rechecks its padlocks against the new level.
        send(EVENT_CHECK_UNLOCK, 0);
        Widget* town = hub->getTouchGroup()->getWidgetByName("Button_town");
        Widget* lottery = hub->getTouchGroup()->getWidgetByName("Button_roll");
        EXPECT_EQ(town->getChildByTag(FEATURE_LOCK_TAG) != nullptr, c.townLocked);
        EXPECT_EQ(lottery->getChildByTag(FEATURE_LOCK_TAG) != nullptr, c.lotteryLocked);
        hub->removeFromParent();
    }
}

TEST_F(MainPanelTest, TheCountdownShowsWhileEnergyIsShortOfItsMaximum)
{
    struct Case {
        const char* name;
        int countdown;
        int energy;
        bool shown;
        std::string text;
        int bar;
    };
    // 3725 s shows as 62:05 (62 minutes of 60 s is 3720, plus 5); the bar is energy over 60 in
    // percent, truncated: 10 gives 16 and 30 gives 50; at or above 60 it is 100 and the timer
    // hides.
    const std::vector<Case> cases = {
        {"an hour and more", 3725, 10, true, "62:05", 16},
        {"under a minute", 59, 30, true, "00:59", 50},
        {"energy full", 3725, kMaxEnergy, false, "", 100},
        {"energy above the maximum", 3725, kMaxEnergy + 30, false, "", 100},
        {"no countdown", 0, 10, false, "", 16},
    };
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    auto* time =
        dynamic_cast<engine::ui::Label*>(hub->getTouchGroup()->getWidgetByName("word_time"));
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(
        hub->getTouchGroup()->getWidgetByName("player_stamina_line"));
    ASSERT_NE(time, nullptr);
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the refresh, since updateUILabel and logicUpdate read it.
        player().m_nEnergyRecoverSeconds = c.countdown;
        player().m_nEnergy = c.energy;
        // The labels and bars are refreshed before one second of the hub's logic runs.
        hub->updateUILabel();
        hub->logicUpdate(1.0f);
        EXPECT_EQ(time->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(std::string(time->getStringValue()), c.text);
        }
        EXPECT_EQ(bar->getPercent(), c.bar);
    }
}

// The server's figures are 32-bit: at their ends a bar is empty or full, with no overflow on the
// way (the sanitizer build stops on one).
TEST_F(MainPanelTest, TheBarsStayBetweenEmptyAndFullAtTheEndsOfTheFigures)
{
    struct Case {
        const char* name;
        int figure;
        int bar;
    };
    // 30000000 times 100 is 3000000000, beyond INT_MAX (2147483647), so a percent worked out in 32
    // bits would overflow there.
    const std::vector<Case> cases = {
        {"the largest figure", INT_MAX, 100},
        {"the smallest figure", INT_MIN, 0},
        {"a figure past a 100th of the range", 30000000, 100},
        {"a negative figure", -5, 0},
    };
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    auto* experience = dynamic_cast<engine::ui::LoadingBar*>(
        hub->getTouchGroup()->getWidgetByName("player_exp_line"));
    auto* energy = dynamic_cast<engine::ui::LoadingBar*>(
        hub->getTouchGroup()->getWidgetByName("player_stamina_line"));
    ASSERT_NE(experience, nullptr);
    ASSERT_NE(energy, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half full between rows, so that a figure the bar refuses shows.
        player().m_nExp = 50;
        player().m_nEnergy = kMaxEnergy / 2;
        hub->updateUILabel();
        // The same figure goes to both bars.
        player().m_nExp = c.figure;
        player().m_nEnergy = c.figure;
        hub->updateUILabel();
        EXPECT_EQ(experience->getPercent(), c.bar);
        EXPECT_EQ(energy->getPercent(), c.bar);
    }
}

TEST_F(MainPanelTest, ThePadlockKeepsTheTownBadgeWhileTheLotteryBadgeShowsOnALockedTab)
{
    // Level 3: the town and the lottery are both locked.
    player().m_nLevel = 3;
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    Widget* lottery = hub->getTouchGroup()->getWidgetByName("Button_roll");
    Widget* town = hub->getTouchGroup()->getWidgetByName("Button_town");
    ASSERT_NE(lottery, nullptr);
    ASSERT_NE(town, nullptr);
    auto badge = [](Widget* button) {
        Widget* dot = engine::ui::UIHelper::seekWidgetByName(button, "__red_point__");
        return dot != nullptr && dot->isVisible();
    };
    // No free draw with friend points today; a free draw with gems waits since long ago.
    player().m_nLastFreeFriendLotteryTime = game->GetServerTimeNow();
    // The friend-point draw was taken today, with a count of 1000.
    player().m_nFreeFriendLotteryCount = 1000;
    // Time zero: the last free gem draw is long past, so one is due.
    player().m_nLastFreeGemLotteryTime = 0;
    // One second of the hub's logic updates the badges.
    hub->logicUpdate(1.0f);
    EXPECT_TRUE(badge(lottery));
    EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(town, "__red_point__"), nullptr)
        << "the town's badge is left alone under its padlock";

    // Taking the gem draw now leaves no free draw due, and the badge hides.
    player().m_nLastFreeGemLotteryTime = game->GetServerTimeNow();
    hub->logicUpdate(1.0f);
    EXPECT_FALSE(badge(lottery));
}

// ---- Dialogs

TEST_F(MainPanelTest, ClosingTheBoxQueuesItsClosingAndClosingNoneQueuesNothing)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // With no box up, the only event is the request itself.
    send(EVENT_CLOSE_MSGBOX, 0);
    EXPECT_TRUE(events.events.size() == 1 && events.events[0].index == EVENT_CLOSE_MSGBOX)
        << "nothing but the request itself";

    // A system box with a known prompt.
    game->PopupSystemMsgBox("hello");
    step(0.05);
    EXPECT_EQ(boxPrompt(hub), "hello");
    events.events.clear();
    send(EVENT_CLOSE_MSGBOX, 0);

    EXPECT_EQ(boxPrompt(hub), "(no box)");
    // The close request is followed by the box's closed event.
    EXPECT_EQ(delivered(), (std::vector<int>{EVENT_CLOSE_MSGBOX, EVENT_MSGBOX_CLOSED}));
}

// Each purchase of the day is priced at its own rung of the ladder, the one after the purchases
// already made today (none on a new day), and none is offered past the day's number.
TEST_F(MainPanelTest, EnergyAndStageResetsAreOfferedAlongThePriceLadderOfTheDay)
{
    struct Case {
        const char* name;
        int dialog;  // 0 energy, 2 a stage's entries
        int purchaseDay;
        int purchases;
        std::string prompt;
    };
    // Cases on today - 1 are on another day, so the day's counts start again from none.
    const int today = todayKey();
    const std::vector<Case> cases = {
        {"energy: first purchase of a new day", 0, today - 1, 2,
         "10 gems for 60 energy, 3 left today"},
        {"energy: after one today", 0, today, 1, "20 gems for 60 energy, 2 left today"},
        {"energy: after two today", 0, today, 2, "30 gems for 60 energy, 1 left today"},
        {"energy: none left today", 0, today, kEnergyPurchasesPerDay, "no more energy today"},
        {"reset: first purchase of a new day", 2, today - 1, 1,
         "20 gems for 1 reset, 2 left today"},
        {"reset: after one today", 2, today, 1, "40 gems for 1 reset, 1 left today"},
        {"reset: none left today", 2, today, kStageResetsPerDay, "no more resets today"},
        // The counts are the server's and may lie anywhere in 32 bits.
        {"energy: one below none today", 0, today, -1, "10 gems for 60 energy, 3 left today"},
        {"reset: one below none today", 2, today, -1, "20 gems for 1 reset, 2 left today"},
        {"energy: the lowest count today", 0, today, std::numeric_limits<int>::min(),
         "10 gems for 60 energy, 3 left today"},
        {"energy: the highest count today", 0, today, std::numeric_limits<int>::max(),
         "no more energy today"},
        {"reset: the lowest count today", 2, today, std::numeric_limits<int>::min(),
         "20 gems for 1 reset, 2 left today"},
        {"reset: the highest count today", 2, today, std::numeric_limits<int>::max(),
         "no more resets today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_MainPanel* hub = shownHub();
        ASSERT_NE(hub, nullptr);
        // The energy and the reset records get the same day and count; each case reads only one of
        // them.
        player().m_nEnergyPurchaseDay = c.purchaseDay;
        player().m_nEnergyPurchases = c.purchases;
        player().m_nStageResetDay = c.purchaseDay;
        player().m_nStageResets = c.purchases;
        if (c.dialog == 0) {
            // Energy is asked for through its own event, with a tenth of a second for the box to
            // appear.
            send(EVENT_NEED_ENERGY, 0, 0.1);
        } else {
            // Dialog 2 is for the stage entries; the third parameter is the stage's id, 10203.
            game->TransformEvent(EVENT_SHOW_BUY_DIALOG, c.dialog, 10203, 0);
            step(0.1);
        }
        EXPECT_EQ(boxPrompt(hub), c.prompt);
        hub->removeFromParent();
    }
}

TEST_F(MainPanelTest, FullEnergyIsToldAndShortGemsAskForMore)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    player().m_nEnergy = kMaxEnergy;
    // At the cap, the energy dialog queues the "energy is full" tip.
    send(EVENT_SHOW_BUY_DIALOG, 0);
    EXPECT_EQ(queuedTexts(EVENT_SYSTEM_TIP), std::vector<std::string>{"energy is full"});

    player().m_nEnergy = 0;
    // 5 gems is below every energy rung, the lowest being 10, so the purchase asks for gems.
    base().m_nGems = 5;
    events.events.clear();
    send(EVENT_SHOW_BUY_DIALOG, 0);
    // The request is followed by the gem shortfall event.
    EXPECT_EQ(delivered(), (std::vector<int>{EVENT_SHOW_BUY_DIALOG, EVENT_GEM_NOT_ENOUGH}));
}

TEST_F(MainPanelTest, HeroSlotsArePricedByTheSlotsBeyondTheFirstOnes)
{
    struct Case {
        const char* name;
        int cells;
        std::string prompt;
        std::vector<std::string> tips;
    };
    // With 20 starting cells, 20 is the first bought slot at 100, 22 is the third at 300, and 15
    // is priced as the first; at 25 no box opens.
    const std::vector<Case> cases = {
        {"the first bought slot", kInitialHeroCells, "100 gems for 1 slot", {}},
        {"two slots bought", kInitialHeroCells + 2, "300 gems for 1 slot", {}},
        {"fewer than a new player has", kInitialHeroCells - 5, "100 gems for 1 slot", {}},
        {"at the maximum", kMaxHeroCells, "(no box)", {"no more slots"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_MainPanel* hub = shownHub();
        ASSERT_NE(hub, nullptr);
        // The slot count is held in 16 bits.
        player().m_sHeroBagPlaces = static_cast<int16_t>(c.cells);
        // Dialog 1 is for hero slots; the other parameters are zero.
        game->TransformEvent(EVENT_SHOW_BUY_DIALOG, 1, 0, 0);
        step(0.1);
        EXPECT_EQ(boxPrompt(hub), c.prompt);
        EXPECT_EQ(queuedTexts(EVENT_SYSTEM_TIP), c.tips);
        hub->removeFromParent();
    }
}

TEST_F(MainPanelTest, TheHubShowsTheWelcomeAndSwitchesTheNoticeTicker)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // The nickname follow-up dialog goes onto the hub's root under its tag.
    send(EVENT_NICKNAME_NEXT, 0);
    EXPECT_NE(
        dynamic_cast<UIInputNickNameNextDlg*>(hub->getHubRoot()->getChildByTag(NICKNAME_DLG_TAG)),
        nullptr);

    // The notice ticker is read from the hub's root by tag.
    Widget* notice = dynamic_cast<Widget*>(hub->getHubRoot()->getChildByTag(NOTICE_TAG));
    ASSERT_NE(notice, nullptr) << "the hub puts up the ticker when it is built";
    EXPECT_TRUE(notice->isVisible());
    // 0 hides the ticker and 1 shows it again.
    send(EVENT_SHOW_NOTICE, 0);
    EXPECT_FALSE(notice->isVisible());
    send(EVENT_SHOW_NOTICE, 1);
    EXPECT_TRUE(notice->isVisible());
}

TEST_F(MainPanelTest, ResetsAndSkillPointsAreConfirmedThroughTheHomeState)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // The last reset day is yesterday, so a reset is on offer today.
    player().m_nStageResetDay = todayKey() - 1;
    // Dialog 2 with stage 10203, then dialog 5 for skill points.
    const std::vector<std::pair<int, int>> buys = {{2, 10203}, {5, 0}};
    const std::vector<std::pair<int, int>> confirmed = {{EVENT_CONFIRM_RESET_STAGE, 10203},
                                                        {EVENT_CONFIRM_BUY_SKILL_POINTS, 0}};
    for (size_t i = 0; i < buys.size(); ++i) {
        SCOPED_TRACE(buys[i].first);
        // Each dialog opens a box on the hub's root; half a second lets it appear.
        game->TransformEvent(EVENT_SHOW_BUY_DIALOG, buys[i].first, buys[i].second, 0);
        step(0.5);
        UIMsgBox* box = nullptr;
        engine::CCArray* children = hub->getHubRoot()->getChildren();
        // The last box in child order is the one just opened.
        for (unsigned int c = 0; children != nullptr && c < children->count(); ++c) {
            if (auto* found = dynamic_cast<UIMsgBox*>(children->objectAtIndex(c))) {
                box = found;
            }
        }
        ASSERT_NE(box, nullptr);
        events.events.clear();
        // Tag 2 is the box's confirming button, touched through to its end.
        box->buttonTouched(engine::ui::UIHelper::seekWidgetByTag(box, 2),
                           engine::ui::TOUCH_EVENT_ENDED);
        step(0.5);
        ASSERT_FALSE(events.events.empty());
        // The first event after the confirmation is the one the home state queues, with the stage
        // id as its first parameter where there is one.
        EXPECT_EQ(
            std::make_pair(static_cast<int>(events.events[0].index), events.events[0].nParam1),
            confirmed[i]);
    }
}

TEST_F(MainPanelTest, HeroDetailsTakeThePagesTouchesUntilTheyClose)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // A page on the stack, whose touch state is checked.
    send(EVENT_PUSH_PANEL, PANEL_RANKING_LIST);
    Widget* page = hub->getCurrentPage();
    ASSERT_NE(page, nullptr);

    // Hero details are shown over the page under HERO_INFO_TAG, and the page stops taking touches.
    game->TransformEvent(EVENT_SHOW_HERO_INFO_BY_DATA, 7, 1, 0);
    step(0.1);
    EXPECT_EQ(title(dynamic_cast<Widget*>(hub->getHubRoot()->getChildByTag(HERO_INFO_TAG))),
              "UIHeroInfo");
    EXPECT_FALSE(page->isEnabled());

    // A second lets the details close fully before the checks.
    send(EVENT_CLOSE_HERO_INFO, 0, 1.0);
    // The page takes touches again once the details are gone.
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(hub->getHubRoot()->getChildByTag(HERO_INFO_TAG), nullptr);
}

TEST_F(MainPanelTest, SnapshotOfTheHubOnAStandInPage)
{
    UI_MainPanel* hub = shownHub();
    ASSERT_NE(hub, nullptr);
    // No layout is written for this id before it is pushed.
    send(EVENT_PUSH_PANEL, PANEL_STRONG, 0.5);
    // The frame is saved under a fixed name, then checked for drawn content.
    testing_support::OffscreenGL::shared()->saveFrame("main_panel_stand_in");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
