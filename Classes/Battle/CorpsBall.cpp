// The hero ball.
//
// ---- construction and display
// ---- skills
// ---- per-frame update and turn end
// ---- effects
// ---- selection display

#include "Classes/Battle/CorpsBall.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>

#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/GB2ShapeCache.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "base/Utility.h"
#include "engine/CCCamera.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

using battlephysics::kPointsPerMetre;
using engine::extension::CCArmature;

namespace {

// Returns the shared game config, which may be null; every caller in this file checks for that and
// falls back to 0.
GameConfig* config()
{
    return GameConfig::GetInstancePtr();
}

// The wing number rides in the last word of the record's part that never travels.
int wingNumberOf(const HeroDynamicData& hero)
{
    // Zero or a negative number means no wing; only a positive number adds the wing armature in
    // initBall. Copying the bytes with memcpy reads the int without needing the byte array to be
    // aligned for one.
    int wing = 0;
    std::memcpy(&wing, hero.m_aucReserved + HeroDynamicData::RESERVED_SIZE - sizeof(wing),
                sizeof(wing));
    return wing;
}

// trunc(column a + level x column b), the value an active skill grants at a level.
int levelValue(const BattleRow& row, int base, int growth, int level)
{
    // Example: column a holds 10, column b holds 2.5 and the level is 3, which gives 17.5, stored
    // as 17.
    return ClampToInt(row.f(base) + level * row.f(growth));
}

}  // namespace

// ---- construction and display

CorpsBall::CorpsBall(BattleScene* battle, const HeroDynamicData* hero, int heroIndex, int level,
                     const engine::CCPoint& bornPosition)
    : Ball(battle, heroIndex, level, bornPosition),
      m_fRadius(0),
      m_nNowSuperSkillSerial(-1),
      m_heroData(hero != nullptr ? *hero : HeroDynamicData()),
      m_strPortrait("crops"),
      m_displaySize(100, 100),
      m_bActiveSkillSelected(false),
      m_nActiveSkillCountDown(5),
      m_fSpeedBonus(0),
      m_fAttackBonus(0),
      m_fPendingSlowRate(kNoSlow),
      m_bSlowingImmune(false),
      m_bPushWithOwnSpeed(false),
      m_nTriggerSkillAfterMove(-1),
      m_nTriggerSkillNoMove(-1),
      m_nTriggerWallSkill(-1),
      m_nFriendInvincibleSteps(-1),
      m_nTargetHaloSteps(-1),
      m_nHealOnTouch(0),
      m_nCommonSkillType(0),
      m_nDamageThisTurn(0),
      m_bSkillShown(false),
      m_pSkillStrip(nullptr),
      m_bStopPending(false),
      m_nContinueStrikeCount(0),
      m_bReboundPending(false),
      m_reboundVelocity(0, 0),
      m_bContinueStrikeUsedUp(false),
      m_nInvincibleSteps(0),
      m_pGuideAction(nullptr)
{
}

CorpsBall* CorpsBall::create(BattleScene* battle, HeroDynamicData* hero, int heroIndex, int level,
                             const engine::CCPoint& bornPosition)
{
    CorpsBall* ball = new CorpsBall(battle, hero, heroIndex, level, bornPosition);
    return engine::autoreleasedIf(ball, ball->initBall());
}

