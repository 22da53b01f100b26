/*
 * Builds the rankings screen: one tab per ranking type, the player's own rank, a page button that
 * switches between ranks 1–50 and 51–100, and a list view whose rows are cloned from one row
 * layout. Choosing a type asks the network manager for that list and empties the view. Rows are
 * built in updateList, which runs when the rank data notifies this observer between onEnter and
 * onExit, or when the page button flips m_bSecondPage. A tap on a row opens
 * UI_PlayerInfoInRankingList for that entry, unless the list scrolled since the touch began.
 */
#include "Classes/UI/rankinglist/UI_RankingList.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/rankinglist/UI_PlayerInfoInRankingList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

// kLayout is the screen; kRowLayout is read once in init as the list's item model.
const char* const kLayout = "ui_phb_1.ExportJson";
const char* const kRowLayout = "ui/ui_phb_ys_1.ExportJson";
// Tab widget names, indexed by ranking type; the index also becomes each tab's tag.
const char* const kTabNames[UI_RankingList::kTypes] = {"Button_1", "Button_2", "Button_3"};
// Ranks up to kMedals get a medal background and icon.
const int kMedals = 3;

// The current list for a type from the rank data, read again at each use so it follows the latest
// update.
const std::vector<PlayerInfoInRankingList>& entriesOf(int type)
{
    return Game::sharedGame()->GetDataCenter()->getRankData()->getRankingList(type);
}

// Medal picture path for a kind and a rank: kind "icon" and rank 2 give ui_all/ui_phb_icon_2.png.
std::string medalPicture(const char* kind, int rank)
{
    return std::string("ui_all/ui_phb_") + kind + "_" + std::to_string(rank) + ".png";
}

}  // namespace

// Indexed by ranking type in the same order as kTabNames. UI_PlayerInfoInRankingList reads it too,
// with its own clamped type.
const char* const UI_RankingList::s_arrRankingListNameImg[kTypes] = {
    "ui_all/ui_fight_w_2.png", "ui_all/ui_phb_w_lv.png", "ui_all/ui_phb_w_ttt.png"};

UI_RankingList* UI_RankingList::create()
{
    auto* screen = new UI_RankingList();
    return engine::autoreleasedIf(screen, screen->init());
}

// Starts on type 0, page one, rank 1.
UI_RankingList::UI_RankingList()
    : m_pListView(nullptr),
      m_lblSelfRank(nullptr),
      m_apTabs(),
      m_pPageButton(nullptr),
      m_pFirstPageCaption(nullptr),
      m_pSecondPageCaption(nullptr),
      m_nType(0),
      m_bSecondPage(false),
      m_nFirstRank(1),
      m_bScrolled(false)
{
}

UI_RankingList::~UI_RankingList() = default;

// Every binding is and-ed into bound, and the row model must also read, before any listener is
// attached.
bool UI_RankingList::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    engine::ui::Button* vip = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_vip", vip);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_100", m_pPageButton);
    for (int type = 0; type < kTypes; ++type) {
        bound &= BindWidget(m_pRootWidget, kLayout, kTabNames[type], m_apTabs[type]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "ListView", m_pListView);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_lblSelfRank);
    // Read once per screen: the list clones it for every row.
    engine::ui::Widget* row =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kRowLayout);
    if (!bound || row == nullptr) {
        return false;
    }
    // The page captions are looked up with FindWidget rather than BindWidget, so init does not
    // fail on them.
    m_pFirstPageCaption = FindWidget<engine::ui::Widget>(m_pRootWidget, "100");
    m_pSecondPageCaption = FindWidget<engine::ui::Widget>(m_pRootWidget, "50");
    back->addTouchEventListener(this, toucheventselector(UI_RankingList::buttonBackTouched));
    vip->addTouchEventListener(this, toucheventselector(UI_RankingList::buttonVipTouched));
    m_pPageButton->addTouchEventListener(this,
                                         toucheventselector(UI_RankingList::buttonPageTouched));
    // Each tab's tag is its ranking type, which buttonRankTypeTouched reads back.
    for (int type = 0; type < kTypes; ++type) {
        ListenByTag(m_apTabs[type], type, this,
                    toucheventselector(UI_RankingList::buttonRankTypeTouched));
    }
    row->setTouchEnabled(true);
    m_pListView->setTouchEnabled(true);
    m_pListView->setItemModel(row);
    // Selection events open cards. Scroll events mark a drag so that the selection ending it is
    // ignored.
    m_pListView->addEventListenerListView(this,
                                          listvieweventselector(UI_RankingList::selectedItemEvent));
    m_pListView->addEventListenerScrollView(this,
                                            scrollvieweventselector(UI_RankingList::scrollEvent));
    return true;
}

