// The battle layer's team and enemy setup: the hero balls and their heads, each step's enemies
// with their slowing zones and the boss bar, the team's shared pool, the factories of pickups,
// walls and bombs, and the queries balls and skills find each other with.
//
// ---- the team
// ---- the enemies
// ---- factories
// ---- queries

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/SpecialWall.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Public/DataConfigs.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

constexpr float kHeroStartX[4] = {140, 260, 380, 500};
// The slowing zone row every enemy that carries one gets.
constexpr int kEnemyZoneRow = 100;

const char* const kHeadLayout = "ui_tou_zhandou.ExportJson";

}  // namespace

// ---- the team

void BattleScene::collectTeam(std::map<int, HeroDynamicData>& team)
{
    // Outside the guided battle the team is the player's active team from the personal data; when
    // the game, data centre or personal data is missing, the map is left as the caller passed it.
    // The guided battle always builds four fixed level-1 heroes from the config instead.
    if (!m_bBattleGuiding) {
        Game* game = Game::sharedGame();
        DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
        if (data != nullptr && data->getPersonalBaseData() != nullptr) {
            data->getPersonalBaseData()->getNowHeroTeam(team);
        }
        return;
    }
    GameConfig* config = GameConfig::GetInstancePtr();
    const int fake[4] = {config->m_nFakeHero1, config->m_nFakeHero2, config->m_nFakeHero3,
                         config->m_nFakeHero4};
    for (int slot = 0; slot < 4; ++slot) {
        // Fields not set below keep the defaults of HeroDynamicData. Column 39 of the hero row
        // fills the first skill slot and column 42 the fourth, each at level 1, only when the
        // column holds at least 1.
        HeroDynamicData hero;
        hero.m_nHeroId = fake[slot];
        hero.m_nLevel = 1;
        const BattleRow row(TABLE_HERO, fake[slot]);
        if (row.i(39) >= 1) {
            hero.m_anSkillId[0] = row.i(39);
            hero.m_aucSkillLevel[0] = 1;
        }
        if (row.i(42) >= 1) {
            hero.m_anSkillId[3] = row.i(42);
            hero.m_aucSkillLevel[3] = 1;
        }
        // Assignment by slot replaces any entry the caller's map already had for slots 0 to 3.
        team[slot] = hero;
    }
}

void BattleScene::initCorpsHP(const std::map<int, HeroDynamicData>& team)
{
    // In 64 bits and clamped: the levels and the HP bonuses are the server's, anywhere in 32 bits.
    long long total = 0;
    for (const auto& member : team) {
        const HeroDynamicData& hero = member.second;
        // Any negative hero id is skipped here, while initCorps skips only -1.
        if (hero.m_nHeroId < 0) {
            continue;
        }
        const BattleRow row(TABLE_HERO, hero.m_nHeroId);
        // Each member adds gGetHeroAttribValue of hero-row columns 23 and 24 at its level, plus
        // its HP bonus. This is clamped to int before summing; for example two members of 1000 +
        // 200 give a total of 2400.
        total += ClampToInt(static_cast<double>(
            gGetHeroAttribValue(static_cast<float>(row.i(23)), row.f(24), hero.m_nLevel) +
            hero.m_nHpBonus));
    }
    // The static m_nAddHP is added last and the sum clamped again: 2400 + 300 gives a pool of
    // 2700. An empty team leaves just m_nAddHP. The pool starts full.
    m_nMaxHP = ClampToInt(total + m_nAddHP);
    m_nHP = m_nMaxHP;
    // The bars start together at the full pool.
    updateCorpsHPBar();
    UpdateAllProgress();
}