bool CorpsBall::initBall()
{
    if (!Ball::initBall()) {
        return false;
    }
    // The hero table row for this hero index. Every display name, scale and physics value set
    // below comes from it.
    const BattleRow hero(TABLE_HERO, getheroindex());
    const int quality = hero.i(101);
    char text[64];
    // Quality picks both effect names. For example, quality 3 gives the file
    // "ui/anim_eff_blv_3.ExportJson" and the armature "anim_eff_blv_3".
    std::snprintf(text, sizeof(text), "ui/anim_eff_blv_%d.ExportJson", quality);
    m_strQualityFile = text;
    std::snprintf(text, sizeof(text), "anim_eff_blv_%d", quality);
    m_strQualityArmature = text;

    // The ring, the selection effect, the wings and the hero figure all go into this tagged group,
    // so group() and groupArmature() can find them again by tag later.
    engine::ui::TouchGroup* ballGroup = engine::ui::TouchGroup::create();
    battlefx::addChild(this, ballGroup, 8, kTagGroup);
    // The animation files are registered with the battle before the armatures below are built by
    // name. Without a battle, nothing is registered here.
    if (m_pBattle != nullptr) {
        m_pBattle->addArmatureInfo("anim/anim_npc_hero.ExportJson");
        m_pBattle->addArmatureInfo("ui/anim_effect_selectnpc.ExportJson");
        m_pBattle->addArmatureInfo(m_strQualityFile.c_str());
    }
    const float effectScale = gGetBallEffectScaleForQuality(quality);
    // Each armature is optional. A failed lookup leaves that layer out, and later lookups by its
    // tag return null, which every caller checks.
    if (CCArmature* ring = battlefx::armature(m_strQualityArmature.c_str())) {
        ring->setScale(effectScale);
        ring->getAnimation()->play("anim", -1, -1, 1);
        battlefx::addChild(ballGroup, ring, 0, kTagQualityRing);
    }
    // The selection effect starts hidden. onCanOperate or onSelectBegin makes it visible.
    if (CCArmature* select = battlefx::armature("anim_effect_selectnpc")) {
        select->setScale(effectScale);
        select->setVisible(false);
        battlefx::addChild(ballGroup, select, 0, kTagSelect);
    }
    const int wing = wingNumberOf(m_heroData);
    if (wing > 0) {
        // For example, wing 2 gives "anim_wingeff_02".
        std::snprintf(text, sizeof(text), "anim_wingeff_0%d", wing);
        if (CCArmature* wings = battlefx::armature(text)) {
            wings->setPosition(engine::CCPoint(0, 0));
            battlefx::addChild(ballGroup, wings, 9, kTagWing);
            // The wing animation waits gBattleRand() divided by 2^31 seconds before
            // onBeginPlayWingAnim starts it.
            scheduleOnce(schedule_selector(CorpsBall::onBeginPlayWingAnim),
                         gBattleRand() / 2147483648.0f);
        }
    }
    const float ballScale = gGetBallScaleForQuality(quality);
    if (CCArmature* figure = battlefx::armature("anim_npc_hero")) {
        figure->setScale(ballScale);
        figure->getAnimation()->play("wait", -1, -1, 1);
        figure->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(CorpsBall::onCorpsAnimCallback));
        figure->getAnimation()->setFrameEventCallFunc(
            this, frameEvent_selector(CorpsBall::onCorpsFrameEventCallback));
        battlefx::addChild(ballGroup, figure, 9, kTagHeroArmature);
        // The portrait is appended as a new display on the "hero" bone, at an index equal to the
        // bone's current display count, and then shown. With no portrait name, the bone keeps its
        // own art and m_displaySize stays 100 by 100.
        engine::extension::CCBone* bone = figure->getBone("hero");
        if (bone != nullptr && hero.s(4)[0] != '\0') {
            engine::extension::CCSpriteDisplayData* display =
                engine::extension::CCSpriteDisplayData::create();
            display->displayName = hero.s(4);
            const int index =
                static_cast<int>(bone->getDisplayManager()->getDecorativeDisplayList()->count());
            bone->addDisplay(display, index);
            bone->changeDisplayByIndex(index, true);
            m_strPortrait = hero.s(4);
            if (engine::CCNode* shown = bone->getDisplayRenderNode()) {
                const engine::CCSize size = shown->getContentSize();
                // The figure's scale was already set to ballScale, so the size is the content size
                // times ballScale twice. For example, 100 wide at 0.8 gives 64.
                m_displaySize = engine::CCSize(size.width * ballScale * figure->getScale(),
                                               size.height * ballScale * figure->getScale());
            }
        }
    }
    // The shadow reuses the portrait image, darkened and made translucent. It sits below the
    // ball's centre by 0.155 of the display height.
    if (engine::CCSprite* shadow = battlefx::sprite(hero.s(4))) {
        shadow->setScale(ballScale);
        shadow->setColor(engine::ccc3(32, 32, 32));
        shadow->setOpacity(130);
        shadow->setPosition(engine::CCPoint(0, m_displaySize.height * -0.31f * 0.5f));
        const float eye = engine::CCCamera::getZEye();
        // The factors are sqrt(3)/2 and 1/2, so the eye stays getZEye() away from the origin but
        // is tilted. The shadow is therefore drawn as seen at a slant.
        shadow->getCamera()->setEyeXYZ(0, eye * 0.8660254f, eye * 0.5f);
        addChild(shadow);
        shadow->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCDelayTime::create(0.2f), engine::CCFadeTo::create(0.8f, 130)));
    }
    setZOrder(7);

    // Hit points start full, at the table's maximum.
    setmaxhp(hero.i(23));
    m_nHp = getmaxhp();
    m_nCommonSkillType = hero.i(38) == 1 ? 1 : 0;
    m_fRadius = hero.f(21);

    // The radius is kept in points, but Box2D takes metres, so it is divided by kPointsPerMetre.
    // The same stored value is reused by checkPhycicsWhenEnemyEnter and draw.
    b2CircleShape circle;
    circle.m_radius = m_fRadius / kPointsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = hero.f(19);
    fixture.friction = config() != nullptr ? config()->m_fCFriction : 0;
    fixture.restitution = config() != nullptr ? config()->m_fRestitution : 0;
    // categoryBits marks hero fixtures; a mask of 0xFFFF lets them collide with every category.
    fixture.filter.categoryBits = 0x0100;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    // A zero or negative radius leaves the body with no fixture, so the ball touches nothing in
    // the world. That case is only logged.
    if (circle.m_radius > 0) {
        m_pBody->CreateFixture(&fixture);
    } else {
        SDK_Log("battle: hero %d has no radius, its ball gets no fixture", getheroindex());
    }
    m_pBody->SetSleepingAllowed(true);
    m_pBody->SetBullet(false);
    m_pBody->SetLinearDamping(configDamping());
    m_pBody->SetAngularDamping(config() != nullptr ? config()->m_fAngleDamping : 0);
    // setSprite links the body back to this ball, which is how the contact listener gets from a
    // contact to the hero.
    battlephysics::setSprite(m_pBody, this);
    return true;
}

// The configured linear damping. turnAround restores it after update has changed the damping by
// speed band.
float CorpsBall::configDamping() const
{
    return config() != nullptr ? config()->m_fLineDamping : 0;
}

engine::ui::TouchGroup* CorpsBall::group()
{
    // Returns null when the tagged child is missing or is not a TouchGroup; every caller checks.
    return dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagGroup));
}

CCArmature* CorpsBall::groupArmature(int tag)
{
    engine::ui::TouchGroup* ballGroup = group();
    return ballGroup != nullptr ? dynamic_cast<CCArmature*>(ballGroup->getChildByTag(tag))
                                : nullptr;
}

// loop is passed as play's last argument: the callers pass 1 for a looping movement such as
// "wait", and 0 for a single play such as "shake" or "lose".
void CorpsBall::playHero(const char* movement, int loop)
{
    if (CCArmature* figure = groupArmature(kTagHeroArmature)) {
        figure->getAnimation()->play(movement, -1, -1, loop);
    }
}

void CorpsBall::onBeginPlayWingAnim(float /*dt*/)
{
    if (CCArmature* wings = groupArmature(kTagWing)) {
        wings->getAnimation()->playWithIndex(0);
    }
}

