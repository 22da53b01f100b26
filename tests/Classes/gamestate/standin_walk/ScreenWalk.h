#pragma once

// The fixture of the screen walk against the stand-in on the demo content: the road from the
// update screen through the login screen's Begin into home, by finger; one frame per screen in
// "walk/"; the words of the tips and boxes met on the way; and the lines that name content the
// game asked for and the demo lacks.

#include <string>
#include <vector>

#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/UI_HeroTeamChoice.h"
#include "Classes/UI/bloodline/UI_BloodlineItem.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXingResult.h"
#include "Classes/UI/bloodline/UI_BloodlineList.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/destiny/UI_DestinyInfo.h"
#include "Classes/UI/friend/UI_Friend.h"
#include "Classes/UI/friend/UI_FriendList.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/UI/hero/UI_HeroEnhance.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/UI/hero/UI_HeroListForEvolution.h"
#include "Classes/UI/hero/UI_HeroPalace.h"
#include "engine/support/CCMissingAssets.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoBloodline.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenBoxes.h"

namespace screen_walk {

using namespace startup_road;

// The demo's hero whose bloodline waits for its first awakening.
const HeroGuid kWaitingForBloodline(0, demobloodline::kFirstSerial);

inline engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return root != nullptr ? engine::ui::UIHelper::seekWidgetByName(root, name) : nullptr;
}

// The words a message box says.
inline std::string BoxWords(UIMsgBox* box)
{
    auto* prompt = dynamic_cast<engine::ui::Label*>(
        engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), UIMsgBox::kPromptTag));
    return prompt != nullptr ? prompt->getStringValue() : std::string();
}

// The words a label or a number label shows; none for another widget.
inline std::string ShownText(engine::ui::Widget* widget)
{
    if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
        return label->getStringValue();
    }
    if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
        return atlas->getStringValue();
    }
    return std::string();
}

class ScreenWalk : public StandInStageTest {
protected:
    void SetUp() override
    {
        StandInStageTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        UI_GameUpdate::registerScreen();
        UI_GameLogin::registerScreen();
        UI_GameServerList::registerScreen();
        game->m_nChannelId = 0;
        engine::ccForgetReportedMissingAssets();
    }

    // The road's own texts of its tips give way to the demo's: the walk reads what a player
    // reads.
    void Customise(tablefixture::TableTree& tree) override
    {
        StandInStageTest::Customise(tree);
        for (const char* key : kTipKeys) {
            tree.Table(TABLE_DICT).RemoveRowsWith(2, TipText(key));
        }
    }

    void TearDown() override
    {
        for (int id : {SCREEN_GAME_UPDATE, SCREEN_GAME_LOGIN, SCREEN_GAME_SERVER_LIST}) {
            ScreenRegistry::Unregister(id);
        }
        StandInStageTest::TearDown();
    }

    // The login screen once the stand-in's zone shows on it.
    UI_GameLogin* ReachTheLoginScreen()
    {
        ReachLogin();
        ReceiveServerList();
        frame();
        return FindInTree<UI_GameLogin>(director->getRunningScene());
    }

    // The login screen's Begin pressed, as a player starts, and home with its town.
    void BeginAndReachHome(UI_GameLogin* login)
    {
        ASSERT_NE(login, nullptr);
        Press(login->getWidgetByName("Button_begin"));
        ASSERT_TRUE(RunUntil([this] {
            return states()->IsInState(kGameStateHomestead) &&
                   game->GetBuildingObjManager()->getAllBuildings().size() ==
                       std::size(demoworld::kBuildings);
        }));
        CloseTheLoginCalendar();
        run(1.0, 1.0 / 60);
    }

    void SaveWalkFrame(const std::string& name)
    {
        EXPECT_FALSE(testing_support::OffscreenGL::shared()->saveFrame("walk/" + name).empty());
    }

