/*
 * Shows one row of the guide table as an item: its icon, its text passed through the word
 * dictionary, and one star image per count in the stars column. A tap on a visible item reads the
 * row's code column and hands it to goTo, which looks the code up in kJumps. A feature whose
 * unlock row is still locked gets a refusal tip; any other leaves the guide by the entry's move.
 * Leave sets a copy-scene type where the target screen needs one, then sends the game event for
 * that move.
 */
#include "Classes/UI/strong/UI_StrongItem.h"

#include <cstring>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_wybq_1_ys.ExportJson";
const char* const kStar = "ui_all/ui_lvstar.png";
const float kFirstStarX = 2;
const int kNoUnlockRow = -1;

// How a row's code leaves the guide: onto the stack above it, in its place (the activity stages,
// which open the chapter list on their kind), to a tab, or onto the chapter map of elite stages.
enum class Move { Push, Replace, Tab, EliteMap };
// Which refusal a closed feature gets: its name and level, or its level alone.
enum class Tip { A, B };

// One entry of the code table: the unlock row to check (kNoUnlockRow for a feature never refused),
// which tip a refusal shows, and the panel or tab id the move goes to.
struct Jump {
    const char* code;
    int unlockRow;
    Tip tip;
    Move move;
    int target;
};

// goTo takes the first entry whose code matches exactly; several codes may share one target.
const Jump kJumps[] = {
    {"qh", UNLOCK_HERO_ENHANCE, Tip::A, Move::Push, PANEL_HERO_LIST_FOR_ENHANCE},
    {"jh", UNLOCK_HERO_EVOLUTION, Tip::A, Move::Push, PANEL_HERO_LIST_FOR_EVOLUTION},
    {"jnsj", UNLOCK_SKILL_LVUP, Tip::A, Move::Push, PANEL_HERO_LIST_FOR_SKILL_LVUP},
    {"jnjj", UNLOCK_SKILL_LVUP, Tip::A, Move::Push, PANEL_HERO_LIST_FOR_SKILL_LVUP},
    {"xm", UNLOCK_BLOODLINE, Tip::A, Move::Push, PANEL_BLOODLINE_LIST},
    {"mysl", UNLOCK_DESTINY, Tip::A, Move::Push, PANEL_DESTINY},
    {"sjbw", UNLOCK_TOWN, Tip::B, Move::Push, PANEL_TOWN_TREE},
    {"zsgs", UNLOCK_TOWN, Tip::B, Move::Push, PANEL_TOWN_TREE},
    {"zh", UNLOCK_LOTTERY, Tip::A, Move::Tab, MAIN_TAB_LOTTERY},
    {"smsd", UNLOCK_TIMER_SHOP, Tip::A, Move::Push, PANEL_TIMER_SHOP},
    {"hd", UNLOCK_ACTIVITY_COPYSCENE, Tip::A, Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST},
    {"jy", UNLOCK_ELITE_COPYSCENE, Tip::A, Move::EliteMap, PANEL_COPY_SCENE_MAP},
    {"sp", kNoUnlockRow, Tip::A, Move::Push, PANEL_HERO_PARTS},
    {"jhdj", UNLOCK_ACTIVITY_COPYSCENE, Tip::A, Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST},
    {"jndj", UNLOCK_ACTIVITY_COPYSCENE, Tip::A, Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST},
    {"xmdj", UNLOCK_ACTIVITY_COPYSCENE, Tip::A, Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST},
    {"sjbwdj", UNLOCK_ACTIVITY_COPYSCENE, Tip::A, Move::Replace, PANEL_COPY_SCENE_CATEGORY_LIST},
    {"lzbz", kNoUnlockRow, Tip::A, Move::Push, PANEL_HAND_OF_MIDAS},
    {"vip", kNoUnlockRow, Tip::A, Move::Push, PANEL_VIP},
    {"lc", UNLOCK_LOTTERY, Tip::A, Move::Tab, MAIN_TAB_LOTTERY},
};

// Reads the typed row as the FIELD cells that the table accessors take.
const FIELD* Cells(const _DBC_T_STRONG* row)
{
    return reinterpret_cast<const FIELD*>(row);
}

// Tip::A uses the unlock row's own action text; Tip::B fills the dictionary's unlock-action format
// with the level from that row's level column.
std::string RefusalTip(Tip tip, const FIELD* unlockRow)
{
    if (tip == Tip::A) {
        return UnlockActionText(unlockRow);
    }
    return FormatText(
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_2014_1221_UnlockAction"),
        {TableCellInt(TABLE_UNLOCKLEVEL, unlockRow, kUnlockLevelColumn)});
}

