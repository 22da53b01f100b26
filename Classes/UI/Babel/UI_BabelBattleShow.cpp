// The tower floor's show: the steps of the screen that play the first battle's duels, the
// survivors' second battle and the result, as the show's arithmetic (BabelShowSim) decides
// them, and the report of the result to the server.
//
// ---- Opening
// ---- First battle
// ---- Second battle
// ---- Result
#include "Classes/UI/Babel/UI_BabelBattle.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Battle/SkillLogic.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/Babel/BabelHeroBall.h"
#include "Classes/UI/Babel/BabelSecondHero.h"
#include "Classes/UI/Babel/BabelShowSim.h"
#include "Classes/UI/Babel/BabelTokenParts.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::extension::CCArmature;
using engine::ui::Widget;

namespace {

// Tags of the show layer's nodes. Duel i's node takes its kind's base plus i, so with four duels
// the tower tokens hold 20 to 23, the enemy tokens 30 to 33, the restraint effects 40 to 43, the
// duel clashes 45 to 48, and the second battle's survivors 50 to 53 and 55 to 58. The single
// effects sit at 65 to 68, which stays clear of the result slots at 60 to 63 and the result node
// at 69.
const int kTagTowerToken = 20;
const int kTagEnemyToken = 30;
const int kTagRestraint = 40;
const int kTagDuel = 45;
const int kTagSecondTower = 50;
const int kTagSecondEnemy = 55;
const int kTagOpening = 65;
const int kTagFirstTitle = 66;
const int kTagSecondTitle = 67;
const int kTagClash = 68;
// Columns of the hero table: the one natureOf reads as a hero's nature, and the one whose text
// names the assets that placeSurvivors loads.
const int kNatureColumn = 13;
const int kPictureColumn = 3;
// Heights of the first battle's rows (tower below, enemy above, effects between) and of the second
// battle's rows.
const float kTowerY = 200, kEnemyY = 500, kMiddleY = 350;
const float kSecondTowerY = 340, kSecondEnemyY = 720;
// Intervals of the two battles' progress timers, in seconds.
const float kFirstTick = 0.1f;
const float kSecondTick = 0.15f;
// Time the trailing second-battle bar takes to catch up, per tick and for the won team's last bar.
const float kBarAnimation = 0.15f;
const float kWonBarAnimation = 0.2f;
// Seconds between the loss result and onGotoNextLevel.
const float kLossToFloor = 5.0f;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Horizontal place of duel i, 125 apart: duel 0 at 130, duel 3 at 505.
float duelX(int i)
{
    return 130.0f + 125.0f * static_cast<float>(i);
}

// A vertical move by dy that starts slowly (ease-in of rate 2).
engine::CCFiniteTimeAction* easedMove(float seconds, float dy)
{
    return engine::CCEaseIn::create(engine::CCMoveBy::create(seconds, engine::CCPoint(0, dy)), 2);
}

// A dip and then a charge: towards the enemy side for the tower (dir 1), back for the enemy.
engine::CCAction* charge(float dir, float distance)
{
    // Tower at y 200 with distance 110: 10 down, then 110 up, ending at 300. An enemy at 500 ends
    // at 400, so the two stop 100 apart around the middle row.
    return engine::CCSequence::createWithTwoActions(easedMove(0.1f, -10 * dir),
                                                    easedMove(0.2f, distance * dir));
}

int natureOf(int heroId)
{
    return TableCellInt(TABLE_HERO, FindTableRow(TABLE_HERO, heroId), kNatureColumn);
}

// An armature of an effect file played once (its first movement) where the show wants it.
CCArmature* playEffect(const char* name, const engine::CCPoint& at)
{
    // Null when the armature cannot be created; every caller checks before adding it.
    CCArmature* effect = CCArmature::create(name);
    if (effect != nullptr) {
        effect->setPosition(at);
        effect->getAnimation()->playByIndex(0);
    }
    return effect;
}

// The places of n tokens (1 to 4) of a side of the second battle.
float secondX(int n, int k)
{
    // Each layout is centred on x 320. Two tokens sit at 200 and 440, three at 170, 320 and 470,
    // and four at 80, 240, 400 and 560. placeSurvivors caps n at the duel count, so the default
    // only ever sees 4.
    switch (n) {
        case 1:
            return 320;
        case 2:
            return k == 0 ? 200 : 440;
        case 3:
            return 170.0f + 150.0f * static_cast<float>(k);
        default:
            return 80.0f + 160.0f * static_cast<float>(k);
    }
}

}  // namespace

