#ifndef TESTS_SUPPORT_CONTENT_LOTTERYMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_LOTTERYMANIFESTS_H

#include <utility>
#include <vector>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The lottery tab's page, the draw's eggs and the result's ten slots.
std::vector<LayoutManifest> LotteryManifests();

// What those screens read besides their layouts (state "lottery"): the gift box, the hero-slots
// box, the cards, the hero reveal, the draw's background and the sounds.
StateContent LotteryContent();

// The box pictures by rarity, frames of the shared sheet, with their colours: bronze, silver and
// gold.
std::vector<std::pair<const char*, Colour>> LotterySheetFrames();

// The demo's lottery (tests/peer/DemoLottery.h): the heroes, parts and items a draw brings, the
// prices and offers, and the texts; and the drawn heroes' and items' pictures.
void AddLotteryRows(tablefixture::TableTree& tree);
bool WriteLotteryPictures(ContentFolder& folder);

}  // namespace contentkit

#endif
