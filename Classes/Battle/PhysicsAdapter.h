#ifndef CLASSES_BATTLE_PHYSICSADAPTER_H
#define CLASSES_BATTLE_PHYSICSADAPTER_H

// The one place where the battle meets the physics library's own calling rules: a body's user
// data is a struct that holds the sprite's address, a body is switched on and off rather than
// made active, and a world in the middle of its step refuses changes, so such changes wait
// until the step is over.

#include <box2d/box2d.h>

#include <functional>

class b2Sprite;

namespace battlephysics {

// Design points per metre.
constexpr float kPointsPerMetre = 32.0f;
// Degrees per radian, as the battle turns a body's angle into a node's rotation.
constexpr float kDegreesPerRadian = 57.29578f;

void setSprite(b2Body* body, b2Sprite* sprite);
// The sprite stored in the body, or null.
b2Sprite* spriteOf(const b2Body* body);

void setEnabled(b2Body* body, bool enabled);

// Runs the call now, or after the world's current step when the world is locked.
void whenUnlocked(b2World* world, std::function<void()> call);
// Destroys the body now, or after the current step; the user data is cleared at once so that
// nothing maps the dying body back to its sprite.
void destroyBody(b2World* world, b2Body* body);
// One step followed by the calls that waited for it.
void step(b2World* world, float seconds, int velocityIterations, int positionIterations);
// Runs the calls that waited for the world's step.
void runDeferred(b2World* world);
// Forgets the calls that waited on a world about to be deleted.
void forgetWorld(b2World* world);
// Calls waiting on the world.
size_t deferredCount(b2World* world);

}  // namespace battlephysics

#endif
