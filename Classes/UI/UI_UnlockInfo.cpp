/*
 * Shows the level-up notice. init fills in the congratulation from the player's nickname and
 * level, the feature of unlock row UnlockId, and a preview of the row that this row names as next.
 * A tap on the root closes the popup. onExit then marks UnlockId as announced and fires
 * EVENT_CHECK_UNLOCK so further openings can be found.
 */
#include "Classes/UI/UI_UnlockInfo.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"

namespace {

const char* const kLayout = "ui_tishi_lv.ExportJson";
const char* const kCongratulation = "恭喜 %s 等级提升到 %d 级!";
const char* const kOpensAt = "%d级时开放：";

// Columns of the unlock table beside the level.
const int kNameColumn = 2;
const int kPictureColumn = 3;
const int kNextColumn = 4;

}  // namespace

UI_UnlockInfo* UI_UnlockInfo::create()
{
    auto* screen = new UI_UnlockInfo();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_UnlockInfo::UI_UnlockInfo()
    : m_pSay1(nullptr),
      m_pSay2(nullptr),
      m_pSay33(nullptr),
      m_pSay3(nullptr),
      m_pPic1(nullptr),
      m_pPic2(nullptr)
{
}

UI_UnlockInfo::~UI_UnlockInfo() = default;

float UI_UnlockInfo::fitScale(const engine::CCSize& size)
{
    // A size with no area keeps scale 1. Example: 220x110 gives 0.5 and 1, so the smaller 0.5
    // makes 110x55; 50x100 gives 2.2 and 1.1, so the larger 2.2 makes 110x220.
    if (size.width <= 0 || size.height <= 0) {
        return 1.0f;
    }
    const float sx = kPictureSide / size.width;
    const float sy = kPictureSide / size.height;
    return sx < 1 || sy < 1 ? std::min(sx, sy) : std::max(sx, sy);
}

bool UI_UnlockInfo::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "say_1", m_pSay1);
    bound &= BindWidget(m_pRootWidget, kLayout, "say_2", m_pSay2);
    bound &= BindWidget(m_pRootWidget, kLayout, "say_33", m_pSay33);
    bound &= BindWidget(m_pRootWidget, kLayout, "say_3", m_pSay3);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_1", m_pPic1);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_2", m_pPic2);
    if (!bound) {
        return false;
    }

    const PlayerInfo& player = Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    m_pSay1->setText(FormatText(kCongratulation, {player.GetNickName(), player.m_nLevel}));
    const FIELD* row = FindTableRow(TABLE_UNLOCKLEVEL, UnlockId);
    if (row == nullptr) {
        SDK_Log("unlock row %d is missing: the notice names no feature", UnlockId);
    }
    showFeature(row, m_pSay2, m_pPic1);
    // The next row's id is a column of this row; showPreview treats ids below 1, and ids with no
    // row, as no next feature.
    showPreview(TableCellInt(TABLE_UNLOCKLEVEL, row, kNextColumn));

    // The whole root acts as the close button.
    m_pRootWidget->setTouchEnabled(true);
    m_pRootWidget->addTouchEventListener(this, toucheventselector(UI_UnlockInfo::buttonEvent));
    m_pRootWidget->setVisible(true);
    return true;
}

void UI_UnlockInfo::showFeature(const FIELD* row, engine::ui::Label* name,
                                engine::ui::ImageView* picture)
{
    name->setText(WordDictory::sharedWordDictory()->ToUTF8(
        TableCellText(TABLE_UNLOCKLEVEL, row, kNameColumn)));
    const char* frame = TableCellText(TABLE_UNLOCKLEVEL, row, kPictureColumn);
    // A row with no frame name keeps the layout's own picture at its own scale.
    if (frame[0] != '\0') {
        picture->loadTexture(frame, engine::ui::UI_TEX_TYPE_PLIST);
        picture->setScale(fitScale(picture->getContentSize()));
    }
}

void UI_UnlockInfo::showPreview(int nextId)
{
    const FIELD* next = nextId >= 1 ? FindTableRow(TABLE_UNLOCKLEVEL, nextId) : nullptr;
    if (next == nullptr) {
        m_pSay3->setVisible(false);
        m_pSay33->setVisible(false);
        m_pPic2->setVisible(false);
        return;
    }
    showFeature(next, m_pSay3, m_pPic2);
    // The preview names the next feature and, from that row's level column, the level at which it
    // opens.
    m_pSay33->setText(
        FormatText(kOpensAt, {TableCellInt(TABLE_UNLOCKLEVEL, next, kUnlockLevelColumn)}));
}

void UI_UnlockInfo::buttonEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The root that called here is still handling its touch when the popup goes: keep the
    // tree until the frame ends.
    retain();
    autorelease();
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    center->getBeginnerData()->SendToGuide();
    PlayClick();
    // The listener is cleared before removal so the root calls no further into this popup.
    m_pRootWidget->addTouchEventListener(nullptr, nullptr);
    removeFromParentAndCleanup(true);
}

void UI_UnlockInfo::onExit()
{
    UI_MainCCSLayer::onExit();
    // Runs on every exit, so the feature is marked as announced however the popup leaves the
    // scene.
    Game::sharedGame()->setUnlockById(UnlockId);
    Game::sharedGame()->TransformEvent(EVENT_CHECK_UNLOCK, 0, 0, 0);
}
