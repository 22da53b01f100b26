/*
 * Finds the stages where a hero, hero part or item drops, shows them in slots and checks whether
 * the player may enter one. A match from DropsInColumn or DropsHeroOrItsPart goes to
 * ChooseDropStages, which scans every enemy row, collects the stage ids and ranks them with
 * IsDropStageReached. The screen then binds each slot with BindDropStageSlot and fills its labels.
 * Before a jump, the caller runs the energy, daily-entry and unlock checks, each of which shows
 * its own tip when it refuses. OpenDropStage then sets the chapter list's static selection and
 * pushes that panel.
 */
#include "Classes/UI/DropStages.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"

namespace {

// Columns of the stages' enemy table and of the hero-part table.
const int kEnemyStage = 1;
const int kEnemyHeroChance = 10;
const int kEnemyHero = 11;
const int kEnemyHeroPart = 18;
const int kPartHero = 4;
const int kChapterFirstName = 1;
const int kChapterSecondName = 2;
// Columns of the stage table.
const int kStageId = 0;
const int kStageName = 2;
const int kStageDailyEntries = 9;
const int kStageEnergy = 10;
const int kUnlockLevel = 1;

const PlayerInfo& player()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
}

}  // namespace

EnemyRowMatch DropsInColumn(int column, int id)
{
    // The column and id are captured by value, so the match can be used after this call returns.
    return [column, id](const FIELD* row) {
        return TableCellInt(TABLE_COPYSCENEENEMY, row, column, -1) == id;
    };
}

EnemyRowMatch DropsHeroOrItsPart(int heroId)
{
    return [heroId](const FIELD* row) {
        if (TableCellInt(TABLE_COPYSCENEENEMY, row, kEnemyHero, -1) == heroId &&
            TableCellFloat(TABLE_COPYSCENEENEMY, row, kEnemyHeroChance) > 0) {
            return true;
        }
        const int part = TableCellInt(TABLE_COPYSCENEENEMY, row, kEnemyHeroPart, -1);
        // A part id below 1 means the row drops no part, and a part without a row in the part
        // table fails too. A row with hero chance 0 and part 7, whose part row names heroId, still
        // matches.
        if (part < 1) {
            return false;
        }
        const FIELD* partRow = FindTableRow(TABLE_HEROPART, part);
        return partRow != nullptr && TableCellInt(TABLE_HEROPART, partRow, kPartHero, -1) == heroId;
    };
}

bool IsDropStageReached(int stageId)
{
    const bool elite = UI_CopySceneCategoryList::hasEliteIndex(stageId);
    // Elite indexes follow the elite progress and every other stage follows the normal one. With
    // progress 7, for example, stages up to 8 are reached but 9 is not.
    const int progress = elite ? player().m_nMaxEliteStage : player().m_nMaxNormalStage;
    // Nothing cleared yet (-1): the first stage of the kind is open all the same.
    if (progress < 0) {
        return stageId <= (elite ? PlayerData::FIRST_ELITE_STAGE : PlayerData::FIRST_NORMAL_STAGE);
    }
    return stageId <= progress + 1;
}

DropStageList ChooseDropStages(const EnemyRowMatch& match)
{
    std::vector<int> stages;
    // The linear duplicate check keeps each stage once, whichever row matched it first.
    ForEachTableRow(TABLE_COPYSCENEENEMY, [&](const FIELD* row) {
        const int stage = TableCellInt(TABLE_COPYSCENEENEMY, row, kEnemyStage, -1);
        if (match(row) && std::find(stages.begin(), stages.end(), stage) == stages.end()) {
            stages.push_back(stage);
        }
    });
    std::sort(stages.begin(), stages.end());
    std::vector<int> reached, locked;
    for (int stage : stages) {
        (IsDropStageReached(stage) ? reached : locked).push_back(stage);
    }
    DropStageList chosen;
    size_t slot = 0;
    // Reached stages fill the slots first, from the highest id down, then locked ones from the
    // lowest up; slots left unfilled keep stageId -1. Stages 3, 5, 8 and 12 with 8 reached give 8,
    // 5, 3; with only 3 reached they give 3 open, then 5 and 8 locked.
    for (auto it = reached.rbegin(); it != reached.rend() && slot < chosen.size(); ++it) {
        chosen[slot++] = {*it, true};
    }
    for (auto it = locked.begin(); it != locked.end() && slot < chosen.size(); ++it) {
        chosen[slot++] = {*it, false};
    }
    return chosen;
}

