// The screens that show a hero's figures, walked with heroes whose levels the server gives at
// either end of int's range and far past the top level: each screen by finger against the
// stand-in, run a moment so that its figures are set, one frame each in "walk/extreme_...", and
// the figures it shows brought within int's range as the hero's row works them out, never
// wrapped to the other end; and nothing asked for that the demo lacks.
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "Classes/Battle/UI/UI_HeroTips.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/UI/hero/UIHeroEvoTarget.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UIHeroTeamCard.h"
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/UI/hero/UI_HeroTeamMgr.h"
#include "Public/TableRows.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"
#include "tests/peer/DemoEvolve.h"
#include "tests/peer/DemoFriends.h"

using namespace screen_walk;

namespace {

// A hero the stand-in holds at a level of the walk's own, and the name of his frames.
struct ExtremeHero {
    const char* name;
    HeroGuid guid;
    int level;
};

const int kFarLevel = 300000000;

// The active team's first three; its fourth keeps his demo level, an ordinary figure beside them.
const ExtremeHero kTeamHeroes[] = {
    {"int_max", HeroGuid(0, 1), INT_MAX},
    {"int_min", HeroGuid(0, 2), INT_MIN},
    {"level_300000000", HeroGuid(0, 3), kFarLevel},
};
const ExtremeHero kToEvolve = {"evolve", HeroGuid(0, demoevolve::kOwned[0].serial), kFarLevel};
const ExtremeHero kBloodline = {"bloodline", kWaitingForBloodline, INT_MIN};
// The heroes the friends lend, each under his friend's guid.
const ExtremeHero kLentHeroes[] = {
    {"friend_int_min", HeroGuid(0, demofriends::kFriends[0].guid), INT_MIN},
    {"friend_level_300000000", HeroGuid(0, demofriends::kFriends[1].guid), kFarLevel},
};

// The table columns of a figure's base and what each level adds.
struct Figure {
    int base;
    int growth;
};
const Figure kHp = {23, 24};
const Figure kAttack = {25, 26};
// The friend skills' power at a level, which the battle's hero tips show.
const Figure kFriendSkillPower = {30, 31};

// A figure worked out exactly, then brought within int's range.
int Clamped(double exact)
{
    return static_cast<int>(
        std::clamp(exact, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// A figure of a table's row at the level: base + growth x level, brought within int's range.
int FigureAt(int table, int id, const Figure& figure, int level)
{
    const FIELD* row = FindTableRow(table, id);
    return Clamped(static_cast<double>(TableCellFloat(table, row, figure.base)) +
                   static_cast<double>(TableCellFloat(table, row, figure.growth)) * level);
}

// What a screen should show of a hero's figure at the level.
std::string Expected(int heroId, const Figure& figure, int level)
{
    return std::to_string(FigureAt(TABLE_HERO, heroId, figure, level));
}

class ExtremeLevelsScreenWalkTest : public ScreenWalk {
protected:
    void SetUp() override
    {
        ScreenWalk::SetUp();
        for (const ExtremeHero* hero :
             {&kTeamHeroes[0], &kTeamHeroes[1], &kTeamHeroes[2], &kToEvolve, &kBloodline,
              &kLentHeroes[0], &kLentHeroes[1]}) {
            standIn.SetHeroLevel(hero->guid, hero->level);
        }
    }

    void TearDown() override
    {
        UI_HeroList::s_dChangePropertyFlag = PROPERTY_BATTLE_SCORE;
        UI_HeroList::s_nTeamMemberIndex = 0;
        UI_BloodlineYangCheng::s_vSrcHeroes.clear();
        UI_HeroListForEnhance::s_vMainHero.clear();
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
        ScreenWalk::TearDown();
    }

    // The demo's friend skills have a power that grows with the hero's level, as a server's
    // tables may give them, so that the battle's tips show one.
    void Customise(tablefixture::TableTree& tree) override
    {
        ScreenWalk::Customise(tree);
        const auto friendSkill = [](const std::vector<std::string>& cells) {
            return std::any_of(std::begin(demoworld::kFriendSkills),
                               std::end(demoworld::kFriendSkills),
                               [&cells](const demoworld::Skill& skill) {
                                   return cells[0] == std::to_string(skill.id);
                               });
        };
        tree.Table(TABLE_SKILLDATA)
            .FillEmptyCells(kFriendSkillPower.base,
                            [&](const auto& cells) { return friendSkill(cells) ? "40" : ""; })
            .FillEmptyCells(kFriendSkillPower.growth,
                            [&](const auto& cells) { return friendSkill(cells) ? "2.5" : ""; });
    }

    int HeroIdOf(const HeroGuid& guid)
    {
        HeroDynamicData hero;
        EXPECT_TRUE(base()->getHeroDataByGuid(guid, hero)) << "the player holds " << guid.m_nSerial;
        return hero.m_nHeroId;
    }

    // The members of the active team by position, as the player holds them.
    std::map<int, HeroDynamicData> ActiveTeam()
    {
        std::map<int, HeroDynamicData> slots;
        base()->getHeroTeam(slots);
        const int first = base()->getPersonalBaseData()->m_nActiveTeam * demoworld::kTeamSize;
        std::map<int, HeroDynamicData> team;
        for (int position = 0; position < demoworld::kTeamSize; ++position) {
            const auto slot = slots.find(first + position);
            if (slot != slots.end()) {
                team[position] = slot->second;
            }
        }
        return team;
    }

    // The HP and attack a screen shows under the widget names given, against the hero's at the
    // level.
    void ExpectFigures(engine::ui::Widget* screen, const char* hp, const char* attack, int heroId,
                       int level)
    {
        SCOPED_TRACE(testing::Message() << "hero " << heroId << " at " << level);
        EXPECT_EQ(ShownText(Named(screen, hp)), Expected(heroId, kHp, level));
        if (attack != nullptr) {
            EXPECT_EQ(ShownText(Named(screen, attack)), Expected(heroId, kAttack, level));
        }
    }
    void ExpectFigures(engine::ui::Widget* screen, const char* hp, const char* attack,
                       const ExtremeHero& hero)
    {
        ExpectFigures(screen, hp, attack, HeroIdOf(hero.guid), hero.level);
    }

    // The carousel of the home page turned to each position of the active team in turn.
    void WalkTheHomePage()
    {
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        run(1.0, 1.0 / 60);
        auto* home = dynamic_cast<UI_HomePage*>(hub()->getCurrentPage());
        ASSERT_NE(home, nullptr);
        const std::map<int, HeroDynamicData> team = ActiveTeam();
        std::set<int> shown;
        for (int turn = 0; turn < UI_HomePage::kTeamSlots; ++turn) {
            home->getStage()->scrollTo(turn);
            run(1.5, 1.0 / 60);
            const int slot = home->getSelectedSlot();
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            shown.insert(slot);
            const HeroDynamicData& member = team.at(slot);
            ExpectFigures(home, "word_hp", "word_attack", member.m_nHeroId, member.m_nLevel);
            SaveWalkFrame("extreme_home_slot_" + std::to_string(slot + 1));
        }
        EXPECT_EQ(shown.size(), static_cast<size_t>(UI_HomePage::kTeamSlots));
    }

    // The team management's first position opens the hero list, sorted by HP as the player
    // chose before: each card shows its hero's HP.
    void WalkTheHeroList()
    {
        UI_HeroList::s_dChangePropertyFlag = PROPERTY_HP;
        auto* teams = Push<UI_HeroTeamMgr>(PANEL_HERO_TEAM_MGR);
        ASSERT_NE(teams, nullptr);
        SaveWalkFrame("extreme_team_management");
        UIHeroTeamCard* first = teams->getCard(base()->getPersonalBaseData()->m_nActiveTeam, 0);
        ASSERT_NE(first, nullptr);
        Press(Named(first->getRootWidget(), "Button_role"));
        auto* list = Await<UI_HeroList>(hub());
        ASSERT_NE(list, nullptr);
        SaveWalkFrame("extreme_hero_list");
        for (const ExtremeHero& hero : kTeamHeroes) {
            SCOPED_TRACE(hero.name);
            UIHeroListCard* card = list->getCard(hero.guid);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(ShownText(Named(card->getRootWidget(), "word")),
                      Expected(HeroIdOf(hero.guid), kHp, hero.level));
        }
    }

    void WalkTheDetails(const ExtremeHero& hero)
    {
        UIHeroInfo* details = OpenTheHerosDetails(hero.guid);
        ASSERT_NE(details, nullptr);
        SaveWalkFrame(std::string("extreme_hero_details_") + hero.name);
        ExpectFigures(details, "hp_vs", nullptr, hero);
        Press(Named(details, "button_back"));
        EXPECT_TRUE(RunUntil([this] { return Details() == nullptr; }));
    }

    // The hero's enhance screen, the materials of the one-key choice fed; then its result, which
    // the enhance screen turns into on a server's yes: the stand-in enhances no hero whose level
    // its level table lacks, so the walk turns to it as the screen does. Its skip shows the
    // level after at once.
    void WalkTheEnhance(const ExtremeHero& hero)
    {
        UI_HeroEnhance* enhance = OpenEnhanceOn(hero.guid);
        ASSERT_NE(enhance, nullptr);
        Press(Named(enhance, "Button_one"));
        run(1.0, 1.0 / 60);
        SaveWalkFrame(std::string("extreme_hero_enhance_") + hero.name);
        ExpectFigures(enhance, "word_hp", "word_attack", hero);

        game->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_ENHANCE_RESULT, 0, 0);
        auto* result = Await<UI_HeroEnhanceResult>(hub());
        ASSERT_NE(result, nullptr);
        Press(Named(result, "Button_add"));
        run(1.0, 1.0 / 60);
        SaveWalkFrame(std::string("extreme_hero_enhance_result_") + hero.name);
        ExpectFigures(result, "word_hp", "word_attack", hero);
    }

    void WalkTheEvolution()
    {
        UI_HeroEvolution* evolution = OpenTheEvolutionOf(kToEvolve.guid);
        ASSERT_NE(evolution, nullptr);
        ASSERT_FALSE(evolution->getTargets().empty());
        SaveWalkFrame("extreme_hero_evolution");
        ExpectFigures(evolution->getTargets()[0]->getLayout(), "word_hp", "word_attack", kToEvolve);
    }

    // The chain's first team member is the team's leader.
    void WalkTheDestinyDetails()
    {
        UI_DestinyInfo* details = OpenTheDestinyDetails();
        ASSERT_NE(details, nullptr);
        SaveWalkFrame("extreme_destiny_details");
        ExpectFigures(details, "Label_hp_a1", "Label_aks_a1", kTeamHeroes[0]);
    }

    void WalkTheBringUp()
    {
        AwakenTheWaitingHero("extreme_bloodline_awakening_result");
        UI_BloodlineYangCheng* bringUp = OpenTheBringUp();
        ASSERT_NE(bringUp, nullptr);
        SaveWalkFrame("extreme_bloodline_bring_up");
        ExpectFigures(bringUp, "Label_hp_a_Copy0", "Label_aks_a_Copy0", kBloodline);
    }

    // The first friend's player card, from the friend list.
    void WalkAFriendsCard()
    {
        UI_FriendList* list = OpenTheFriendList();
        ASSERT_NE(list, nullptr);
        SaveWalkFrame("extreme_friend_list");
        Press(list->getListView()->getItem(0));
        auto* card = Await<UI_FriendInfo>(hub());
        ASSERT_NE(card, nullptr);
        SaveWalkFrame("extreme_friend_card");
        const auto lent = std::find_if(
            std::begin(kLentHeroes), std::end(kLentHeroes),
            [card](const ExtremeHero& hero) { return hero.guid.m_nSerial == card->getGuid(); });
        ASSERT_NE(lent, std::end(kLentHeroes)) << "the card shows friend " << card->getGuid();
        const auto* player = std::find_if(
            std::begin(demofriends::kFriends), std::end(demofriends::kFriends),
            [card](const demofriends::Player& shown) { return shown.guid == card->getGuid(); });
        ASSERT_NE(player, std::end(demofriends::kFriends));
        EXPECT_EQ(ShownText(Named(card, "Label_hp")), Expected(player->heroId, kHp, lent->level));
        EXPECT_EQ(ShownText(Named(card, "Label_atk")),
                  Expected(player->heroId, kAttack, lent->level));
    }

    // The first stage's team choice: the team's HP, and its attack by element in the order of
    // the positions, one element to each member.
    UI_HeroTeamChoice* WalkTheTeamChoice()
    {
        UI_CopySceneInfo* details = OpenTheFirstStagesDetails();
        EXPECT_NE(details, nullptr);
        if (details == nullptr) {
            return nullptr;
        }
        UI_HeroTeamChoice* choice = OpenTheTeamChoice(details);
        EXPECT_NE(choice, nullptr);
        if (choice == nullptr) {
            return nullptr;
        }
        SaveWalkFrame("extreme_team_choice");
        long long hp = 0;
        for (const auto& [position, hero] : ActiveTeam()) {
            SCOPED_TRACE(testing::Message() << "position " << position);
            hp += FigureAt(TABLE_HERO, hero.m_nHeroId, kHp, hero.m_nLevel);
            const std::string row = "Label_add_atk" + std::to_string(position + 1);
            EXPECT_EQ(ShownText(Named(choice->getRootWidget(), row.c_str())),
                      Expected(hero.m_nHeroId, kAttack, hero.m_nLevel));
        }
        EXPECT_EQ(ShownText(Named(choice->getRootWidget(), "Label_add_hp")),
                  std::to_string(Clamped(static_cast<double>(hp))));
        return choice;
    }

    // The battle the team choice starts, until the team may act; the leader's head held for his
    // tips, which show his friend skill's power at his level; then the automatic fight, ticked by
    // finger, until a strike worked out from those figures lands.
    void WalkTheBattle(UI_HeroTeamChoice* choice)
    {
        BattleScene::setNextBattleSeed(1);
        BattleScene* battle = StartTheBattle(choice);
        ASSERT_NE(battle, nullptr);
        ASSERT_TRUE(PlayUntil(
            [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_CAN_OPERATE; },
            kStageFrames));
        SaveWalkFrame("extreme_battle_start");
        ASSERT_FALSE(battle->getHeroHeads().empty());
        engine::ui::Widget* head = Named(battle->getHeroHeads()[0], "button_head_1");
        ASSERT_NE(head, nullptr);
        const engine::CCPoint at = testing_support::Finger::centreOf(head);
        finger.down(at);
        PlayUntil([battle] { return battle->getChildByTag(BattleScene::kTagHeroTips) != nullptr; },
                  60);
        // The tips take turns through the skills, the first shown once a turn has passed.
        run(UI_HeroTips::kAlternateSeconds + 0.3, 1.0 / 60);
        auto* tips = dynamic_cast<UI_HeroTips*>(battle->getChildByTag(BattleScene::kTagHeroTips));
        EXPECT_NE(tips, nullptr) << "holding the leader's head shows his tips";
        if (tips != nullptr) {
            SaveWalkFrame("extreme_battle_hero_tips");
            EXPECT_EQ(ShownText(Named(tips->getLayout(), "num_skill")),
                      std::to_string(FigureAt(TABLE_SKILLDATA, demoworld::kHeroSkills[0][0],
                                              kFriendSkillPower, kTeamHeroes[0].level)));
        }
        finger.up(at);
        const std::map<int, int> before = EnemyHp(battle);
        Press(battle->m_pAutoCheckBox);
        // A battle that ends (lost, given up, torn down) lands no strike by ending, and takes its
        // enemies away: only an enemy on the field with less HP than before counts, looked for
        // while the battle goes on, since its scene may be gone after.
        bool struck = false;
        PlayUntil(
            [&] {
                const bool fighting = states()->IsInState(kGameStateBattle);
                struck = fighting && AnEnemyLostHp(battle, before);
                return struck || !fighting;
            },
            60 * 20);
        EXPECT_TRUE(struck) << "the automatic fight lands a strike while the battle goes on";
        run(1.0, 1.0 / 60);
        SaveWalkFrame("extreme_battle_fought");
    }

    // The HP of each enemy on the field, by tag.
    static std::map<int, int> EnemyHp(BattleScene* battle)
    {
        std::map<int, int> hp;
        for (int tag = BattleScene::kTagFirstEnemy; tag <= BattleScene::kTagLastEnemy; ++tag) {
            if (auto* enemy = dynamic_cast<EnemyBall*>(battle->getChildByTag(tag))) {
                hp[tag] = enemy->gethp();
            }
        }
        return hp;
    }

    // Whether an enemy still on the field has less HP than it had; one gone shows no strike.
    static bool AnEnemyLostHp(BattleScene* battle, const std::map<int, int>& before)
    {
        const std::map<int, int> now = EnemyHp(battle);
        return std::any_of(now.begin(), now.end(), [&before](const auto& enemy) {
            const auto was = before.find(enemy.first);
            return was != before.end() && enemy.second < was->second;
        });
    }
};

}  // namespace

TEST_F(ExtremeLevelsScreenWalkTest, HeroFiguresPastIntsRangeShowClampedOnEveryScreen)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());
    WalkTheHomePage();
    WalkTheHeroList();
    for (const ExtremeHero& hero : kTeamHeroes) {
        SCOPED_TRACE(hero.name);
        WalkTheDetails(hero);
        WalkTheEnhance(hero);
    }
    WalkTheEvolution();
    WalkTheDestinyDetails();
    WalkTheBringUp();
    WalkAFriendsCard();
    UI_HeroTeamChoice* choice = WalkTheTeamChoice();
    ASSERT_NE(choice, nullptr);
    WalkTheBattle(choice);
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