void Leave(const Jump& jump)
{
    Game* game = Game::sharedGame();
    switch (jump.move) {
        case Move::Push:
            game->TransformEvent(EVENT_PUSH_PANEL, jump.target, 0, 0);
            return;
        // The static selection is set before the event is sent, so the category list it opens
        // finds the activity kind already chosen.
        case Move::Replace:
            UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
                UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;
            game->TransformEvent(EVENT_REPLACE_PANEL, jump.target, 0, 0);
            return;
        case Move::Tab:
            game->TransformEvent(EVENT_GOTO_TAB, jump.target, 0, 0);
            return;
        // Elite stages push the chapter map itself, with the elite kind set first on the map's
        // static selection.
        case Move::EliteMap:
            UI_CopySceneMap::s_eCopySceneTypeSelected =
                UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE;
            game->TransformEvent(EVENT_PUSH_PANEL, jump.target, 0, 0);
            return;
    }
}

}  // namespace

UI_StrongItem* UI_StrongItem::create()
{
    auto* item = new UI_StrongItem();
    return engine::autoreleasedIf(item, item->init());
}

UI_StrongItem::UI_StrongItem()
    : m_pIcon(nullptr), m_pText(nullptr), m_pStars(nullptr), m_pRow(nullptr)
{
}

UI_StrongItem::~UI_StrongItem() = default;

bool UI_StrongItem::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "icon", m_pIcon);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_ms", m_pText);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_star", m_pStars);
    if (!bound) {
        return false;
    }
    // Touch goes on the root widget; setVisible below turns it on and off along with visibility.
    m_pRootWidget->setTouchEnabled(true);
    m_pRootWidget->addTouchEventListener(this, toucheventselector(UI_StrongItem::touchEvent));
    // The item takes its layout's size so a list holding it spaces items by that size, anchored at
    // the lower-left corner.
    ignoreContentAdaptWithSize(false);
    setSize(m_pRootWidget->getSize());
    setAnchorPoint(engine::CCPoint(0, 0));
    return true;
}

void UI_StrongItem::updateUI(const _DBC_T_STRONG* row)
{
    // The row is kept for the tap, which reads its code column later.
    m_pRow = row;
    const FIELD* cells = Cells(row);
    m_pIcon->loadTexture(TableCellText(TABLE_STRONG, cells, kIconColumn));
    m_pText->setText(WordDictory::sharedWordDictory()
                         ->ToUTF8(TableCellText(TABLE_STRONG, cells, kTextColumn))
                         .c_str());
    // Old stars go first, so calling updateUI again with another row does not stack stars.
    m_pStars->removeAllChildren();
    const int stars = TableCellInt(TABLE_STRONG, cells, kStarsColumn);
    for (int i = 0; i < stars; ++i) {
        auto* star = engine::ui::ImageView::create();
        star->loadTexture(kStar, engine::ui::UI_TEX_TYPE_PLIST);
        // Stars line up left to right from x = 2: with 30-wide images and 3 stars they sit at 2,
        // 32 and 62. A count of 0 or less adds none.
        star->setPosition(engine::CCPoint(i * star->getSize().width + kFirstStarX, 0));
        m_pStars->addChild(star);
    }
}

void UI_StrongItem::setVisible(bool visible)
{
    // A hidden item also stops taking touch, so it cannot be tapped while its panel is hidden.
    m_pRootWidget->setTouchEnabled(visible);
    UIBase::setVisible(visible);
}

void UI_StrongItem::touchEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Acts on release only, and not before updateUI has given the item a row.
    if (type != engine::ui::TOUCH_EVENT_ENDED || !isVisible() || m_pRow == nullptr) {
        return;
    }
    PlayClick();
    goTo(TableCellText(TABLE_STRONG, Cells(m_pRow), kCodeColumn));
}

void UI_StrongItem::goTo(const char* code)
{
    for (const Jump& jump : kJumps) {
        if (std::strcmp(code, jump.code) != 0) {
            continue;
        }
        // A feature without an unlock row goes straight through; a locked one gets the tip and no
        // move.
        if (jump.unlockRow != kNoUnlockRow && gIsLock(static_cast<UNLOCK_TYPE>(jump.unlockRow))) {
            Game::sharedGame()->PopupSystemTips(
                RefusalTip(jump.tip, FindTableRow(TABLE_UNLOCKLEVEL, jump.unlockRow)).c_str());
            return;
        }
        Leave(jump);
        return;
    }
}
