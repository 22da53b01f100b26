/*
 * Reads a hero's table row to list its evolution targets and skills, lays out star rows and
 * centred cards, and rotates skill ids for a label. Rows come from HeroRowCells and are read a
 * cell at a time through TableCellInt. QueueHeroSkills fills the deques that TakeSkillTurn then
 * cycles, and the id it returns goes to FriendSkillName or ActiveSkillName, which look the name up
 * through SkillRow. LayStarClones and PlaceInMiddle work only on the widgets passed in.
 */
#include "Classes/UI/hero/HeroEvolutionParts.h"

#include <algorithm>

#include "Classes/UI/hero/HeroSkillRows.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ImageView.h"

namespace {

const int kFirstTargetColumn = 83;
const int kFirstFriendSkillColumn = 39;
const int kFirstActiveSkillColumn = 42;
const int kSkillColumns = 3;
const int kNoTarget = -1;
const float kStarGap = 2;
// The skill tables' rows are found through a slot of their kind.
const int kFriendSlot = 0;
const int kActiveSlot = 3;

}  // namespace

const FIELD* HeroRowCells(int heroId)
{
    return reinterpret_cast<const FIELD*>(GetHeroStaticData(heroId));
}

int HeroCell(const FIELD* row, int column)
{
    return TableCellInt(TABLE_HERO, row, column);
}

int EvolutionTargetOf(const FIELD* row, int index)
{
    // The bounds check comes first, so the cell read stays among the target columns: index 2 reads
    // column 85, while an index of 4 would reach column 87.
    if (index < 0 || index >= kEvolutionTargets) {
        return kNoTarget;
    }
    // kNoTarget is passed as TableCellInt's extra argument, the same value the bounds check
    // returns.
    return TableCellInt(TABLE_HERO, row, kFirstTargetColumn + index, kNoTarget);
}

void LayStarClones(engine::ui::ImageView* star, int stars)
{
    engine::CCNode* parent = star->getParent();
    // Without a parent there is nowhere to add the clones, so nothing is laid.
    if (parent == nullptr) {
        return;
    }
    const engine::CCPoint first = star->getPosition();
    // For example, a width of 30 at scale 0.5 gives a step of 17, and clone i sits at first.x +
    // 17i. A star count of 1 or less adds no clone.
    const float step = star->getSize().width * star->getScaleX() + kStarGap;
    for (int i = 1; i < stars; ++i) {
        engine::ui::Widget* clone = star->clone();
        clone->setPosition(engine::CCPoint(first.x + i * step, first.y));
        parent->addChild(clone);
    }
}

void PlaceInMiddle(engine::ui::Widget* holder, engine::ui::Widget* card, int z, int tag)
{
    const engine::CCSize room = holder->getSize();
    const engine::CCSize size = card->getSize();
    // It only ever shrinks the card, never enlarges it, and the smaller ratio keeps its shape: a
    // 200x50 card in a 100x50 room gets scale 0.5.
    if (size.width > room.width || size.height > room.height) {
        card->setScale(std::min(room.width / size.width, room.height / size.height));
    }
    const engine::CCPoint anchor = holder->getAnchorPoint();
    // The centre is taken as room * (0.5 - anchor), so anchor (0.5, 0.5) gives (0, 0) and anchor
    // (0, 0) gives half the room.
    card->setPosition(
        engine::CCPoint(room.width * (0.5f - anchor.x), room.height * (0.5f - anchor.y)));
    holder->addChild(card, z, tag);
}

void QueueHeroSkills(const FIELD* row, std::deque<int>& active, std::deque<int>& friends)
{
    // For each k the active column is read before the friend column, so the ids keep their column
    // order. Ids of 0 or less are skipped.
    for (int k = 0; k < kSkillColumns; ++k) {
        const int activeId = HeroCell(row, kFirstActiveSkillColumn + k);
        if (activeId > 0) {
            active.push_back(activeId);
        }
        const int friendId = HeroCell(row, kFirstFriendSkillColumn + k);
        if (friendId > 0) {
            friends.push_back(friendId);
        }
    }
}

int TakeSkillTurn(std::deque<int>& skills)
{
    if (skills.empty()) {
        return -1;
    }
    const int shown = skills.front();
    // For example, [5, 7, 9] returns 5 and leaves [7, 9, 5].
    if (skills.size() > 1) {
        skills.pop_front();
        skills.push_back(shown);
    }
    return shown;
}

std::string FriendSkillName(int skillId)
{
    // The slot picks the table: slots below 3 read the friend skill table.
    return SkillRow(skillId, kFriendSlot).name();
}

std::string ActiveSkillName(int skillId)
{
    return SkillRow(skillId, kActiveSlot).name();
}