// Null when no node has the tag or the node is not a ball, so callers skip that duel.
BabelHeroBall* UI_BabelBattle::showToken(int tag) const
{
    return dynamic_cast<BabelHeroBall*>(m_pShowLayer->getNodeByTag(tag));
}

void UI_BabelBattle::removeShowNodes(std::initializer_list<int> tags)
{
    for (int tag : tags) {
        m_pShowLayer->removeNodeByTag(tag);
    }
}

void UI_BabelBattle::addShowEffect(const char* file, const char* name, const engine::CCPoint& at,
                                   int tag)
{
    // The effect file is registered first so the armature named in it can be created.
    addArmatureInfo(file);
    if (CCArmature* effect = playEffect(name, at)) {
        m_pShowLayer->addNode(effect, 0, tag);
    }
}

// ---- Opening

void UI_BabelBattle::startShow()
{
    // The tower's heroes enter the show with their battle score and the health fraction stored for
    // their guid.
    std::vector<BabelShowSim::Fighter> heroes;
    for (const HeroDynamicData& hero : m_vecTeam) {
        heroes.push_back({hero.m_nHeroId, gGetHeroBattleScore(hero),
                          base()->GetBabelHeroHpPercent(hero.m_Guid)});
    }
    std::vector<float> stored;
    base()->GetBabelTargetHpPercent(stored);
    const std::vector<_Babel_Targethero_Info_>& floor = m_floor.m_vecTargetHeroes;
    std::vector<BabelShowSim::Fighter> enemies;
    for (size_t i = 0; i < floor.size(); ++i) {
        // Stored enemy fractions apply only when exactly one is stored per duel. Otherwise, as
        // with an empty store, every enemy starts at 1.0. The index check also covers a floor with
        // more targets than stored entries.
        const float fraction =
            stored.size() == static_cast<size_t>(BabelShowSim::kDuels) && i < stored.size()
                ? stored[i]
                : 1.0f;
        enemies.push_back({floor[i].m_nFirst, floor[i].m_nSecond, fraction});
    }
    m_pShow = std::make_unique<BabelShowSim>(heroes, enemies);
    // Snapshot taken before any step writes the tower. The first battle's end and the result both
    // write to the personal data, and restoreStatedTower puts this back if the report is refused.
    m_statedTower = base()->GetBabelData();
    m_statedEnemies = stored;
    // Blocks the floor's controls for the whole chain of steps that starts here.
    m_bShowing = true;
    onDisplayHeroAndTargetInfo(0);
}

void UI_BabelBattle::onDisplayHeroAndTargetInfo(float /*elapsed*/)
{
    addArmatureInfo("anim/anim_npc_hero.ExportJson");
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        const BabelShowSim::Fighter& h = m_pShow->hero(i);
        // No record when the team has fewer heroes than duels; the ball is then built from the
        // show's fighter alone.
        const HeroDynamicData* record =
            i < static_cast<int>(m_vecTeam.size()) ? &m_vecTeam[i] : nullptr;
        if (BabelHeroBall* tower =
                BabelHeroBall::create(record, h.heroId, h.score, h.fraction, false, true)) {
            tower->setPosition(engine::CCPoint(duelX(i), kTowerY));
            m_pShowLayer->addNode(tower, 0, kTagTowerToken + i);
        }
        const BabelShowSim::Fighter& t = m_pShow->enemy(i);
        if (BabelHeroBall* enemy =
                BabelHeroBall::create(nullptr, t.heroId, t.score, t.fraction, true, true)) {
            enemy->setPosition(engine::CCPoint(duelX(i), kEnemyY));
            m_pShowLayer->addNode(enemy, 0, kTagEnemyToken + i);
        }
    }
    // Every step queues the next with scheduleOnce. The delays set the show's pace, and each step
    // relies on the nodes the previous one added.
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayVSAnim), 0.5f);
}

void UI_BabelBattle::onDisplayVSAnim(float /*elapsed*/)
{
    addShowEffect("effects/eff_vs_start.ExportJson", "eff_vs_start", engine::CCPoint(320, kMiddleY),
                  kTagOpening);
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayRestrict), 1.0f);
}

