/*
 * Builds the modal message box from a layout. create reads the layout and wires every button
 * tagged 1 to kButtonCount to buttonTouched; the label with kPromptTag becomes the prompt.
 * registerScreen lets the game core make boxes from screen arguments. buttonTouched runs the
 * listener, then the stored event, the click sound, the removal and the closed event, in that
 * order. The fillers read a table row or the gift-code result and put reward cards or numbers into
 * named widgets of the reward layouts. A missing row or container is logged and leaves the box as
 * loaded.
 */
#include "Classes/UI/UIMsgBox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/UI/dailyquests/QuestRewardCell.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/UIHelper.h"

using engine::ui::ImageView;
using engine::ui::Label;
using engine::ui::Widget;

namespace {

// Gift-code icons stand this far apart, centred on the container.
const float kGiftIconSpacing = 120;
// The four slots of an open-server or sign-in row.
const float kSlotX[4] = {-180, -60, 60, 180};

// Decimal text of an int. Sixteen bytes hold any 32-bit value with its sign and terminator, such
// as "-2147483648".
std::string numberText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Used as the sign-in reward row id. It is 0 while the data center or player data is absent.
int signInRewardsTaken()
{
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    if (data == nullptr || data->getPlayerData() == nullptr) {
        return 0;
    }
    return data->getPlayerData()->m_playerInfo.m_nSignInDays;
}

}  // namespace

UIMsgBox* UIMsgBox::create(const char* layout)
{
    auto* box = new UIMsgBox();
    // && skips loadModel when init fails, so a layout is only read into an initialised widget.
    return engine::autoreleasedIf(box, box->init() && box->loadModel(layout));
}

void UIMsgBox::showOn(engine::ui::Widget* parent, int zOrder)
{
    parent->addChild(this, zOrder);
    // Converting the window origin into the parent's space puts the box's origin at the window's
    // corner, whatever offset the parent has.
    setPosition(parent->convertToNodeSpace(engine::CCPoint(0, 0)));
}

UIMsgBox::UIMsgBox()
    : m_pBoxRoot(nullptr),
      m_pPromptLabel(nullptr),
      m_pListenerTarget(nullptr),
      m_pfnListener(nullptr),
      m_aBtnEventSet{false, false, false}
{
}

UIMsgBox::~UIMsgBox() = default;

void UIMsgBox::registerScreen()
{
    // The factory only builds a box when none exists. An existing box is returned as it is,
    // without the new prompt or button event.
    ScreenRegistry::Register(
        SCREEN_MSGBOX, [](engine::CCNode* existing, const ScreenArgs& args) -> engine::CCNode* {
            if (existing != nullptr) {
                return existing;
            }
            UIMsgBox* box = UIMsgBox::create(args.layout.c_str());
            if (box == nullptr) {
                return nullptr;
            }
            box->setPrompt(args.text.c_str());
            // A buttonTag of 0 means that no button carries a stored event.
            if (args.buttonTag != 0) {
                box->setBtnGameEvent(args.buttonTag, args.buttonEvent);
            }
            return box;
        });
}

bool UIMsgBox::init()
{
    return Widget::init();
}

void UIMsgBox::onEnter()
{
    UI_MainCCSLayer::onEnter();
}

void UIMsgBox::onExit()
{
    UI_MainCCSLayer::onExit();
}

bool UIMsgBox::loadModel(const char* fileName)
{
    // A null name fails before any file is read.
    if (fileName == nullptr || !loadLayout(fileName)) {
        return false;
    }
    m_pBoxRoot = m_pRootWidget;
    // The root takes every touch that misses a button: nothing beneath the box is reachable.
    m_pBoxRoot->setTouchEnabled(true);
    // Tags missing from the layout are skipped, so layouts with fewer than three buttons load as
    // well.
    for (int tag = 1; tag <= kButtonCount; ++tag) {
        if (Widget* button = engine::ui::UIHelper::seekWidgetByTag(m_pBoxRoot, tag)) {
            button->addTouchEventListener(this, toucheventselector(UIMsgBox::buttonTouched));
        }
    }
    // The dynamic_cast leaves the prompt null when tag 4 is absent or not a Label; setPrompt then
    // only logs.
    m_pPromptLabel =
        dynamic_cast<Label*>(engine::ui::UIHelper::seekWidgetByTag(m_pBoxRoot, kPromptTag));
    return true;
}

void UIMsgBox::setPrompt(const char* text)
{
    if (m_pPromptLabel == nullptr) {
        SDK_Log("message box %s has no prompt label: prompt \"%s\" not shown",
                m_strLayoutName.c_str(), text != nullptr ? text : "");
        return;
    }
    // A null text clears the label to empty.
    m_pPromptLabel->setText(text != nullptr ? text : "");
}

