// A walk through every screen the hub opens, beside the play-through: against the stand-in on
// the demo content, each tab and each page of the menus opened as the hub opens them, the
// refusals a player can reach on the way, one frame per screen in "walk/", and no text, picture,
// layout, armature or sound asked for that the demo lacks.
#include <algorithm>
#include <fstream>
#include <regex>

#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_HeroTeamChoice.h"
#include "Classes/UI/hero/UI_HeroEnhance.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "engine/support/CCMissingAssets.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/support/LogCapture.h"

using namespace startup_road;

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
    {"open_server_rewards", PANEL_OPEN_REWARD},
    {"sign_in_rewards", PANEL_SIGN_IN_REWARD},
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
    {"decomposition_explained", PANEL_HERO_RESOLVE_EXPLAIN},
    {"destiny", PANEL_DESTINY},
    {"war_tree", PANEL_TOWN_TREE},
};

// What the game logged of content it asked for and the demo lacks.
std::vector<std::string> MissingLines(const LogCapture& log)
{
    static const std::regex kMissing("missing (text|sprite frame|layout|armature|sound) \"");
    std::vector<std::string> missing;
    for (const std::string& line : log.lines()) {
        if (std::regex_search(line, kMissing)) {
            missing.push_back(line);
        }
    }
    return missing;
}

class ScreenWalkTest : public StandInStageTest {
protected:
    void SetUp() override
    {
        StandInStageTest::SetUp();
        engine::ccForgetReportedMissingAssets();
    }

    void SaveWalkFrame(const std::string& name)
    {
        EXPECT_FALSE(testing_support::OffscreenGL::shared()->saveFrame("walk/" + name).empty());
    }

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

    // The tips and message boxes queued since the events were cleared.
    std::vector<std::string> Said(int kind)
    {
        std::vector<std::string> said;
        for (const EventDefine& event : events.events) {
            if (event.index == kind) {
                said.push_back(event.strParam);
            }
        }
        return said;
    }

    // The enhance screen on the demo's first hero, asked for as its list asks.
    UI_HeroEnhance* OpenEnhanceOn(const HeroGuid& hero)
    {
        UI_HeroListForEnhance::s_vMainHero.assign(1, hero);
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        game->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_ENHANCE, 0, 0);
        RunUntil([this] { return FindInTree<UI_HeroEnhance>(hub()) != nullptr; });
        run(1.0, 1.0 / 60);
        return FindInTree<UI_HeroEnhance>(hub());
    }

    // The refusals a player meets on the way: enhancing with nothing to feed, gold short of a
    // price, and a team short of four sent to fight; each says why in words.
    void MeetTheRefusals()
    {
        UI_HeroEnhance* enhance = OpenEnhanceOn(HeroGuid(0, 5));
        ASSERT_NE(enhance, nullptr);
        events.events.clear();
        engine::ui::Widget* confirm = engine::ui::UIHelper::seekWidgetByName(enhance, "Button_red");
        if (confirm == nullptr) {
            confirm = engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_red");
        }
        Press(confirm);
        run(0.5, 1.0 / 60);
        SaveWalkFrame("refusal_enhance_without_materials");
        enhanceTips = Said(EVENT_SYSTEM_TIP);

        events.events.clear();
        game->TransformEvent(EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
        run(0.5, 1.0 / 60);
        SaveWalkFrame("refusal_gold_short");
        goldBoxShown = FindInTree<UIMsgBox>(hub()) != nullptr;
        game->TransformEvent(EVENT_CLOSE_MSGBOX, 0, 0, 0);
        run(0.5, 1.0 / 60);

        // The first stage's team choice turned to the second team, which is empty, then Fight.
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        game->TransformEvent(EVENT_PUSH_PANEL, PANEL_COPY_SCENE_MAP, 0, 0);
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_CopySceneMap>(hub()) != nullptr; }));
        run(1.0, 1.0 / 60);
        OpenTheFirstStage();
        run(1.0, 1.0 / 60);
        auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
        ASSERT_NE(choice, nullptr);
        Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_page_r"));
        run(1.0, 1.0 / 60);
        Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("refusal_short_team");
        shortTeamBoxShown = FindInTree<UIMsgBox>(choice) != nullptr;
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.5, 1.0 / 60);
    }

    std::vector<std::string> enhanceTips;
    bool goldBoxShown = false;
    bool shortTeamBoxShown = false;
};

}  // namespace

TEST_F(ScreenWalkTest, EveryScreenTheHubOpensFindsAllItAsksFor)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    LogCapture log;
    for (const Page& tab : kTabs) {
        OpenTab(tab);
    }
    for (const Page& page : kPanels) {
        OpenPanel(page);
    }
    MeetTheRefusals();
    ASSERT_EQ(enhanceTips.size(), 1u);
    EXPECT_NE(enhanceTips.front(), "") << "enhancing with nothing to feed says why";
    EXPECT_TRUE(goldBoxShown) << "gold short of a price";
    EXPECT_TRUE(shortTeamBoxShown) << "a team short of four sent to fight";
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}

namespace {

const char* const kRemovedText = "IDS_NO_SRC_FOR_ENHANCE";
const char* const kRemovedFrame = "ui_all/ui_di.png";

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
