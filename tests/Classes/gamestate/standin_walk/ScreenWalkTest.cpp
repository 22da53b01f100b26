// A walk through the login screen and every screen the hub opens, beside the play-through:
// against the stand-in on the demo content, the tip at the login, each tab and each page of the
// menus opened as the hub opens them, the refusals a player can reach on the way, one frame per
// screen in "walk/", and no text, picture, layout, armature or sound asked for that the demo
// lacks.
#include <algorithm>
#include <fstream>

#include "Classes/UI/reward/DayRewardPopup.h"
#include "Classes/layers/TipsLayer.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"

using namespace screen_walk;

namespace {

// A page the hub opens by its id, and the name of its frame.
struct Page {
    const char* frame;
    int panel;
};

const Page kTabs[] = {
    {"tab_home", MAIN_TAB_HOME}, {"tab_hero", MAIN_TAB_HERO},       {"tab_town", MAIN_TAB_TOWN},
    {"tab_shop", MAIN_TAB_SHOP}, {"tab_lottery", MAIN_TAB_LOTTERY},
};

// The strip under every tip.
const char* const kTipStrip = "ui_all/ui_di.png";

// The pages a player opens straight from the home page's menus, the hero tab's menu, the shop
// and the town.
const Page kPanels[] = {
    {"campaign_map", PANEL_COPY_SCENE_MAP},
    {"campaign_stages", PANEL_COPY_SCENE_CATEGORY_LIST},
    {"team_management", PANEL_HERO_TEAM_MGR},
    {"quests", PANEL_DAILY_QUESTS},
    {"grow_stronger", PANEL_STRONG},
    {"friends", PANEL_FRIEND},
    {"mail", PANEL_MAIL_BOX},
    {"rankings", PANEL_RANKING_LIST},
    {"rewards_hub", PANEL_ALL_REWARD},
    {"settings", PANEL_SET},
    {"player_info", PANEL_XINXI},
    {"tower", PANEL_BABEL_BATTLE},
    {"gold_buying", PANEL_HAND_OF_MIDAS},
    {"timed_shop", PANEL_TIMER_SHOP},
    {"vip", PANEL_VIP},
    {"gift_code", PANEL_CDKEY},
    {"enhance_list", PANEL_HERO_LIST_FOR_ENHANCE},
    {"evolution_list", PANEL_HERO_LIST_FOR_EVOLUTION},
    {"palace", PANEL_HERO_PALACE},
    {"handbook", PANEL_HERO_MANUAL},
    {"treasure_bag", PANEL_TREASURE_BAG},
    {"hero_parts", PANEL_HERO_PARTS},
    {"skill_list", PANEL_HERO_LIST_FOR_SKILL_LVUP},
    {"sell_list", PANEL_HERO_LIST_FOR_SELL},
    {"bloodlines", PANEL_BLOODLINE_LIST},
    {"decomposition", PANEL_HERO_RESOLVE},
    {"destiny", PANEL_DESTINY},
    {"war_tree", PANEL_TOWN_TREE},
};

// The day lists the home page and the rewards page open over the page beneath.
const Page kPopups[] = {
    {"open_server_rewards", PANEL_OPEN_REWARD},
    {"sign_in_rewards", PANEL_SIGN_IN_REWARD},
};

class ScreenWalkTest : public screen_walk::ScreenWalk {
protected:
    void OpenTab(const Page& tab)
    {
        SCOPED_TRACE(tab.frame);
        game->TransformEvent(EVENT_GOTO_TAB, tab.panel, 0, 0);
        run(1.0, 1.0 / 60);
        SaveWalkFrame(tab.frame);
    }

    // The page pushed over the home page, its frame kept, and the way back home.
    void OpenPanel(const Page& page)
    {
        SCOPED_TRACE(page.frame);
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.2, 1.0 / 60);
        game->TransformEvent(EVENT_PUSH_PANEL, page.panel, 0, 0);
        EXPECT_TRUE(RunUntil([this, &page] {
            const std::vector<int> stack = hubStack();
            return !stack.empty() && stack.back() == page.panel;
        }));
        run(1.0, 1.0 / 60);
        SaveWalkFrame(page.frame);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.2, 1.0 / 60);
    }

    // The popup over the home page, as its button opens it, its frame kept, and closed.
    void OpenPopup(const Page& popup)
    {
        SCOPED_TRACE(popup.frame);
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.2, 1.0 / 60);
        game->TransformEvent(EVENT_SHOW_POPUP_PANEL, popup.panel, 0, 0);
        EXPECT_NE(Await<DayRewardPopup>(hub()), nullptr);
        SaveWalkFrame(popup.frame);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.2, 1.0 / 60);
    }
};

}  // namespace