// ---- skills

void CorpsBall::initSkillData(const HeroDynamicData& hero)
{
    // Slots 0 to 2 become friend skills and slots 3 to 5 active skills. Ids of zero or below are
    // skipped, so slot 4 becomes the front active skill when slot 3 is empty.
    m_vFriendSkills.clear();
    m_vActiveSkills.clear();
    for (int slot = 0; slot < 6; ++slot) {
        if (hero.m_anSkillId[slot] <= 0) {
            continue;
        }
        const _Ball_Skill_Info_ skill = {hero.m_anSkillId[slot], hero.m_aucSkillLevel[slot]};
        (slot < 3 ? m_vFriendSkills : m_vActiveSkills).push_back(skill);
    }
    // Replacing the old strip keeps repeated calls from stacking strips. Removing by tag also
    // works when no strip exists yet.
    removeChildByTag(kTagSkillStrip, true);
    m_pSkillStrip = engine::CCNodeRGBA::create();
    m_pSkillStrip->setPosition(engine::CCPoint(0, m_displaySize.height * -0.3f));
    m_pSkillStrip->setVisible(false);
    m_pSkillStrip->setCascadeOpacityEnabled(true);
    addChild(m_pSkillStrip, 10, kTagSkillStrip);
    m_bSkillShown = false;
    // The first icon sits at three tenths of the display's width; the second at the first
    // one's width, the third that far again plus the second one's width.
    float next = 0;
    // Example: display width 100 and icons 40 wide give x values of 30, 40 and 80. Widths are
    // content sizes, not scaled by 0.5. If the first icon is missing, next stays 0, so the second
    // icon lands at x 0.
    for (size_t i = 0; i < m_vFriendSkills.size() && i < 3; ++i) {
        engine::CCSprite* icon =
            battlefx::sprite(BattleRow(TABLE_SKILLDATA, m_vFriendSkills[i].nSkillId).s(3));
        if (icon == nullptr) {
            continue;
        }
        const float x = i == 0 ? m_displaySize.width * 0.3f : next;
        icon->setScale(0.5f);
        icon->setPosition(engine::CCPoint(x, 0));
        m_pSkillStrip->addChild(icon);
        next = (i == 0 ? 0 : x) + icon->getContentSize().width;
    }
    // Compared against the table value 19. The flag is recomputed on each call.
    m_bSlowingImmune = BattleRow(TABLE_HERO, getheroindex()).i(17) == 19;
    // The active skill countdown restarts from its table value.
    resetActiveSkillNum();
}

_Ball_Skill_Info_ CorpsBall::getFriendSkillInfo(int index) const
{
    // An index out of range gives id -1 and level 1 rather than failing.
    if (index < 0 || index >= static_cast<int>(m_vFriendSkills.size())) {
        return {-1, 1};
    }
    return m_vFriendSkills[index];
}

_Ball_Skill_Info_ CorpsBall::getActiveSkillInfo(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_vActiveSkills.size())) {
        return {-1, 1};
    }
    return m_vActiveSkills[index];
}

int CorpsBall::getActiveSkillID() const
{
    // The front of the active list is the hero's active skill. It is -1 when the list is empty,
    // which resetActiveSkillNum turns into a countdown of 99.
    return m_vActiveSkills.empty() ? -1 : m_vActiveSkills.front().nSkillId;
}

void CorpsBall::onSubActiveSkillCountDown(int turns)
{
    // The countdown is clamped at zero: a countdown of 2 reduced by 5 turns gives 0. The battle
    // then rechecks every hero's active skill state.
    m_nActiveSkillCountDown = std::max(0, m_nActiveSkillCountDown - turns);
    if (m_pBattle != nullptr) {
        m_pBattle->checkCorpsActiveSkillNums(true);
    }
}

void CorpsBall::resetActiveSkillNum()
{
    // A hero without an active skill keeps a countdown that never runs out.
    const BattleRow row(TABLE_ACTIVESKILLDATA, getActiveSkillID());
    m_nActiveSkillCountDown = row ? row.i(12) : 99;
}

void CorpsBall::onSelectActiveSkill()
{
    // A nature from 1 to 5 picks a particle pair; for example, 2 gives
    // "effects/skll_eff_01_2_1.plist" and "effects/skll_eff_01_2_2.plist". Any other nature shows
    // no particles, but the skill is still marked selected.
    const int nature = BattleRow(TABLE_HERO, getheroindex()).i(13);
    if (nature >= 1 && nature <= 5) {
        char file[64];
        std::snprintf(file, sizeof(file), "effects/skll_eff_01_%d_1.plist", nature);
        battlefx::addChild(this, battlefx::particle(file), 1, kTagActiveSkillParticle1);
        std::snprintf(file, sizeof(file), "effects/skll_eff_01_%d_2.plist", nature);
        battlefx::addChild(this, battlefx::particle(file), 2, kTagActiveSkillParticle2);
    }
    m_bActiveSkillSelected = true;
}

void CorpsBall::OnUnSelectActiveSkill()
{
    // Removing by tag is harmless when no particle was added.
    removeChildByTag(kTagActiveSkillParticle1, true);
    removeChildByTag(kTagActiveSkillParticle2, true);
    m_bActiveSkillSelected = false;
}