// The pool is set before any ball exists. Slots are then visited from 0 while below both the
// team's size and four.
void BattleScene::initCorps()
{
    std::map<int, HeroDynamicData> team;
    collectTeam(team);
    initCorpsHP(team);
    const int count = static_cast<int>(team.size());
    for (int slot = 0; slot < count && slot < 4; ++slot) {
        auto found = team.find(slot);
        if (found == team.end() || found->second.m_nHeroId == -1) {
            continue;
        }
        HeroDynamicData& record = found->second;
        // The start height is 300 plus gBattleRand() % 80. A draw of 165, for example, gives 300 +
        // 5 = 305.
        const engine::CCPoint start(kHeroStartX[slot], 300.0f + gBattleRand() % 80);
        CorpsBall* hero =
            CorpsBall::create(this, &record, record.m_nHeroId, record.m_nLevel, start);
        if (hero == nullptr) {
            continue;
        }
        // Z-order 9 and tag 20 + slot place the hero where the tag-range scans and getBallByTag
        // look for it.
        addChild(hero, 9, kTagFirstHero + slot);
        hero->setluckvalue(record.m_nGrowth);
        hero->setenhancedATK(record.m_nAttackBonus);
        hero->setenhancedHP(record.m_nHpBonus);
        hero->setenhancedSpeed(record.m_fSpeedBonus);
        hero->setexp(record.m_nExp);
        // Skill data is set before the head is built, because addHeroHead reads the active-skill
        // countdown for the head's number.
        hero->initSkillData(record);
        addHeroHead(slot, hero);
    }
}

void BattleScene::addHeroHead(int slot, CorpsBall* hero)
{
    // Slots 0 to 2 go to hero_1..hero_3 and slot 3 to hero_friend. A slot outside 0 to 3 would
    // index past this array.
    const char* places[4] = {"hero_1", "hero_2", "hero_3", "hero_friend"};
    engine::ui::Widget* hud = hudLayout();
    engine::ui::Widget* place = FindWidget<engine::ui::Widget>(hud, places[slot]);
    engine::ui::Widget* head =
        place != nullptr ? engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
                               "ui/ui_tou_zhandou.ExportJson")
                         : nullptr;
    // The head is read only when its placeholder exists, and it is kept only when the placeholder
    // has a parent to attach it to.
    if (head == nullptr || place->getParent() == nullptr) {
        return;  // without the display there are no heads to show
    }
    const BattleRow row(TABLE_HERO, hero->getheroindex());
    char name[32];
    head->setPosition(place->getPosition() - engine::CCPoint(59, 59));
    place->getParent()->addChild(head);
    // The nature icon comes from column 13 of the hero row and the frame from column 101.
    if (auto* nature = FindWidget<engine::ui::ImageView>(head, "pic_ys")) {
        nature->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(row.i(13)),
                            engine::ui::UI_TEX_TYPE_PLIST);
    }
    // The head button is renamed button_head_<slot+1> and tagged kTagFirstHeadButton + slot, so
    // slot 2 becomes 42. Its texture is read from a plist when m_nUsePvrFile is positive, else
    // from a local file.
    if (auto* button = FindWidget<engine::ui::Button>(head, "Button_head")) {
        std::snprintf(name, sizeof(name), "button_head_%d", slot + 1);
        button->setName(name);
        button->setTag(kTagFirstHeadButton + slot);
        button->addTouchEventListener(this,
                                      toucheventselector(BattleScene::buttonTouchedInHeroHead));
        const GameConfig* config = GameConfig::GetInstancePtr();
        button->loadTextureNormal(row.s(5), config->m_nUsePvrFile > 0
                                                ? engine::ui::UI_TEX_TYPE_PLIST
                                                : engine::ui::UI_TEX_TYPE_LOCAL);
    }
    if (auto* jamb = FindWidget<engine::ui::ImageView>(head, "head_jamb")) {
        std::snprintf(name, sizeof(name), "head_jamb_%d", slot + 1);
        jamb->setName(name);
        jamb->loadTexture(UIHeroCardBase::getFramePathOfNatureProperty(row.i(101)),
                          engine::ui::UI_TEX_TYPE_PLIST);
    }
    // The countdown label is named with the slot itself (skill_num_0 for slot 0), unlike the
    // button and frame names, which use slot + 1.
    if (auto* number = FindWidget<engine::ui::LabelAtlas>(head, "skill_num")) {
        std::snprintf(name, sizeof(name), "skill_num_%d", slot);
        number->setName(name);
        number->setStringValue(std::to_string(hero->getActiveSkillCountDown()));
    }
    std::snprintf(name, sizeof(name), "Button_hero_%d", slot + 1);
    // The HUD's own Button_hero_<slot+1> also gets tag 40 + slot. The panel pointer is reset to
    // its parent on every head added, so the last head decides it, and the cast may leave it null.
    if (engine::ui::Widget* button = FindWidget<engine::ui::Widget>(hud, name)) {
        button->setTag(40 + slot);
        m_pHeroHeadPanel = dynamic_cast<engine::ui::Widget*>(button->getParent());
    }
    PlayTimeline(head, "skill_time");
    // Each head sits at its own slot's index, so a gap in the team leaves a gap here too.
    if (m_vHeroHeads.size() <= static_cast<size_t>(slot)) {
        m_vHeroHeads.resize(slot + 1, nullptr);
    }
    m_vHeroHeads[slot] = head;
    // Starts the head in its countdown look: only the number layer shown.
    updateCorpsActiveInfo(slot, "skill_time", true);
}

