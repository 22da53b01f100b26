// Aiming and launch: the drag that aims the hero of the turn, the arrow that shows it, the
// automatic battle's aim, the launch on entering the battle phase and the slowing of a launch
// inside a slowing zone.
//
// ---- touches
// ---- the arrow
// ---- aiming state
// ---- launch

#include <cmath>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Public/GameConfig.h"
#include "base/Utility.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Widget.h"

namespace {

// A drag shorter than this, in points, neither aims nor launches.
constexpr float kMinDrag = 60;
// Touches below this height, in points, are the display's.
constexpr float kAimFloor = 185;
constexpr float kDegreesPerRadian = 57.29578f;

GameConfig* config()
{
    return GameConfig::GetInstancePtr();
}

}  // namespace

CorpsBall* BattleScene::currentHero()
{
    // Tags below 1 mean no hero has the turn. A child under the tag that is not a hero also gives
    // null.
    return m_nNowOperateHeroTag < 1 ? nullptr
                                    : dynamic_cast<CorpsBall*>(getChildByTag(m_nNowOperateHeroTag));
}

const _DBC_T_HERO* BattleScene::currentHeroRow()
{
    CorpsBall* hero = currentHero();
    return hero != nullptr ? hero->getHeroRow() : nullptr;
}

void BattleScene::showEnemyStates(bool show)
{
    const _DBC_T_HERO* row = currentHeroRow();
    // Each enemy child is told with the current hero's row, which may be null.
    for (int tag = kTagFirstEnemy; tag <= 39; ++tag) {
        if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag))) {
            enemy->showState(show, row);
        }
    }
}

void BattleScene::showAndHideCorpsSkill(bool show)
{
    for (int tag = kTagFirstHero; tag <= kTagLastHero; ++tag) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
            hero->showAndHideSkill(show);
        }
    }
}

// ---- touches

bool BattleScene::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    // During the result state a touch ends that state and is kept, so no aiming starts.
    if (m_eNowBattleState == BATTLE_STATE_CALC_RESULE) {
        StateEnd_CalcResule(0);
        return true;
    }
    const engine::CCPoint at = touch->getLocation();
    // The previous touch effect and its pending removal are both dropped before a new effect is
    // added and timed again for 1.2 seconds. Quick touches therefore keep only the latest effect,
    // and no older timer cuts it short.
    removeChildByTag(kTagTouchEffect, true);
    unschedule(schedule_selector(BattleScene::onRemoveTouchEffect));
    if (engine::CCParticleSystemQuad* effect = battlefx::particle("effects/effect_touch.plist")) {
        effect->setPosition(at);
        addChild(effect, 18, kTagTouchEffect);
    }
    scheduleOnce(schedule_selector(BattleScene::onRemoveTouchEffect), 1.2f);
    // Returning false declines the touch, so it gets no move or end calls.
    if (at.y < kAimFloor) {
        return false;
    }
    m_touchBeganPoint = at;
    // Clearing the gap flag lets the arrow sound play on the first show of this touch.
    m_bArrowSoundGap = false;
    showOperateArrow(0.1f, 0);
    return true;
}