void CorpsBall::onActiveSkillAffact()
{
    // Attack and speed bonuses add up across all active skills. The heal amount and trigger fields
    // are overwritten, so the last skill with a positive column wins. onOperateEnd clears all of
    // them, and OnBattleStateEnd clears the triggers.
    for (const _Ball_Skill_Info_& skill : m_vActiveSkills) {
        const BattleRow row(TABLE_ACTIVESKILLDATA, skill.nSkillId);
        if (!row) {
            continue;
        }
        const int level = skill.nSkillLevel;
        // A column counts only when its integer value is positive. The granted amount then comes
        // from levelValue for that column pair.
        if (row.i(17) > 0) {
            m_fAttackBonus += levelValue(row, 17, 18, level);
        }
        if (row.i(13) > 0) {
            m_nHealOnTouch = levelValue(row, 13, 14, level);
        }
        if (row.i(15) > 0) {
            m_fSpeedBonus += levelValue(row, 15, 16, level);
        }
        if (row.i(19) > 0) {
            m_bPushWithOwnSpeed = true;
        }
        if (row.i(21) > 0) {
            m_nTriggerSkillAfterMove = row.i(21);
        }
        if (row.i(20) > 0) {
            m_nContinueStrikeCount = row.i(20);
        }
        if (row.i(22) > 0) {
            m_nTriggerSkillNoMove = row.i(22);
        }
        if (row.i(23) > 0) {
            m_nTriggerWallSkill = row.i(23);
        }
        if (row.i(24) > 0) {
            m_nFriendInvincibleSteps = row.i(24);
        }
        if (row.i(25) > 0) {
            m_nTargetHaloSteps = row.i(25);
        }
    }
}

void CorpsBall::OnSuperSkillBegin(int superSkillId)
{
    const BattleRow row(TABLE_SUPERSKILL, superSkillId);
    // Particle names of zero or one character are skipped.
    if (std::strlen(row.s(5)) > 1) {
        battlefx::addChild(this, battlefx::particle(row.s(5)), 1, kTagSuperSkillParticle1);
    }
    if (std::strlen(row.s(6)) > 1) {
        battlefx::addChild(this, battlefx::particle(row.s(6)), 4, kTagSuperSkillParticle2);
    }
}

void CorpsBall::OnUnSuperSkillEnd()
{
    removeChildByTag(kTagSuperSkillParticle1, true);
    removeChildByTag(kTagSuperSkillParticle2, true);
}

void CorpsBall::SendFriendSkill(int skillId, int level)
{
    addPendingFriendSkill(skillId, level);
}

void CorpsBall::SendCommonSkill(int /*unused*/, Ball* target, bool keyHarm)
{
    // The common skill starts from attack position 0. When a target is given, it aims at the
    // target's current position, with keyHarm passed on.
    CommonSkillLogic* logic =
        new CommonSkillLogic(SkillTrigger::GetSkillSerialID(), SkillLogic::kOwnSkillId, this);
    storeSkillLogic(logic);
    // The logic is released right after it is stored, so the store must keep it alive for the two
    // calls below.
    logic->release();
    logic->onBeginSkill(SkillLogic::kOwnSkillId, getAttackPostion(0));
    if (target != nullptr) {
        logic->onCalcTarget(target, target->getPosition(), keyHarm);
    }
}

void CorpsBall::SendSuperBombSkill(int /*skillId*/, const engine::CCPoint& from,
                                   const engine::CCPoint& to)
{
    SuperBombSkillLogic* logic = new SuperBombSkillLogic(SkillTrigger::GetSkillSerialID(),
                                                         SkillLogic::kOwnSkillId, this, from, to);
    storeSkillLogic(logic);
    // The serial is kept so onShakeAnimEnd can find the running super skill. For a bomb skill the
    // cast there fails, so no calculation is begun by it.
    m_nNowSuperSkillSerial = logic->getSerial();
    logic->onBeginSkill(SkillLogic::kOwnSkillId, from);
    // The logic also becomes a child node before it is released; the skill affecting others below
    // does the same.
    addChild(logic);
    logic->release();
}

void CorpsBall::SendSuperAffactOtherSkill(int /*skillId*/)
{
    SuperAffactOtherSkillLogic* logic = new SuperAffactOtherSkillLogic(
        SkillTrigger::GetSkillSerialID(), SkillLogic::kOwnSkillId, this);
    storeSkillLogic(logic);
    m_nNowSuperSkillSerial = logic->getSerial();
    logic->onBeginSkill(SkillLogic::kOwnSkillId, getPosition());
    addChild(logic);
    logic->release();
}

void CorpsBall::onAffectOthersBegin(int skillId)
{
    // "shake" plays once. Its "hit" frame event reaches onShakeAnimEnd, which starts the
    // calculation of the logic created on the next line; by then m_nNowSuperSkillSerial already
    // names that logic.
    playHero("shake", 0);
    SendSuperAffactOtherSkill(skillId);
}

void CorpsBall::onAffectOthersEnd()
{
    if (engine::ui::TouchGroup* ballGroup = group()) {
        // The three hit effects share kTagSuperHit, and each removeChildByTag removes only one of
        // them, hence the loop.
        while (ballGroup->getChildByTag(kTagSuperHit) != nullptr) {
            ballGroup->removeChildByTag(kTagSuperHit, true);
        }
    }
}

void CorpsBall::onAddSuperAttackSkillBuff(float rate)
{
    const BattleRow hero(TABLE_HERO, getheroindex());
    // Clamped: the level and the enhancement are the server's, anywhere in 32 bits.
    const int attack =
        ClampToInt(gGetHeroAttribValue(static_cast<float>(hero.i(25)), hero.f(26), getlevel()) +
                   getenhancedATK());
    // Example: an attack of 1000 and a rate of 0.25 add 250. This adds to any bonus already
    // granted by active skills; onOperateEnd resets the total to zero.
    m_fAttackBonus += ClampToInt(attack * rate);
    // Both particles share kTagSuperBuff; the loop in onOperateEnd removes them.
    battlefx::addChild(this, battlefx::particle("effects/sskill_song_01.plist"), 6, kTagSuperBuff);
    battlefx::addChild(this, battlefx::particle("effects/sskill_song_02.plist"), 6, kTagSuperBuff);
}

