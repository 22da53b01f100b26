/*
 * Builds the modal card shown over the rankings for one ranked player. init binds the layout's
 * widgets and the two buttons. The owner then calls updateUiByPlayerInfo with the ranking type,
 * the entry and its rank, which fills the labels, the medal, the hero row and the friend button's
 * state. Both buttons end in close, which removes the card; the friend button first sends a friend
 * request for the stored player id.
 */
#include "Classes/UI/rankinglist/UI_PlayerInfoInRankingList.h"

#include <string>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/rankinglist/UI_RankingList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Layout of the card, also handed to every BindWidget call.
const char* const kLayout = "ui_phb_2.ExportJson";
// Ranks 1 to kMedals show a medal picture in place of the rank number.
const int kMedals = 3;

}  // namespace

UI_PlayerInfoInRankingList* UI_PlayerInfoInRankingList::create()
{
    auto* card = new UI_PlayerInfoInRankingList();
    return engine::autoreleasedIf(card, card->init());
}

// m_nPlayerId starts at -1 and m_nType at 0 until updateUiByPlayerInfo sets them.
UI_PlayerInfoInRankingList::UI_PlayerInfoInRankingList()
    : m_lblScore(nullptr),
      m_lblRank(nullptr),
      m_lblName(nullptr),
      m_herobg(nullptr),
      m_imgType(nullptr),
      m_pMedal(nullptr),
      m_pFriendButton(nullptr),
      m_nType(0),
      m_nPlayerId(-1)
{
}

UI_PlayerInfoInRankingList::~UI_PlayerInfoInRankingList() = default;

// The back button is bound to a local because only its listener is needed. init fails if any
// widget is missing, before any listener is attached.
bool UI_PlayerInfoInRankingList::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_apple", m_pFriendButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_lblScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "pm_num", m_lblRank);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_name", m_lblName);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero", m_herobg);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont", m_imgType);
    bound &= BindWidget(m_pRootWidget, kLayout, "icon_1", m_pMedal);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this,
                                toucheventselector(UI_PlayerInfoInRankingList::buttonBackTouched));
    m_pFriendButton->addTouchEventListener(
        this, toucheventselector(UI_PlayerInfoInRankingList::buttonApplyTouched));
    return true;
}

void UI_PlayerInfoInRankingList::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Modal: the rankings beneath take no touch while the card stands.
    m_pRootWidget->setTouchEnabled(true);
}

void UI_PlayerInfoInRankingList::onExit()
{
    UI_MainCCSLayer::onExit();
}

void UI_PlayerInfoInRankingList::updateUiByPlayerInfo(int type,
                                                      const PlayerInfoInRankingList& entry,
                                                      int rank)
{
    // An out-of-range type falls back to 0, which keeps the caption array index inside kTypes:
    // type 5 shows type 0's caption.
    m_nType = type >= 0 && type < UI_RankingList::kTypes ? type : 0;
    // Kept for the friend request and for the friend and own-card checks below.
    m_nPlayerId = entry.m_Player.m_nPlayerId;
    m_imgType->loadTexture(UI_RankingList::s_arrRankingListNameImg[m_nType],
                           engine::ui::UI_TEX_TYPE_PLIST);
    m_lblName->setText(PeerText(entry.m_Player.m_szName, PlayerPrimInfoWithAssisHero::NAME_SIZE));
    m_lblScore->setStringValue(std::to_string(entry.m_nValue));
    m_lblRank->setStringValue(std::to_string(rank));
    // The VIP badge is added only for a level above 0.
    if (entry.m_Player.m_nVipLevel > 0) {
        UpdatePlayerVipMark(m_lblName, entry.m_Player.m_nVipLevel);
    }
    showHeroes(entry);
    // Ranks 1 to 3 hide the number and load ui_all/ui_phb_icon_<rank>.png instead. Rank 4 and up,
    // and 0 or below, keep the number.
    if (rank >= 1 && rank <= kMedals) {
        m_lblRank->setVisible(false);
        const std::string medal = "ui_all/ui_phb_icon_" + std::to_string(rank) + ".png";
        m_pMedal->loadTexture(medal.c_str(), engine::ui::UI_TEX_TYPE_PLIST);
    }
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    // A friend can't be asked again: the button stays visible but dims and takes no touch. On the
    // player's own card the button is hidden altogether.
    const bool befriendable = !data->getFriendData()->isMyFriend(m_nPlayerId);
    m_pFriendButton->setTouchEnabled(befriendable);
    m_pFriendButton->setBright(befriendable);
    m_pFriendButton->setVisible(m_nPlayerId != data->getPlayerData()->m_playerInfo.m_nGuid);
}

void UI_PlayerInfoInRankingList::showHeroes(const PlayerInfoInRankingList& entry)
{
    // Slots with a hero id below 1 are skipped, so only heroes with id 1 or more count toward the
    // row width.
    std::vector<const HeroDynamicData*> heroes;
    for (const HeroDynamicData& hero : entry.m_aHeroes) {
        if (hero.m_nHeroId >= 1) {
            heroes.push_back(&hero);
        }
    }
    const float width = m_herobg->getSize().width;
    // The row is centred in the holder. With 3 heroes, rowWidth is 130*3-10 = 380; in a 600-wide
    // holder, card k sits at (600-380)/2+60+130k, so x = 170, 300, 430.
    const float rowWidth = kHeroPitch * static_cast<float>(heroes.size()) - 10;
    for (size_t k = 0; k < heroes.size(); ++k) {
        UIHeroListCard* card = UIHeroListCard::create();
        // A card that fails to build is skipped but keeps its place in the spacing, because k
        // still advances.
        if (card == nullptr || !card->initWithHeroData(*heroes[k])) {
            continue;
        }
        card->initState(*heroes[k]);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setScale(kHeroScale);
        card->setPosition(engine::CCPoint(
            (width - rowWidth) * 0.5f + 60 + kHeroPitch * static_cast<float>(k), kHeroY));
        m_herobg->addChild(card);
    }
}

void UI_PlayerInfoInRankingList::buttonBackTouched(engine::CCObject* /*sender*/,
                                                   engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    close();
}

void UI_PlayerInfoInRankingList::buttonApplyTouched(engine::CCObject* /*sender*/,
                                                    engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Sends the request for this card's player and closes at once, without waiting for a reply.
    Game::sharedGame()->GetNetworkManager()->askMakeFriends(m_nPlayerId);
    close();
}

void UI_PlayerInfoInRankingList::close()
{
    // The button whose touch called here still handles it: the tree stays until the frame ends.
    retain();
    // The retain is balanced by the autorelease, so removeFromParent is not the card's last
    // release.
    autorelease();
    removeFromParent();
}
