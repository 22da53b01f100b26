/*
 * Lists the player's friends, one row per friend in the friend data's order, with send and take
 * energy-gift buttons whose state follows the player's VIP allowances and each friend's pending
 * gifts. onEnter builds the rows once from a cloned row template. Every later friend-data
 * notification clears the pending gift requests and only redraws the buttons. Touches are split
 * between the list and the row buttons: the list's select start resets two flags, scrolls and
 * button touches set them, and a short timer after the select end opens the friend's card only if
 * neither flag is set. Each row button's tag carries the row index and whether the button sends or
 * takes.
 */
#include "Classes/UI/friend/UI_FriendList.h"

#include <limits>

#include "Classes/Game/Game.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"

namespace {

const char* const kLayout = "ui_haoyou_list.ExportJson";
const char* const kRowLayout = "ui/ui_haoyou_list_vs.ExportJson";
const char* const kTakenPicture = "ui_all/ui_batton_ylq.png";
const char* const kToTakePicture = "ui_all/ui_batton_w_flq.png";
const char* const kNoSends = "IDS_2015_0129_NO_CURRENT_VIT_GIFT_SEND_TIMES";
const char* const kNoTakes = "IDS_2013_0531_NO_CURRENT_ENERGY_GIFT_TAKE_TIMES";
// The VIP row's columns of the gifts the player may send and take.
const int kVipSends = 9;
const int kVipTakes = 10;
// A tap on a row opens the card this long after the touch ended, once the row's buttons have
// said whether they took it.
const float kTapDelay = 0.05f;

Game* game()
{
    return Game::sharedGame();
}

FriendData* friends()
{
    return game()->GetDataCenter()->getFriendData();
}

// How long ago a friend was last online. The time is the server's, anywhere in 64 bits: a time
// further from now than a difference holds reads as the nearer end, long ago or ahead.
long long secondsSince(long long now, long long then)
{
    long long elapsed = 0;
    // __builtin_sub_overflow stores the difference and reports whether it overflowed. For example,
    // now 1000 and then 400 give 600, while now at the 64-bit maximum and then -1 overflow, and
    // since then is the smaller value the result is the maximum.
    if (__builtin_sub_overflow(now, then, &elapsed)) {
        return then > now ? std::numeric_limits<long long>::min()
                          : std::numeric_limits<long long>::max();
    }
    return elapsed;
}

// The gifts a row's buttons send and take are told apart from each other in RowRequests.
int TakeKey(int row)
{
    // Row 0 maps to -1 and row 3 to -4, so take keys are always negative and never collide with
    // send keys, which are the non-negative row indices.
    return -1 - row;
}

}  // namespace

UI_FriendList* UI_FriendList::create()
{
    auto* screen = new UI_FriendList();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_FriendList::UI_FriendList()
    : m_pListView(nullptr),
      m_bScrolled(false),
      m_bButtonTouched(false),
      m_bNoSendsLeft(false),
      m_bNoTakesLeft(false)
{
}

bool UI_FriendList::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_list", m_pListView);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_FriendList::buttonBackTouched));
    m_pListView->addEventListenerListView(this,
                                          listvieweventselector(UI_FriendList::selectedItemEvent));
    m_pListView->addEventListenerScrollView(this,
                                            scrollvieweventselector(UI_FriendList::scrollEvent));
    return true;
}

void UI_FriendList::onEnter()
{
    UI_MainCCSLayer::onEnter();
    BeginObserver(SUBJECT_FRIEND_DATA);
    buildRows();
}

void UI_FriendList::onExit()
{
    EndObserver(SUBJECT_FRIEND_DATA);
    UI_MainCCSLayer::onExit();
}

// The rows are built once per entry; later changes of the friends redraw only the gift buttons.
void UI_FriendList::buildRows()
{
    const int count = friends()->getFriendCount();
    // With no friends no template is cloned and nothing is built; the gift flags keep their
    // previous values.
    engine::ui::Widget* model = count > 0 ? CloneLayoutTemplate(kRowLayout) : nullptr;
    if (model == nullptr) {
        return;
    }
    m_pListView->setItemModel(model);
    const long long now = game()->GetServerTimeNow();
    for (int i = 0; i < count; ++i) {
        // The item is pushed before the null checks, so list item i always stands for friend i
        // even when that row is left blank. The tags, the selected index and updateUIofVitGift all
        // rely on this.
        m_pListView->pushBackDefaultItem();
        const PlayerPrimInfoWithAssisHero* friendRecord = friends()->getFriendByIndex(i);
        engine::ui::Widget* row = m_pListView->getItem(i);
        if (friendRecord == nullptr || row == nullptr) {
            continue;
        }
        row->setTouchEnabled(true);
        const auto listener = toucheventselector(UI_FriendList::buttonOnListitemTouched);
        if (auto* send = FindWidget<engine::ui::Button>(row, "Button_st")) {
            // Both buttons share one listener and the tag tells them apart: row 2's send button is
            // tagged 2 and its take button 1002.
            ListenByTag(send, i, this, listener);
        }
        if (auto* take = FindWidget<engine::ui::Button>(row, "Button_yes_lt")) {
            ListenByTag(take, i + kTakeTagBase, this, listener);
        }
        ShowPlayerRow(row, "num",
                      PeerText(friendRecord->m_szName, PlayerPrimInfoWithAssisHero::NAME_SIZE),
                      friendRecord->m_nLevel, friendRecord->m_nVipLevel, friendRecord->m_Hero);
        if (auto* time = FindWidget<engine::ui::Label>(row, "time")) {
            time->setText(LastOnlineText(secondsSince(now, friendRecord->m_llLastOnline)));
        }
    }
    updateUIofVitGift();
}

