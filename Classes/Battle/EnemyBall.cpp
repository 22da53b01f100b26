// The enemy ball.
//
// ---- construction and display
// ---- skills and countdowns
// ---- hits, anger and the weak point
// ---- death and flight

#include "Classes/Battle/EnemyBall.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/GB2ShapeCache.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "engine/CCCamera.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionGrid3D.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/GUI/CCBaseUI/CCBar.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

using battlephysics::kPointsPerMetre;
using engine::extension::CCArmature;

namespace {

constexpr const char* kCountdownLayout = "ui_zhandou_skilltime.ExportJson";

// May return null; every caller here checks before reading a field.
GameConfig* config()
{
    return GameConfig::GetInstancePtr();
}

engine::extension::ActionObject* countdownTimeline(engine::ui::Widget* widget, const char* name)
{
    return FindTimeline(widget, name);
}

// A point between a and b: a random hundredth-step along the axis given, the other coordinate
// on the line through both.
b2Vec2 pointBetween(const b2Vec2& a, const b2Vec2& b, bool alongX)
{
    const float from = alongX ? a.x : a.y;
    const float to = alongX ? b.x : b.y;
    // The ends are truncated to hundredths. For example, 1.234 and 1.5 give 123 and 150, so the
    // span is 27.
    const int span = static_cast<int>(to * 100) - static_cast<int>(from * 100);
    const int sign = span > 0 ? 1 : -1;
    // Ends less than a hundredth apart leave no step to take.
    const float along = span == 0 ? from : from + ((gBattleRand() * sign) % span) * 0.01f;
    // This is the fraction of the way along the chosen axis. Equal ends give 0 rather than
    // dividing by zero.
    const float t = to != from ? (along - from) / (to - from) : 0;
    return alongX ? b2Vec2(along, a.y + t * (b.y - a.y)) : b2Vec2(a.x + t * (b.x - a.x), along);
}

}  // namespace

// ---- construction and display

EnemyBall::EnemyBall(BattleScene* battle, int heroIndex, int level,
                     const engine::CCPoint& bornPosition)
    : Ball(battle, heroIndex, level, bornPosition),
      m_nSerial(0),
      m_nBodyRadius(0),
      m_nDamageThisTurn(0),
      m_nBossFlag(0),
      m_bAngry(false),
      m_bKeyHarm(false),
      m_pWeakPoint(nullptr),
      m_displaySize(100, 100),
      m_nZoneTag(-1),
      m_nHaloSteps(0)
{
}

EnemyBall* EnemyBall::create(BattleScene* battle, int heroIndex, int level,
                             const engine::CCPoint& bornPosition, float scale,
                             const std::string& shapeFile)
{
    EnemyBall* ball = new EnemyBall(battle, heroIndex, level, bornPosition);
    return engine::autoreleasedIf(ball, ball->initBall(scale, shapeFile));
}

bool EnemyBall::isLargeFigure(int heroIndex)
{
    // The indices 90000002 and 90000005 through 90000009 count as large. Large figures play "_1"
    // movements, hide their shadow and get smaller push bounds.
    return heroIndex == 90000002 || (heroIndex >= 90000005 && heroIndex <= 90000009);
}

std::string EnemyBall::movement(const char* name) const
{
    // For example, "wait" becomes "wait_1" for a large figure and stays "wait" otherwise.
    return isLargeFigure(m_nHeroIndex) ? std::string(name) + "_1" : std::string(name);
}

CCArmature* EnemyBall::figure()
{
    engine::CCNode* group = getChildByTag(kTagGroup);
    // Returns null if the group is missing, or if its armature-tagged child is not an armature.
    return group != nullptr ? dynamic_cast<CCArmature*>(group->getChildByTag(kTagArmature))
                            : nullptr;
}

void EnemyBall::playFigure(const char* name, int loop)
{
    // Playing nothing when there is no armature lets callers skip their own null checks.
    if (CCArmature* armature = figure()) {
        armature->getAnimation()->play(movement(name).c_str(), -1, -1, loop);
    }
}

