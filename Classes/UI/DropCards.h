#ifndef CLASSES_UI_DROPCARDS_H
#define CLASSES_UI_DROPCARDS_H

#include <string>

namespace engine {
class CCPoint;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// One entry of a list of drops a stage run brought, as the result and sweep screens show them:
// the kind (eResType), the row id, the count (a hero's level) and whether it is the lucky drop.
struct DropItemData {
    int kind;
    int id;
    int count;
    int lucky;
};

inline bool operator==(const DropItemData& a, const DropItemData& b)
{
    return a.kind == b.kind && a.id == b.id && a.count == b.count && a.lucky == b.lucky;
}

// The card of a drop: a hero part's card without counts, an item's card with its count and no
// name, or a level-1 hero's list card showing the level. Null for other kinds and for an id
// without its table row.
engine::ui::Widget* CreateDropCard(const DropItemData& drop);

// The picture behind a hero, or behind a part of it, by the hero's rarity: the gift egg for the
// gift heroes, else an egg (parts: a chip) by the hero's nature. "" for a hero without a row.
std::string HeroEggPicture(int heroId);
std::string HeroChipPicture(int heroId);
// The hero whose parts the part row names; 0 for none.
int HeroOfPart(int partId);

// The lucky drop's mark, blinking for good, added to the parent at that place.
void AddLuckyMark(engine::ui::Widget* parent, const engine::CCPoint& at);

#endif
