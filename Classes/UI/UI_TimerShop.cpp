/*
 * Shows the timed shop: one tab's goods from the personal base data's timed-shop cells, the hero
 * part points, and a text saying when the goods next renew. init binds every widget and sends all
 * touches to buttonEvent by tag, then SetTimerShopTab draws the normal tab. UpdateUI redraws
 * whenever the tab changes, or whenever the base data reports changed resources or goods while the
 * screen is on stage. A tab opens only after openTab's VIP check, and tapping a good opens its buy
 * popup. A renewal goes from askRenewal's gem check through a message box to the server request in
 * confirmFreshTimerShop.
 */
#include "Classes/UI/UI_TimerShop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UITimerShopItem.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/GameConfig.h"
#include "base/DateTime.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kLayout = "ui_sshop_1.ExportJson";
const char* const kRenewBoxLayout = "ui_tishijm_4.ExportJson";
// The message box reports this tag for the button that confirms a paid renewal;
// confirmFreshTimerShop ignores every other tag.
const int kConfirmTag = 2;
// What the base data announces: its resources changed, the timed shop's goods changed.
const int kResourcesChanged = 1;
const int kGoodsChanged = 11;
const engine::ccColor3B kCurrentTitle = {255, 255, 255};
const engine::ccColor3B kOtherTitle = {100, 100, 100};
// If the guide stands at exactly this step when the entry animation ends, the shop is marked
// guided and the guide moves to kNextGuideStep.
const int kGuideStep = 1301;
const int kNextGuideStep = 1302;

// Indexed by a renewal hour's position among the sorted GameConfig renewal hours, so there is one
// key per configured hour.
const char* const kTodayKeys[GameConfig::kAutoFreshTimeCount] = {
    "IDS_20141229_fresh_tody_1",
    "IDS_20141229_fresh_tody_2",
    "IDS_20141229_fresh_tody_3",
    "IDS_20141229_fresh_tody_4",
};
const char* const kTomorrowKey = "IDS_20141229_fresh_tomorrow";

DataCenter* center()
{
    return Game::sharedGame()->GetDataCenter();
}

int vipLevel()
{
    return center()->getPlayerData()->m_playerInfo.m_nVipLevel;
}

const PersonalBaseSimpleInfo& baseValues()
{
    return center()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo;
}

std::string word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

}  // namespace

UI_TimerShop* UI_TimerShop::create()
{
    auto* screen = new UI_TimerShop();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_TimerShop::UI_TimerShop()
    : m_eCurrentTab(kTimerShopTabNormal),
      m_pBackButton(nullptr),
      m_pPartPoints(nullptr),
      m_pRenewalLabel(nullptr),
      m_apGoods{},
      m_apTabs{},
      m_apTabTitles{},
      m_pRenewButton(nullptr)
{
}

bool UI_TimerShop::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // The &= keeps evaluating every binding instead of stopping at the first miss; any miss fails
    // init before any listener is attached.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "number", m_pPartPoints);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_time_1", m_pRenewalLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_shuaxin", m_pRenewButton);
    for (int i = 0; i < kGoodsCount; ++i) {
        // Layout names count from 1: good 0 binds Button_item_1.
        const std::string name = "Button_item_" + std::to_string(i + 1);
        bound &= BindWidget(m_pRootWidget, kLayout, name.c_str(), m_apGoods[i]);
    }
    for (int i = 0; i < TimerShopItemData::TABS; ++i) {
        const std::string tab = "Button_" + std::to_string(i + 1);
        const std::string title = "pic_word_clear" + std::to_string(i + 1);
        // Tab i binds Button_<i+1> and its title image pic_word_clear<i+1>, so the tab and title
        // arrays share the tab index.
        bound &= BindWidget(m_pRootWidget, kLayout, tab.c_str(), m_apTabs[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, title.c_str(), m_apTabTitles[i]);
    }
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_TimerShop::buttonEvent);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pRenewButton, kRenewTag, this, listener);
    for (engine::ui::Button* good : m_apGoods) {
        // All goods share kGoodsTag; openGood tells them apart by the button passed in, not by the
        // tag.
        ListenByTag(good, kGoodsTag, this, listener);
    }
    for (int i = 0; i < TimerShopItemData::TABS; ++i) {
        // Tab tags are kNormalTabTag + i, which gives 2, 3 and 4, matching the enum's normal,
        // advanced and super tags in that order.
        ListenByTag(m_apTabs[i], kNormalTabTag + i, this, listener);
    }
    // UpdateUI reads m_eCurrentTab, so the tab must be set before the first drawing.
    SetTimerShopTab(kTimerShopTabNormal);
    return true;
}