void BattleScene::ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    CorpsBall* hero = currentHero();
    if (m_eNowBattleState == BATTLE_STATE_CALC_RESULE || hero == nullptr) {
        return;
    }
    const engine::CCPoint at = touch->getLocation();
    const float distance = engine::ccpDistance(m_touchBeganPoint, at);
    // Coming back inside 60 points undoes the aim state for as long as the drag stays short.
    if (distance < kMinDrag) {
        hero->onSelectEnd(false);
        hideOperateArrow();
        if (m_bAiming) {
            m_bAiming = false;
            showEnemyStates(false);
            showAndHideCorpsSkill(false);
        }
        return;
    }
    hero->onSelectBegin();
    if (!m_bAiming) {
        m_bAiming = true;
        showEnemyStates(true);
        showAndHideCorpsSkill(true);
    }
    // The drag is measured from the current point back to the start, so the arrow and the launch
    // point away from the drag.
    const float dx = m_touchBeganPoint.x - at.x;
    const float dy = m_touchBeganPoint.y - at.y;
    // A vertical drag has no slope: its angle is a right angle on the side it points to.
    const float slope = dx != 0 ? std::atan(dy / dx) : (dy > 0 ? b2_pi / 2 : -b2_pi / 2);
    // Worked cases: dragging 100 points straight down gives dx 0 and dy 100, a slope of pi/2 and a
    // rotation of 0. Dragging 80 points left gives a slope of 0 and a rotation of 90.
    const float rotation = slope * -kDegreesPerRadian + (at.x <= m_touchBeganPoint.x ? 90 : -90);
    // The arrow's length grows with the drag, at 80 points per unit of scale, and is capped at 4
    // from 320 points on.
    showOperateArrow(std::min(distance / 80, 4.0f), rotation);
    if (m_bBattleGuiding) {
        for (int tag = kTagFirstHero; tag <= kTagLastHero; ++tag) {
            if (CorpsBall* other = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
                other->hideGuideAction(true);
            }
        }
    }
}

void BattleScene::ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    if (m_eNowBattleState == BATTLE_STATE_CALC_RESULE) {
        return;
    }
    showAngerSelectUI(false);
    hideOperateArrow();
    const engine::CCPoint at = touch->getLocation();
    const float dx = m_touchBeganPoint.x - at.x;
    const float dy = m_touchBeganPoint.y - at.y;
    // A release within 60 points of the start leaves the angle and the state unchanged.
    if (std::sqrt(dx * dx + dy * dy) < kMinDrag) {
        return;
    }
    // atan2 of the start minus the release gives the opposite of the drag. A drag straight down
    // gives pi/2, a launch straight up.
    m_fLaunchAngle = m_fActiveAngle = std::atan2(dy, dx);
    CorpsBall* hero = currentHero();
    if (hero == nullptr) {
        return;
    }
    hero->onSelectEnd(true);
    if (m_bAiming) {
        m_bAiming = false;
        showEnemyStates(false);
        showAndHideCorpsSkill(false);
    }
    if (m_bBattleGuiding) {
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
    StateEnd_CorpsCanOperate();
}

void BattleScene::ccTouchCancelled(engine::CCTouch* /*touch*/, engine::CCEvent* /*event*/)
{
    // A cancelled touch only hides the two arrows. The aim state and the turn are left as they
    // are.
    for (int tag : {kTagRedArrow, kTagBlueArrow}) {
        if (m_pOperateArrow != nullptr && m_pOperateArrow->getChildByTag(tag) != nullptr) {
            m_pOperateArrow->getChildByTag(tag)->setVisible(false);
        }
    }
}

void BattleScene::onRemoveTouchEffect(float /*dt*/)
{
    removeChildByTag(kTagTouchEffect, true);
}

// ---- the arrow

namespace {

engine::CCSprite* arrowSprite(engine::CCSpriteBatchNode* batch, bool blue)
{
    const char* name = blue ? "ui_shut_blue.png" : "ui_shut_red.png";
    // Red is used for heroes whose common skill type is not 1, and blue when it is.
    if (engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) != nullptr) {
        return engine::CCSprite::createWithSpriteFrameName(name);
    }
    // Without the sheet's frames the whole picture of the batch is the arrow.
    return engine::CCSprite::createWithTexture(batch->getTexture());
}

}  // namespace

void BattleScene::initOperateArrow()
{
    // A second call replaces the earlier batch instead of stacking another on it.
    if (m_pOperateArrow != nullptr) {
        m_pOperateArrow->removeFromParentAndCleanup(true);
        m_pOperateArrow = nullptr;
    }
    m_pOperateArrow = engine::CCSpriteBatchNode::create("ui/other/arrow.png", 29);
    // With no batch, every later arrow method returns early, so aiming still works without a
    // visible arrow.
    if (m_pOperateArrow == nullptr) {
        SDK_Log("battle: the aim arrow's picture is missing; aiming shows no arrow");
        return;
    }
    addChild(m_pOperateArrow, 3, kTagArrow);
    const struct {
        int tag;
        bool blue;
        engine::CCPoint at;
    } arrows[] = {{kTagRedArrow, false, engine::CCPoint(200, 300)},
                  {kTagBlueArrow, true, engine::CCPoint(100, 300)}};
    for (const auto& arrow : arrows) {
        if (engine::CCSprite* sprite = arrowSprite(m_pOperateArrow, arrow.blue)) {
            // These starting positions are replaced by the hero's position whenever an arrow is
            // shown.
            sprite->setPosition(arrow.at);
            sprite->setVisible(false);
            sprite->setScaleX(0.8f);
            m_pOperateArrow->addChild(sprite, 0, arrow.tag);
        }
    }
}