bool EnemyBall::initBall(float scale, const std::string& shapeFile)
{
    if (!Ball::initBall()) {
        return false;
    }
    const BattleRow hero(TABLE_HERO, getheroindex());
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    addChild(group, 3, kTagGroup);

    // The default 100 by 100 size stays when the bone or its image is missing. The bar, markers
    // and shadow are placed from this size.
    m_displaySize = engine::CCSize(100, 100);
    if (CCArmature* armature = battlefx::armature("anim_npc_enemy")) {
        armature->getAnimation()->play(movement("enter").c_str(), -1, -1, 0);
        armature->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(EnemyBall::onEnemyAnimCallback));
        group->addChild(armature, 4, kTagArmature);
        engine::extension::CCBone* bone = armature->getBone("enemy");
        // The enemy image from column 3 is only swapped in when that column is not empty.
        if (bone != nullptr && hero.s(3)[0] != '\0') {
            engine::extension::CCSpriteDisplayData* display =
                engine::extension::CCSpriteDisplayData::create();
            display->displayName = hero.s(3);
            // The new display is appended at index count, past the existing list, and is then
            // switched to.
            const int index =
                static_cast<int>(bone->getDisplayManager()->getDecorativeDisplayList()->count());
            bone->addDisplay(display, index);
            bone->changeDisplayByIndex(index, true);
            if (engine::CCNode* shown = bone->getDisplayRenderNode()) {
                const engine::CCSize size = shown->getContentSize();
                m_displaySize = engine::CCSize(size.width * scale, size.height * scale);
            }
            bone->setScale(scale);
        }
    }
    // Half the column 7 size, times the scale, clamped to int, then times 0.9 and truncated. For
    // example, a scale of 1 and a size of 200 give 100, then 90.
    m_nBodyRadius = static_cast<int>(ClampToInt(scale * hero.f(7) * 0.5f) * 0.9f);

    // The shadow is the same image tinted dark. It starts at opacity 1, then fades to 130 after
    // half a second.
    if (engine::CCSprite* shadow = battlefx::sprite(hero.s(3))) {
        shadow->setColor(engine::ccc3(32, 32, 32));
        shadow->setOpacity(1);
        shadow->setPosition(engine::CCPoint(0, m_displaySize.height * -0.38f));
        shadow->setScale(scale);
        const float eye = engine::CCCamera::getZEye();
        // The shadow's camera eye moves off the view axis at the same distance, so the copy is
        // drawn slanted under the figure.
        shadow->getCamera()->setEyeXYZ(0, eye * 0.9396926f, eye * 0.34202015f);
        shadow->setVisible(!isLargeFigure(m_nHeroIndex));
        addChild(shadow, 1, kTagShadow);
        shadow->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCDelayTime::create(0.5f), engine::CCFadeTo::create(0.2f, 130)));
    }

    engine::GB2ShapeCache* shapes = engine::GB2ShapeCache::sharedGB2ShapeCache();
    // The fixtures named "img" are added to the body that Ball::initBall created, so the base init
    // must succeed first.
    shapes->addShapesWithFile(shapeFile);
    shapes->addFixturesToBody(m_pBody, "img");
    m_pBody->SetSleepingAllowed(true);
    battlephysics::setSprite(m_pBody, this);
    if (b2Fixture* first = m_pBody->GetFixtureList()) {
        // Only the first fixture gets the configured friction, or 0 without a config.
        first->SetFriction(config() != nullptr ? config()->m_fEFriction : 0);
    }
    // Must run after the fixtures are attached, because it reads them.
    addOutline();

    // Max hp is column 23 plus column 24 times the level. For example, 1000 + 50 × 3 = 1150.
    setmaxhp(ClampToInt(hero.i(23) + hero.f(24) * getlevel()));
    m_nHp = getmaxhp();

    auto* bar = new engine::extension::CCBar();
    engine::CCSprite* back = engine::CCSprite::create("ui/other/ui_bar_monster_b.png");
    engine::CCSprite* fill = engine::CCSprite::create("ui/other/ui_bar_monster_a.png");
    if (back != nullptr && fill != nullptr && bar->initWithSprites(back, fill)) {
        bar->setPosition(engine::CCPoint(-40, -m_displaySize.height / 2 - 20));
        bar->setMaximumValue(static_cast<float>(getmaxhp()));
        bar->setValue(static_cast<float>(m_nHp));
        addChild(bar, 8, kTagHpBar);
    }
    // This balances the new: if the bar was added, its parent keeps it alive; if not, it is freed.
    bar->release();

    if (engine::CCSprite* element =
            battlefx::sprite(UIHeroCardBase::getImgPathOfNatureProperty(hero.i(13)))) {
        element->setScale(0.8f);
        element->setPosition(engine::CCPoint(-52, -m_displaySize.height / 2 - 5));
        addChild(element, 8, kTagElement);
    }

    // There are six skill slots of five columns each, starting at column 46: the id, the widget x
    // and y, and the attack offset x and y. Slot 2, for example, reads id column 56, position
    // columns 57 and 58, and offsets 59 and 60.
    for (int i = 0; i < 6; ++i) {
        const int column = 46 + 5 * i;
        const int skillId = hero.i(column);
        if (skillId <= 0) {
            continue;
        }
        // The countdown starts at the full cooldown from column 21 of the skill table.
        const int cooldown = BattleRow(TABLE_SKILLDATA, skillId).i(21);
        m_mSkills[skillId] = {cooldown, cooldown, kTagFirstCountdown + i, hero.f(column + 3),
                              hero.f(column + 4)};
        engine::ui::Widget* widget =
            engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
                "ui/ui_zhandou_skilltime.ExportJson");
        if (widget != nullptr) {
            widget->setTag(kTagFirstCountdown + i);
            widget->setPosition(engine::CCPoint(hero.f(column + 1), hero.f(column + 2)));
            group->addChild(widget, 9, kTagFirstCountdown + i);
        }
    }
    updateAllSkillNums();

    // The two nature markers start hidden; only showState makes them visible.
    const char* markers[2] = {"eff_vs_kz_s", "eff_vs_bkz_s"};
    const int tags[2] = {kTagRestrain, kTagRestrained};
    for (int i = 0; i < 2; ++i) {
        if (CCArmature* marker = battlefx::armature(markers[i])) {
            marker->setScale(0.5f);
            marker->setPosition(engine::CCPoint(40, -m_displaySize.height / 2 - 10));
            marker->setVisible(false);
            addChild(marker, 10 + i, tags[i]);
        }
    }
    return true;
}