void UI_TimerShop::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Observation runs only while the screen is on stage, so DataUpdate never redraws a screen
    // that has left the scene.
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
}

void UI_TimerShop::onExit()
{
    UI_MainCCSLayer::onExit();
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
}

void UI_TimerShop::DataUpdate(DATA_SUBJECT_TYPE type, int code)
{
    // Other codes from the same subject are ignored; only changed resources (the part points) and
    // changed goods affect what is drawn.
    if (type == SUBJECT_PERSONAL_BASE_DATA &&
        (code == kResourcesChanged || code == kGoodsChanged)) {
        UpdateUI();
    }
}

void UI_TimerShop::onEnterAnimationCompleted()
{
    // The guided flag is set before the next guide step is shown.
    if (BeginnerGuideLayer::getCurStepId() == kGuideStep) {
        center()->getBeginnerData()->SetTimerShopGuided();
        BeginnerGuideLayer::ShowBeginnerGuide(kNextGuideStep, nullptr);
    }
}

// ---- Tabs and drawing

void UI_TimerShop::SetTimerShopTab(kTimerShopTab tab)
{
    m_eCurrentTab = tab;
    // Every tab is set focused first and only the current one is unfocused below; an out-of-range
    // tab leaves every tab focused and the title colors as they were.
    for (engine::ui::Button* button : m_apTabs) {
        button->setFocused(true);
    }
    if (tab >= 0 && tab < TimerShopItemData::TABS) {
        for (int i = 0; i < TimerShopItemData::TABS; ++i) {
            m_apTabs[i]->setBright(i == tab);
            m_apTabTitles[i]->setColor(i == tab ? kCurrentTitle : kOtherTitle);
        }
        m_apTabs[tab]->setFocused(false);
    }
    UpdateUI();
}

void UI_TimerShop::UpdateUI()
{
    const TimerShopItemData& data = center()->getPersonalBaseData()->getTimerShopItemData();
    // An out-of-range tab draws every slot empty instead of indexing past the cell table.
    const bool known = m_eCurrentTab >= 0 && m_eCurrentTab < TimerShopItemData::TABS;
    for (int i = 0; i < kGoodsCount; ++i) {
        const TimerShopItemData::Cell cell =
            known ? data.m_aCells[m_eCurrentTab][i] : TimerShopItemData::Cell{-1, 0};
        engine::ui::Button* button = m_apGoods[i];
        // The previous cell is always removed first. A slot whose good is gone, or whose cell
        // fails to build, therefore ends up empty rather than showing the old good.
        button->removeChildByTag(kCellTag, true);
        // A negative goods id marks an empty slot.
        if (cell.m_nGoodsId < 0) {
            continue;
        }
        UITimerShopItem* shown = UITimerShopItemHelper::createItem(cell.m_nGoodsId);
        if (shown == nullptr) {
            continue;
        }
        const engine::CCSize& size = button->getSize();
        // The cell is placed half the button's size left of and below the button's own origin.
        shown->setPosition(engine::CCPoint(-size.width / 2, -size.height / 2));
        shown->setTag(kCellTag);
        button->addChild(shown);
        // A stock of 0 or less draws the good as sold out, and openGood then refuses to open it.
        if (cell.m_nStock < 1) {
            shown->setSellOut();
        }
    }
    m_pPartPoints->setStringValue(std::to_string(baseValues().m_nHeroPartPoints));
    const GameConfig* config = GameConfig::GetInstancePtr();
    // These two calls overwrite the brightness that SetTimerShopTab set. A higher tab lights only
    // when it is current and the player's VIP level reaches its configured level.
    m_apTabs[kTimerShopTabAdvanced]->setBright(vipLevel() >= config->m_nAdvanceShopVipLevel &&
                                               m_eCurrentTab == kTimerShopTabAdvanced);
    m_apTabs[kTimerShopTabSuper]->setBright(vipLevel() >= config->m_nSuperShopVipLevel &&
                                            m_eCurrentTab == kTimerShopTabSuper);
    // The renewal text follows the device's local hour.
    const int localHour = DateTime(Game::sharedGame()->DeviceSeconds(), 0).GetHour();
    m_pRenewalLabel->setText(word(renewalKey(data.m_nRefreshStamp, localHour)));
}