void BattleScene::updateCorpsActiveInfo(int slot, const char* name, bool show)
{
    // An out-of-range slot, an empty slot left by a team gap, or a null name does nothing.
    if (slot < 0 || slot >= static_cast<int>(m_vHeroHeads.size()) ||
        m_vHeroHeads[slot] == nullptr || name == nullptr) {
        return;
    }
    engine::ui::Widget* head = m_vHeroHeads[slot];
    auto setShown = [head](const char* child, bool visible) {
        if (engine::ui::Widget* widget = FindWidget<engine::ui::Widget>(head, child)) {
            widget->setVisible(visible);
        }
    };
    const std::string what(name);
    // "skill_time" and "ok" act only when showing; with show false they change nothing. "light",
    // "head_select" and "go" each toggle a single child, and any other name is ignored.
    if (what == "skill_time" && show) {
        setShown("layer_go", false);
        setShown("layer_ok", false);
        setShown("select", false);
        setShown("layer_light", false);
        setShown("layer_oknum", true);
    } else if (what == "ok" && show) {
        setShown("layer_go", false);
        setShown("select", false);
        setShown("layer_ok", true);
        setShown("layer_oknum", false);
    } else if (what == "light") {
        setShown("layer_light", show);
    } else if (what == "head_select") {
        setShown("select", show);
    } else if (what == "go") {
        setShown("layer_go", show);
    }
}

// ---- the enemies

