#ifndef CLASSES_UI_REWARD_REWARDCARDS_H
#define CLASSES_UI_REWARD_REWARDCARDS_H

// The card of one reward triple (kind, row id or amount, count) as the sign-in, open-server and
// login-calendar rewards show it: a level-less hero card, a hero part's card without counts, an
// item's card with its count, or an amount's picture in an item frame with the amount.

namespace engine {
class CCPoint;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

struct RewardCardStyle {
    // Names shown below the cards; else hidden, their place kept (the calendar's cells).
    bool named = true;
    // The name an amount card carries; null: the dictionary's word for the amount's kind.
    const char* amountName = nullptr;
    // Names coloured (packed 0xBBGGRR) and sized; a size of 0 keeps the card's own.
    unsigned int nameColour = 0;
    int nameSize = 0;
    // Cards that answer no touch (the calendar's, which close it instead).
    bool inert = false;
};

// A new autoreleased card, or null for a kind without a card or an id the tables lack.
engine::ui::Widget* CreateRewardCard(int kind, int a, int b, const RewardCardStyle& style);

// Adds the card in the middle of the holder.
void PutRewardCard(engine::ui::Widget* holder, engine::ui::Widget* card);

// Moves the card, at its scale, so that its middle stands on the point of its parent.
void CentreRewardCard(engine::ui::Widget* card, const engine::CCPoint& middle);

// Whether the kind names a reward a card can show (9 and unknown kinds do not).
bool IsRewardKind(int kind);

// The dictionary key of an amount kind's name; null for the other kinds.
const char* RewardAmountNameKey(int kind);

#endif