void BattleScene::showOperateArrow(float scaleY, float rotation)
{
    CorpsBall* hero = currentHero();
    if (hero == nullptr || m_pOperateArrow == nullptr) {
        return;
    }
    const bool blue = hero->getCommonSkillType() == 1;
    engine::CCNode* arrow = m_pOperateArrow->getChildByTag(blue ? kTagBlueArrow : kTagRedArrow);
    if (arrow != nullptr) {
        arrow->setVisible(true);
        arrow->setScaleY(scaleY);
        arrow->setPosition(hero->getPosition());
        arrow->setRotation(rotation);
    }
    // The sound plays at most once per 0.15 seconds, however often the arrow is redrawn.
    if (!m_bArrowSoundGap) {
        PlayUIEffect("sound/jiantou.wav");
        m_bArrowSoundGap = true;
        scheduleOnce(schedule_selector(BattleScene::onOperateArrowSoundGap), 0.15f);
    }
    if (!m_bSuperAllLaunch) {
        return;
    }
    // With every hero launching, each other hero gets its own arrow at half the length and half
    // the width. It uses the same rotation, is tagged at its hero's tag plus ten, and is created
    // the first time it is needed.
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        CorpsBall* other = dynamic_cast<CorpsBall*>(getChildByTag(tag));
        if (other == nullptr || other == hero) {
            continue;
        }
        engine::CCNode* extra = m_pOperateArrow->getChildByTag(tag + 10);
        if (extra == nullptr) {
            engine::CCSprite* sprite =
                arrowSprite(m_pOperateArrow, other->getCommonSkillType() == 1);
            if (sprite == nullptr) {
                continue;
            }
            sprite->setScaleX(0.4f);
            m_pOperateArrow->addChild(sprite, 0, tag + 10);
            extra = sprite;
        }
        extra->setVisible(true);
        extra->setPosition(other->getPosition());
        extra->setScaleY(scaleY / 2);
        extra->setRotation(rotation);
    }
}

void BattleScene::hideOperateArrow()
{
    if (m_pOperateArrow == nullptr) {
        return;
    }
    for (int tag : {kTagRedArrow, kTagBlueArrow}) {
        if (engine::CCNode* arrow = m_pOperateArrow->getChildByTag(tag)) {
            arrow->setVisible(false);
        }
    }
    // Children tagged 30 to 34 are removed rather than hidden, while the red and blue arrows are
    // kept for reuse.
    for (int tag = 30; tag <= 34; ++tag) {
        m_pOperateArrow->removeChildByTag(tag, true);
    }
}

void BattleScene::onOperateArrowSoundGap(float /*dt*/)
{
    m_bArrowSoundGap = false;
}

// ---- aiming state

void BattleScene::StateStart_CorpsCanOperate()
{
    // The hero's head rises 10 points here. StateEnd_CorpsCanOperate moves it back down by the
    // same amount.
    const int slot = m_nNowOperateHeroTag - kTagFirstHero;
    if (engine::ui::Widget* head = heroHead(slot)) {
        head->runAction(engine::CCMoveBy::create(0.05f, engine::CCPoint(0, 10)));
        PlayTimeline(head, "head_select");
    }
    updateCorpsActiveInfo(slot, "head_select", true);
    onAdditionalBallDisplay();
    for (int tag = kTagFirstHero; tag <= kTagLastHero; ++tag) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
            hero->clearContinueStrikeUsedUp();
        }
    }
    // Without auto fight, the turn waits for the player's touches. With it, touch stays off and
    // the automatic turn plays.
    if (!m_bAutoFight) {
        setTouchEnabled(true);
        return;
    }
    playAutoFightTurn();
}