bool BindDropStageSlot(engine::ui::Widget* root, const char* layout, int k, DropStageSlot& out)
{
    // 24 bytes hold every pattern for any int k, and snprintf truncates rather than overruns in
    // any case.
    char name[24];
    std::snprintf(name, sizeof name, "guanka_%d", k);
    // Only the slot itself decides the result; the labels and the image may stay null.
    const bool bound = BindWidget(root, layout, name, out.slot);
    std::snprintf(name, sizeof name, "guanka_%d_1", k);
    out.chapter = FindWidget<engine::ui::Label>(root, name);
    std::snprintf(name, sizeof name, "guanka_%d_2", k);
    out.name = FindWidget<engine::ui::Label>(root, name);
    std::snprintf(name, sizeof name, "zhuangtai%d", k);
    out.state = FindWidget<engine::ui::ImageView>(root, name);
    return bound;
}

void SetDropStageTexts(const DropStageSlot& slot, const std::string& chapter,
                       const std::string& name)
{
    if (slot.chapter != nullptr) {
        slot.chapter->setText(chapter);
    }
    if (slot.name != nullptr) {
        slot.name->setText(name);
    }
}

std::string DropStageName(const FIELD* stageRow)
{
    return WordDictory::sharedWordDictory()->ToUTF8(
        TableCellText(TABLE_COPYSCENEITEM, stageRow, kStageName));
}

std::string DropStageChapterName(int chapterId)
{
    const FIELD* chapter = FindTableRow(TABLE_COPYSCENE, chapterId);
    if (chapter == nullptr) {
        return "";
    }
    const char* first = TableCellText(TABLE_COPYSCENE, chapter, kChapterFirstName);
    // An empty first name falls back to the second name column.
    const char* name =
        first[0] != '\0' ? first : TableCellText(TABLE_COPYSCENE, chapter, kChapterSecondName);
    return WordDictory::sharedWordDictory()->ToUTF8(name);
}

bool DropStageEnergyEnough(const FIELD* stageRow)
{
    const int cost = TableCellInt(TABLE_COPYSCENEITEM, stageRow, kStageEnergy);
    // A cost of 0 or below never refuses. A cost of 6 with energy 5 shows the tip and returns
    // false.
    if (cost > 0 && player().m_nEnergy < cost) {
        PopupTipByKey("IDS_VIT_NOT_ENOUGH");
        return false;
    }
    return true;
}

bool DropStageEntriesLeft(const FIELD* stageRow)
{
    const int limit = TableCellInt(TABLE_COPYSCENEITEM, stageRow, kStageDailyEntries);
    const int entered =
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getCopysceneTodayEnterNum(
            stageRow[kStageId].iValue);
    // A limit of 5 with 5 entries leaves 0 and refuses; a limit of 0 always refuses.
    if (limit - entered < 1) {
        const std::string tip =
            WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_2013_0723_ENTERPVEMAX");
        Game::sharedGame()->TransformEvent(EVENT_SYSTEM_TIP, tip.c_str());
        return false;
    }
    return true;
}

bool DropStageKindUnlocked(int kind)
{
    const FIELD* unlock =
        FindTableRow(TABLE_UNLOCKLEVEL, kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY
                                            ? UNLOCK_ACTIVITY_COPYSCENE
                                            : UNLOCK_ELITE_COPYSCENE);
    if (unlock != nullptr &&
        player().m_nLevel < TableCellInt(TABLE_UNLOCKLEVEL, unlock, kUnlockLevel)) {
        Game::sharedGame()->PopupSystemTips(UnlockActionText(unlock).c_str());
        return false;
    }
    return true;
}

void OpenDropStage(int findStageId, int kind, bool autoOpen)
{
    // The statics are set before the push event is sent.
    UI_CopySceneCategoryList::s_nFindEnteredCopysceneId = findStageId;
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
        static_cast<UI_CopySceneCategoryList::CopySceneType>(kind);
    if (autoOpen) {
        // The flag is only ever set to true here; passing false leaves it as it was.
        UI_CopySceneCategoryList::s_bAutoOpen = true;
    }
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
}
