// What the stand-in's player holds for the hero menu's browsing screens, which send nothing: the
// handbook's heroes the player does not own and the treasure bag's items.
#include "tests/peer/DemoHeroScreens.h"
#include "tests/peer/StandIn.h"

namespace testpeer {

void AddDemoHeroScreens(GameAccount& account)
{
    for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
        if (hero.value >= 0) {
            account.base.m_mapHandbook[hero.id] = hero.value;
        }
    }
    for (const demoworld::BagItem& item : demoworld::kBagItems) {
        if (item.held > 0) {
            account.base.m_mapItems[item.id] = item.held;
        }
    }
}

}  // namespace testpeer