void EnemyBall::addOutline()
{
    // Cleared first so that calling it again rebuilds the outline instead of appending to it.
    m_vOutline.clear();
    // Fixtures are listed newest first: the shape's first polygon is the last in the list.
    const b2PolygonShape* polygon = nullptr;
    for (b2Fixture* fixture = m_pBody->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        if (fixture->GetType() == b2Shape::e_polygon) {
            polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        }
    }
    if (polygon == nullptr) {
        return;
    }
    const float ratio = engine::GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    const engine::CCPoint shapeAnchor =
        engine::GB2ShapeCache::sharedGB2ShapeCache()->anchorPointForShape("img");
    CCArmature* armature = figure();
    const engine::CCPoint armatureAnchor =
        armature != nullptr ? armature->getAnchorPoint() : engine::CCPoint(0, 0);
    // Shifts the vertices from the shape's anchor to the armature's anchor, so the outline lines
    // up with the drawn figure.
    const b2Vec2 offset(shapeAnchor.x - armatureAnchor.x, shapeAnchor.y - armatureAnchor.y);
    for (int i = 0; i < polygon->m_count; ++i) {
        // Box2D vertices are in metres; multiplying by the ratio turns them into points.
        m_vOutline.push_back(ratio * polygon->m_vertices[i] + offset);
    }
}

void EnemyBall::draw()
{
    Ball::draw();
    // Fewer than three points cannot form a polygon.
    if (!physicsOutlinesShown() || m_vOutline.size() < 3) {
        return;
    }
    std::vector<engine::CCPoint> points;
    for (const b2Vec2& vertex : m_vOutline) {
        points.emplace_back(vertex.x, vertex.y);
    }
    glLineWidth(5);
    engine::ccDrawColor4F(255, 0, 0, 200);
    engine::ccDrawSolidPoly(points.data(), static_cast<unsigned int>(points.size()),
                            engine::ccc4f(0.5f, 0.5f, 1, 1));
}

// ---- skills and countdowns