void UI_RankingList::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Observing starts before the first request, so the notification for its reply reaches
    // DataUpdate. Every entry to the screen starts on type 0.
    BeginObserver(SUBJECT_RANK_DATA);
    showType(0);
}

void UI_RankingList::onExit()
{
    // Stops observing before the base onExit, so no update rebuilds the rows of a screen that is
    // leaving.
    EndObserver(SUBJECT_RANK_DATA);
    UI_MainCCSLayer::onExit();
}

// Any rank-data notification rebuilds the list for the current type and page, whatever its code.
void UI_RankingList::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/)
{
    updateList();
}

void UI_RankingList::showType(int type)
{
    // The request goes out first, and the list stays empty until the rank data notifies and
    // updateList rebuilds it. Moving to a type also returns to page one.
    Game::sharedGame()->GetNetworkManager()->askRankingList(type);
    m_nType = type;
    m_bSecondPage = false;
    m_nFirstRank = 1;
    for (int tab = 0; tab < kTypes; ++tab) {
        // Only the chosen tab is bright.
        m_apTabs[tab]->setBright(tab == type);
    }
    m_pListView->removeAllItems();
}

void UI_RankingList::updateList()
{
    ShowWidget(m_pSecondPageCaption, m_bSecondPage);
    ShowWidget(m_pFirstPageCaption, !m_bSecondPage);
    // Page one starts at rank 1 and page two at rank kPageRows + 1, which is 51.
    m_nFirstRank = m_bSecondPage ? kPageRows + 1 : 1;
    m_pListView->removeAllItems();
    RankData* ranks = Game::sharedGame()->GetDataCenter()->getRankData();
    // In 64 bits: the position is the server's, anywhere in 32 bits.
    m_lblSelfRank->setStringValue(std::to_string(int64_t{ranks->getSelfRank(m_nType)} + 1));
    // The page button works only with more than 50 entries; with 50 or fewer it is dimmed and
    // takes no touch.
    const int entries = static_cast<int>(entriesOf(m_nType).size());
    const bool morePages = entries > kPageRows;
    m_pPageButton->setTouchEnabled(morePages);
    m_pPageButton->setBright(morePages);
    // An empty list leaves the view empty once the labels are set.
    if (entries == 0) {
        return;
    }
    // Rows run from m_nFirstRank to the last entry, at most 50 of them. With 73 entries, page one
    // shows ranks 1–50 and page two 51–73; with 30 entries, page two shows none.
    for (int rank = m_nFirstRank; rank <= entries && rank < m_nFirstRank + kPageRows; ++rank) {
        // Stops at the first row that cannot be cloned from the model.
        if (!m_pListView->pushBackDefaultItem()) {
            break;
        }
        // The row just pushed is the last item, and it is filled with its rank.
        fillRow(m_pListView->getItem(m_pListView->getItems()->count() - 1), rank);
    }
    // After the refresh, the inner container is moved so its top meets the view's top, which shows
    // the first row.
    m_pListView->refreshView();
    engine::ui::Layout* inner = m_pListView->getInnerContainer();
    inner->setPositionY(m_pListView->getSize().height - inner->getSize().height);
}