void UI_BabelBattle::onDisplayRestrict(float /*elapsed*/)
{
    m_pShowLayer->removeNodeByTag(kTagOpening);
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        // The tower hero's nature against its enemy's. Only the tower token is marked with the
        // relation; duels with no relation get neither effect nor mark.
        const auto relation = static_cast<kNatureRestrictType>(SkillLogic::IsNatureRestrict(
            natureOf(m_pShow->hero(i).heroId), natureOf(m_pShow->enemy(i).heroId)));
        if (relation == kNatureRestrictTypeNone) {
            continue;
        }
        const bool restrains = relation == kNatureRestrictTypeRestrain;
        // Both the small and the big file of the relation are registered, though only the big
        // armature is created here.
        addArmatureInfo(restrains ? "effects/eff_vs_kz_s.ExportJson"
                                  : "effects/eff_vs_bkz_s.ExportJson");
        addShowEffect(
            restrains ? "effects/eff_vs_kz_b.ExportJson" : "effects/eff_vs_bkz_b.ExportJson",
            restrains ? "eff_vs_kz_b" : "eff_vs_bkz_b", engine::CCPoint(duelX(i), kMiddleY),
            kTagRestraint + i);
        if (BabelHeroBall* tower = showToken(kTagTowerToken + i)) {
            tower->setRestrict(relation);
        }
    }
    // Leaves the restraint effects on screen for 3 seconds.
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayFirstBattleText), 3.0f);
}

void UI_BabelBattle::onDisplayFirstBattleText(float /*elapsed*/)
{
    removeShowNodes({kTagRestraint, kTagRestraint + 1, kTagRestraint + 2, kTagRestraint + 3});
    addShowEffect("anim/anim_round_1.ExportJson", "anim_round_1", engine::CCPoint(320, kMiddleY),
                  kTagFirstTitle);
    scheduleOnce(schedule_selector(UI_BabelBattle::onFirstBattle), 0.8f);
}

// ---- First battle

void UI_BabelBattle::onFirstBattle(float /*elapsed*/)
{
    m_pShowLayer->removeNodeByTag(kTagFirstTitle);
    // The arithmetic's first battle starts before the tokens charge, so the first tick works on a
    // started battle.
    m_pShow->beginFirstBattle();
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        if (BabelHeroBall* tower = showToken(kTagTowerToken + i)) {
            tower->runAction(charge(1, 110));
            tower->beginShake();
        }
        if (BabelHeroBall* enemy = showToken(kTagEnemyToken + i)) {
            enemy->runAction(charge(-1, 110));
            enemy->beginShake();
        }
    }
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        addArmatureInfo("effects/eff_vs_s.ExportJson");
        // Each clash is squashed to 30% height to fit between its two tokens.
        if (CCArmature* clash = playEffect("eff_vs_s", engine::CCPoint(duelX(i), kMiddleY))) {
            clash->setScaleY(0.3f);
            m_pShowLayer->addNode(clash, 0, kTagDuel + i);
        }
    }
    // Fires kFirstBattleTicks times at kFirstTick spacing, after a first wait of kFirstTick. The
    // progress step stops the timer itself as soon as the arithmetic reports the battle over.
    schedule(schedule_selector(UI_BabelBattle::onFirstBattleProgress), kFirstTick,
             BabelShowSim::kFirstBattleTicks - 1, kFirstTick);
}

// A fighter that fell steps back out of the duel.
void UI_BabelBattle::showFall(int duel, bool tower, float distance)
{
    BabelHeroBall* token = showToken((tower ? kTagTowerToken : kTagEnemyToken) + duel);
    if (token == nullptr) {
        return;
    }
    // The tower steps down and the enemy steps up, away from the middle row, and the token stops
    // shaking.
    token->runAction(easedMove(0.1f, tower ? -distance : distance));
    token->endShake();
}

void UI_BabelBattle::onFirstBattleProgress(float /*elapsed*/)
{
    const bool over = m_pShow->firstBattleTick();
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        BabelHeroBall* tower = showToken(kTagTowerToken + i);
        BabelHeroBall* enemy = showToken(kTagEnemyToken + i);
        // Bars jump without animation, and only when the fraction changed this tick.
        if (tower != nullptr && tower->getHPPercent() != m_pShow->hero(i).fraction) {
            tower->setHPPercent(m_pShow->hero(i).fraction, false);
        }
        if (enemy != nullptr && enemy->getHPPercent() != m_pShow->enemy(i).fraction) {
            enemy->setHPPercent(m_pShow->enemy(i).fraction, false);
        }
        // A duel's clash disappears as soon as either side falls; the survivor keeps its place
        // until the battle's end.
        if (m_pShow->heroFellLastTick(i) || m_pShow->enemyFellLastTick(i)) {
            m_pShowLayer->removeNodeByTag(kTagDuel + i);
        }
        if (m_pShow->heroFellLastTick(i)) {
            showFall(i, true, 60);
        }
        if (m_pShow->enemyFellLastTick(i)) {
            showFall(i, false, 60);
        }
    }
    if (over) {
        unschedule(schedule_selector(UI_BabelBattle::onFirstBattleProgress));
        onFirstBattleEnd(0);
    }
}