void EnemyBall::getCanUseSkills(std::list<int>& skills)
{
    // A skill is ready when its countdown is below 1. The list is appended to, not cleared.
    for (const auto& entry : m_mSkills) {
        if (entry.second.nCountdown < 1) {
            skills.push_back(entry.first);
        }
    }
}

engine::CCPoint EnemyBall::getAttackPostion(int skillId)
{
    auto found = m_mSkills.find(skillId);
    const engine::CCPoint at = getPosition();
    // An id this enemy does not own attacks from the ball's own position.
    if (found == m_mSkills.end()) {
        return at;
    }
    return engine::CCPoint(at.x + found->second.fOffsetX, at.y + found->second.fOffsetY);
}

void EnemyBall::updateAllSkillNums()
{
    engine::CCNode* group = getChildByTag(kTagGroup);
    bool anyAtOne = false;
    for (const auto& entry : m_mSkills) {
        const int countdown = entry.second.nCountdown;
        anyAtOne = anyAtOne || countdown == 1;
        engine::ui::Widget* widget =
            group != nullptr
                ? dynamic_cast<engine::ui::Widget*>(group->getChildByTag(entry.second.nWidgetTag))
                : nullptr;
        if (widget == nullptr) {
            continue;
        }
        if (auto* label = FindWidget<engine::ui::Label>(widget, "lable_skilltime")) {
            label->setText(std::to_string(countdown));
        }
        // The "1_2" blink is stopped before the timeline for the current count plays. Counts of 3
        // or more play "3", 2 plays "2", 1 plays "1_1", and 0 or less plays "0".
        if (engine::extension::ActionObject* blink = countdownTimeline(widget, "1_2")) {
            blink->stop();
        }
        const char* timeline = countdown >= 3   ? "3"
                               : countdown == 2 ? "2"
                               : countdown == 1 ? "1_1"
                                                : "0";
        if (engine::extension::ActionObject* action = countdownTimeline(widget, timeline)) {
            action->play();
        }
    }
    if (anyAtOne) {
        // 0.3 seconds later, onActiveSkillEnter1 starts the blink on every countdown still at 1.
        scheduleOnce(schedule_selector(EnemyBall::onActiveSkillEnter1), 0.3f);
    }
}

void EnemyBall::onActiveSkillEnter1(float /*dt*/)
{
    engine::CCNode* group = getChildByTag(kTagGroup);
    for (const auto& entry : m_mSkills) {
        if (entry.second.nCountdown != 1 || group == nullptr) {
            continue;
        }
        auto* widget =
            dynamic_cast<engine::ui::Widget*>(group->getChildByTag(entry.second.nWidgetTag));
        if (engine::extension::ActionObject* blink = countdownTimeline(widget, "1_2")) {
            blink->play();
        }
    }
}

void EnemyBall::SendEnemyActiveSkill(int skillId)
{
    // A boss queues the skill until its attack animation completes; other enemies fire it now and
    // calm down.
    if (m_nBossFlag > 0) {
        m_vQueuedSkills.push_back(skillId);
    } else {
        addPendingFriendSkill(skillId, 1);
        m_bAngry = false;
        scheduleWait();
    }
    playFigure("attack", 0);
}

void EnemyBall::OnBattleStateEnd(bool hold)
{
    Ball::OnBattleStateEnd(hold);
    // While a halo lasts, the countdowns freeze and only the halo count drops; the halo node goes
    // when the count reaches 0.
    if (m_nHaloSteps < 1) {
        for (auto& entry : m_mSkills) {
            enemySkillControl& skill = entry.second;
            // A skill that was ready goes back to its cooldown; the others tick down unless hold
            // is set. For example, a cooldown of 3 runs 3, 2, 1, 0, then resets to 3.
            if (skill.nCountdown < 1) {
                skill.nCountdown = skill.nCooldown;
            } else if (!hold) {
                skill.nCountdown -= 1;
            }
        }
        updateAllSkillNums();
    } else if (--m_nHaloSteps == 0) {
        removeChildByTag(kTagHalo, true);
    }
    // The damage total shown by the hit event restarts each turn.
    m_nDamageThisTurn = 0;
}

