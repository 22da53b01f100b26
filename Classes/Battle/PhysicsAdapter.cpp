/*
 * Ties battle sprites to physics bodies through each body's user-data pointer, and holds back
 * changes the physics library forbids while a world steps. whenUnlocked runs a call at once, or
 * queues it per world while that world is locked. step advances the world and then drains its
 * queue through runDeferred, so enabling, disabling and destruction asked for during contact
 * callbacks happen right after the step. destroyBody unlinks the sprite at once, so a body
 * awaiting destruction already maps to no sprite. forgetWorld drops a world's queue, and its calls
 * never run.
 */
#include "Classes/Battle/PhysicsAdapter.h"

#include <map>
#include <utility>
#include <vector>

namespace battlephysics {

namespace {

std::map<b2World*, std::vector<std::function<void()>>>& pending()
{
    // Keyed by world pointer and built on first use; a world that is not stepped or forgotten
    // keeps its queued calls here.
    static std::map<b2World*, std::vector<std::function<void()>>> calls;
    return calls;
}

}  // namespace

void setSprite(b2Body* body, b2Sprite* sprite)
{
    if (body != nullptr) {
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
    }
}

b2Sprite* spriteOf(const b2Body* body)
{
    if (body == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<b2Sprite*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

void setEnabled(b2Body* body, bool enabled)
{
    if (body == nullptr) {
        return;
    }
    b2World* world = body->GetWorld();
    // The lambda captures the raw body, so the body must still exist when a queued call runs.
    whenUnlocked(world, [body, enabled] { body->SetEnabled(enabled); });
}

void whenUnlocked(b2World* world, std::function<void()> call)
{
    if (world != nullptr && world->IsLocked()) {
        pending()[world].push_back(std::move(call));
        return;
    }
    call();
}

void destroyBody(b2World* world, b2Body* body)
{
    if (world == nullptr || body == nullptr) {
        return;
    }
    // The link is cut before destruction is queued, so spriteOf returns null for the rest of the
    // step.
    setSprite(body, nullptr);
    whenUnlocked(world, [world, body] { world->DestroyBody(body); });
}

void step(b2World* world, float seconds, int velocityIterations, int positionIterations)
{
    if (world == nullptr) {
        return;
    }
    world->Step(seconds, velocityIterations, positionIterations);
    runDeferred(world);
}

void runDeferred(b2World* world)
{
    auto found = pending().find(world);
    if (found == pending().end()) {
        return;
    }
    // A call may queue another; those run in the same pass.
    while (!found->second.empty() && !world->IsLocked()) {
        std::vector<std::function<void()>> calls;
        calls.swap(found->second);
        for (auto& call : calls) {
            call();
        }
        // Looked up again because a call may have erased the world's entry, for example through
        // forgetWorld, which would leave the old iterator dangling.
        found = pending().find(world);
        if (found == pending().end()) {
            return;
        }
    }
    if (found->second.empty()) {
        pending().erase(found);
    }
}

void forgetWorld(b2World* world)
{
    pending().erase(world);
}

size_t deferredCount(b2World* world)
{
    auto found = pending().find(world);
    return found == pending().end() ? 0 : found->second.size();
}

}  // namespace battlephysics
