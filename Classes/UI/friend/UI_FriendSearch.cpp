/*
 * Lets the player look up another player by displayed id. onEnter shows the player's own displayed
 * id, and a search tap checks the typed text through refusal before asking the server. A refusal
 * shows a tip from the word dictionary; an accepted id is converted back to a guid and sent
 * together with the player's own guid. The result arrives as a search-player data notification,
 * which either reports that the player was not found or replaces this panel with the player card
 * set to show the search result.
 */
#include "Classes/UI/friend/UI_FriendSearch.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TextField.h"

namespace {

const char* const kLayout = "ui_haoyou_search.ExportJson";
const char* const kNeedNumber = "IDS_2013_0528_SEARCH_NEED_NUMBER";
const char* const kWrongId = "IDS_2013_0528_SEARCH_WRONG_ID";
const char* const kAlreadyFriend = "IDS_2013_0528_SEARCH_ALREADY_FRIEND";
const char* const kNotFound = "IDS_2013_0528_SEARCH_PLAYER_NOT_EXIST";
// A displayed id has at most ten digits.
const size_t kMostDigits = 10;

Game* game()
{
    return Game::sharedGame();
}

int OwnGuid()
{
    return game()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nGuid;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

UI_FriendSearch* UI_FriendSearch::create()
{
    auto* screen = new UI_FriendSearch();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_FriendSearch::UI_FriendSearch() : m_pSearchTextField(nullptr), m_pSelfGuidLabel(nullptr) {}

bool UI_FriendSearch::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    engine::ui::Button* search = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_search", search);
    bound &= BindWidget(m_pRootWidget, kLayout, "TextField_import", m_pSearchTextField);
    bound &= BindWidget(m_pRootWidget, kLayout, "LabelAtlas_id", m_pSelfGuidLabel);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_FriendSearch::buttonBackTouched));
    search->addTouchEventListener(this, toucheventselector(UI_FriendSearch::buttonSearchTouched));
    return true;
}

void UI_FriendSearch::onEnter()
{
    UI_MainCCSLayer::onEnter();
    BeginObserver(SUBJECT_SEARCH_PLAYER_DATA);
    m_pSelfGuidLabel->setStringValue(
        std::to_string(static_cast<long long>(OwnGuid()) + kDisplayedIdOffset));
}

void UI_FriendSearch::onExit()
{
    EndObserver(SUBJECT_SEARCH_PLAYER_DATA);
    UI_MainCCSLayer::onExit();
}

void UI_FriendSearch::buttonBackTouched(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// The checks run in turn and the last that matches names the tip. The number is read from the
// start of the text, at most ten digits within 32 bits: anything longer or larger is no number.
std::string UI_FriendSearch::refusal(const std::string& typed, int ownGuid, int& guid)
{
    std::string key;
    if (typed.empty() || !std::all_of(typed.begin(), typed.end(), IsDigit)) {
        key = kNeedNumber;
    }
    // digits counts only the leading run of digits: "12a" gives 2 and "abc" gives 0.
    const size_t digits = std::find_if_not(typed.begin(), typed.end(), IsDigit) - typed.begin();
    if (digits > kMostDigits) {
        // Eleven digits, such as "12345678901", are refused here before parsing.
        return kNeedNumber;
    }
    long long number = 0;
    // With no leading digits, from_chars parses nothing and number stays 0; ten digits always fit
    // in a long long.
    std::from_chars(typed.data(), typed.data() + digits, number);
    // "9999999999" has ten digits but exceeds INT32_MAX, so it is refused.
    if (number > INT32_MAX) {
        return kNeedNumber;
    }
    // The offset is removed here: typing "80564650" gives named 4, so guid is 4.
    const long long named = number - kDisplayedIdOffset;
    guid = static_cast<int>(named);
    // A match with the player's own guid overrides the number tip, and a friend match below
    // overrides both.
    if (named == ownGuid) {
        key = kWrongId;
    }
    if (game()->GetDataCenter()->getFriendData()->isMyFriend(guid)) {
        key = kAlreadyFriend;
    }
    return key;
}

// What is typed is only ever a number to look up: it is never sent on as anything else.
void UI_FriendSearch::buttonSearchTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    int guid = 0;
    // The own guid is read twice: once for refusal's check and once as the requester passed to
    // searchPlayer.
    const std::string key = refusal(m_pSearchTextField->getStringValue(), OwnGuid(), guid);
    if (!key.empty()) {
        PopupTipByKey(key.c_str());
        return;
    }
    game()->GetNetworkManager()->searchPlayer(guid, OwnGuid());
}

void UI_FriendSearch::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/)
{
    if (!game()->GetDataCenter()->getSearchPlayerData()->isFound()) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kNotFound).c_str());
        return;
    }
    // s_fit is set before the panel change so that the card, on entering, reads the search result
    // rather than a friend.
    UI_FriendInfo::s_fit = UI_FriendInfo::kShowsSearchResult;
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_FRIEND_INFO, 0, 0);
}