void EnemyBall::onEnemyAnimCallback(CCArmature* /*armature*/,
                                    engine::extension::MovementEventType type, const char* name)
{
    if (type != engine::extension::COMPLETE || name == nullptr) {
        return;
    }
    const std::string done(name);
    if (done == "enter" || done == "enter_1") {
        battlefx::addChild(this, battlefx::particle("effects/effect_smoke_01.plist"), 0, -1);
        battlefx::addChild(this, battlefx::particle("effects/effect_ring_01.plist"), 0, -1);
        scheduleWait();
    } else if (done == "hit" || done == "hit_1") {
        // A hit that finishes while angry chains into the anger animation instead of waiting.
        if (m_bAngry) {
            onAnger();
        } else {
            scheduleWait();
        }
    } else if (done == "attack" || done == "attack_1") {
        m_bAngry = false;
        scheduleWait();
        // Queued boss skills are only fired once the attack animation has completed.
        if (m_nBossFlag > 0) {
            for (int skill : m_vQueuedSkills) {
                addPendingFriendSkill(skill, 1);
            }
            m_vQueuedSkills.clear();
        }
        if (m_nBossFlag == 2 && m_pBattle != nullptr) {
            m_pBattle->shakeWindow();
        }
    }
}

void EnemyBall::scheduleWait()
{
    // The delay is a random draw scaled by the constant.
    scheduleOnce(schedule_selector(EnemyBall::onPlayWaitAnimAfterRandomTime),
                 static_cast<float>(gBattleRand() / 5368709117.5));
}

void EnemyBall::onPlayWaitAnimAfterRandomTime(float /*dt*/)
{
    if (CCArmature* armature = figure()) {
        armature->getAnimation()->stop();
        // The wait movement loops until another movement replaces it.
        armature->getAnimation()->play(movement("wait").c_str(), -1, -1, 1);
    }
}

void EnemyBall::setBossFlag(int flag)
{
    // Bosses hide their element icon and hp bar.
    if (flag > 0) {
        for (int tag : {kTagElement, kTagHpBar}) {
            if (engine::CCNode* node = getChildByTag(tag)) {
                node->setVisible(false);
            }
        }
    }
    const int nature = BattleRow(TABLE_HERO, getheroindex()).i(13);
    if (flag == 2 && nature >= 1 && nature <= 5) {
        char file[48];
        // For example, nature 3 gives "effects/eff_bossbg_03.plist".
        std::snprintf(file, sizeof(file), "effects/eff_bossbg_0%d.plist", nature);
        if (engine::CCParticleSystemQuad* background = battlefx::particle(file)) {
            background->setPosition(engine::CCPoint(0, -m_displaySize.height / 4));
            addChild(background, 2, kTagBossBackground);
        }
    }
    m_nBossFlag = flag;
}

void EnemyBall::onBeginHalo(int steps)
{
    // A halo can only be extended; a shorter one is ignored, and the halo node is only added once.
    if (steps <= m_nHaloSteps) {
        return;
    }
    m_nHaloSteps = steps;
    if (getChildByTag(kTagHalo) != nullptr) {
        return;
    }
    if (m_pBattle != nullptr) {
        m_pBattle->addArmatureInfo("effects/eff_xuanyun.ExportJson");
    }
    if (CCArmature* halo = battlefx::armature("eff_xuanyun")) {
        halo->getAnimation()->playWithIndex(0);
        addChild(halo, 6, kTagHalo);
    }
}

void EnemyBall::showState(bool show, const _DBC_T_HERO* heroRow)
{
    CCArmature* restrain = dynamic_cast<CCArmature*>(getChildByTag(kTagRestrain));
    CCArmature* restrained = dynamic_cast<CCArmature*>(getChildByTag(kTagRestrained));
    auto display = [](CCArmature* marker, bool visible) {
        if (marker == nullptr) {
            return;
        }
        // Stopping on hide and playing only when newly shown keeps a visible marker from
        // restarting each call.
        if (!visible) {
            marker->getAnimation()->stop();
            marker->setVisible(false);
        } else if (!marker->isVisible()) {
            marker->setVisible(true);
            marker->getAnimation()->playWithIndex(0);
        }
    };
    int relation = kNatureRestrictTypeNone;
    if (show && heroRow != nullptr) {
        relation = SkillLogic::IsNatureRestrict(heroRow->nNature,
                                                BattleRow(TABLE_HERO, getheroindex()).i(13));
    }
    display(restrain, relation == kNatureRestrictTypeRestrain);
    display(restrained, relation == kNatureRestrictTypeRestrained);
}

