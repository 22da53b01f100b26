#ifndef CLASSES_BATTLE_B2SPRITE_H
#define CLASSES_BATTLE_B2SPRITE_H

#include "engine/base_nodes/CCNode.h"

class b2Body;
class BattleScene;

// The kind of a battle object, which the contact rules and the battle's queries dispatch on.
enum BALL_TYPE {
    BALL_TYPE_CORPS = 0,
    BALL_TYPE_ENEMY = 1,
    BALL_TYPE_SKILL = 2,
    BALL_TYPE_ADDITIONAL = 3,
    BALL_TYPE_DECELERATION = 4,
    BALL_TYPE_SPECIAL_WALL = 5,
};

// A battle node bound to one physics body, which it owns and destroys in the battle's world.
// The node follows its body: 32 points per metre, the body's angle shown as the opposite
// rotation in degrees.
class b2Sprite : public engine::CCNode {
public:
    explicit b2Sprite(BattleScene* battle);
    ~b2Sprite() override;

    virtual BALL_TYPE getType() = 0;
    virtual b2Body* getBody() { return m_pBody; }
    virtual void setBody(b2Body* body) { m_pBody = body; }
    // The radius a hitter reaches a weak point with: heroes and skill projectiles have one.
    virtual float getradius() { return 0; }
    virtual BattleScene* getbattlegame() { return m_pBattle; }
    virtual void setbattlegame(BattleScene* battle) { m_pBattle = battle; }
    // Moves the body along (keeping its angle) when there is one.
    using engine::CCNode::setPosition;
    void setPosition(const engine::CCPoint& position) override;
    // Stops a moving body and puts it to sleep; the node stays visible.
    virtual void hide();
    virtual void reset() {}
    // The squared speed of the body in metres per second; 0 without a body.
    virtual float mag();
    // Stops everything the node runs, destroys the body and removes the node from its parent.
    virtual void destoryself();

    void update(float dt) override;

    // The sensor flag of the body's first fixture; nothing without a body or a fixture.
    void setSensor(bool sensor);

    bool isDestroyed() const { return m_bDestroyed; }

protected:
    // A removal asked for during a step or a contact waits for the node's next update.
    void removeAtNextUpdate() { m_bRemovePending = true; }
    // Removes the node when a removal is waiting; true when it did.
    bool removeIfPending();
    // Whether the configuration asks for the bodies' outlines to be drawn.
    static bool physicsOutlinesShown();

    b2Body* m_pBody;
    BattleScene* m_pBattle;
    bool m_bDestroyed;
    bool m_bRemovePending = false;

private:
    // Destroys the body in the battle's world (after the current step when the world is
    // stepping) and forgets it.
    void destroyBody();
};

#endif
