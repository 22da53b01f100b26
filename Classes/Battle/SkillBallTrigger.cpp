// The contact rule of a skill projectile and a unit.

#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/SkillBall.h"
#include "Classes/Battle/SkillImpact.h"
#include "Classes/Battle/SkillLogic.h"

void SkillTrigger::SkillBallTrigger(SkillBall* ball, Ball* target)
{
    if (ball == nullptr || target == nullptr || ball->getbattlegame() == nullptr) {
        return;
    }
    Ball* sender = ball->getbattlegame()->getBallByTag(ball->getskillsendertag());
    if (sender == nullptr || sender->getType() == target->getType()) {
        return;
    }
    SkillLogic* logic = sender->getSkilllogicBySerial(ball->getskillserialid());
    if (logic == nullptr) {
        return;
    }
    auto* enemy = target->getType() == BALL_TYPE_ENEMY ? dynamic_cast<EnemyBall*>(target) : nullptr;
    const bool key = enemy != nullptr && enemy->checkKeyHarm(ball);
    logic->onCalcTarget(target, ball->getPosition(), key);
    // Sender and target are of opposing sides here; only a ray passes through.
    if (ball->getSkillImpactType() != SKILL_IMPACT_RAY) {
        ball->toDestroy();
    }
}