void CorpsBall::onAddHP(int hp)
{
    // The amount is passed to the battle's onRecoverCorpsHP; this ball's m_nHp is not changed
    // here.
    if (m_pBattle != nullptr) {
        m_pBattle->onRecoverCorpsHP(hp);
    }
}

void CorpsBall::onAddSpeedNow(int speed)
{
    // A static body does not move, so nothing is added to it.
    if (m_pBody == nullptr || m_pBody->GetType() == b2_staticBody) {
        return;
    }
    b2Body* body = m_pBody;
    // The change is deferred through whenUnlocked. The lambda captures only the body and the
    // speed.
    battlephysics::whenUnlocked(body->GetWorld(), [body, speed] {
        const b2Vec2 v = body->GetLinearVelocity();
        // The speed is added along the current heading. A velocity of (3,4) with speed 5 becomes
        // (6,8). A zero velocity gives an angle of 0, so the push goes along +x.
        const float angle = std::atan2(v.y, v.x);
        body->SetLinearVelocity(v + b2Vec2(speed * std::cos(angle), speed * std::sin(angle)));
    });
}

// ---- per-frame update and turn end

void CorpsBall::setContinueStrike(const b2Vec2& velocity)
{
    // Only stored here; the next update applies the rebound.
    m_reboundVelocity = velocity;
    m_bReboundPending = true;
}

void CorpsBall::reduceContinueStrikeCount()
{
    // The used-up flag is set once the count reaches zero or less. It stays set until
    // OnBattleStateEnd clears it.
    m_nContinueStrikeCount -= 1;
    if (m_nContinueStrikeCount <= 0) {
        m_bContinueStrikeUsedUp = true;
    }
}

void CorpsBall::onSpeedStop(const engine::CCPoint& point)
{
    if (m_pBody != nullptr && m_pBattle != nullptr) {
        const b2Vec2 v = m_pBody->GetLinearVelocity();
        // The battle receives the heading the hero had before it stops.
        m_pBattle->setActiveAngle(std::atan2(v.y, v.x));
    }
    // The zero velocity and this position are applied by the next update in which the world is
    // unlocked.
    m_stopPoint = point;
    m_bStopPending = true;
}

void CorpsBall::turnAround(const b2Vec2& from)
{
    if (m_pBody == nullptr) {
        return;
    }
    // Reverses from's direction at a fixed speed of 60, whatever from's length. (10,0) gives
    // (-60,0), and a zero vector also gives (-60,0).
    const float angle = std::atan2(from.y, from.x) + b2_pi;
    m_pBody->SetLinearVelocity(b2Vec2(60 * std::cos(angle), 60 * std::sin(angle)));
    // Damping goes back to the configured value, undoing the speed bands set in update.
    m_pBody->SetLinearDamping(configDamping());
}

void CorpsBall::onSpeedBack(float /*dt*/)
{
    // When the world is locked, this reversal is skipped, not retried.
    if (m_pBody != nullptr && !m_pBody->GetWorld()->IsLocked()) {
        turnAround(m_pBody->GetLinearVelocity());
    }
}

void CorpsBall::update(float dt)
{
    // The base update runs first. After it, body changes wait for an unlocked world, and the
    // pending flags are kept for a later frame.
    Ball::update(dt);
    if (m_pBody == nullptr || m_pBody->GetWorld()->IsLocked()) {
        return;
    }
    // A pending stop wins over everything else: it returns early, so a pending slow waits for the
    // next frame.
    if (m_bStopPending) {
        if (m_pBody->GetType() != b2_staticBody) {
            m_pBody->SetLinearVelocity(b2Vec2(0, 0));
        }
        m_bStopPending = false;
        // A hero stopped at its last hit stays stopped: the rebound of that hit is dropped.
        m_bReboundPending = false;
        setPosition(m_stopPoint);
        return;
    }
    if (m_bReboundPending) {
        m_bReboundPending = false;
        turnAround(m_reboundVelocity);
        // The slow stretches the delay: a rate of 0.5 gives 0.1 seconds before onSpeedBack
        // reverses the ball again.
        const float delay = m_fPendingSlowRate > 0.0001f ? 0.05f / m_fPendingSlowRate : 0.05f;
        scheduleOnce(schedule_selector(CorpsBall::onSpeedBack), delay);
    }
    // The slow multiplies the velocity once, after any rebound. kNoSlow must not be positive, or
    // the slow would apply again on every frame.
    if (m_fPendingSlowRate > 0) {
        m_pBody->SetLinearVelocity(m_fPendingSlowRate * m_pBody->GetLinearVelocity());
        m_fPendingSlowRate = kNoSlow;
        playDecelerationEffect();
    }
    // Damping bands: a speed of 20 gives damping 3.0, and a speed of 8 gives 4.5. Speeds between
    // 10 and 18, or of 22 and above, keep the current damping. The tolerance checks stop the value
    // from being reset every frame.
    const float speed = m_pBody->GetLinearVelocity().Length();
    const float damping = m_pBody->GetLinearDamping();
    if (speed > 18 && speed < 22 && (damping < 2.99f || damping > 3.01f)) {
        m_pBody->SetLinearDamping(3.0f);
    } else if (speed > 0 && speed <= 10 && (damping < 4.49f || damping > 4.51f)) {
        m_pBody->SetLinearDamping(4.5f);
    }
}

