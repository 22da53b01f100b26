#ifndef CLASSES_BATTLE_CORPSBALL_H
#define CLASSES_BATTLE_CORPSBALL_H

#include "Classes/Battle/Ball.h"

// A hero of the player's team. It never dies: the team's shared pool is its life. The turn
// loop reaches it through the operations below.
class CorpsBall : public Ball {
public:
    CorpsBall(BattleScene* battle, int heroIndex, int level, const engine::CCPoint& bornPosition)
        : Ball(battle, heroIndex, level, bornPosition)
    {
    }

    BALL_TYPE getType() override { return BALL_TYPE_CORPS; }
    bool isDead() override { return false; }

    // The hero's turn begins.
    virtual void onCanOperate() {}
    // The hero's turn is over.
    virtual void onOperateEnd() {}
    // Skills of the chosen active skill that fire without moving, and after the launch.
    virtual int getActiveTriggerSkillNoMove() { return 0; }
    virtual int getActiveTriggerSkillAftMove() { return 0; }
    // Turns until the active skill is ready; 0 or less when it is.
    virtual int getActiveSkillCountdown() { return 1; }
    virtual void OnUnSuperSkillEnd() {}
    virtual void showAddHPEffect() {}
};

#endif