void UI_BabelBattle::onFirstBattleEnd(float /*elapsed*/)
{
    removeShowNodes({kTagDuel, kTagDuel + 1, kTagDuel + 2, kTagDuel + 3});
    // Stops the timer again, which covers the case where this step runs without the progress step
    // having stopped it.
    unschedule(schedule_selector(UI_BabelBattle::onFirstBattleProgress));
    m_pShow->endFirstBattle();
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        BabelHeroBall* tower = showToken(kTagTowerToken + i);
        BabelHeroBall* enemy = showToken(kTagEnemyToken + i);
        // Those who fell on the final tick are shown at zero and step back 60. Survivors step back
        // 90 with their final fraction, clearing the middle for what follows.
        if (m_pShow->enemyFellLastTick(i) && enemy != nullptr) {
            enemy->setHPPercent(0, false);
            showFall(i, false, 60);
        }
        if (m_pShow->heroFellLastTick(i) && tower != nullptr) {
            tower->setHPPercent(0, false);
            showFall(i, true, 60);
        }
        if (m_pShow->hero(i).fraction > BabelShowSim::kFallen && tower != nullptr) {
            tower->setHPPercent(m_pShow->hero(i).fraction, false);
            showFall(i, true, 90);
        }
        if (m_pShow->enemy(i).fraction > BabelShowSim::kFallen && enemy != nullptr) {
            enemy->setHPPercent(m_pShow->enemy(i).fraction, false);
            showFall(i, false, 90);
        }
    }
    // The enemies' damage is written to the tower now, so it stands even if no second battle
    // follows.
    base()->SetBabelTargetHpPercent(m_pShow->enemyFractions());
    // The recovery and the second battle run only when the arithmetic says there is one; otherwise
    // the result shows after 2 seconds.
    if (m_pShow->hasSecondBattle()) {
        scheduleOnce(schedule_selector(UI_BabelBattle::onFirstBattleRecoverHP), 2.0f);
    } else {
        scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayCalc), 2.0f);
    }
}

// ---- Second battle

void UI_BabelBattle::onFirstBattleRecoverHP(float /*elapsed*/)
{
    m_pShow->recover();
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        BabelHeroBall* tower = showToken(kTagTowerToken + i);
        // Only survivors show the recovered fraction, with an animated bar; fallen tokens stay at
        // zero.
        if (tower != nullptr && m_pShow->hero(i).fraction > BabelShowSim::kFallen) {
            tower->setHPPercent(m_pShow->hero(i).fraction, true);
        }
    }
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayBlackBack), 0.8f);
}

void UI_BabelBattle::onDisplayBlackBack(float /*elapsed*/)
{
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        // The first battle's tokens leave before the map plays "back_enter" for the second
        // battle's backdrop.
        removeShowNodes({kTagTowerToken + i, kTagEnemyToken + i});
    }
    PlayTimeline(m_pMapRoot, "back_enter");
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplaySecondBattleText), 0.2f);
}

void UI_BabelBattle::onDisplaySecondBattleText(float /*elapsed*/)
{
    addShowEffect("anim/anim_round_2.ExportJson", "anim_round_2", engine::CCPoint(320, kMiddleY),
                  kTagSecondTitle);
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayHeroAndTargetSecondHpInfo), 0.8f);
}

void UI_BabelBattle::onDisplayHeroAndTargetSecondHpInfo(float /*elapsed*/)
{
    m_pShowLayer->removeNodeByTag(kTagSecondTitle);
    if (Widget* bars = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
            "ui/ui_ttt_fight.ExportJson")) {
        // Any earlier bars widget is removed first so only one carries the tag.
        removeChildByTag(kTagSecondBars);
        addChild(bars, 0, kTagSecondBars);
    }
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayHeroAndTargetSecondInfo), 0.2f);
}