// ---- hits, anger and the weak point

void EnemyBall::onUpdatehp()
{
    if (auto* bar = dynamic_cast<engine::extension::CCBar*>(getChildByTag(kTagHpBar))) {
        bar->setMaximumValue(static_cast<float>(getmaxhp()));
        bar->setValue(static_cast<float>(gethp()));
    }
    Ball::onUpdatehp();
}

void EnemyBall::clear()
{
    if (CCArmature* armature = figure()) {
        armature->getAnimation()->stop();
    }
    unscheduleAllSelectors();
}

void EnemyBall::onBeHit(int skillId, int damage, const engine::CCPoint& point)
{
    // Ball gets 0 for the damage; this method changes only the turn total, not hp.
    Ball::onBeHit(skillId, 0, point);
    // The sum is taken in long long and clamped, so large hits cannot overflow the int.
    m_nDamageThisTurn = ClampToInt(static_cast<long long>(m_nDamageThisTurn) + damage);
    battlefx::queueEvent(EVENT_BATTLE_BEHIT, getTag(), m_nDamageThisTurn, 0, getPositionX(),
                         getPositionY() - 150 + m_displaySize.height * 0.5f);
    // On a flag-2 boss, damage beyond the remaining hp is reported: 100 damage at 30 hp reports
    // 70.
    if (m_nBossFlag == 2 && gethp() < damage && m_pBattle != nullptr) {
        m_pBattle->setBossBattleHpPre(damage - gethp());
    }
    // Column 22 is the chance to anger, in percent, and it is only rolled while the enemy is not
    // already angry.
    if (!m_bAngry && gBattleRand() % 100 < BattleRow(TABLE_HERO, getheroindex()).i(22)) {
        m_bAngry = true;
        onAnger();
        PlayUIEffect("sound/fanu.wav");
    }
}

void EnemyBall::onAnger()
{
    playFigure("anger", 0);
}

void EnemyBall::setKeyHarm(bool keyHarm)
{
    m_bKeyHarm = keyHarm;
    if (keyHarm) {
        showKeyHarm();
    }
}

void EnemyBall::showKeyHarm()
{
    // The weak point is created once and only moved on later calls.
    if (m_pWeakPoint == nullptr) {
        m_pWeakPoint = battlefx::armature("anim_npc_hitkey");
        if (m_pWeakPoint == nullptr) {
            return;
        }
        m_pWeakPoint->getAnimation()->play("ui_weakness", -1, -1, 1);
        addChild(m_pWeakPoint, 7, kTagWeakPoint);
    }
    const b2Vec2 at = placeOnOutline();
    m_pWeakPoint->setPosition(engine::CCPoint(at.x, at.y));
}

b2Vec2 EnemyBall::placeOnOutline()
{
    const int n = static_cast<int>(m_vOutline.size());
    // An edge needs two vertices; with fewer, the weak point sits at the centre.
    if (n < 2) {
        return b2Vec2(0, 0);
    }
    const int i = gBattleRand() % n;
    const b2Vec2& a = m_vOutline[i];
    const b2Vec2& b = m_vOutline[(i + 1) % n];
    // The random point is taken along x unless the edge is vertical, where x gives no room.
    return pointBetween(a, b, a.x != b.x);
}

bool EnemyBall::checkKeyHarm(b2Sprite* hitter)
{
    if (!m_bKeyHarm || m_pWeakPoint == nullptr || hitter == nullptr) {
        return false;
    }
    const float radius = hitter->getradius();
    // The weak point is a child node, so the ball's position is added to get scene coordinates.
    const engine::CCPoint weak = m_pWeakPoint->getPosition() + getPosition();
    const engine::CCPoint d = hitter->getPosition() - weak;
    // This measures from the hitter's edge, not its centre. For example, radius 30 at distance 60
    // leaves 30, which is within 40 and counts as a hit.
    if (engine::ccpLength(d) - radius > 40) {
        return false;
    }
    if (m_pBattle != nullptr) {
        // The effect plays halfway between the weak point and the hitter.
        const engine::CCPoint at = weak + d * 0.5f;
        m_pBattle->onAddParticleTimeLimit("effects/npc_hit_key.plist", b2Vec2(at.x, at.y), 0.5f);
    }
    PlayUIEffect("sound/yaohai.wav");
    return true;
}