void CorpsBall::OnBattleStateEnd(bool enemyPhaseEnded)
{
    // The countdown drops by one at each state end. Once it is at zero, it restarts only if the
    // skill was selected. This check runs before OnUnSelectActiveSkill clears that flag.
    Ball::OnBattleStateEnd(enemyPhaseEnded);
    if (m_nActiveSkillCountDown > 0) {
        m_nActiveSkillCountDown -= 1;
    } else if (m_bActiveSkillSelected) {
        resetActiveSkillNum();
    }
    if (m_pBody != nullptr) {
        b2Body* body = m_pBody;
        // Turning bullet mode off waits until the world is unlocked.
        battlephysics::whenUnlocked(body->GetWorld(), [body] { body->SetBullet(false); });
    }
    OnUnSelectActiveSkill();
    removeChildByTag(kTagPickupIcon, true);
    removeChildByTag(kTagHealParticle, true);
    m_nNowSuperSkillSerial = -1;
    m_bStopPending = false;
    m_nTriggerSkillAfterMove = -1;
    m_nTriggerSkillNoMove = -1;
    m_nTriggerWallSkill = -1;
    m_nFriendInvincibleSteps = -1;
    m_nTargetHaloSteps = -1;
    m_nDamageThisTurn = 0;
    m_nContinueStrikeCount = 0;
    m_bContinueStrikeUsedUp = false;
    // Example: with 2 steps, the first end leaves 1 and the second reaches 0, which removes the
    // shield and the child tagged 21.
    if (m_nInvincibleSteps > 0 && --m_nInvincibleSteps == 0) {
        removeChildByTag(21, true);
        removeChildByTag(kTagInvincible, true);
    }
}

void CorpsBall::onOperateEnd()
{
    // Per-operation bonuses from active and super skills return to zero after the hero's
    // operation.
    m_fSpeedBonus = 0;
    m_fAttackBonus = 0;
    m_nHealOnTouch = 0;
    m_bPushWithOwnSpeed = false;
    m_bStopPending = false;
    m_nTriggerSkillAfterMove = -1;
    m_nTriggerSkillNoMove = -1;
    m_nTriggerWallSkill = -1;
    m_nFriendInvincibleSteps = -1;
    m_nTargetHaloSteps = -1;
    while (getChildByTag(kTagSuperBuff) != nullptr) {
        removeChildByTag(kTagSuperBuff, true);
    }
}

void CorpsBall::checkPhycicsWhenEnemyEnter()
{
    const engine::CCPoint at = getPosition();
    // A hero outside this box moves to 100 + gBattleRand() % 400 across and 350 + gBattleRand() %
    // 400 up.
    if (at.x < 24 || at.x > 616 || at.y < 230 || at.y > 935) {
        const float x = 100.0f + gBattleRand() % 400;
        const float y = 350.0f + gBattleRand() % 400;
        setPosition(engine::CCPoint(x, y));
    }
    if (m_pBattle == nullptr) {
        return;
    }
    std::list<EnemyBall*> enemies;
    m_pBattle->getAllEnemyList(enemies);
    for (EnemyBall* enemy : enemies) {
        // The minimum distance is two radii, or three for a boss. A radius of 40 next to a boss
        // gives 120.
        const float limit = m_fRadius * (enemy->getBossFlag() > 0 ? 3 : 2);
        const engine::CCPoint hero = getPosition();
        const engine::CCPoint other = enemy->getPosition();
        if (engine::ccpDistance(hero, other) < limit) {
            const float angle = std::atan2(hero.y - other.y, hero.x - other.x);
            // The hero is placed exactly that far from the enemy, along the line from the enemy
            // through the hero. Only the first overlapping enemy is handled, so an overlap with
            // another enemy can remain.
            setPosition(engine::CCPoint(other.x + limit * std::cos(angle),
                                        other.y + limit * std::sin(angle)));
            return;
        }
    }
}

// ---- effects

void CorpsBall::queueBehit(int special)
{
    // Reports the damage accumulated this turn, not the single hit. special is 0 for a hit and 1
    // for a wall. The event's point is raised by a tenth of the display height.
    battlefx::queueEvent(EVENT_BATTLE_BEHIT, getTag(), m_nDamageThisTurn, special, getPositionX(),
                         getPositionY() + m_displaySize.height / 10);
}

void CorpsBall::onBeHit(int skillId, int damage, const engine::CCPoint& point)
{
    // The base class receives zero damage; the hit's damage is only added to the turn total here.
    Ball::onBeHit(skillId, 0, point);
    // The sum is widened to long long before clamping, so totals near INT_MAX clamp instead of
    // wrapping.
    m_nDamageThisTurn = ClampToInt(static_cast<long long>(m_nDamageThisTurn) + damage);
    queueBehit(0);
}

void CorpsBall::onStrikeSpecialWall(int wallId, int damage, const engine::CCPoint& point)
{
    m_nDamageThisTurn = ClampToInt(static_cast<long long>(m_nDamageThisTurn) + damage);
    queueBehit(1);
    // The wall row's effect file name decides the effect: ".plist" plays a particle for 2 seconds,
    // and ".ExportJson" plays an armature once.
    const std::string effect = BattleRow(TABLE_SPECIALWALL, wallId).s(4);
    if (m_pBattle == nullptr || effect.empty()) {
        return;
    }
    const b2Vec2 at(point.x, point.y);
    if (effect.find(".plist") != std::string::npos) {
        m_pBattle->onAddParticleTimeLimit(effect.c_str(), at, 2.0f);
    } else if (effect.find(".ExportJson") != std::string::npos) {
        m_pBattle->onAddArmatureOncePlay(effect.c_str(),
                                         battlefx::armatureNameOf(effect.c_str()).c_str(), at, "");
    }
}

void CorpsBall::onBeginInvincible(int steps)
{
    // Only a longer duration replaces the current one. The shield armature is added once, even
    // when the duration is extended.
    if (steps <= m_nInvincibleSteps) {
        return;
    }
    m_nInvincibleSteps = steps;
    if (getChildByTag(kTagInvincible) != nullptr) {
        return;
    }
    if (m_pBattle != nullptr) {
        m_pBattle->addArmatureInfo("effects/eff_wudi.ExportJson");
    }
    if (CCArmature* shield = battlefx::armature("eff_wudi")) {
        shield->getAnimation()->playWithIndex(0);
        addChild(shield, 12, kTagInvincible);
    }
}