void UIMsgBox::addButtonTouchEventListener(engine::CCObject* target, SEL_MsgBoxButton selector)
{
    // Only one listener is kept; a later call replaces both the target and the selector.
    m_pListenerTarget = target;
    m_pfnListener = selector;
}

void UIMsgBox::setBtnGameEvent(int tag, const EventDefine& event)
{
    // Only tags 1 to 3 index the event arrays; others are logged and dropped.
    if (tag < 1 || tag > kButtonCount) {
        SDK_Log("message box: no button with tag %d to carry event %d", tag, event.index);
        return;
    }
    // Slots are tag minus one: tag 3 fills the last slot. A second call for the same tag
    // overwrites the event.
    m_aBtnEvent[tag - 1] = event;
    m_aBtnEventSet[tag - 1] = true;
}

void UIMsgBox::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Began, moved and cancelled touches are ignored; only the end of a touch counts as a press.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    auto* button = dynamic_cast<engine::CCNode*>(sender);
    if (button == nullptr) {
        return;
    }
    // The listener may drop the owner's last reference and the box removes itself below,
    // while the button that called here is still handling its touch: keep the whole tree
    // until the frame ends.
    retain();
    // The retain and the autorelease cancel out, but only when the pool drains, so the box
    // outlives this handler.
    autorelease();
    // The tag is read before the listener runs, because the listener may change the tree.
    const int tag = button->getTag();
    if (m_pListenerTarget != nullptr && m_pfnListener != nullptr) {
        (m_pListenerTarget->*m_pfnListener)(this, tag);
    }
    // A button with no setBtnGameEvent call queues nothing here. The closed event below is still
    // sent.
    if (tag >= 1 && tag <= kButtonCount && m_aBtnEventSet[tag - 1]) {
        Game::sharedGame()->TransformEvent(m_aBtnEvent[tag - 1]);
    }
    PlayClick();
    // Removal comes before the closed event, so handlers of that event no longer find the box in
    // its parent.
    removeFromParent();
    Game::sharedGame()->TransformEvent(EVENT_MSGBOX_CLOSED, 0, 0, 0);
}

// ---- Fillers

void UIMsgBox::handOfMidas(int first, int second)
{
    // Each label is optional; a layout lacking one gets only the other.
    if (auto* label = FindWidget<Label>(m_pRootWidget, "Label_z")) {
        label->setText(numberText(first));
    }
    if (auto* label = FindWidget<Label>(m_pRootWidget, "Label_j")) {
        label->setText(numberText(second));
    }
}

void UIMsgBox::dailyQuestsReward(int questId)
{
    const FIELD* row = GetDailyQuestsCfg(questId);
    if (row == nullptr) {
        SDK_Log("message box: no daily quest %d: its rewards not shown", questId);
        return;
    }
    // Daily quest rows start their two rewards at column 6 and hold the code at column 13. Growth
    // quest rows, below, use 9 and 16.
    questRewardFromRow(TABLE_DAILYQUESTS, row, 6, 13);
}

void UIMsgBox::questsReward(int questId)
{
    const FIELD* row = GetQuestsCfg(questId);
    if (row == nullptr) {
        SDK_Log("message box: no growth quest %d: its rewards not shown", questId);
        return;
    }
    questRewardFromRow(TABLE_QUESTS, row, 9, 16);
}

void UIMsgBox::questRewardFromRow(int table, const FIELD* row, int firstColumn, int codeColumn)
{
    auto* pictures = FindWidget<ImageView>(m_pRootWidget, "pic_2");
    auto* numbers = FindWidget<Label>(m_pRootWidget, "Label_num_2");
    auto* secondPicture = FindWidget<ImageView>(m_pRootWidget, "pic_1");
    auto* secondNumber = FindWidget<Label>(m_pRootWidget, "Label_num_1");
    if (pictures == nullptr || numbers == nullptr || secondPicture == nullptr ||
        secondNumber == nullptr) {
        // All four widgets are needed. With any one missing, nothing is drawn.
        SDK_Log("message box %s lacks a reward picture or number", m_strLayoutName.c_str());
        return;
    }
    // The code only sets one flag of ShowQuestRewards, true just when it equals "cdj".
    const char* code = TableCellText(table, row, codeColumn);
    // Reward 1 goes to the second picture, reward 2 to the first.
    ImageView* const cellPictures[2] = {pictures, secondPicture};
    Label* const cellNumbers[2] = {numbers, secondNumber};
    ShowQuestRewards(table, row, firstColumn, std::strcmp(code, "cdj") == 0, cellPictures,
                     cellNumbers);
}