void BattleScene::initEnemys()
{
    // Boss state is reset for each step, so a step without a boss row leaves flag 0 and tag -1.
    m_nBossFlag = 0;
    m_nBossTag = -1;
    const CopySceneEnemiesConfig::Enemies* rows =
        CopySceneEnemiesConfig::getSingleton()->getCfg(m_nCopySceneId);
    int index = 0;
    if (rows != nullptr) {
        for (const auto& entry : *rows) {
            const FIELD* row = reinterpret_cast<const FIELD*>(entry.second);
            // Column 2 of an enemy row is zero-based while m_nNowStep is one-based: a row holding
            // 0 belongs to step 1.
            if (row[2].iValue + 1 != m_nNowStep) {
                continue;
            }
            // kTagLastEnemy - kTagFirstEnemy is 8, so indexes 0 to 8 give nine enemies at tags 30
            // to 38. The tenth matching row is logged and every later row dropped.
            if (index > kTagLastEnemy - kTagFirstEnemy) {
                SDK_Log("battle: step %d has more than nine enemies; row %d left out", m_nNowStep,
                        entry.first);
                break;
            }
            const BattleRow enemyRow(TABLE_COPYSCENEENEMY, entry.first);
            EnemyBall* enemy = EnemyBall::create(this, enemyRow.i(3), enemyRow.i(4),
                                                 engine::CCPoint(enemyRow.f(6), enemyRow.f(7)),
                                                 enemyRow.f(8), enemyRow.s(9));
            // The tag is used up even when creation fails, leaving a gap so later enemies keep the
            // tag of their row's position.
            const int tag = kTagFirstEnemy + index++;
            if (enemy == nullptr) {
                continue;
            }
            addChild(enemy, 5, tag);
            enemy->setenemyserialnum(entry.first);
            // A positive column 5 makes the enemy a boss. With several boss rows in one step, the
            // last one processed sets m_nBossFlag and m_nBossTag.
            if (enemyRow.i(5) > 0) {
                enemy->setBossFlag(enemyRow.i(5));
                enemy->setKeyHarm(true);
                onBossEnter(enemy);
            }
            // A positive column 19 gives the enemy a slowing zone from row 100 at its position,
            // linked both ways by tag. Zone tags cycle 10021 to 10025, so after 10025 the next
            // zone takes 10021 again.
            if (enemyRow.i(19) > 0) {
                DecelerationBall* zone =
                    DecelerationBall::create(this, kEnemyZoneRow, enemy->getPosition());
                if (zone != nullptr) {
                    const int zoneTag = m_nNextZoneTag;
                    m_nNextZoneTag = zoneTag >= kTagLastZone ? kTagFirstZone : zoneTag + 1;
                    addChild(zone, 4, zoneTag);
                    zone->setbindenemytag(tag);
                    enemy->setDecelerationBallTag(zoneTag);
                }
            }
        }
    }
    PlayUIEffect("sound/guaiwuchuxian.wav");
    // The heroes' positions are checked once, one second after the enemies appear.
    scheduleOnce(schedule_selector(BattleScene::CheckCorpsBallsPostions), 1.0f);
}

void BattleScene::onBossEnter(EnemyBall* boss)
{
    if (boss == nullptr) {
        return;
    }
    m_nBossFlag = boss->getBossFlag();
    m_nBossTag = boss->getTag();
    // Overflow damage carried from before is taken from the boss once, then cleared. The boss
    // keeps at least 1 hit point: 500 - 300 leaves 200, while 500 - 600 leaves 1.
    if (m_nBossBattleHpPre > 0) {
        const int left = boss->gethp() - m_nBossBattleHpPre;
        boss->sethp(left >= 2 ? left : 1);
        m_nBossBattleHpPre = 0;
    }
    showBossBar(boss);
    if (m_nBossFlag == 2) {
        // For flag 2 the round count starts at 0 when it was still -1, and is kept when it was
        // already counting.
        m_nBossRound = std::max(0, m_nBossRound);
        showBossBeHitCalc();
    }
}

// ---- factories

AdditionalBall* BattleScene::createAdditionalBall(int itemId)
{
    AdditionalBall* pickup = AdditionalBall::create(this, itemId);
    if (pickup == nullptr) {
        return nullptr;
    }
    // The first free pickup tag from 10010 to 10019 is used. When all ten are taken the search
    // runs past the range and falls back to 10010.
    int tag = kTagFirstPickup;
    while (tag <= kTagLastPickup && getChildByTag(tag) != nullptr) {
        ++tag;
    }
    if (tag > kTagLastPickup) {
        tag = kTagFirstPickup;
    }
    addChild(pickup, 13, tag);
    // Kept by itself: with every tag taken it shares the first pickup's.
    m_lAdditionalBalls.push_back(movingChild(pickup));
    PlayUIEffect("sound/newitem.wav");
    return pickup;
}

