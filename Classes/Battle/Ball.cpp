/*
 * Implements the common part of every fighting unit. The constructor stores the hero index, level
 * and zeroed growth values, and initBall reads the hero row, computes the launch speed and creates
 * the body. Hit points are clamped on every set, and hitting 0 calls onDead. Skill logics are kept
 * by serial with their own reference until the turn ends or the unit dies. Pushes and friend
 * skills are queued and applied in the next update, where body changes go through
 * battlephysics::whenUnlocked.
 */
#include "Classes/Battle/Ball.h"

#include <cstdio>
#include <string>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Game/Game.h"
#include "Classes/table/TableDefine.h"
#include "base/TableSystem.h"
#include "base/Utility.h"

using battlephysics::kPointsPerMetre;

namespace {

const FIELD* tableRow(int table, int id)
{
    // A missing table system or table gives null instead of a row.
    CDataTable* data = CTableSystem::GetInstancePtr() != nullptr
                           ? CTableSystem::GetInstancePtr()->GetTableById(table)
                           : nullptr;
    return data != nullptr ? data->GetlineById(id) : nullptr;
}

}  // namespace

Ball::Ball(BattleScene* battle, int heroIndex, int level, const engine::CCPoint& bornPosition)
    : b2Sprite(battle),
      m_bFriendSkillsStarted(false),
      m_nHeroIndex(0),
      m_nLevel(0),
      m_nExp(0),
      m_nLuck(0),
      m_nEnhancedHP(0),
      m_nEnhancedATK(0),
      m_fEnhancedSpeed(0),
      m_bornPosition(bornPosition),
      m_nHp(0),
      m_nMaxHp(0),
      m_fInitSpeed(0),
      m_pushVelocity(0, 0),
      m_bPushPending(false),
      m_pHeroRow(nullptr)
{
    // Virtual calls in a constructor reach Ball's own versions, never a derived class's overrides.
    setheroindex(heroIndex);
    setlevel(level);
    setexp(0);
    setluckvalue(0);
    setenhancedATK(0);
    setenhancedHP(0);
    setenhancedSpeed(0);
}

Ball::~Ball()
{
    for (auto& entry : m_mSkillLogics) {
        entry.second->release();
    }
    m_mSkillLogics.clear();
    m_lPendingFriendSkills.clear();
}

void Ball::storeSkillLogic(SkillLogic* logic)
{
    // The map holds its own reference: a common hit's logic is in no node tree.
    logic->retain();
    m_mSkillLogics[logic->getSerial()] = logic;
}

bool Ball::initBall()
{
    // A missing row leaves m_pHeroRow null, and getHeroRow returns that null.
    m_pHeroRow = RowAs<_DBC_T_HERO>(tableRow(TABLE_HERO, getheroindex()));
    if (m_pHeroRow == nullptr) {
        SDK_Log("battle: no hero row %d, the unit gets no body", getheroindex());
        return false;
    }
    const FIELD* cells = reinterpret_cast<const FIELD*>(m_pHeroRow);
    // The launch speed is column 31 plus column 27 plus column 28 times the level. For example, 20
    // + 200 + 5 x 10 gives 270 at level 10.
    m_fInitSpeed = cells[31].fValue + (cells[27].fValue + cells[28].fValue * getlevel());
    b2World* world = m_pBattle != nullptr ? m_pBattle->getWorld() : nullptr;
    if (world == nullptr || world->IsLocked()) {
        SDK_Log("battle: unit %d made without a world that can take a body", getheroindex());
        return false;
    }
    b2BodyDef def;
    // getType is virtual and called outside the constructor, so the derived class's type decides
    // between dynamic and static.
    def.type = getType() == BALL_TYPE_CORPS ? b2_dynamicBody : b2_staticBody;
    m_pBody = world->CreateBody(&def);
    setPosition(m_bornPosition);
    return true;
}

void Ball::sethp(int hp)
{
    // Low is clamped before high. With maxhp 100, 130 becomes 100 and -5 becomes 0. Before
    // setmaxhp, maxhp is 0, so every value becomes 0.
    if (hp < 0) {
        hp = 0;
    }
    if (hp > m_nMaxHp) {
        hp = m_nMaxHp;
    }
    m_nHp = hp;
    onUpdatehp();
}

void Ball::onUpdatehp()
{
    // Every sethp that leaves hp at 0 calls onDead again.
    if (m_nHp <= 0) {
        onDead();
    }
}