void UI_BabelBattle::placeSurvivors(const std::vector<int>& heroIds, float y, int firstTag)
{
    const int n = std::min<int>(heroIds.size(), BabelShowSim::kDuels);
    for (int k = 0; k < n; ++k) {
        // The hero's assets, named by the table's picture column, are loaded before the survivor
        // figure is created from them.
        LoadHeroAssets(
            TableCellText(TABLE_HERO, FindTableRow(TABLE_HERO, heroIds[k]), kPictureColumn),
            "role/");
        if (BabelSecondHero* survivor = BabelSecondHero::create(heroIds[k])) {
            survivor->setScale(0.5f);
            survivor->setPosition(engine::CCPoint(secondX(n, k), y));
            m_pShowLayer->addNode(survivor, 0, firstTag + k);
        }
    }
}

void UI_BabelBattle::onDisplayHeroAndTargetSecondInfo(float /*elapsed*/)
{
    addArmatureInfo("anim/anim_npc_enemy.ExportJson");
    placeSurvivors(m_pShow->heroSurvivors(), kSecondTowerY, kTagSecondTower);
    placeSurvivors(m_pShow->enemySurvivors(), kSecondEnemyY, kTagSecondEnemy);
    scheduleOnce(schedule_selector(UI_BabelBattle::onSecondBattle), 0.2f);
}

void UI_BabelBattle::onSecondBattle(float /*elapsed*/)
{
    for (int k = 0; k < BabelShowSim::kDuels; ++k) {
        if (engine::CCNode* tower = m_pShowLayer->getNodeByTag(kTagSecondTower + k)) {
            // Tower survivors at 340 end at 510 and enemies at 720 end at 550, on either side of
            // the clash effect at y 490.
            tower->runAction(charge(1, 180));
        }
        if (engine::CCNode* enemy = m_pShowLayer->getNodeByTag(kTagSecondEnemy + k)) {
            enemy->runAction(charge(-1, 180));
        }
    }
    addShowEffect("effects/eff_vs_b.ExportJson", "eff_vs_b", engine::CCPoint(320, 490), kTagClash);
    // No repeat count is given, so this timer runs until the progress step stops it.
    schedule(schedule_selector(UI_BabelBattle::onSecondBattleProgress), kSecondTick);
}

void UI_BabelBattle::showSecondBars(const char* name, int percent, float seconds)
{
    auto* bars = dynamic_cast<Widget*>(getChildByTag(kTagSecondBars));
    if (bars == nullptr) {
        return;
    }
    // The named bar jumps to the percentage while its "_j" twin animates there over the given
    // seconds, for example "hp_e" and "hp_e_j".
    const std::string trail = std::string(name) + "_j";
    if (auto* bar = FindWidget<engine::ui::LoadingBar>(bars, name)) {
        bar->setPercent(percent);
    }
    if (auto* bar = FindWidget<engine::ui::LoadingBar>(bars, trail.c_str())) {
        bar->setPercent(percent, seconds);
    }
}

void UI_BabelBattle::onSecondBattleProgress(float /*elapsed*/)
{
    const bool over = m_pShow->secondBattleTick();
    showSecondBars("hp_e", m_pShow->enemyBarPercent(), kBarAnimation);
    showSecondBars("hp_i", m_pShow->heroBarPercent(), kBarAnimation);
    if (over) {
        unschedule(schedule_selector(UI_BabelBattle::onSecondBattleProgress));
        onSecondBattleEnd(0);
    }
}

void UI_BabelBattle::onSecondBattleEnd(float /*elapsed*/)
{
    m_pShowLayer->removeNodeByTag(kTagClash);
    unschedule(schedule_selector(UI_BabelBattle::onSecondBattleProgress));
    m_pShow->endSecondBattle();
    // RE() at 1 or more counts as the enemies standing. The tower's survivors are then the losers;
    // otherwise the enemy's are. The losers step 100 away from the middle and turn grey.
    const bool enemiesStand = m_pShow->RE() >= 1;
    const int losers = enemiesStand ? kTagSecondTower : kTagSecondEnemy;
    for (int k = 0; k < BabelShowSim::kDuels; ++k) {
        if (auto* loser = dynamic_cast<BabelSecondHero*>(m_pShowLayer->getNodeByTag(losers + k))) {
            loser->runAction(easedMove(0.1f, enemiesStand ? -100 : 100));
            babeltokens::MakeGrey(loser->getFigure());
        }
    }
    if (!enemiesStand) {
        // Only a tower win gives its bar the final percentage.
        showSecondBars("hp_i", m_pShow->wonBarPercent(), kWonBarAnimation);
    }
    base()->SetBabelTargetHpPercent(m_pShow->enemyFractions());
    scheduleOnce(schedule_selector(UI_BabelBattle::onDisplayCalc), 1.0f);
}