SpecialWall* BattleScene::createSpecialWall(int wallId, const engine::CCPoint& position,
                                            int guideTag)
{
    // The guide particle is removed before the wall is made, so it goes even when creation fails.
    // Wall tags cycle 10026 to 10030.
    removeChildByTag(guideTag, true);
    SpecialWall* wall = SpecialWall::create(this, wallId, position);
    if (wall == nullptr) {
        return nullptr;
    }
    const int tag = m_nNextWallTag;
    m_nNextWallTag = tag >= kTagLastWall ? kTagFirstWall : tag + 1;
    addChild(wall, 11, tag);
    return wall;
}

engine::CCParticleSystemQuad* BattleScene::createSpecialWallGuide(const char* file,
                                                                  const engine::CCPoint& position)
{
    engine::CCParticleSystemQuad* guide = battlefx::particle(file);
    if (guide != nullptr) {
        guide->setPosition(position);
        // The guide is tagged five above the tag the next wall will take, for example 10027 gives
        // 10032. It stays outside the wall range that clearAllSpecialWall scans.
        addChild(guide, 11, m_nNextWallTag + 5);
    }
    return guide;
}

engine::CCParticleSystemQuad* BattleScene::createSkillBomb(const engine::CCPoint& position,
                                                           const char* file)
{
    engine::CCParticleSystemQuad* bomb = battlefx::particle(file);
    if (bomb != nullptr) {
        bomb->setPosition(position);
        // The bomb goes on the HUD child when there is one, else on this layer. The sound plays
        // even when the particle could not be made.
        engine::CCNode* hud = getChildByTag(kTagHud);
        (hud != nullptr ? hud : this)->addChild(bomb);
    }
    PlayUIEffect("sound/baozha.wav");
    return bomb;
}

void BattleScene::onAdditionalBallDisplay()
{
    // Nothing is added while more than five pickups are present, so this path can bring the count
    // to six.
    if (getAdditionalBallSize() > 5) {
        return;
    }
    const BattleRow stage(TABLE_COPYSCENEITEM, m_nCopySceneId);
    const BattleRow drops(TABLE_ADDITIONALDROP, stage.i(19));
    // Column 19 of the stage's item row names the drop row. An id below 1, or no such row, means
    // the stage has no pickups.
    if (stage.i(19) < 1 || !drops) {
        return;
    }
    for (int i = 0; i < 15; ++i) {
        // Each of the 15 pairs (item id in column 2i+1, chance in column 2i+2) takes a fresh draw
        // divided by 2^31. With chances 0.1 then 0.3, draws giving 0.25 then 0.2 pick the second
        // item. At most one pickup is made per call.
        const float r = gBattleRand() / 2147483648.0f;
        if (r <= drops.f(2 * i + 2)) {
            createAdditionalBall(drops.i(2 * i + 1));
            return;
        }
    }
}

void BattleScene::clearAllSpecialWall()
{
    // Walls are only told to destroy themselves here. Children at these tags that are not
    // SpecialWall are skipped.
    for (int tag = kTagFirstWall; tag <= kTagLastWall; ++tag) {
        if (SpecialWall* wall = dynamic_cast<SpecialWall*>(getChildByTag(tag))) {
            wall->toDestory();
        }
    }
}

// ---- queries

void BattleScene::getAllCorpsList(std::list<CorpsBall*>& heroes, bool withoutCurrent)
{
    // Appends without clearing, in tag order 20 to 25, leaving out the current turn's hero when
    // asked.
    for (int tag = kTagFirstHero; tag <= kTagLastHero; ++tag) {
        CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag));
        if (hero != nullptr && !(withoutCurrent && tag == m_nNowOperateHeroTag)) {
            heroes.push_back(hero);
        }
    }
}

void BattleScene::getAllEnemyList(std::list<EnemyBall*>& enemies)
{
    // Every enemy child at tags 30 to 39 is appended, whatever its hit points.
    for (int tag = kTagFirstEnemy; tag <= 39; ++tag) {
        if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag))) {
            enemies.push_back(enemy);
        }
    }
}