void UI_FriendList::updateUIofVitGift()
{
    if (m_pListView->getItems()->count() == 0) {
        return;
    }
    const PlayerInfo& player = game()->GetDataCenter()->getPlayerData()->m_playerInfo;
    const FIELD* vip = GetVipCfg(player.m_nVipLevel);
    // A missing VIP entry counts as no allowance left. Otherwise, for example, a send column of 5
    // with 5 gifts already sent marks sends as exhausted.
    m_bNoSendsLeft = vip == nullptr || vip[kVipSends].iValue <= player.m_sEnergyGiftsSent;
    m_bNoTakesLeft = vip == nullptr || vip[kVipTakes].iValue <= player.m_sEnergyGiftsTaken;
    const int rows = static_cast<int>(m_pListView->getItems()->count());
    for (int i = 0; i < rows; ++i) {
        const PlayerPrimInfoWithAssisHero* friendRecord = friends()->getFriendByIndex(i);
        engine::ui::Widget* row = m_pListView->getItem(i);
        if (friendRecord == nullptr) {
            continue;
        }
        const int gifts = friends()->getVitGiftNumFrom(friendRecord->m_nPlayerId);
        if (auto* send = FindWidget<engine::ui::Button>(row, "Button_st")) {
            send->setBright(!m_bNoSendsLeft);
        }
        if (auto* take = FindWidget<engine::ui::Button>(row, "Button_yes_lt")) {
            // The take button is lit only while this friend has a pending gift, and its red point
            // follows the same test.
            take->setBright(gifts > 0);
            UIUtil::setRedPointVisible(take, gifts > 0, engine::CCPoint(0, 0));
        }
        if (auto* picture = FindWidget<engine::ui::ImageView>(row, "yes")) {
            picture->loadTexture(gifts == 0 ? kTakenPicture : kToTakePicture,
                                 engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
}

// A change of the friends' gifts is an answer to what the rows' buttons sent.
void UI_FriendList::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/)
{
    // Clearing every pending key lets each row's buttons send requests again once the data has
    // answered.
    m_gifts.clear();
    updateUIofVitGift();
}

void UI_FriendList::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_FriendList::selectedItemEvent(engine::CCObject* /*sender*/,
                                      engine::ui::ListViewEventType type)
{
    if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_START) {
        // A new press clears both flags; scrollEvent and buttonOnListitemTouched set them during
        // the press.
        m_bScrolled = false;
        m_bButtonTouched = false;
    } else if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_END && !m_bScrolled) {
        // A press that scrolled schedules nothing; the timer still checks m_bScrolled again in
        // case a scroll is reported during the delay.
        scheduleOnce(schedule_selector(UI_FriendList::onTimerListTouched), kTapDelay);
    }
}

void UI_FriendList::scrollEvent(engine::CCObject* /*sender*/,
                                engine::ui::ScrollviewEventType /*type*/)
{
    m_bScrolled = true;
}

void UI_FriendList::onTimerListTouched(float /*elapsed*/)
{
    if (m_bScrolled || m_bButtonTouched) {
        return;
    }
    UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
    // s_fit and s_nFriendIdx must be set before the push, since the card reads them when it
    // enters. The selected index equals the friend index because buildRows keeps the two aligned.
    UI_FriendInfo::s_nFriendIdx = m_pListView->getCurSelectedIndex();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_FRIEND_INFO, 0, 0);
}

void UI_FriendList::buttonOnListitemTouched(engine::CCObject* sender,
                                            engine::ui::TouchEventType type)
{
    // The flag is set for every touch phase, so even a press that only began on a button stops the
    // timer from opening the card.
    m_bButtonTouched = true;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    const int tag = button->getTag();
    // Tag 3 sends to row 3; tag 1003 takes from row 3.
    if (tag < kTakeTagBase) {
        sendGift(tag);
    } else {
        takeGift(tag - kTakeTagBase);
    }
}

void UI_FriendList::sendGift(int row)
{
    const PlayerPrimInfoWithAssisHero* friendRecord = friends()->getFriendByIndex(row);
    if (friendRecord == nullptr) {
        return;
    }
    if (m_bNoSendsLeft) {
        game()->TransformEvent(
            EVENT_SHOW_VIP_MSGBOX,
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kNoSends).c_str());
        return;
    }
    // The gift is sent only when m_gifts.start accepts the row's key; DataUpdate clears the keys.
    if (m_gifts.start(row)) {
        game()->GetNetworkManager()->sendEnergyGift(friendRecord->m_nPlayerId);
    }
}

void UI_FriendList::takeGift(int row)
{
    const PlayerPrimInfoWithAssisHero* friendRecord = friends()->getFriendByIndex(row);
    // If the friend has no pending gift there is nothing to take, and the tap is dropped silently
    // before the allowance check.
    if (friendRecord == nullptr || friends()->getVitGiftNumFrom(friendRecord->m_nPlayerId) <= 0) {
        return;
    }
    if (m_bNoTakesLeft) {
        game()->TransformEvent(
            EVENT_SHOW_VIP_MSGBOX,
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kNoTakes).c_str());
        return;
    }
    if (m_gifts.start(TakeKey(row))) {
        game()->GetNetworkManager()->takeEnergyGift(friendRecord->m_nPlayerId);
    }
}