void CorpsBall::showAddHPEffect()
{
    battlefx::addChild(this, battlefx::particle("effects/effect_hpadd.plist"), 9, kTagHealParticle);
    // After 2 seconds, destoryAdditionalEffect removes the heal particle.
    scheduleOnce(schedule_selector(CorpsBall::destoryAdditionalEffect), 2.0f);
}

void CorpsBall::onShowGetHPFromActiveSkillEffect()
{
    battlefx::addChild(this, battlefx::particle("effects/effect_act_add.plist"), 10,
                       kTagActiveSkillHeal);
    scheduleOnce(schedule_selector(CorpsBall::destoryAdditionalEffect), 4.0f);
}

void CorpsBall::onAddAdditinalEffect(const char* icon, const char* particle)
{
    // Names of three characters or fewer are skipped. The icon sits 20 points in from the
    // bottom-left corner and springs from 0.1 to 0.7 and then to 0.4.
    if (icon != nullptr && std::strlen(icon) > 3) {
        if (engine::CCSprite* sprite = battlefx::sprite(icon)) {
            sprite->setPosition(
                engine::CCPoint(-m_displaySize.width / 2 + 20, -m_displaySize.height / 2 + 20));
            sprite->setScale(0.1f);
            sprite->runAction(engine::CCEaseElasticOut::create(
                engine::CCSequence::createWithTwoActions(engine::CCScaleTo::create(0.15f, 0.7f),
                                                         engine::CCScaleTo::create(0.15f, 0.4f))));
            // The pickup icon stays until OnBattleStateEnd removes kTagPickupIcon.
            addChild(sprite, 9, kTagPickupIcon);
        }
    }
    if (particle != nullptr && std::strlen(particle) > 3 && m_pBattle != nullptr) {
        m_pBattle->onAddParticleTimeLimit(particle, b2Vec2(getPositionX(), getPositionY()), 2.0f);
    }
    scheduleOnce(schedule_selector(CorpsBall::destoryAdditionalEffect), 2.0f);
}

void CorpsBall::destoryAdditionalEffect(float /*dt*/)
{
    removeChildByTag(kTagHealParticle, true);
}

void CorpsBall::playDecelerationEffect()
{
    if (m_pBattle != nullptr) {
        m_pBattle->addArmatureInfo("effects/skill_Field_bhit_01.ExportJson");
    }
    // Any earlier slow effect is removed first, so only one shows at a time. It is removed again
    // after 2 seconds.
    removeChildByTag(kTagSlowEffect, true);
    if (CCArmature* effect = battlefx::armature("skill_Field_bhit_01")) {
        effect->getAnimation()->playWithIndex(0);
        addChild(effect, 11, kTagSlowEffect);
    }
    scheduleOnce(schedule_selector(CorpsBall::onDeceleraionEffectEnd), 2.0f);
}

void CorpsBall::onDeceleraionEffectEnd(float /*dt*/)
{
    removeChildByTag(kTagSlowEffect, true);
}

void CorpsBall::onCorpsFrameEventCallback(engine::extension::CCBone* /*bone*/, const char* event,
                                          int /*from*/, int /*now*/)
{
    // Only the "hit" frame event is acted on.
    if (event != nullptr && std::strcmp(event, "hit") == 0) {
        onShakeAnimEnd();
    }
}

void CorpsBall::onShakeAnimEnd()
{
    if (m_pBattle != nullptr) {
        // Shakes the window and adds three hit effects under kTagSuperHit, which onAffectOthersEnd
        // clears. It then begins the calculation of the super skill that affects others, when the
        // current serial names one.
        m_pBattle->shakeWindow();
        m_pBattle->addArmatureInfo("effects/sskill_ssong_01.ExportJson");
    }
    engine::ui::TouchGroup* ballGroup = group();
    battlefx::addChild(ballGroup, battlefx::particle("effects/effect_skill_hit_f01_1.plist"), 6,
                       kTagSuperHit);
    if (CCArmature* hit = battlefx::armature("sskill_ssong_01")) {
        hit->getAnimation()->playWithIndex(0);
        battlefx::addChild(ballGroup, hit, 6, kTagSuperHit);
    }
    battlefx::addChild(ballGroup, battlefx::particle("effects/sskill_ssong_02.plist"), 6,
                       kTagSuperHit);
    if (auto* affect = dynamic_cast<SuperAffactOtherSkillLogic*>(
            getSkilllogicBySerial(m_nNowSuperSkillSerial))) {
        affect->onBeginCalc();
    }
}

void CorpsBall::draw()
{
    Ball::draw();
    // The outline is drawn only when physicsOutlinesShown is true and the ball has a body.
    if (!physicsOutlinesShown() || m_pBody == nullptr) {
        return;
    }
    const float ratio = engine::GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    glLineWidth(5);
    engine::ccDrawColor4F(255, 0, 0, 200);
    // The radius is converted to metres and then multiplied by the shape cache's ratio. The circle
    // equals m_fRadius when that ratio matches kPointsPerMetre.
    engine::ccDrawCircle(engine::CCPoint(0, 0), m_fRadius / kPointsPerMetre * ratio, 0, 50, false);
}

// ---- selection display

void CorpsBall::addStarParticle()
{
    engine::ui::TouchGroup* ballGroup = group();
    // The star is added only once. onSelectEnd removes it on launch.
    if (ballGroup != nullptr && ballGroup->getChildByTag(kTagStar) == nullptr) {
        battlefx::addChild(ballGroup, battlefx::particle("effects/effect_star01.plist"), 5,
                           kTagStar);
    }
}

