#ifndef CLASSES_UI_TOWN_TOWNSUPPORT_H
#define CLASSES_UI_TOWN_TOWNSUPPORT_H

// What the town's screens share: a building's own layout, its level digits and moon-well
// particles, its cooldown, the one request a building may have out at a time, and the effects
// played once.

#include <string>

#include "Public/Packets/TownPackets.h"
#include "engine/cocoa/CCGeometry.h"

class BuildingObj;

namespace engine {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace engine

namespace town {

// The building's own layout (column 2 of its base row, a path under the content root), loaded
// afresh; null, with a log line, when the building has no row or the file cannot be read.
engine::ui::Widget* LoadBuildingLayout(const BuildingObj& building);

// The moon well's particles in the building layout's "eff_moon_1": full keeps both systems,
// producing only the second, any other state none. Nothing for other buildings.
void UpdateMoonWellParticles(const BuildingObj& building, engine::ui::Widget* buildingRoot);

// The building's level in its own layout's digits "word_num", wherever the layout is shown.
void ShowLevelDigits(const BuildingObj& building, engine::ui::Widget* buildingRoot);

// Seconds left of the cooldown after the last level-up, by the record's level as it is now (the
// object's rows follow a level change only after its observers ran); 0 without a level row.
int RemainingCooldown(const BuildingObj& building);
// "hh:mm:ss", the hours growing past two digits when they must.
std::string FormatCountdown(int seconds);

// Whether a production building holds at least a tenth of its capacity (single precision).
bool HoldsTenthOfCapacity(const BuildingObj& building);

// Sends a building operation unless one for that building is still out: an operation counts as
// out until the building's record changes (state, level, level-up time, or the store emptied)
// or kRequestPatienceSeconds of server time pass. False when nothing was sent.
const int kRequestPatienceSeconds = 10;
// Whether kRequestPatienceSeconds of server time have passed since a request went out at sentAt.
// The server's clock may stand anywhere in 32 bits: the time passed is taken in 64 bits, and a
// clock gone back has not waited.
bool PatienceRanOut(int sentAt, int now);
bool IsRequestOut(const BuildingObj& building);
bool SendBuildingRequest(const BuildingObj& building, CSBuildingOperation::eBOType operation);
// Forgets every request out, for a town built again.
void ForgetBuildingRequests();

// Plays an armature's movement once on the host node and removes it when the movement ends;
// movement null plays the first movement. Null when no armature of that name is loaded.
engine::CCNode* PlayArmatureOnce(engine::CCNode* host, const char* name, const char* movement,
                                 int zOrder, const engine::CCPoint& position);

// Shows guide step `next` when the current step is `current`; whether it did.
bool ContinueGuide(int current, int next);

// A particle system of that file with grouped positions; null when it cannot be read.
engine::CCNode* GroupedParticles(const char* file);

}  // namespace town

#endif
