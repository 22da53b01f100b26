/*
 * Provides helpers shared across screens. The red-point functions find a widget's badge child by
 * name and create it the first time it has to show. The unlock checks look up the feature's row in
 * the unlock table and compare its level with the player's level. The number helpers clamp server
 * values into ranges that bars and counters can display.
 */
#include "Classes/UI/UIUtil.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableRows.h"
#include "base/DateTime.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"

namespace {

const char* const kRedPointFrame = "ui_all/ui_redpoint.png";
const float kRedPointScale = 0.5f;
// Just past the corner, so a dot on a widget of no size still sits on its corner.
const float kCornerShare = 1.0001f;

// Places the dot at the widget's top-right corner relative to the anchor, pulled in by half the
// scaled dot. For a 100x50 widget with anchor (0.5, 0.5) and a 40x40 texture (20x20 after
// scaling), the position is about (40, 15) before the offset is added.
engine::ui::ImageView* makeRedPoint(engine::ui::Widget* widget, const engine::CCPoint& offset)
{
    engine::ui::ImageView* dot = engine::ui::ImageView::create();
    dot->loadTexture(kRedPointFrame, engine::ui::UI_TEX_TYPE_PLIST);
    dot->setName(kRedPointName);
    widget->addChild(dot, kRedPointZOrder);
    dot->setScale(kRedPointScale);
    const engine::CCSize& size = widget->getSize();
    const engine::CCPoint& anchor = widget->getAnchorPoint();
    const float dotWidth = dot->getSize().width * kRedPointScale;
    const float dotHeight = dot->getSize().height * kRedPointScale;
    dot->setPosition(
        engine::CCPoint(size.width * (kCornerShare - anchor.x) - dotWidth / 2 + offset.x,
                        size.height * (kCornerShare - anchor.y) - dotHeight / 2 + offset.y));
    return dot;
}

// Without a data center the level reads as 0, so every feature whose row has a level above 0
// counts as locked.
int playerLevel()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getPlayerData()->m_playerInfo.m_nLevel : 0;
}

}  // namespace

void UIUtil::setRedPointVisible(engine::ui::Widget* widget, bool visible,
                                const engine::CCPoint& offset)
{
    if (widget == nullptr) {
        return;
    }
    auto* dot = FindWidget<engine::ui::Widget>(widget, kRedPointName);
    if (dot == nullptr) {
        // Hiding a badge that was never made creates nothing.
        if (!visible) {
            return;
        }
        dot = makeRedPoint(widget, offset);
    }
    dot->setVisible(visible);
}

engine::ccColor3B UIUtil::getSkillNameColorByQuality(int quality)
{
    // Qualities 4 to 6 share one colour, and so do 7 to 9.
    switch (quality) {
        case 2:
            return engine::ccc3(0, 255, 0);
        case 3:
            return engine::ccc3(0, 0, 255);
        case 4:
        case 5:
        case 6:
            return engine::ccc3(255, 0, 255);
        case 7:
        case 8:
        case 9:
            return engine::ccc3(255, 127, 0);
        case 10:
            return engine::ccc3(255, 0, 0);
        default:
            return engine::ccc3(255, 255, 255);
    }
}

bool gIsLock(UNLOCK_TYPE type)
{
    const FIELD* row = FindTableRow(TABLE_UNLOCKLEVEL, type);
    if (row == nullptr) {
        SDK_Log("unlock row %d is missing: the feature counts as open", static_cast<int>(type));
        return false;
    }
    // A player exactly at the row's level is open: row level 10 against player level 10 is not
    // greater, so the feature is not locked.
    return TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn) > playerLevel();
}

bool gIsClosedNow(UNLOCK_TYPE type)
{
    const FIELD* row = FindTableRow(TABLE_UNLOCKLEVEL, type);
    // Unlike gIsLock, this stays open while the game's unlock check is off and logs nothing for a
    // missing row.
    return row != nullptr && Game::sharedGame()->getCheckUnLock() &&
           playerLevel() < TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn);
}

bool gTipIfClosed(UNLOCK_TYPE type)
{
    if (!gIsClosedNow(type)) {
        return false;
    }
    // gIsClosedNow returned true only if the row was found, so this second lookup yields a row for
    // the text.
    Game::sharedGame()->PopupSystemTips(
        UnlockActionText(FindTableRow(TABLE_UNLOCKLEVEL, type)).c_str());
    return true;
}

std::string UnlockActionText(const FIELD* unlockRow)
{
    WordDictory* words = WordDictory::sharedWordDictory();
    return FormatText(
        words->GetWordDictoryByKey("IDS_2014_0901_UnlockAction"),
        {words->ToUTF8(TableCellText(TABLE_UNLOCKLEVEL, unlockRow, kUnlockNameColumn)),
         TableCellInt(TABLE_UNLOCKLEVEL, unlockRow, kUnlockLevelColumn)});
}

int BarPercent(int value, int whole)
{
    if (whole <= 0) {
        return 0;
    }
    // For example, value 30 and whole 120 gives 25. A value of 2,000,000,000 with a whole of 4 is
    // computed in 64 bits and clamps to 100, and a negative value clamps to 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} * 100 / whole, 0, 100));
}

int ShareLeft(int value, int whole)
{
    // For example, whole 100 and value 130 gives 0, and value -20 gives 100. A negative whole caps
    // the result at 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t{whole} - value, 0, std::max(whole, 0)));
}

int TodayKey()
{
    const DateTime now(Game::sharedGame()->GetServerTimeNow(), 0);
    // For example, March 7 gives 307.
    return now.GetMonth() * 100 + now.GetDay();
}