void CorpsBall::showAndHideSkill(bool show)
{
    // Does nothing when there is no strip yet (before initSkillData) or when the state is
    // unchanged.
    if (m_pSkillStrip == nullptr || m_bSkillShown == show) {
        return;
    }
    m_bSkillShown = show;
    m_pSkillStrip->setVisible(show);
}

// Selection flow: here select_1 plays once, and onSelectAnimCallback then loops select_2.
// onSelectBegin loops select_2 and "pull". onSelectEnd hides both effects.
void CorpsBall::onCanOperate()
{
    addStarParticle();
    if (CCArmature* ring = groupArmature(kTagQualityRing)) {
        ring->getAnimation()->stop();
        ring->setVisible(false);
    }
    if (CCArmature* select = groupArmature(kTagSelect)) {
        select->setVisible(true);
        select->getAnimation()->play("select_1", -1, -1, 0);
        select->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(CorpsBall::onSelectAnimCallback));
    }
    playHero("wait", 1);
}

void CorpsBall::onSelectAnimCallback(CCArmature* armature,
                                     engine::extension::MovementEventType type,
                                     const char* movement)
{
    if (type == engine::extension::COMPLETE && movement != nullptr &&
        std::strcmp(movement, "select_1") == 0 && armature != nullptr) {
        armature->getAnimation()->play("select_2", -1, -1, 1);
    }
}

void CorpsBall::onSelectBegin()
{
    if (CCArmature* ring = groupArmature(kTagQualityRing)) {
        ring->getAnimation()->stop();
        ring->setVisible(false);
    }
    if (CCArmature* select = groupArmature(kTagSelect)) {
        select->setVisible(true);
        select->getAnimation()->play("select_2", -1, -1, 1);
    }
    CCArmature* figure = groupArmature(kTagHeroArmature);
    // "pull" is restarted only when it is not already the current movement, so repeated calls do
    // not reset it.
    if (figure != nullptr && figure->getAnimation()->getCurrentMovementID() != "pull") {
        figure->getAnimation()->play("pull", -1, -1, 1);
    }
}

void CorpsBall::onSelectEnd(bool launched)
{
    CCArmature* ring = groupArmature(kTagQualityRing);
    CCArmature* select = groupArmature(kTagSelect);
    // Both effects are hidden. On launch, the star is removed and the ring resumes; without a
    // launch, the selection effect keeps looping.
    for (CCArmature* armature : {ring, select}) {
        if (armature != nullptr) {
            armature->getAnimation()->stop();
            armature->setVisible(false);
        }
    }
    if (launched) {
        if (engine::ui::TouchGroup* ballGroup = group()) {
            ballGroup->removeChildByTag(kTagStar, true);
        }
        if (ring != nullptr) {
            ring->setVisible(true);
            ring->getAnimation()->play("anim", -1, -1, 1);
        }
    } else if (select != nullptr) {
        select->setVisible(true);
        select->getAnimation()->play("select_2", -1, -1, 1);
    }
    playHero("wait", 1);
}

void CorpsBall::onBattleEnd(int result)
{
    if (engine::ui::TouchGroup* ballGroup = group()) {
        ballGroup->removeChildByTag(kTagSelect, true);
        ballGroup->removeChildByTag(kTagQualityRing, true);
    }
    // A result of 2 plays "lose". Any other result plays "win", and a result of 1 also adds the
    // star.
    if (result == 2) {
        playHero("lose", 0);
    } else {
        playHero("win", 1);
        if (result == 1) {
            addStarParticle();
        }
    }
}

void CorpsBall::onCorpsAnimCallback(CCArmature* armature, engine::extension::MovementEventType type,
                                    const char* movement)
{
    // "lose" plays once; when it completes, "lose_all" loops.
    if (type == engine::extension::COMPLETE && movement != nullptr &&
        std::strcmp(movement, "lose") == 0 && armature != nullptr) {
        armature->getAnimation()->play("lose_all", -1, -1, 1);
    }
}

void CorpsBall::showGuideAction()
{
    // The arrow is built once from the json file and wrapped in a TouchGroup tagged
    // kTagGuideArrow; its "anim" timeline is cached in m_pGuideAction.
    engine::ui::Widget* arrow = dynamic_cast<engine::ui::Widget*>(getChildByTag(kTagGuideArrow));
    if (arrow == nullptr) {
        arrow = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
            "ui/ui_arrow.ExportJson");
        if (arrow == nullptr) {
            return;
        }
        engine::ui::TouchGroup* holder = engine::ui::TouchGroup::create();
        holder->addWidget(arrow);
        addChild(holder, 0, kTagGuideArrow);
        m_pGuideAction = FindTimeline(arrow, "anim");
    }
    if (engine::CCNode* holder = getChildByTag(kTagGuideArrow)) {
        holder->setVisible(true);
    }
    if (auto* action = dynamic_cast<engine::extension::ActionObject*>(m_pGuideAction)) {
        // The timeline is stopped before play, so each call replays it.
        action->stop();
        action->play();
    }
}

void CorpsBall::hideGuideAction(bool remove)
{
    if (auto* action = dynamic_cast<engine::extension::ActionObject*>(m_pGuideAction)) {
        action->stop();
    }
    engine::CCNode* holder = getChildByTag(kTagGuideArrow);
    if (holder == nullptr) {
        return;
    }
    // Removing the arrow also clears m_pGuideAction, so later calls do not reach the removed
    // arrow's timeline. The next showGuideAction builds both again.
    if (remove) {
        holder->removeFromParentAndCleanup(true);
        m_pGuideAction = nullptr;
    } else {
        holder->setVisible(false);
    }
}
