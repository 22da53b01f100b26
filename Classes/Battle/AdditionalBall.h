#ifndef CLASSES_BATTLE_ADDITIONALBALL_H
#define CLASSES_BATTLE_ADDITIONALBALL_H

#include "Classes/Battle/b2Sprite.h"

// A pickup lying at a side edge of the field: a sensor a hero collects by touching it. It may
// turn into another pickup after a number of battle steps.
class AdditionalBall : public b2Sprite {
public:
    static constexpr int kTagDisplay = 0;
    static constexpr int kTagShowParticle = 1;

    AdditionalBall(BattleScene* battle);
    static AdditionalBall* create(BattleScene* battle, int id);

    BALL_TYPE getType() override { return BALL_TYPE_ADDITIONAL; }
    virtual bool InitAdditionalBall(int id);
    void update(float dt) override;

    int getAdditionalId() const { return m_nId; }
    // Marks the pickup; its next update destroys it.
    void setDestory() { removeAtNextUpdate(); }
    void onCorpsBattleStep();
    // A point on the left or right edge, away from the heroes and enemies where a few draws
    // allow.
    engine::CCPoint getAdditionalPos();
    static engine::CCPoint getRandomAdditionalBallPos();

protected:
    void onDisplay();
    void destoryEffect(float dt);

    int m_nId;
    BattleScene* m_pBattleScene;
    int m_nSteps;
};

#endif
