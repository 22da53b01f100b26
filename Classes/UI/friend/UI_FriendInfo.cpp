/*
 * Shows one player's card, read either from the friend list or from the last search result
 * according to the static s_fit and s_nFriendIdx, which the opener must set before the panel
 * enters. init binds the card and the three buttons once. onEnter then makes either delete or
 * request the live button and fills the card from the record, keeping the guid for the network
 * calls. A deletion waits on the server, and the friend-data change that follows pops the panel
 * through DataUpdate; back and a friendship request pop it directly.
 */
#include "Classes/UI/friend/UI_FriendInfo.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kLayout = "ui_haoyou_information.ExportJson";
const char* const kDeleteSound = "sound/quxiao.wav";

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_FriendInfo* UI_FriendInfo::create()
{
    auto* screen = new UI_FriendInfo();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_FriendInfo::UI_FriendInfo() : m_nGuid(-1), m_pDelete(nullptr), m_pRequest(nullptr) {}

bool UI_FriendInfo::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    // Each bind runs even after an earlier one fails, since &= always evaluates its right side;
    // init fails if any widget is missing.
    bool bound = m_card.bind(m_pRootWidget, kLayout);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back_Copy0", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_delete", m_pDelete);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_apple", m_pRequest);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_FriendInfo::buttonBackTouched));
    return true;
}

const PlayerPrimInfoWithAssisHero* UI_FriendInfo::shownRecord() const
{
    DataCenter* center = game()->GetDataCenter();
    // An s_fit other than the two known values yields null, and onEnter then leaves the card
    // unfilled and m_nGuid at -1.
    switch (s_fit) {
        case kShowsFriend:
            return center->getFriendData()->getFriendByIndex(s_nFriendIdx);
        case kShowsSearchResult:
            return &center->getSearchPlayerData()->getPlayer();
        default:
            return nullptr;
    }
}

// The button the card offers is shown and answers; the other is neither.
void UI_FriendInfo::offer(engine::ui::Button* offered, engine::ui::Button* withdrawn,
                          engine::ui::SEL_TouchEvent listener)
{
    offered->addTouchEventListener(this, listener);
    offered->setTouchEnabled(true);
    offered->setVisible(true);
    withdrawn->setTouchEnabled(false);
    withdrawn->setVisible(false);
}

void UI_FriendInfo::onEnter()
{
    UI_MainCCSLayer::onEnter();
    BeginObserver(SUBJECT_FRIEND_DATA);
    // The buttons are set up before the record is read, so they are configured even when no record
    // is found.
    if (s_fit == kShowsFriend) {
        offer(m_pDelete, m_pRequest, toucheventselector(UI_FriendInfo::buttonDeleteTouched));
    } else if (s_fit == kShowsSearchResult) {
        offer(m_pRequest, m_pDelete, toucheventselector(UI_FriendInfo::buttonRequestTouched));
    }
    const PlayerPrimInfoWithAssisHero* record = shownRecord();
    if (record == nullptr) {
        return;
    }
    // The name is passed to PeerText with its fixed buffer size NAME_SIZE, and the result is kept
    // for getName and the card.
    m_strName = PeerText(record->m_szName, PlayerPrimInfoWithAssisHero::NAME_SIZE);
    m_nGuid = record->m_nPlayerId;
    PlayerHeroCard::Player player;
    player.name = m_strName;
    player.level = record->m_nLevel;
    player.vipLevel = record->m_nVipLevel;
    player.hero = record->m_Hero;
    m_card.show(player);
}

void UI_FriendInfo::onExit()
{
    EndObserver(SUBJECT_FRIEND_DATA);
    UI_MainCCSLayer::onExit();
}

// Any change of the friends (the deletion's answer among them) may have moved the friend shown.
void UI_FriendInfo::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/)
{
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_FriendInfo::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
}

void UI_FriendInfo::buttonRequestTouched(engine::CCObject* /*sender*/,
                                         engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The request is sent and the card closes at once, without waiting for a reply.
    game()->GetNetworkManager()->askMakeFriends(m_nGuid);
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// One deletion at a time: its answer closes the card.
void UI_FriendInfo::buttonDeleteTouched(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED || m_deletion.waiting()) {
        return;
    }
    PlayUIEffect(kDeleteSound);
    // The wait is marked before the request goes out, so a second tap that arrives before the
    // answer is dropped by the check above.
    m_deletion.begin(1);
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->deleteFriend(m_nGuid);
}