// ---- Result

void UI_BabelBattle::onDisplayCalc(float /*elapsed*/)
{
    // Clears every token of both battles; tags that were never added, when there was no second
    // battle, are passed too.
    removeChildByTag(kTagSecondBars);
    for (int i = 0; i < BabelShowSim::kDuels; ++i) {
        removeShowNodes(
            {kTagSecondTower + i, kTagSecondEnemy + i, kTagTowerToken + i, kTagEnemyToken + i});
    }
    PlayTimeline(m_pRootWidget, "back_quit");
    const bool win = m_pShow->won();
    const std::vector<float> fractions = m_pShow->heroResultFractions();
    // Team hero k gets result fraction k, by guid, for as many entries as both lists have.
    for (size_t k = 0; k < m_vecTeam.size() && k < fractions.size(); ++k) {
        base()->setBabelHPPercent(m_vecTeam[k].m_Guid, fractions[k]);
    }
    if (win) {
        if (Widget* banner = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
                "ui/ui_win.ExportJson")) {
            m_pShowLayer->addChild(banner, 0, kTagResult);
            PlayTimeline(banner, "win_1");
        }
        PlayUIEffect("sound/win.wav");
        showCalcBalls(true);
        // A win settles the floor locally and then waits for the server's answer to the report.
        // The return keeps the loss path's timer from running, so the won path moves on only
        // through the report.
        base()->CalcNowBabelBattle(true);
        awaitReport();
        return;
    }
    addArmatureInfo("ui/anim_lose.ExportJson");
    if (CCArmature* lost = CCArmature::create("anim_lose")) {
        lost->setPosition(engine::CCPoint(320, 600));
        lost->getAnimation()->play("lose_in");
        m_pShowLayer->addNode(lost, 0, kTagResult);
    }
    PlayUIEffect("sound/lose.wav");
    base()->CalcNowBabelBattle(false);
    showCalcBalls(false);
    // A loss returns to the floor after kLossToFloor seconds with no report to wait for.
    scheduleOnce(schedule_selector(UI_BabelBattle::onGotoNextLevel), kLossToFloor);
}

void UI_BabelBattle::showCalcBalls(bool win)
{
    addArmatureInfo("anim/anim_npc_hero.ExportJson");
    // Slots keep their place even when one is skipped. Slot k sits at x 75 + 130k (75, 205, 335,
    // 465) with tag 60 + k, and an empty hero (id below 1) leaves a gap.
    for (int k = 0; k < kSlots && k < static_cast<int>(m_vecTeam.size()); ++k) {
        const HeroDynamicData& hero = m_vecTeam[k];
        if (hero.m_nHeroId < 1) {
            continue;
        }
        Widget* slot = CloneLayoutTemplate("ui/ui_ttt_2_ys.ExportJson");
        if (slot == nullptr) {
            // A failed template clone ends the whole row, so later heroes get no slot.
            return;
        }
        slot->setPosition(engine::CCPoint(75.0f + 130.0f * static_cast<float>(k), kTowerY));
        m_pShowLayer->addChild(slot, 0, kTagResultHeroes + k);
        ShowWidget(FindWidget<Widget>(slot, "hero_add"), false);
        ShowWidget(FindWidget<Widget>(slot, "hero"), false);
        const int score = gGetHeroBattleScore(hero);
        if (BabelHeroBall* ball =
                BabelHeroBall::create(&hero, hero.m_nHeroId, score,
                                      base()->GetBabelHeroHpPercent(hero.m_Guid), false, false)) {
            const engine::CCSize size = slot->getSize();
            ball->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
            ball->setResultFlag(true);
            ball->playcalcanim(win);
            slot->addChild(ball);
        }
        if (auto* number = FindWidget<engine::ui::LabelAtlas>(slot, "fightpiont_num")) {
            number->setStringValue(std::to_string(score));
        }
        // The slot's own health parts are taken off, leaving the ball as the only display of the
        // hero's health.
        for (const char* name : {"hpbar", "hp"}) {
            if (Widget* part = FindWidget<Widget>(slot, name)) {
                part->removeFromParent();
            }
        }
    }
}