    // A page of the hub pushed by its id over the home page, once it shows.
    template <typename Screen>
    Screen* Push(int panel)
    {
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.2, 1.0 / 60);
        game->TransformEvent(EVENT_PUSH_PANEL, panel, 0, 0);
        return Await<Screen>(hub());
    }

    // The screen of that kind once a press has opened it, settled.
    template <typename Screen>
    Screen* Await(engine::CCNode* under)
    {
        Screen* screen = nullptr;
        RunUntil([&] {
            screen = FindInTree<Screen>(under);
            return screen != nullptr;
        });
        run(1.0, 1.0 / 60);
        return screen;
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

    // The message box over the hub once it shows, or null.
    UIMsgBox* AwaitBox()
    {
        UIMsgBox* box = nullptr;
        RunUntil([&] {
            box = FindInTree<UIMsgBox>(hub());
            return box != nullptr;
        });
        run(0.5, 1.0 / 60);
        return box;
    }

    // A box's button of that name pressed, and the box gone.
    void PressInBox(UIMsgBox* box, const char* button)
    {
        ASSERT_NE(box, nullptr);
        box->retain();
        Press(Named(box, button));
        const bool closed = RunUntil([box] { return box->getParent() == nullptr; });
        box->release();
        ASSERT_TRUE(closed) << button << " did not close the box";
        run(0.2, 1.0 / 60);
    }

    // The box a press opened: its frame kept and its words returned; the named button closes it.
    std::string ReadBox(const char* frame, const char* closeWith)
    {
        UIMsgBox* box = AwaitBox();
        EXPECT_NE(box, nullptr) << frame;
        if (box == nullptr) {
            return std::string();
        }
        SaveWalkFrame(frame);
        lastBoxPlace = testing_support::WidgetBoxOnScreen(box->getRootWidget());
        const std::string words = BoxWords(box);
        PressInBox(box, closeWith);
        return words;
    }

    // The campaign's map from the home page's button, and the first chapter's list.
    void OpenTheFirstChapter()
    {
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        run(0.5, 1.0 / 60);
        Press(Named(hub()->getCurrentPage(), "buttenevent"));
        auto* map = FindInTree<UI_CopySceneMap>(hub());
        ASSERT_TRUE(RunUntil([&] {
            map = FindInTree<UI_CopySceneMap>(hub());
            return map != nullptr;
        }));
        run(1.0, 1.0 / 60);
        Press(Named(map->getChapterNode(demoworld::kFirstChapter), "Button_1"));
    }

    // The first chapter's list opened from the map, and its first stage's details.
    UI_CopySceneInfo* OpenTheFirstStagesDetails()
    {
        OpenTheFirstChapter();
        EXPECT_TRUE(RunUntil([this] {
            return !hubStack().empty() && hubStack().back() == PANEL_COPY_SCENE_CATEGORY_LIST;
        })) << "the chapter's list opens";
        run(1.0, 1.0 / 60);
        return OpenTheDetailsOf(demoworld::kFirstChapterStages[0].id);
    }

    // The chapter list's row of the stage pressed, and its details once they stand open.
    UI_CopySceneInfo* OpenTheDetailsOf(int stageId)
    {
        auto* chapters = FindInTree<UI_CopySceneCategoryList>(hub());
        auto* stages = chapters != nullptr ? FindInTree<UI_CopySceneList>(chapters) : nullptr;
        EXPECT_NE(stages, nullptr) << "the chapter's list stands open";
        if (stages == nullptr) {
            return nullptr;
        }
        for (unsigned int i = 0; i < stages->getListView()->getItems()->count(); ++i) {
            if (stages->getListView()->getItem(i)->getTag() == stageId) {
                Press(stages->getListView()->getItem(i));
            }
        }
        RunUntil([stages] { return stages->detailsOpen() && !stages->isAnimating(); });
        run(0.5, 1.0 / 60);
        return FindInTree<UI_CopySceneInfo>(stages);
    }

    // The stage's team choice, as its details' fight button opens it, settled.
    UI_HeroTeamChoice* OpenTheTeamChoice(UI_CopySceneInfo* details)
    {
        Press(Named(details->getRootWidget(), "Button_fight"));
        EXPECT_TRUE(RunUntil([this] { return FindInTree<UI_HeroTeamChoice>(hub()) != nullptr; }));
        run(1.0, 1.0 / 60);
        return FindInTree<UI_HeroTeamChoice>(hub());
    }

    // The battle the team choice's fight button starts, once the game is in it; or null.
    BattleScene* StartTheBattle(UI_HeroTeamChoice* choice)
    {
        Press(Named(choice->getRootWidget(), "Button_fight"));
        if (!RunUntil([this] { return states()->IsInState(kGameStateBattle); })) {
            return nullptr;
        }
        return static_cast<GameStateBattle*>(current())->GetBattleScene();
    }

    // The details a hero's card opens over the hub, or null.
    UIHeroInfo* Details()
    {
        return dynamic_cast<UIHeroInfo*>(hub()->getHubRoot()->getChildByTag(HERO_INFO_TAG));
    }

    // A hero's details, as his card in the palace opens them, settled; or null.
    UIHeroInfo* OpenTheHerosDetails(const HeroGuid& hero)
    {
        auto* palace = Push<UI_HeroPalace>(PANEL_HERO_PALACE);
        UIHeroListCard* card = palace != nullptr ? palace->getCard(hero) : nullptr;
        EXPECT_NE(card, nullptr) << "the palace shows hero " << hero.m_nSerial;
        if (card == nullptr) {
            return nullptr;
        }
        palace->getGrid()->bringIntoView(card);
        Press(card);
        EXPECT_TRUE(RunUntil([this] { return Details() != nullptr; }));
        run(1.0, 1.0 / 60);
        return Details();
    }

    // A hero's evolution screen, as his card in the evolution list opens it; or null.
    UI_HeroEvolution* OpenTheEvolutionOf(const HeroGuid& hero)
    {
        auto* list = Push<UI_HeroListForEvolution>(PANEL_HERO_LIST_FOR_EVOLUTION);
        UIHeroListCard* card = list != nullptr ? list->getCard(hero) : nullptr;
        EXPECT_NE(card, nullptr) << "the evolution list shows hero " << hero.m_nSerial;
        if (card == nullptr) {
            return nullptr;
        }
        Press(Named(card->getRootWidget(), "layer_head"));
        return Await<UI_HeroEvolution>(hub());
    }

    // The details of the destiny chain's first team member, as the chain's hero button opens
    // them; or null.
    UI_DestinyInfo* OpenTheDestinyDetails()
    {
        UI_Destiny::nSelectTeamIndex = -1;
        auto* chain = Push<UI_Destiny>(PANEL_DESTINY);
        EXPECT_NE(chain, nullptr);
        if (chain == nullptr) {
            return nullptr;
        }
        Press(Named(chain->getRootWidget(), "Button_hero"));
        return Await<UI_DestinyInfo>(hub());
    }

    // The friend list, as the friends' page opens it; or null.
    UI_FriendList* OpenTheFriendList()
    {
        auto* friends = Push<UI_Friend>(PANEL_FRIEND);
        EXPECT_NE(friends, nullptr);
        if (friends == nullptr) {
            return nullptr;
        }
        Press(Named(friends->getRootWidget(), "Button_yl"));
        return Await<UI_FriendList>(hub());
    }

    // The press that closes a popup, and the popup gone.
    void CloseBy(engine::ui::Widget* popup, engine::ui::Widget* button)
    {
        ASSERT_NE(popup, nullptr);
        popup->retain();
        Press(button);
        const bool closed = RunUntil([popup] { return popup->getParent() == nullptr; });
        popup->release();
        ASSERT_TRUE(closed);
        run(0.3, 1.0 / 60);
    }

    // The hero waiting for his bloodline, reached by the hero menu and awakened: the result's
    // frame kept under the name given, the result closed, and the bloodline list again.
    void AwakenTheWaitingHero(const std::string& resultFrame)
    {
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        run(0.5, 1.0 / 60);
        Press(Named(hub()->getHubRoot(), "Button_hero"));
        auto* menu = Await<UI_HeroMgrEntrance>(hub());
        ASSERT_NE(menu, nullptr);
        Press(Named(menu, "Button_sh"));
        auto* list = Await<UI_BloodlineList>(hub());
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->getRow(kWaitingForBloodline), nullptr);
        Press(list->getRow(kWaitingForBloodline)->getJueXingButton());
        auto* awakening = Await<UI_BloodlineJueXing>(hub());
        ASSERT_NE(awakening, nullptr);
        Press(Named(awakening, "Button_sh"));
        auto* result = Await<UI_BloodlineJueXingResult>(hub());
        ASSERT_NE(result, nullptr);
        SaveWalkFrame(resultFrame);
        CloseBy(result, result->getRootWidget());
        Press(Named(FindInTree<UI_BloodlineJueXing>(hub()), "button_back"));
        ASSERT_TRUE(
            RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BLOODLINE_LIST}; }));
        run(1.0, 1.0 / 60);
    }

    // The awakened hero's bring-up, as his row in the bloodline list opens it; or null.
    UI_BloodlineYangCheng* OpenTheBringUp()
    {
        auto* list = FindInTree<UI_BloodlineList>(hub());
        UI_BloodlineItem* row = list != nullptr ? list->getRow(kWaitingForBloodline) : nullptr;
        EXPECT_NE(row, nullptr) << "the bloodline list shows the hero awakened";
        if (row == nullptr) {
            return nullptr;
        }
        Press(row->getYangChengButton());
        return Await<UI_BloodlineYangCheng>(hub());
    }

    // The enhance screen on a hero, asked for as its list asks: the list keeps the hero's record
    // as it stands before enhancing, which the screen compares its preview with.
    UI_HeroEnhance* OpenEnhanceOn(const HeroGuid& hero)
    {
        HeroDynamicData record;
        EXPECT_TRUE(base()->getHeroDataByGuid(hero, record)) << "the player holds the hero";
        UI_HeroListForEnhance::s_oldHeroData = record;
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
        engine::ui::Widget* confirm = Named(enhance, "Button_red");
        if (confirm == nullptr) {
            confirm = Named(hub()->getHubRoot(), "Button_red");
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
        Press(Named(choice->getRootWidget(), "Button_page_r"));
        run(1.0, 1.0 / 60);
        Press(Named(choice->getRootWidget(), "Button_fight"));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("refusal_short_team");
        shortTeamBoxShown = FindInTree<UIMsgBox>(choice) != nullptr;
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.5, 1.0 / 60);
    }

    // Where the last box read lay on the screen.
    engine::CCRect lastBoxPlace;
    std::vector<std::string> enhanceTips;
    bool goldBoxShown = false;
    bool shortTeamBoxShown = false;
};

}  // namespace screen_walk