void UIMsgBox::dailyQuestsSetData(int kind, int id, int count, ImageView* image, Label* label)
{
    // Both widgets are needed; with either missing, nothing is drawn.
    if (image == nullptr || label == nullptr) {
        SDK_Log("message box %s lacks a reward picture or number", m_strLayoutName.c_str());
        return;
    }
    ShowQuestReward(kind, id, count, image, label);
}

Widget* UIMsgBox::getRewardItem(int kind, int id, int count)
{
    // The boxes show counts under the cards and no names.
    RewardCardStyle style;
    style.named = false;
    return CreateRewardCard(kind, id, count, style);
}

void UIMsgBox::cdkeyReward()
{
    // The result is the static that the gift-code screen holds; a box opened before any result
    // exists shows nothing.
    const SCPayCDKeyRet* result = UI_CDKEY::result;
    if (result == nullptr) {
        SDK_Log("message box: no gift-code result to show");
        return;
    }
    if (auto* name = FindWidget<Label>(m_pRootWidget, "Label_giftname")) {
        const std::string& giftName = result->GetText();
        // The text goes to PeerText with its byte count, not as a terminated string.
        name->setText(PeerText(giftName.data(), giftName.size()));
    }
    Widget* container = nullptr;
    // Without the item container no icons are placed, though the gift name above is already set.
    if (!BindWidget(m_pRootWidget, m_strLayoutName.c_str(), "item", container)) {
        return;
    }
    const int entries = static_cast<int>(result->m_vecItems.size());
    for (int i = 0; i < entries; ++i) {
        const DROP_ITEM_DEFINE& item = result->m_vecItems[i];
        // Entries with a negative kind are skipped but keep their index, so each icon's tag stays
        // its position in the result.
        if (item.m_nKind < 0) {
            continue;
        }
        if (Widget* icon = getRewardItem(item.m_nKind, item.m_nId, item.m_nCount)) {
            container->addChild(icon, 0, i);
        }
    }
    // Centring counts every entry, skipped ones included. With 3 entries x is -120, 0 and 120;
    // with 4 it is -180, -60, 60 and 180. A skipped entry leaves a gap.
    for (int i = 0; i < entries; ++i) {
        // An index with no icon (skipped kind, or a kind without a card) finds no child and is
        // passed over.
        if (auto* icon = dynamic_cast<Widget*>(container->getChildByTag(i))) {
            const double x = (i - (entries - 1) / 2.0) * kGiftIconSpacing;
            CentreRewardCard(icon, engine::CCPoint(static_cast<float>(x), 0));
        }
    }
}

void UIMsgBox::openReward(int rewardId)
{
    const FIELD* row = GetOpenReward(rewardId);
    if (row == nullptr) {
        SDK_Log("message box: no open-server reward %d", rewardId);
        return;
    }
    slotRewardsFromRow(row, "IDS_20150213_openreward_result");
}

void UIMsgBox::signinReward()
{
    const int taken = signInRewardsTaken();
    const FIELD* row = GetSignInReward(taken);
    if (row == nullptr) {
        SDK_Log("message box: no sign-in reward %d", taken);
        return;
    }
    slotRewardsFromRow(row, "IDS_20150213_signinreward_result");
}

void UIMsgBox::slotRewardsFromRow(const FIELD* row, const char* titleKey)
{
    if (auto* title = FindWidget<Label>(m_pRootWidget, "Label_giftname")) {
        const std::string text = WordDictory::sharedWordDictory()->GetWordDictoryByKey(titleKey);
        // The row's first cell is the one value put into the title text.
        title->setText(FormatText(text, {row[0].iValue}));
    }
    Widget* container = nullptr;
    if (!BindWidget(m_pRootWidget, m_strLayoutName.c_str(), "item", container)) {
        return;
    }
    for (int slot = 0; slot < 4; ++slot) {
        // Each slot takes three cells after the first: kind, id and count. Slot 2 reads cells 7, 8
        // and 9.
        const int kind = row[1 + slot * 3].iValue;
        if (kind < 0) {
            continue;
        }
        Widget* icon = getRewardItem(kind, row[2 + slot * 3].iValue, row[3 + slot * 3].iValue);
        if (icon != nullptr) {
            container->addChild(icon, 0, slot);
            // Slots keep fixed places, so a slot with a negative kind leaves its place empty.
            CentreRewardCard(icon, engine::CCPoint(kSlotX[slot], 0));
        }
    }
}