void BattleScene::aimAtNearestEnemyAndLaunch()
{
    CorpsBall* hero = currentHero();
    if (hero != nullptr) {
        const engine::CCPoint from = hero->getPosition();
        const engine::CCPoint target = getNearEenemy(from);
        // This angle runs from the hero to the target. The rotation below uses the same convention
        // as a drag: an angle of pi/2 gives a rotation of 0.
        const float angle = std::atan2(target.y - from.y, target.x - from.x);
        m_fLaunchAngle = m_fActiveAngle = angle;
        showOperateArrow(0, angle * (-180 / b2_pi) + 90);
        const bool blue = hero->getCommonSkillType() == 1;
        engine::CCNode* arrow =
            m_pOperateArrow != nullptr
                ? m_pOperateArrow->getChildByTag(blue ? kTagBlueArrow : kTagRedArrow)
                : nullptr;
        if (arrow != nullptr) {
            // The arrow starts at length 0 and grows to 4.3 over a quarter second, before the
            // launch 0.5 seconds later.
            arrow->runAction(engine::CCScaleTo::create(0.25f, arrow->getScaleX(), 4.3f));
        }
    }
    // The state ends after the delay even when there is no hero.
    scheduleOnce(schedule_selector(BattleScene::StateEnd_CorpsCanOperate), 0.5f);
}

void BattleScene::StateEnd_CorpsCanOperate(float /*dt*/)
{
    // The guard makes a delayed or second call do nothing once the turn has left this state.
    if (m_eNowBattleState != BATTLE_STATE_CORPS_CAN_OPERATE) {
        return;
    }
    setTouchEnabled(false);
    const int slot = m_nNowOperateHeroTag - kTagFirstHero;
    if (engine::ui::Widget* head = heroHead(slot)) {
        head->runAction(engine::CCMoveBy::create(0.05f, engine::CCPoint(0, -10)));
        if (engine::extension::ActionObject* select = FindTimeline(head, "head_select")) {
            select->stop();
        }
    }
    updateCorpsActiveInfo(slot, "head_select", false);
    // An active skill comes first, then any of the super-skill launch modes, and otherwise a plain
    // launch.
    if (m_bActiveSkillChosen) {
        setState(BATTLE_STATE_ACTIVE_SKILL_PLAYING);
    } else if (m_bSuperAllLaunch || m_bSuperConnectAll || m_bSuperAffectOthers) {
        setState(BATTLE_STATE_SUPER_SKILL_PLAYING);
    } else {
        setState(BATTLE_STATE_CORPS_BATTLING);
    }
}

// ---- launch

float BattleScene::GetInDecelerationBallSpeedRate(CorpsBall* hero)
{
    if (hero == nullptr || hero->isSlowingImmune()) {
        return 1.0f;
    }
    // The first zone in tag order whose radius covers the hero's position decides the rate.
    // Overlapping zones do not combine.
    for (int tag = kTagFirstZone; tag <= kTagLastZone; ++tag) {
        DecelerationBall* zone = dynamic_cast<DecelerationBall*>(getChildByTag(tag));
        if (zone != nullptr &&
            zone->getradius() > engine::ccpDistance(zone->getPosition(), hero->getPosition())) {
            return zone->getspeedrate();
        }
    }
    return 1.0f;
}