// The next renewal is the stored hour when it is one of the renewal hours, else the first of
// the day; once that hour has passed on the device's clock, it is tomorrow's.
const char* UI_TimerShop::renewalKey(int renewal, int localHour)
{
    const GameConfig* config = GameConfig::GetInstancePtr();
    std::vector<int> hours;
    for (int i = 0; i < GameConfig::kAutoFreshTimeCount; ++i) {
        hours.push_back(config->GetAutoFreshTime(i));
    }
    // Sorting makes a position the hour's order within the day, which is the order kTodayKeys
    // follows.
    std::sort(hours.begin(), hours.end());
    // Only the last two decimal digits of the stored value are compared with the hours, and no
    // match falls back to position 0. Example: sorted hours {6, 12, 18, 21} and a stored value of
    // 1018 give 18 at position 2.
    const auto found = std::find(hours.begin(), hours.end(), renewal % 100);
    const size_t position = found != hours.end() ? static_cast<size_t>(found - hours.begin()) : 0;
    const int nextHour = hours[position];
    // The comparison is strict, so at the renewal hour itself the text still says today.
    // Continuing the example, local hour 20 gives kTomorrowKey and local hour 18 gives
    // kTodayKeys[2].
    return nextHour < localHour ? kTomorrowKey : kTodayKeys[position];
}

// ---- Touches

void UI_TimerShop::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // Only a finished touch acts; began, moved and cancelled events are dropped.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    const GameConfig* config = GameConfig::GetInstancePtr();
    switch (button->getTag()) {
        case kBackTag:
            PlayBack();
            Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case kNormalTabTag:
            // The normal tab needs VIP level 0 and has no closed text.
            openTab(kTimerShopTabNormal, 0, nullptr);
            break;
        case kAdvancedTabTag:
            openTab(kTimerShopTabAdvanced, config->m_nAdvanceShopVipLevel,
                    "IDS_20141201_advancetimershop_noopen");
            break;
        case kSuperTabTag:
            openTab(kTimerShopTabSuper, config->m_nSuperShopVipLevel,
                    "IDS_20141201_supertimershop_noopen");
            break;
        case kRenewTag:
            askRenewal();
            break;
        case kGoodsTag:
            openGood(button);
            break;
        default:
            break;
    }
}

void UI_TimerShop::openTab(kTimerShopTab tab, int vipLevelNeeded, const char* closedKey)
{
    // Tapping the current tab neither redraws nor shows a tip.
    if (m_eCurrentTab == tab) {
        return;
    }
    // A tab above the player's VIP level shows that tab's closed text as a system tip, and the
    // screen stays on the current tab.
    if (vipLevel() < vipLevelNeeded) {
        Game::sharedGame()->TransformEvent(EVENT_SYSTEM_TIP, word(closedKey).c_str());
        return;
    }
    SetTimerShopTab(tab);
}

void UI_TimerShop::askRenewal()
{
    const int price = GameConfig::GetInstancePtr()->m_nTimerShopFreshNeedGem;
    // The price is read from GameConfig on every tap and checked against the gems before any box
    // opens.
    if (baseValues().m_nGems < price) {
        Game::sharedGame()->TransformEvent(EVENT_GEM_NOT_ENOUGH, 0, 0, 0);
        return;
    }
    UIMsgBox* box = UIMsgBox::create(kRenewBoxLayout);
    // If no box can be made, the tap does nothing.
    if (box == nullptr) {
        return;
    }
    // The price is formatted into the dictionary text as its only argument.
    box->setPrompt(FormatText(word("IDS_20141229_buy_fresh"), {price}).c_str());
    box->addButtonTouchEventListener(this,
                                     msgboxbuttonselector(UI_TimerShop::confirmFreshTimerShop));
    box->showOn(m_pRootWidget, 0);
}

void UI_TimerShop::confirmFreshTimerShop(engine::CCObject* /*sender*/, int tag)
{
    // No other button of the box sends anything.
    if (tag != kConfirmTag) {
        return;
    }
    // The renewal is asked for the tab shown at the moment of confirming, and the screen then
    // waits for the server; any redraw comes through DataUpdate's goods-changed code.
    Game::sharedGame()->GetNetworkManager()->askBuyItemInTimerShop(
        m_eCurrentTab, CSAskBuyItemInTimerShop::RENEW_GOODS);
    Game::sharedGame()->beginWaitingSeverResponse();
}

void UI_TimerShop::openGood(engine::ui::Widget* button)
{
    // The good is found through the cell that UpdateUI put under kCellTag, so an empty or sold-out
    // slot opens nothing.
    auto* cell = dynamic_cast<UITimerShopItem*>(button->getChildByTag(kCellTag));
    if (cell == nullptr || cell->isSellOut()) {
        return;
    }
    // The popup gets the current tab along with the good, and is added to this screen only if it
    // was created.
    if (UITimerBuyItem* popup =
            UITimerBuyItemHelper::createBuyItem(m_eCurrentTab, cell->getGoodsId())) {
        addChild(popup);
    }
}