TEST_F(ScreenWalkTest, EveryScreenTheHubOpensFindsAllItAsksFor)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());
    for (const Page& tab : kTabs) {
        OpenTab(tab);
    }
    for (const Page& page : kPanels) {
        OpenPanel(page);
    }
    for (const Page& popup : kPopups) {
        OpenPopup(popup);
    }
    MeetTheRefusals();
    ASSERT_EQ(enhanceTips.size(), 1u);
    EXPECT_NE(enhanceTips.front(), "") << "enhancing with nothing to feed says why";
    EXPECT_TRUE(goldBoxShown) << "gold short of a price";
    EXPECT_TRUE(shortTeamBoxShown) << "a team short of four sent to fight";
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}

// The login says it is logging in with a tip before any screen of home has loaded a sheet: the
// tip still stands on its strip.
TEST_F(ScreenWalkTest, TheTipAtTheLoginStandsOnItsStrip)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    UI_GameLogin* login = ReachTheLoginScreen();
    ASSERT_NE(login, nullptr);
    game->PopupSystemTips(WordDictory::sharedWordDictory()
                              ->GetWordDictoryByKey("IDS_2013_0723_LOGINLOADING")
                              .c_str());
    auto* tips = static_cast<TipsLayer*>(nullptr);
    ASSERT_TRUE(RunUntil([&] {
        tips = FindInTree<TipsLayer>(director->getRunningScene());
        return tips != nullptr && tips->getChildrenCount() > 0;
    }));
    run(0.3, 1.0 / 60);
    SaveWalkFrame("login_tip");
    const engine::CCSpriteFrame* strip =
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kTipStrip);
    ASSERT_NE(strip, nullptr) << "the strip's sheet is loaded at the login";
    auto* shown = dynamic_cast<engine::CCSprite*>(tips->getChildren()->objectAtIndex(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isFrameDisplayed(const_cast<engine::CCSpriteFrame*>(strip)));
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}

namespace {

const char* const kRemovedText = "IDS_NO_SRC_FOR_ENHANCE";
const char* const kRemovedFrame = kTipStrip;

// The demo with one text and one picture taken out: the enhance screen's tip for nothing to
// feed, and the strip under every tip.
class ScreenWalkWithoutTest : public ScreenWalkTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        ScreenWalkTest::Customise(tree);
        tree.Table(TABLE_DICT).RemoveRowsWith(1, kRemovedText);
        const std::string sheet = folder.Path() + "/" + contentkit::kSharedSheetPath;
        std::string text = enginetest::TempFolder::read(sheet);
        const std::string key = std::string("<key>") + kRemovedFrame + "</key>";
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << "the shared sheet names the strip";
        text.replace(at, key.size(), "<key>ui_all/taken_out.png</key>");
        std::ofstream(sheet, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(ScreenWalkWithoutTest, ATextOrPictureTakenFromTheDemoFailsTheWalk)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    LogCapture log;
    MeetTheRefusals();
    // Energy bought from its box: the tip that says so stands on the strip.
    events.events.clear();
    game->TransformEvent(EVENT_SHOW_BUY_DIALOG, 0, 0, 0);
    run(0.5, 1.0 / 60);
    UIMsgBox* box = FindInTree<UIMsgBox>(hub());
    ASSERT_NE(box, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(box, "Button_yes"));
    RunUntil([this] { return !Said(EVENT_SYSTEM_TIP).empty(); });
    run(1.0, 1.0 / 60);
    const std::vector<std::string> missing = MissingLines(log);
    auto names = [&missing](const std::string& what) {
        return std::any_of(missing.begin(), missing.end(), [&what](const std::string& line) {
            return line.find(what) != std::string::npos;
        });
    };
    EXPECT_TRUE(names(std::string("missing text \"") + kRemovedText + "\""))
        << ::testing::PrintToString(missing);
    EXPECT_TRUE(names(std::string("missing sprite frame \"") + kRemovedFrame + "\""))
        << ::testing::PrintToString(missing);
}
