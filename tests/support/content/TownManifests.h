#ifndef TESTS_SUPPORT_CONTENT_TOWNMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_TOWNMANIFESTS_H

// The town's layouts (the town map, the buildings, the resource building screens, the war tree
// with its marks and doors, the artifacts), the rest of what the town reads, and its table rows.

#include <string>
#include <vector>

#include "tests/support/content/Manifests.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

std::vector<LayoutManifest> TownManifests();
StateContent TownContent();

// The path of a building's own layout by its logic type (column 2 of its base row).
std::string BuildingLayoutPath(int logicType);
// The war tree's levels, one segment of the layout per ten, lights and points on its slots.
const int kTreeSlotLevels = 60;
// The key of the tip of a level-up asked for at the top level.
const char* const kTopLevelTipKey = "IDS_TOWN_BUILDING_TOP_LEVEL";
// The keys of the tips saying what the gold mine and the moon well handed over ("%d" the amount).
const char* const kCollectedGoldTipKey = "IDS_2014_0723_CORP_GOLD";
const char* const kCollectedMoonlightTipKey = "IDS_2014_0723_CORP_ENERGY";

// The artifacts of the demo's war tree: their doors, names, pictures and cells, the materials
// the cells take, and the town's tips. An artifact with a super skill above 0 in the list gives
// that skill once it has a level.
void AddArtifactRows(tablefixture::TableTree& tree, const std::vector<int>& doorLevels,
                     const std::vector<int>& superSkills = {});

}  // namespace contentkit

#endif
