#ifndef CLASSES_BATTLE_ENEMYBALL_H
#define CLASSES_BATTLE_ENEMYBALL_H

#include <list>

#include "Classes/Battle/Ball.h"

// An enemy of the current step. The turn loop asks it for the skills it fires in the enemies'
// phase and has it fire them one by one.
class EnemyBall : public Ball {
public:
    EnemyBall(BattleScene* battle, int heroIndex, int level, const engine::CCPoint& bornPosition)
        : Ball(battle, heroIndex, level, bornPosition)
    {
    }

    BALL_TYPE getType() override { return BALL_TYPE_ENEMY; }

    // Appends the skills ready to fire in the coming enemies' phase.
    virtual void getCanUseSkills(std::list<int>& /*skills*/) {}
    virtual void SendEnemyActiveSkill(int /*skillId*/) {}
    // The enemy's next hit on the heroes is a heavy one, shown in advance.
    virtual bool hasKeyHarm() { return false; }
    virtual void showKeyHarm() {}
};

#endif