void UI_RankingList::fillRow(engine::ui::Widget* row, int rank)
{
    // rank is 1-based, so rank 1 reads entry 0. updateList passes only ranks up to the entry
    // count.
    const PlayerInfoInRankingList& entry = entriesOf(m_nType)[rank - 1];
    // Each part is filled only when the row layout has it.
    if (auto* caption = FindWidget<engine::ui::ImageView>(row, "zshh")) {
        caption->loadTexture(s_arrRankingListNameImg[m_nType], engine::ui::UI_TEX_TYPE_PLIST);
    }
    if (auto* name = FindWidget<engine::ui::Label>(row, "Label_name")) {
        name->setText(PeerText(entry.m_Player.m_szName, PlayerPrimInfoWithAssisHero::NAME_SIZE));
        if (entry.m_Player.m_nVipLevel > 0) {
            UpdatePlayerVipMark(name, entry.m_Player.m_nVipLevel);
        }
    }
    auto* rankLabel = FindWidget<engine::ui::LabelAtlas>(row, "pm_num");
    if (rankLabel != nullptr) {
        rankLabel->setStringValue(std::to_string(rank));
    }
    if (auto* value = FindWidget<engine::ui::LabelAtlas>(row, "fightpiont_num")) {
        value->setStringValue(std::to_string(entry.m_nValue));
    }
    // Ranks past the medal count keep the plain background and the number.
    if (rank > kMedals) {
        return;
    }
    if (auto* back = FindWidget<engine::ui::Button>(row, "Button_back")) {
        back->loadTextureNormal(medalPicture("b", rank).c_str(), engine::ui::UI_TEX_TYPE_PLIST);
    }
    // For ranks 1 to 3 the number is hidden and the medal icon shows in its place; the background
    // uses the "b" picture of the same rank.
    ShowWidget(rankLabel, false);
    if (auto* medal = FindWidget<engine::ui::ImageView>(row, "icon_1")) {
        medal->loadTexture(medalPicture("icon", rank).c_str(), engine::ui::UI_TEX_TYPE_PLIST);
    }
}

void UI_RankingList::buttonRankTypeTouched(engine::CCObject* sender,
                                           engine::ui::TouchEventType type)
{
    // The tag of the touched tab is the ranking type set in init.
    auto* tab = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || tab == nullptr) {
        return;
    }
    const int rankingType = tab->getTag();
    // Touching the active tab does nothing, so no new request is sent. Tags outside 0 to kTypes-1
    // are ignored.
    if (rankingType == m_nType || rankingType < 0 || rankingType >= kTypes) {
        return;
    }
    showType(rankingType);
}

void UI_RankingList::buttonPageTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // Flips between the two pages and rebuilds from the data already held, with no new request.
    m_bSecondPage = !m_bSecondPage;
    PlayClick();
    updateList();
}

void UI_RankingList::buttonVipTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Opens the VIP panel on top of this one.
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_VIP, 0, 0);
}

void UI_RankingList::buttonBackTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_RankingList::selectedItemEvent(engine::CCObject* /*sender*/,
                                       engine::ui::ListViewEventType type)
{
    // A new touch clears the drag flag that scrollEvent sets.
    if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_START) {
        m_bScrolled = false;
        return;
    }
    // Only the end of a touch opens a card, and only if no scroll event came in between.
    if (type != engine::ui::LISTVIEW_ONSELECTEDITEM_END || m_bScrolled) {
        return;
    }
    const int row = m_pListView->getCurSelectedIndex();
    const std::vector<PlayerInfoInRankingList>& entries = entriesOf(m_nType);
    // The row index is relative to the page: row 4 on page two is entry 50+4 = 54, with rank 55.
    const int entry = m_nFirstRank - 1 + row;
    // Rows that fall outside the list now held are ignored.
    if (row < 0 || entry >= static_cast<int>(entries.size())) {
        return;
    }
    UI_PlayerInfoInRankingList* card = UI_PlayerInfoInRankingList::create();
    if (card == nullptr) {
        return;
    }
    card->updateUiByPlayerInfo(m_nType, entries[entry], m_nFirstRank + row);
    // The card becomes a child of this screen at kCardZOrder, above the list, and removes itself
    // when closed.
    addChild(card, kCardZOrder);
}

void UI_RankingList::scrollEvent(engine::CCObject* /*sender*/,
                                 engine::ui::ScrollviewEventType /*type*/)
{
    // Any scroll event, of any kind, marks the current touch as a drag.
    m_bScrolled = true;
}
