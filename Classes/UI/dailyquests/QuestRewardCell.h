#ifndef CLASSES_UI_DAILYQUESTS_QUESTREWARDCELL_H
#define CLASSES_UI_DAILYQUESTS_QUESTREWARDCELL_H

// The two reward cells of a quest, a picture and a number each: the quest rows and the reward
// box of a taken quest show them alike.

#include "base/DataTable.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

// Pictures are fitted into a square of this side.
const float kQuestRewardSide = 40;

// Fills one cell from a reward triple (kind, row id or amount, count) and fits the picture.
// An unknown kind, or a row the tables lack, leaves the cell as it was.
void ShowQuestReward(int kind, int a, int b, engine::ui::ImageView* picture,
                     engine::ui::Label* number);

// One cell per reward of the quest's row: reward 1 (from `firstColumn`) into the cell at index
// 0, reward 2 into index 1. A reward of kind -1 hides its picture and empties its number. A
// quest that pays by VIP level takes its first reward's count from the player's VIP row.
void ShowQuestRewards(int tableId, const FIELD* row, int firstColumn, bool countFromVip,
                      engine::ui::ImageView* const pictures[2],
                      engine::ui::Label* const numbers[2]);

#endif