bool BattleScene::haveAliveEnemy()
{
    for (int tag = kTagFirstEnemy; tag <= 39; ++tag) {
        Ball* enemy = dynamic_cast<Ball*>(getChildByTag(tag));
        // A ball counts as alive only when its type is enemy and its hit points are above zero.
        if (enemy != nullptr && enemy->getType() == BALL_TYPE_ENEMY && enemy->gethp() > 0) {
            return true;
        }
    }
    return false;
}

Ball* BattleScene::getRadomEenemy(bool enemy)
{
    const int first = enemy ? kTagFirstEnemy : kTagFirstHero;
    const int last = enemy ? 39 : kTagLastHero;
    Ball* weakest = nullptr;
    for (int tag = first; tag <= last; ++tag) {
        Ball* ball = dynamic_cast<Ball*>(getChildByTag(tag));
        // The strict comparison keeps the earlier, lower tag on a tie. Any present ball counts,
        // whatever its hit points.
        if (ball != nullptr && (weakest == nullptr || ball->gethp() < weakest->gethp())) {
            weakest = ball;
        }
    }
    return weakest;
}

engine::CCPoint BattleScene::getNearEenemy(engine::CCPoint point)
{
    EnemyBall* nearest = nullptr;
    float distance = 0;
    for (int tag = kTagFirstEnemy; tag <= 39; ++tag) {
        EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag));
        if (enemy == nullptr) {
            continue;
        }
        // The first enemy with a boss flag, in tag order, is returned at once, however far it is.
        if (enemy->getBossFlag() >= 1) {
            return enemy->getPosition();
        }
        const float d = engine::ccpDistance(point, enemy->getPosition());
        if (nearest == nullptr || d < distance) {
            nearest = enemy;
            distance = d;
        }
    }
    if (nearest != nullptr) {
        return nearest->getPosition();
    }
    // With no enemy the point uses one draw for both axes: a draw of 130 gives 30 - 50 = -20, so
    // (-20, -20).
    const float r = static_cast<float>(gBattleRand() % 100 - 50);
    return engine::CCPoint(r, r);
}

void BattleScene::getBallsByPos(const engine::CCPoint& point, float radius, bool enemies,
                                std::vector<Ball*>& out)
{
    const int first = enemies ? kTagFirstEnemy : kTagFirstHero;
    const int last = enemies ? 39 : kTagLastHero;
    for (int tag = first; tag <= last; ++tag) {
        Ball* ball = dynamic_cast<Ball*>(getChildByTag(tag));
        // The test is inclusive: a ball exactly `radius` from the point is included. Results are
        // appended to `out`.
        if (ball != nullptr && engine::ccpDistance(point, ball->getPosition()) <= radius) {
            out.push_back(ball);
        }
    }
}

void BattleScene::getTopAndBottomCorpsPosition(engine::CCPoint& top, engine::CCPoint& bottom)
{
    // Only the y values are reset, so x keeps the caller's value until a hero replaces the whole
    // point. Only tags 20 to 24 are scanned. Heroes at y 320 and 360 give a top of 360 and a
    // bottom of 320.
    top.y = 0;
    bottom.y = 1000;
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag));
        if (hero == nullptr) {
            continue;
        }
        const engine::CCPoint at = hero->getPosition();
        if (at.y > top.y) {
            top = at;
        }
        if (at.y < bottom.y) {
            bottom = at;
        }
    }
}

int BattleScene::getAdditionalBallSize()
{
    int count = 0;
    for (int tag = kTagFirstPickup; tag <= kTagLastPickup; ++tag) {
        // Any child at a pickup tag counts. Two children sharing one tag count once, since only
        // one is found per tag.
        count += getChildByTag(tag) != nullptr ? 1 : 0;
    }
    return count;
}
