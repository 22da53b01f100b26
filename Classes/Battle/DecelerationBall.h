#ifndef CLASSES_BATTLE_DECELERATIONBALL_H
#define CLASSES_BATTLE_DECELERATIONBALL_H

#include "Classes/Battle/b2Sprite.h"

// A slowing zone: a sensor circle, usually bound to an enemy, that slows the heroes crossing it
// and those launched from inside it.
class DecelerationBall : public b2Sprite {
public:
    explicit DecelerationBall(BattleScene* battle);
    static DecelerationBall* create(BattleScene* battle, int id, const engine::CCPoint& position);

    BALL_TYPE getType() override { return BALL_TYPE_DECELERATION; }
    virtual bool InitBall(int id, const engine::CCPoint& position);
    float getradius() override { return m_fRadius; }
    virtual float getspeedrate() { return m_fSpeedRate; }
    virtual int getbindenemytag() { return m_nBindEnemyTag; }
    virtual void setbindenemytag(int tag) { m_nBindEnemyTag = tag; }
    void update(float dt) override;
    void draw() override;
    // Marks the zone; its next update destroys it.
    void toDestory() { removeAtNextUpdate(); }

protected:
    float m_fRadius;
    float m_fSpeedRate;
    int m_nBindEnemyTag;
    BattleScene* m_pBattleScene;
};

#endif
