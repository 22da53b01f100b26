/*
 * The friend-request screen. On entry it records the server time, asks the server for requests,
 * draws the rows and starts observing, and every data update redraws the rows. Each row's buttons
 * carry the row index as their tag, which agreeMakeFriend uses to find the request again.
 * m_answers allows one answer per row, and m_clearing allows one clear-all at a time. On exit it
 * stops observing, then marks requests read up to the recorded entry time.
 */
#include "Classes/UI/friend/UI_FriendApplyMsg.h"

#include <algorithm>
#include <cstring>

#include "Classes/Game/Game.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/SocialPackets.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ListView.h"

namespace {

const char* const kLayout = "ui_haoyou_apply.ExportJson";
const char* const kRowLayout = "ui/ui_haoyou_apply_vs.ExportJson";
const char* const kRefuseSound = "sound/quxiao.wav";
// Text key for the tip shown when accepting would go over the friend limit.
const char* const kFriendLimit = "IDS_2013_0529_SELF_FRIEND_NUM_GET_LIMIT";

Game* game()
{
    return Game::sharedGame();
}

FriendRequestData* requests()
{
    return game()->GetDataCenter()->getFriendRequestData();
}

}  // namespace

UI_FriendApplyMsg* UI_FriendApplyMsg::create()
{
    auto* screen = new UI_FriendApplyMsg();
    return engine::autoreleasedIf(screen, screen->init());
}

// m_clearing starts idle, so the first clear tap is accepted.
UI_FriendApplyMsg::UI_FriendApplyMsg() : m_pListView(nullptr), m_nEntryTime(0) {}

bool UI_FriendApplyMsg::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    engine::ui::Button* clear = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_white", clear);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_list", m_pListView);
    // The cloned row becomes the list's item model, so each pushBackDefaultItem adds a copy of it.
    // init fails when the template is missing.
    engine::ui::Widget* row = CloneLayoutTemplate(kRowLayout);
    if (!bound || row == nullptr) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_FriendApplyMsg::buttonBackTouched));
    clear->addTouchEventListener(this, toucheventselector(UI_FriendApplyMsg::buttonClearTouched));
    m_pListView->setItemModel(row);
    return true;
}

void UI_FriendApplyMsg::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The time is taken before the fetch, so exit marks as read only what could have been shown
    // since entry.
    m_nEntryTime = game()->GetServerTimeNow();
    game()->GetNetworkManager()->askFriendRequestMsg();
    ReloadMsgList();
    BeginObserver(SUBJECT_FRIEND_REQUEST_DATA);
}

void UI_FriendApplyMsg::onExit()
{
    EndObserver(SUBJECT_FRIEND_REQUEST_DATA);
    requests()->setMessageAllReaded(m_nEntryTime);
    UI_MainCCSLayer::onExit();
}

void UI_FriendApplyMsg::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/)
{
    ReloadMsgList();
}

// The rows are drawn afresh from the requests held, so every answer out is in.
void UI_FriendApplyMsg::ReloadMsgList()
{
    m_pListView->removeAllItems();
    m_answers.clear();
    const int count = requests()->getMessageCount();
    // An emptied list ends the clear-all wait, so the clear button works again once new requests
    // arrive.
    if (count == 0) {
        m_clearing = ReplyWait();
    }
    for (int i = 0; i < count; ++i) {
        const Mail* request = requests()->message(i);
        // A failed push skips the row. A null request still leaves its pushed row blank.
        if (!m_pListView->pushBackDefaultItem() || request == nullptr) {
            continue;
        }
        engine::ui::Widget* row = m_pListView->getItem(i);
        row->setTouchEnabled(true);
        if (auto* accept = FindWidget<engine::ui::Button>(row, "Button_yes")) {
            // The tag is the request index, which both answer handlers read back.
            ListenByTag(accept, i, this, toucheventselector(UI_FriendApplyMsg::buttonAgreeTouched));
        }
        if (auto* refuse = FindWidget<engine::ui::Button>(row, "Button_no")) {
            ListenByTag(refuse, i, this,
                        toucheventselector(UI_FriendApplyMsg::buttonDisagreeTouched));
        }
        // The level and VIP level come from the mail's two byte fields, and the name goes through
        // PeerText limited to Mail::NAME_SIZE.
        ShowPlayerRow(row, "lv_num", PeerText(request->m_szSenderName, Mail::NAME_SIZE),
                      request->m_ucByteA, request->m_ucByteB, request->m_AttachHero);
    }
}

void UI_FriendApplyMsg::buttonBackTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// One clearing goes out per tap, and no other until the list empties or its answer is given up.
void UI_FriendApplyMsg::buttonClearTouched(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED || requests()->getMessageCount() == 0 ||
        m_clearing.waiting()) {
        return;
    }
    // The wait starts before the request goes out, so a second tap, even a quick one, is refused.
    m_clearing.begin(1);
    game()->GetNetworkManager()->askClearMakeFriendsMsg();
    PlayUIEffect(kRefuseSound);
}

void UI_FriendApplyMsg::buttonAgreeTouched(engine::CCObject* sender,
                                           engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    PlayClick();
    // The button tag is the row index that ReloadMsgList gave it.
    agreeMakeFriend(true, button->getTag());
}

void UI_FriendApplyMsg::buttonDisagreeTouched(engine::CCObject* sender,
                                              engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    // Refusing plays the refuse sound instead of the click.
    PlayUIEffect(kRefuseSound);
    agreeMakeFriend(false, button->getTag());
}

void UI_FriendApplyMsg::agreeMakeFriend(bool agree, int index)
{
    // Only accepting is held back by the friend limit; refusing always goes on.
    if (agree && game()->GetDataCenter()->getPlayerData()->isFriendNumExceedLimit()) {
        PopupTipByKey(kFriendLimit);
        return;
    }
    const Mail* request = requests()->message(index);
    // The limit and null checks come before start(), so a refused attempt does not lock the row
    // against a later try.
    if (request == nullptr || !m_answers.start(index)) {
        return;
    }
    game()->GetNetworkManager()->makeFriendApprove(approvalRecord(*request), agree);
}

PlayerPrimInfoWithAssisHero UI_FriendApplyMsg::approvalRecord(const Mail& request)
{
    PlayerPrimInfoWithAssisHero record;
    // At most NAME_SIZE - 1 bytes are copied, stopping at the first NUL, so the name never reaches
    // the last byte of m_szName.
    const size_t kept = strnlen(request.m_szSenderName, PlayerPrimInfoWithAssisHero::NAME_SIZE - 1);
    std::memcpy(record.m_szName, request.m_szSenderName, kept);
    record.m_nLevel = request.m_ucByteA;
    record.m_nPlayerId = request.m_nIdB;
    // Each field is copied across as the request mail carries it. m_ucIsFriend is 0 in every
    // record built here.
    record.m_llLastOnline = request.m_nSysMailParam;
    record.m_nVipLevel = request.m_ucByteB;
    record.m_Hero = request.m_AttachHero;
    record.m_ucIsFriend = 0;
    record.m_nExtra = request.m_nSysMailId;
    return record;
}
