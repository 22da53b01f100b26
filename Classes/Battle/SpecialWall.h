#ifndef CLASSES_BATTLE_SPECIALWALL_H
#define CLASSES_BATTLE_SPECIALWALL_H

#include "Classes/Battle/b2Sprite.h"

// A temporary wall a skill draws from a point to an edge of the arena: a sensor line that hurts
// the heroes crossing it, standing for a number of battle steps.
class SpecialWall : public b2Sprite {
public:
    explicit SpecialWall(BattleScene* battle);
    static SpecialWall* create(BattleScene* battle, int id, const engine::CCPoint& point);

    BALL_TYPE getType() override { return BALL_TYPE_SPECIAL_WALL; }
    virtual bool InitBall(int id, const engine::CCPoint& point);
    void update(float dt) override;
    void draw() override;
    void toDestory() { removeAtNextUpdate(); }
    void onOneStep();

    int getWallId() const { return m_nWallId; }
    int getStepsLeft() const { return m_nSteps; }
    int getDamage() const { return m_nDamage; }
    bool isHorizontal() const { return m_bHorizontal; }
    float getLength() const { return m_fLength; }

protected:
    int m_nWallId;
    int m_nSteps;
    int m_nDamage;
    BattleScene* m_pBattleScene;
    bool m_bHorizontal;
    float m_fLength;
};

#endif