float EnemyBall::pushLength(int heroIndex, float length)
{
    // The large figures move less: their bounds are 5 and 10 points, not 10 and 30.
    const bool large = isLargeFigure(heroIndex);
    // For example, a normal figure pushed 50 moves 30, and one pushed 5 moves 10.
    if (length > 30) {
        return large ? 10 : 30;
    }
    if (length < 10) {
        return large ? 5 : 10;
    }
    return length;
}

void EnemyBall::onBeStrike(const b2Vec2& push)
{
    CCArmature* armature = figure();
    const float length = push.Length();
    // A zero push has no direction to normalise.
    if (armature == nullptr || length <= 0) {
        return;
    }
    const float scaled = pushLength(m_nHeroIndex, length);
    const engine::CCPoint move(push.x / length * scaled, push.y / length * scaled);
    // The armature eases out along the push, then bounces back the same distance, so the body
    // itself never moves.
    armature->runAction(engine::CCSequence::createWithTwoActions(
        engine::CCEaseOut::create(engine::CCMoveBy::create(0.2f, move), 2.0f),
        engine::CCEaseBounceOut::create(engine::CCMoveBy::create(0.2f, -move))));
}

// ---- death and flight

void EnemyBall::onDead()
{
    PlayUIEffect(BattleRow(TABLE_HERO, getheroindex()).s(99));
    // A flag-2 boss before the last step shakes and flees instead of dying.
    if (m_nBossFlag == 2 && m_pBattle != nullptr &&
        m_pBattle->m_nNowStep < m_pBattle->m_nTotalSteps) {
        removeChildByTag(kTagBossBackground, true);
        runAction(engine::CCSequence::create(
            engine::CCShaky3D::create(1.6f, engine::CCSize(10, 10), 8, false),
            engine::CCStopGrid::create(),
            engine::CCCallFunc::create(this, callfunc_selector(EnemyBall::onFlee)), nullptr));
        return;
    }
    playFigure("die", 0);
    if (m_pBattle != nullptr) {
        m_pBattle->onAddParticleTimeLimit("effects/effect_die_01.plist",
                                          b2Vec2(getPositionX(), getPositionY()), 2.0f);
        m_pBattle->onEnemyDead(getTag());
    }
    removeChildByTag(kTagShadow, true);
    removeChildByTag(kTagBossBackground, true);
    // Status nodes stay for a second so the die animation can play.
    scheduleOnce(schedule_selector(EnemyBall::removeStatusOnDead), 1.0f);
}

void EnemyBall::onFlee()
{
    if (CCArmature* armature = figure()) {
        armature->getAnimation()->play("flee", -1, -1, 0);
    }
    if (m_pBattle != nullptr) {
        m_pBattle->onBossFlee(this);
    }
    removeChildByTag(kTagShadow, true);
    removeChildByTag(kTagBossBackground, true);
    scheduleOnce(schedule_selector(EnemyBall::removeStatusOnDead), 1.2f);
}

void EnemyBall::removeStatusOnDead(float /*dt*/)
{
    for (int tag : {kTagHpBar, kTagElement, kTagShadow}) {
        removeChildByTag(tag, true);
    }
    if (m_pWeakPoint != nullptr) {
        m_pWeakPoint->removeFromParentAndCleanup(true);
        m_pWeakPoint = nullptr;
    }
    if (CCArmature* armature = figure()) {
        armature->getAnimation()->stop();
    }
    if (engine::CCNode* group = getChildByTag(kTagGroup)) {
        // Countdown widgets were tagged from kTagFirstCountdown upward.
        for (int tag = kTagFirstCountdown; tag <= kTagFirstCountdown + 9; ++tag) {
            group->removeChildByTag(tag, true);
        }
    }
    // Copied first so the scene call after destoryself does not read a member of this ball.
    BattleScene* battle = m_pBattle;
    destoryself();
    if (battle != nullptr) {
        battle->CheckStateWhenRemoveEnemy();
    }
}
