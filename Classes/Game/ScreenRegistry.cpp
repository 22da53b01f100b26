/*
 * Keeps the screen factories in one table keyed by screen id. Open looks up the factory and lets
 * it make the screen or update the one passed in, logging a miss or a failure.
 */
#include "Classes/Game/ScreenRegistry.h"

#include <map>

#include "base/Utility.h"

namespace {

std::map<int, ScreenFactory>& factories()
{
    // The table is built on first use, so a registration made during another file's static
    // initialization finds it ready.
    static std::map<int, ScreenFactory> table;
    return table;
}

}  // namespace

void ScreenRegistry::Register(int id, ScreenFactory factory)
{
    factories()[id] = std::move(factory);
}

void ScreenRegistry::Unregister(int id)
{
    factories().erase(id);
}

bool ScreenRegistry::IsRegistered(int id)
{
    return factories().count(id) != 0;
}

engine::CCNode* ScreenRegistry::Open(int id, const ScreenArgs& args, engine::CCNode* existing)
{
    auto found = factories().find(id);
    // An empty factory counts as missing here, though IsRegistered still reports its id.
    if (found == factories().end() || !found->second) {
        SDK_Log("no screen is registered under id %d: not shown", id);
        return nullptr;
    }
    engine::CCNode* screen = found->second(existing, args);
    if (screen == nullptr) {
        SDK_Log("screen %d could not be made", id);
    }
    return screen;
}
