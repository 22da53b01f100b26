#ifndef CLASSES_UI_HERO_HEROEVOLUTIONPARTS_H
#define CLASSES_UI_HERO_HEROEVOLUTIONPARTS_H

// What the evolution screen and its target panels share: the hero row's cells they read, the star
// rows they lay out by cloning one star, and the skills that take turns on a label.

#include <deque>
#include <string>

#include "base/DataTable.h"

namespace engine {
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

// A hero has up to this many evolution targets, and a target as many requirement slots.
const int kEvolutionTargets = 4;
const int kEvolutionSlots = 5;

// The cells of a hero's row; null without a row.
const FIELD* HeroRowCells(int heroId);
// A cell of such a row, read as an integer.
int HeroCell(const FIELD* row, int column);
// The hero table id of the row's target at that position (0 to 3); -1 for none.
int EvolutionTargetOf(const FIELD* row, int index);

// Clones the star image once for each star after the first, each a star's scaled width and 2
// points further right, into the star's own parent, above what it holds: a row of empty places
// is laid before the row of stars over it.
void LayStarClones(engine::ui::ImageView* star, int stars);

// The hero row's active skills (columns 42 to 44) and friend skills (39 to 41), the positive ids
// in column order, appended to the queues.
void QueueHeroSkills(const FIELD* row, std::deque<int>& active, std::deque<int>& friends);
// Adds the card to the middle of its holder, whatever the holder's anchor, shrunk to fit it.
void PlaceInMiddle(engine::ui::Widget* holder, engine::ui::Widget* card, int z, int tag = -1);

// The skill a queue shows now: -1 for an empty queue, its only entry, or with several the front
// one, which then goes to the back so that they take turns.
int TakeSkillTurn(std::deque<int>& skills);
// The name of a friend skill (t_SkillData) or an active one (t_ActiveSkillData) in UTF-8; empty
// without a row, as for the -1 of an empty queue.
std::string FriendSkillName(int skillId);
std::string ActiveSkillName(int skillId);

#endif