void BattleScene::launchHero(CorpsBall* hero, float speed)
{
    b2Body* body = hero != nullptr ? hero->getBody() : nullptr;
    if (body == nullptr) {
        return;
    }
    const float rate = GetInDecelerationBallSpeedRate(hero);
    const float damping = config() != nullptr ? config()->m_fLineDamping : 1.2f;
    // For example, a rate of 0.5, a speed of 400 and an angle of pi/2 give a velocity of (0, 200).
    const b2Vec2 velocity(rate * speed * std::cos(m_fLaunchAngle),
                          rate * speed * std::sin(m_fLaunchAngle));
    battlephysics::whenUnlocked(body->GetWorld(), [body, damping, velocity] {
        // A bullet body uses continuous collision, so a fast hero does not pass through thin
        // fixtures. The damping slows it over time; 1.2 is used when there is no config.
        body->SetBullet(true);
        body->SetLinearDamping(damping);
        body->SetLinearVelocity(velocity);
        // Only a nonzero velocity wakes the body.
        if (velocity.LengthSquared() > 0) {
            body->SetAwake(true);
        }
    });
    // The slowing effect plays only when a zone cut the speed to 90 percent or less.
    if (rate <= 0.9f) {
        hero->playDecelerationEffect();
    }
}

void BattleScene::StateStart_CorpsBattling()
{
    // A guide step pointing at the launch has been followed once the hero flies.
    if (m_bBattleGuiding || BeginnerGuideLayer::getCurStepId() >= 1) {
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
    CorpsBall* hero = currentHero();
    if (hero == nullptr) {
        return;
    }
    m_bEnemyTurn = false;
    if (m_bAutoFight) {
        if (m_pOperateArrow != nullptr) {
            for (int tag : {kTagRedArrow, kTagBlueArrow}) {
                if (engine::CCNode* arrow = m_pOperateArrow->getChildByTag(tag)) {
                    arrow->stopAllActions();
                }
            }
        }
        hideOperateArrow();
        hero->onSelectEnd(true);
    }
    const float rate = config() != nullptr ? config()->m_fSpeedRate : 0.5f;
    const float start = hero->getInitSpeed() + hero->getenhancedSpeed() - 30;
    // For example, an initial speed of 270, no enhancement and a rate of 0.5 give 240 x 0.5 + 30 =
    // 150. An initial speed below 30 makes the product negative, and the speed becomes 30.
    const float speed = start * rate < 0 ? 30 : start * rate + 30;
    launchHero(hero, speed);
    m_nEnemyHitCount = 0;
    m_nStillFrames = 0;
    if (m_nBossRound >= 0) {
        ++m_nBossRound;
        showBossBeHitCalc();
    }
    const BattleRow superSkill(TABLE_SUPERSKILL, m_nSuperSkillId);
    // Other heroes launched together get this much more speed: 100 times column 8 of the super
    // skill's row, or 100 when there is no row.
    const float extra = superSkill ? 100 * superSkill.f(8) : 100;
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        CorpsBall* other = dynamic_cast<CorpsBall*>(getChildByTag(tag));
        if (other == nullptr) {
            continue;
        }
        // Every hero's friend-skill flag is reset so its friend skills can start again this turn.
        other->setFriendSkillsStarted(false);
        if (m_bSuperAllLaunch && other != hero) {
            launchHero(other, speed + extra);
        }
    }
    onAddAngerValue(10);
    removeChildByTag(53, true);
    if (config() != nullptr && config()->m_nShowMoveLine >= 1) {
        // Several move lines can share this tag, and each call removes one, so the loop runs until
        // none is left.
        while (getChildByTag(kTagMoveLine) != nullptr) {
            removeChildByTag(kTagMoveLine, true);
        }
    }
}

void BattleScene::CheckCorpsBallsPostions(float /*dt*/)
{
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
            // Each hero first checks its physics against the entering enemies. Then every hero and
            // enemy body is woken after any world step, so bodies asleep since the last turn move
            // again.
            hero->checkPhycicsWhenEnemyEnter();
            if (b2Body* body = hero->getBody()) {
                battlephysics::whenUnlocked(body->GetWorld(), [body] { body->SetAwake(true); });
            }
        }
    }
    for (int tag = kTagFirstEnemy; tag <= kTagLastEnemy; ++tag) {
        Ball* enemy = dynamic_cast<Ball*>(getChildByTag(tag));
        if (enemy != nullptr && enemy->getBody() != nullptr) {
            b2Body* body = enemy->getBody();
            battlephysics::whenUnlocked(body->GetWorld(), [body] { body->SetAwake(true); });
        }
    }
}
