#ifndef CLASSES_BATTLE_COLLISIONLISTENER_H
#define CLASSES_BATTLE_COLLISIONLISTENER_H

#include <box2d/box2d.h>

class BattleScene;
class CorpsBall;
class EnemyBall;
class b2Sprite;

// The battle world's contact listener. It never changes the world: the contact rules store
// what the bodies apply in their next update. A contact with a sprite already destroyed is
// ignored.
class CollisionListener : public b2ContactListener {
public:
    explicit CollisionListener(BattleScene* battle) : m_pBattle(battle) {}
    ~CollisionListener() override = default;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

protected:
    // Both sprites of a live contact, or false when either is gone or destroyed (a wall has
    // no sprite: its side is null).
    bool spritesOf(b2Contact* contact, b2Sprite*& a, b2Sprite*& b) const;
    // The battle is in the phase of its launched heroes, the only one where heroes and enemies
    // act on each other.
    bool battling() const;
    void hitEnemy(CorpsBall* hero, EnemyBall* enemy);
    // One hero touching another: the moving one pushes the resting one by hand.
    void shove(CorpsBall* a, CorpsBall* b);

public:
    // The push a moving hero gives a resting one.
    static b2Vec2 shovePush(CorpsBall* mover, CorpsBall* touched);

protected:
    BattleScene* m_pBattle;
};

#endif
