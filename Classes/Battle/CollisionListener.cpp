#include "Classes/Battle/CollisionListener.h"

#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/b2Sprite.h"

bool CollisionListener::spritesOf(b2Contact* contact, b2Sprite*& a, b2Sprite*& b) const
{
    a = battlephysics::spriteOf(contact->GetFixtureA()->GetBody());
    b = battlephysics::spriteOf(contact->GetFixtureB()->GetBody());
    return !((a != nullptr && a->isDestroyed()) || (b != nullptr && b->isDestroyed()));
}

void CollisionListener::BeginContact(b2Contact* /*contact*/) {}

void CollisionListener::EndContact(b2Contact* /*contact*/) {}

void CollisionListener::PreSolve(b2Contact* /*contact*/, const b2Manifold* /*oldManifold*/) {}

void CollisionListener::PostSolve(b2Contact* /*contact*/, const b2ContactImpulse* /*impulse*/) {}