void Ball::onBeHit(int skillId, int /*damage*/, const engine::CCPoint& point)
{
    const FIELD* row = tableRow(TABLE_SKILLDATA, skillId);
    if (row == nullptr || m_pBattle == nullptr) {
        return;
    }
    // Column 13 names the hit effect file. A null or empty name shows nothing.
    const char* effect = row[13].pString;
    if (effect == nullptr || effect[0] == '\0') {
        return;
    }
    const std::string file(effect);
    const b2Vec2 at(point.x, point.y);
    if (file.find(".plist") != std::string::npos) {
        // A particle effect stays for 2 seconds.
        m_pBattle->onAddParticleTimeLimit(file.c_str(), at, 2.0f);
    } else if (file.find(".ExportJson") != std::string::npos) {
        const size_t slash = file.rfind('/');
        const size_t begin = slash == std::string::npos ? 0 : slash + 1;
        const size_t dot = file.rfind('.');
        // The armature name is the file name without its folder or extension:
        // "effects/hit.ExportJson" gives "hit". A dot inside the folder part gives an empty name.
        const std::string armature =
            dot != std::string::npos && dot > begin ? file.substr(begin, dot - begin) : "";
        m_pBattle->onAddArmatureOncePlay(file.c_str(), armature.c_str(), at, "");
    }
}

void Ball::onPycicsPushForward(const b2Vec2& velocity)
{
    // Only the velocity is stored. update applies it later, because the body may be in use by a
    // world step now.
    m_pushVelocity = velocity;
    m_bPushPending = true;
}

engine::CCPoint Ball::getAttackPostion(int /*skillId*/)
{
    // Uses the unit's own position whatever the skill.
    return getPosition();
}

SkillLogic* Ball::getSkilllogicBySerial(int serial)
{
    auto found = m_mSkillLogics.find(serial);
    // Returns null when no logic has that serial.
    return found == m_mSkillLogics.end() ? nullptr : found->second;
}

void Ball::OnBattleStateEnd(bool /*enemyPhaseEnded*/)
{
    for (auto& entry : m_mSkillLogics) {
        // Detaching drops the parent's reference and release drops the map's, so a logic held only
        // by the two is destroyed.
        entry.second->removeFromParentAndCleanup(true);
        entry.second->release();
    }
    m_mSkillLogics.clear();
}

void Ball::reset()
{
    if (m_pBody != nullptr) {
        b2Body* body = m_pBody;
        // The lambda captures the body, not this unit, so it needs nothing from the unit when it
        // runs.
        battlephysics::whenUnlocked(body->GetWorld(), [body] {
            // Box2D gives static bodies no velocity, so only moving bodies are stopped. All of
            // them are woken.
            if (body->GetType() != b2_staticBody) {
                body->SetLinearVelocity(b2Vec2(0, 0));
                body->SetAngularVelocity(0);
            }
            body->SetAwake(true);
        });
    }
    setPosition(m_bornPosition);
    setVisible(true);
}

void Ball::addPendingFriendSkill(int skillId, int level)
{
    m_lPendingFriendSkills.emplace_back(skillId, level);
}

void Ball::update(float /*dt*/)
{
    if (m_pBody != nullptr && isVisible()) {
        const b2Vec2 at = m_pBody->GetPosition();
        engine::CCNode::setPosition(
            engine::CCPoint(at.x * kPointsPerMetre, at.y * kPointsPerMetre));
    }
    // A pending push is cleared even for a static or missing body, so it never carries over to a
    // later frame.
    if (m_bPushPending) {
        if (m_pBody != nullptr && m_pBody->GetType() != b2_staticBody) {
            b2Body* body = m_pBody;
            const b2Vec2 velocity = m_pushVelocity;
            battlephysics::whenUnlocked(body->GetWorld(),
                                        [body, velocity] { body->SetLinearVelocity(velocity); });
        }
        m_bPushPending = false;
    }
    if (!m_lPendingFriendSkills.empty()) {
        startPendingFriendSkills();
    }
}

void Ball::startPendingFriendSkills()
{
    // The flag is set even when every queued skill is skipped.
    m_bFriendSkillsStarted = true;
    std::list<std::pair<int, int>> pending;
    // Swapping into a local list lets skills queued while these start wait for the next update,
    // and keeps this loop from changing while it runs.
    pending.swap(m_lPendingFriendSkills);
    for (const auto& entry : pending) {
        const int skillId = entry.first;
        // Ids below 1 are skipped silently. An id with no skill row shows a system tip instead.
        if (skillId < 1) {
            continue;
        }
        if (tableRow(TABLE_SKILLDATA, skillId) == nullptr) {
            char tip[96];
            std::snprintf(tip, sizeof(tip), "Error!!  FriendshipSkill1 %d is not exist", skillId);
            Game::sharedGame()->PopupSystemTips(tip);
            continue;
        }
        FriendshipSkillLogic* logic =
            new FriendshipSkillLogic(SkillTrigger::GetSkillSerialID(), skillId, this);
        logic->setSkillLevel(entry.second);
        storeSkillLogic(logic);
        logic->onBeginSkill(skillId, getAttackPostion(skillId));
        addChild(logic);
        // This release drops the reference given by new. The map and the parent each keep their
        // own.
        logic->release();
    }
}
