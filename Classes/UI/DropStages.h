#ifndef CLASSES_UI_DROPSTAGES_H
#define CLASSES_UI_DROPSTAGES_H

#include <array>
#include <functional>
#include <string>

union FIELD;

namespace engine {
namespace ui {
class ImageView;
class Label;
class Widget;
}  // namespace ui
}  // namespace engine

// The stages a screen offers as the places where something drops (a hero, a hero part, an
// item): one choice over the stages' enemy rows, whatever column says what a row drops, and one
// rule for whether the player reaches a stage yet.

// A stage offered; -1 for an empty slot.
struct DropStage {
    int stageId = -1;
    bool open = false;
};

const int kDropStageSlots = 3;
using DropStageList = std::array<DropStage, kDropStageSlots>;

// Whether an enemy row (of the stages' enemy table) drops what is shown.
using EnemyRowMatch = std::function<bool(const FIELD* enemyRow)>;

// The rows whose column holds the id.
EnemyRowMatch DropsInColumn(int column, int id);
// The rows that drop the hero with a chance above 0, or one of the hero's parts.
EnemyRowMatch DropsHeroOrItsPart(int heroId);

// A stage is reached when its id is at most the player's last cleared stage of its progress + 1
// (the kind's first stage while none is cleared): the elite progress for the elite indexes, the
// normal progress for every other stage.
bool IsDropStageReached(int stageId);

// The stages of the matching rows, each once: first the reached ones from the highest id down,
// then the others from the lowest up, until the slots are full.
DropStageList ChooseDropStages(const EnemyRowMatch& match);

// The widgets of stage slot k (1 to 3) of a layout: "guanka_k" with its chapter label
// "guanka_k_1", its name label "guanka_k_2" and its state image "zhuangtaik"; the slot is
// required, the others may be missing (null).
struct DropStageSlot {
    engine::ui::Widget* slot = nullptr;
    engine::ui::Label* chapter = nullptr;
    engine::ui::Label* name = nullptr;
    engine::ui::ImageView* state = nullptr;
};
// False, with a log line, when the layout lacks a slot.
bool BindDropStageSlot(engine::ui::Widget* root, const char* layout, int k, DropStageSlot& out);
// Writes both labels; either may be missing.
void SetDropStageTexts(const DropStageSlot& slot, const std::string& chapter,
                       const std::string& name);

// The stage's name, in UTF-8.
std::string DropStageName(const FIELD* stageRow);
// The chapter's first name, or its second when the first is empty, in UTF-8; "" without a row.
std::string DropStageChapterName(int chapterId);

// The checks before a jump to a stage; each that refuses says why in a tip.
// The stage's energy cost (positive) is not above the player's energy.
bool DropStageEnergyEnough(const FIELD* stageRow);
// Entries of the day are left (its limit minus today's entries is 1 or more).
bool DropStageEntriesLeft(const FIELD* stageRow);
// The player's level opens the feature of elite or activity stages.
bool DropStageKindUnlocked(int kind);

// Opens the chapter list on the kind given: the stage to find (-1 for none) and whether the
// list opens that stage's chapter by itself, then the push of the list.
void OpenDropStage(int findStageId, int kind, bool autoOpen);

#endif
