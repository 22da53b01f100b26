/*
 * Lets the player pick up to kMaxPicks heroes to sell, by touch or by a one-key rule, and sends
 * them in one sell request. The picks live in s_vSrcHeroes, which init clears. Each change runs
 * UpdateHeroSelectMark, calcCostAndExpGot (here the summed sell price in s_nCostGold) and
 * UpdateToolBarInfo. Confirm asks first when any pick has more than kStarsAsked stars. sell sets
 * m_bSelling until HandlerEvent gets the operation response, and a success reloads this panel.
 */
#include "Classes/UI/hero/UI_HeroListForSell.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_jueseliebiao.ExportJson";
const char* const kToolBarLayout = "ui/ui_chushou.ExportJson";
const char* const kTitle = "ui_all/ui_head_title_sell.png";
const char* const kAskLayout = "ui_tishijm_4.ExportJson";
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
const char* const kAskHighStars = "IDS_Qianghua_XingJi_4";
const char* const kCleanupSound = "sound/quxiao.wav";
const char* const kSoldSound = "sound/sell.wav";
// Degrees by which init turns the layout's slider.
const float kSliderRotation = 90;
// The tool bar's height, by which the grid gives way to it.
const float kToolBarHeight = 110;
// Tag that the message box reports for its confirm button.
const int kConfirmTag = 2;
// A pick whose star rank is above this asks for confirmation before the sale.
const int kStarsAsked = 3;
// Hero-table columns.
const int kHeroSellPrice = 81;
const int kHeroQuality = 101;
// The one-key pick: heroes meant to be sold whatever their grade, heroes it never takes, and the
// grade of the ordinary heroes it takes.
const int kAlwaysSold[] = {168003, 168004, 168005};
const int kNeverSold[] = {169003, 169004, 169005, 170003, 170004, 171003, 171004, 172003, 172004};
const int kHighestQualitySold = 2;
const int kHighestLevelSold = 1;
// Guide steps: the sell guide points at the first hero meant for sale.
const int kGuideOpened = 111;
const int kGuideOpenedShown = 112;
const int kGuidePickedShown = 113;
const int kGuideHeroId = 168003;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Reads an int column of the hero's row in TABLE_HERO, found by hero id.
int heroCell(const HeroDynamicData& hero, int column)
{
    return TableCellInt(TABLE_HERO, FindTableRow(TABLE_HERO, hero.m_nHeroId), column);
}

// Linear search of a fixed id list; the size comes from the array itself.
template <size_t N>
bool listed(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Formats "count/of": 3 and 10 give "3/10".
std::string countText(int count, int of)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", count, of);
    return text;
}

}  // namespace

UI_HeroListForSell* UI_HeroListForSell::create()
{
    auto* screen = new UI_HeroListForSell();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroListForSell::UI_HeroListForSell()
    : m_pHeroGrid(nullptr),
      m_pHeroCount(nullptr),
      m_pSlider(nullptr),
      m_pSortButton(nullptr),
      m_pOneKey(nullptr),
      m_pSortName(nullptr),
      m_pPrice(nullptr),
      m_pPicked(nullptr),
      m_pPlaces(nullptr),
      m_bSelling(false)
{
}

UI_HeroListForSell::~UI_HeroListForSell() = default;

bool UI_HeroListForSell::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Picks start empty on every new screen, including the one that HandlerEvent opens after a
    // sale.
    s_vSrcHeroes.clear();
    m_sortedHeroes.init(nullptr);
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* title = nullptr;
    engine::ui::Layout* titlePanel = nullptr;
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_word_q", title);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", m_pSortButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pHeroCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pHeroGrid);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_one_", m_pOneKey);
    Widget* toolBar =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kToolBarLayout);
    if (toolBar == nullptr) {
        // Logs which file failed, since the return alone does not say.
        SDK_Log("sell tool bar layout %s cannot be read", kToolBarLayout);
        return false;
    }
    engine::ui::Button* cleanup = nullptr;
    engine::ui::Button* confirm = nullptr;
    // Continues the same bound flag, so one check covers both layouts before any widget is used.
    bound &= BindWidget(toolBar, kToolBarLayout, "Button_white", cleanup);
    bound &= BindWidget(toolBar, kToolBarLayout, "Button_red", confirm);
    bound &= BindWidget(toolBar, kToolBarLayout, "word_money", m_pPrice);
    bound &= BindWidget(toolBar, kToolBarLayout, "word_exp", m_pPicked);
    bound &= BindWidget(toolBar, kToolBarLayout, "word_lv_b", m_pPlaces);
    if (!bound) {
        return false;
    }
    title->loadTexture(kTitle, engine::ui::UI_TEX_TYPE_PLIST);
    titlePanel->setTouchEnabled(false);
    heroPanel->setTouchEnabled(false);
    m_pSortButton->addTouchEventListener(
        this, toucheventselector(UI_HeroListForSell::buttonChangeProperty));
    back->addTouchEventListener(this, toucheventselector(UI_HeroListForSell::buttonBackTouched));
    m_pSlider->setPercent(HeroGridMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    // The bar sits kToolBarHeight above the root's bottom. The grid is shortened and raised by the
    // same amount below.
    toolBar->setPosition(engine::CCPoint(0, kToolBarHeight));
    m_pRootWidget->addChild(toolBar);
    cleanup->addTouchEventListener(this,
                                   toucheventselector(UI_HeroListForSell::buttonCleanupTouched));
    confirm->addTouchEventListener(this,
                                   toucheventselector(UI_HeroListForSell::buttonConfirmTouched));
    // The list's layout serves other hero lists too, which leave the one-key pick hidden.
    m_pOneKey->setVisible(true);
    m_pOneKey->addTouchEventListener(this, toucheventselector(UI_HeroListForSell::buttonEvent));
    const engine::CCSize gridSize = m_pHeroGrid->getSize();
    m_pHeroGrid->setSize(engine::CCSize(gridSize.width, gridSize.height - kToolBarHeight));
    m_pHeroGrid->setPosition(m_pHeroGrid->getPosition() + engine::CCPoint(0, kToolBarHeight));
    HeroGridMetrics metrics;
    // Every card is made during build. This screen schedules no update, so nothing else would make
    // the rest.
    metrics.allAtOnce = true;
    m_pGrid.reset(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, metrics,
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [](UIHeroListCard* card) { card->changeBottomShow(s_dChangePropertyFlag); }));
    // initList does not sort here, so the sort comes first.
    m_sortedHeroes.sortHero(s_dChangePropertyFlag);
    initList(s_dChangePropertyFlag);
    // Read once per screen. The first use is UpdateHeroSelectMark in onEnter.
    m_destinyHeroes = base()->getDestinyChainGuids();
    return true;
}

void UI_HeroListForSell::onEnter()
{
    UI_MainCCSLayer::onEnter();
    calcCostAndExpGot();
    UpdateToolBarInfo();
    UpdateUI();
    // Starts the event handling that HandlerEvent serves; onExit ends it.
    beginHandler();
}

void UI_HeroListForSell::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

UIHeroListCard* UI_HeroListForSell::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->setTouchEnabled(true);
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroListForSell::selectEvent));
    // No marks yet; onEnter's UpdateUI sets them after the grid is built.
    card->changeBottomShow(s_dChangePropertyFlag);
    return card;
}

UIHeroListCard* UI_HeroListForSell::getCard(const HeroGuid& guid)
{
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

void UI_HeroListForSell::initList(HeroListCardForSelectProperty property)
{
    m_pSortName->loadTexture(HeroSortPicture(property), engine::ui::UI_TEX_TYPE_PLIST);
    m_pGrid->build();
    m_pGrid->relayout();
}

void UI_HeroListForSell::UpdateUI()
{
    ShowHeroCount(m_pHeroCount, OwnedHeroCount());
    UpdateHeroSelectMark();
}

void UI_HeroListForSell::UpdateHeroSelectMark()
{
    // Checked once for the whole pass, since nothing here changes the picks.
    const bool full = static_cast<int>(s_vSrcHeroes.size()) >= kMaxPicks;
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        UIHeroListCard* card = getCard(entry.first);
        if (card == nullptr) {
            continue;
        }
        // Starts each card blank, so no state from an earlier pick lingers.
        card->hideBadge();
        card->setDisabled(false);
        const auto picked = std::find(s_vSrcHeroes.begin(), s_vSrcHeroes.end(), entry.first);
        if (picked != s_vSrcHeroes.end()) {
            // Shows the 1-based place of the pick: the second hero picked shows 2.
            card->showBadge(static_cast<int>(picked - s_vSrcHeroes.begin()) + 1, 1);
        }
        // Team members can never be sold and show as equipped.
        if (base()->isHeroInTeam(entry.first)) {
            card->setDisabled(true);
            card->setEquiped();
        }
        // At the limit only the picked cards stay enabled, and destiny marks are not shown. Below
        // it, destiny heroes are disabled and marked.
        if (full) {
            if (picked == s_vSrcHeroes.end()) {
                card->setDisabled(true);
            }
        } else if (m_destinyHeroes.count(entry.first) > 0) {
            card->setDisabled(true);
            card->setDestinyMarkVisible(true);
        }
    }
}

void UI_HeroListForSell::calcCostAndExpGot()
{
    // Sums the price column of each pick still owned; a guid no longer owned adds nothing. Heroes
    // priced 100 and 250 give 350.
    s_nCostGold = 0;
    const std::map<HeroGuid, HeroDynamicData>& owned = base()->getHeroesRef();
    for (const HeroGuid& guid : s_vSrcHeroes) {
        const auto hero = owned.find(guid);
        if (hero != owned.end()) {
            s_nCostGold += heroCell(hero->second, kHeroSellPrice);
        }
    }
}

void UI_HeroListForSell::UpdateToolBarInfo()
{
    m_pPrice->setText(std::to_string(s_nCostGold).c_str());
    // Picks against the limit, then owned heroes against the player's hero slots.
    m_pPicked->setText(countText(static_cast<int>(s_vSrcHeroes.size()), kMaxPicks).c_str());
    m_pPlaces->setText(countText(static_cast<int>(base()->getHeroesRef().size()),
                                 game()->GetDataCenter()->getPlayerData()->getHeroCellNum())
                           .c_str());
}

void UI_HeroListForSell::selectEvent(engine::CCObject* card, int /*unused*/)
{
    const HeroGuid guid = static_cast<UIHeroListCard*>(card)->getHeroGuid();
    // Destiny heroes are refused with a system message and never picked.
    if (m_destinyHeroes.count(guid) > 0) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kOnDestiny).c_str());
        return;
    }
    const auto picked = std::find(s_vSrcHeroes.begin(), s_vSrcHeroes.end(), guid);
    if (picked != s_vSrcHeroes.end()) {
        s_vSrcHeroes.erase(picked);
    } else if (static_cast<int>(s_vSrcHeroes.size()) >= kMaxPicks) {
        return;
    } else {
        s_vSrcHeroes.push_back(guid);
    }
    UpdateHeroSelectMark();
    calcCostAndExpGot();
    UpdateToolBarInfo();
    // The guide moves on after any pick or unpick at its step.
    if (BeginnerGuideLayer::getCurStepId() == kGuideOpenedShown) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickedShown, nullptr);
    }
}

// Heroes meant for sale go first, the fewest stars first; then ordinary heroes of a low grade
// that were never raised, the lowest quality first. Team members and heroes of the destiny
// chains stay.
void UI_HeroListForSell::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Only the one-key button's tag passes, and a sender that is not a Widget is ignored.
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr ||
        button->getTag() != m_pOneKey->getTag()) {
        return;
    }
    std::vector<HeroListEntry> special;
    std::vector<HeroListEntry> ordinary;
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        const HeroDynamicData& hero = entry.second;
        // Team members and the never-sold kinds are skipped. Destiny heroes pass here but are
        // dropped while the picks are taken.
        if (base()->isHeroInTeam(entry.first) || listed(kNeverSold, hero.m_nHeroId)) {
            continue;
        }
        if (listed(kAlwaysSold, hero.m_nHeroId)) {
            special.push_back(entry);
        } else if (heroCell(hero, kHeroQuality) <= kHighestQualitySold &&
                   hero.m_nLevel <= kHighestLevelSold) {
            ordinary.push_back(entry);
        }
    }
    // The one-key pick replaces the earlier picks rather than adding to them.
    s_vSrcHeroes.clear();
    std::sort(special.begin(), special.end(), compareForStarLv);
    std::sort(ordinary.begin(), ordinary.end(), compareForQuality);
    // Special heroes fill the picks first, then ordinary heroes, until kMaxPicks. With a limit of
    // N and two specials, at most N-2 ordinary heroes follow.
    for (const std::vector<HeroListEntry>* candidates : {&special, &ordinary}) {
        for (const HeroListEntry& entry : *candidates) {
            if (static_cast<int>(s_vSrcHeroes.size()) >= kMaxPicks) {
                break;
            }
            // A destiny hero is passed over without using up a place.
            if (m_destinyHeroes.count(entry.first) == 0) {
                s_vSrcHeroes.push_back(entry.first);
            }
        }
    }
    UpdateHeroSelectMark();
    calcCostAndExpGot();
    UpdateToolBarInfo();
}

void UI_HeroListForSell::buttonCleanupTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayUIEffect(kCleanupSound);
    s_vSrcHeroes.clear();
    calcCostAndExpGot();
    UpdateHeroSelectMark();
    UpdateToolBarInfo();
}

void UI_HeroListForSell::buttonConfirmTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    if (s_vSrcHeroes.empty() || m_bSelling) {
        return;
    }
    const std::map<HeroGuid, HeroDynamicData>& owned = base()->getHeroesRef();
    // The first pick above kStarsAsked stars opens a single box and returns. Confirming it sells
    // every pick, not only that hero.
    for (const HeroGuid& guid : s_vSrcHeroes) {
        const auto hero = owned.find(guid);
        if (hero == owned.end()) {
            continue;
        }
        const _DBC_T_HERO* row = GetHeroStaticData(hero->second.m_nHeroId);
        // Picks without a static row never ask.
        if (row == nullptr || row->nStarRank <= kStarsAsked) {
            continue;
        }
        UIMsgBox* box = UIMsgBox::create(kAskLayout);
        if (box == nullptr) {
            // If the box cannot be made, nothing is sold.
            return;
        }
        const std::string name = WordDictory::sharedWordDictory()->ToUTF8(row->szName);
        const std::string ask =
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kAskHighStars);
        box->setPrompt(FormatText(ask, {name}).c_str());
        box->addButtonTouchEventListener(this,
                                         msgboxbuttonselector(UI_HeroListForSell::onHaveMore4Star));
        box->showOn(m_pRootWidget, 0);
        return;
    }
    sell();
}

void UI_HeroListForSell::onHaveMore4Star(engine::CCObject* /*sender*/, int tag)
{
    // Any other button closes the box with the picks kept and nothing sold.
    if (tag == kConfirmTag) {
        sell();
    }
}

void UI_HeroListForSell::sell()
{
    // Guards both callers, the confirm button and the box, against an empty sale or a second
    // request.
    if (m_bSelling || s_vSrcHeroes.empty()) {
        return;
    }
    m_bSelling = true;
    // The set removes any duplicates and order. m_bSelling blocks further requests until
    // HandlerEvent runs.
    game()->GetNetworkManager()->HeroSellRequest(
        std::set<HeroGuid>(s_vSrcHeroes.begin(), s_vSrcHeroes.end()));
}

int UI_HeroListForSell::HandlerEvent(EventDefine const& event)
{
    if (event.index != EVENT_OPERATION_RESPONSE) {
        // Returns 0 for every event other than the operation response.
        return 0;
    }
    // Cleared on any response, so a failed sale leaves the picks in place and confirm works again.
    m_bSelling = false;
    // Only a success reloads the panel, whose new init clears the picks and reads the heroes still
    // owned.
    if (event.nParam1 == 1) {
        game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_LIST_FOR_SELL, 0, 0);
        PlayUIEffect(kSoldSound);
    }
    // Ends the wait for the server on success and failure alike.
    game()->endWaitingSeverResponse();
    return 1;
}

void UI_HeroListForSell::buttonChangeProperty(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    s_dChangePropertyFlag = static_cast<HeroListCardForSelectProperty>(
        HeroSortWithAcquisitionAfter(s_dChangePropertyFlag));
    // Sorts, rebuilds through initList, then marks again, since the cards are made unmarked.
    m_sortedHeroes.sortHero(s_dChangePropertyFlag);
    initList(s_dChangePropertyFlag);
    UpdateHeroSelectMark();
}

// The back button answers as the finger comes down, as the hero menu's buttons do.
void UI_HeroListForSell::buttonBackTouched(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    // Hidden at once, as the pop follows.
    m_pSlider->setVisible(false);
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_HeroListForSell::onEnterAnimationCompleted()
{
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    // Records that the sell guide was seen, whichever guide step is current.
    if (guide->isGuidingHeroSell()) {
        guide->SetHeroSellGuided();
    }
    if (BeginnerGuideLayer::getCurStepId() != kGuideOpened) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(kGuideOpenedShown, nullptr);
    // Points at the first listed hero of the guide's kind, scrolling its card into view before
    // placing the arrow.
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        if (entry.second.m_nHeroId != kGuideHeroId) {
            continue;
        }
        if (UIHeroListCard* card = getCard(entry.first)) {
            m_pGrid->bringIntoView(card);
            BeginnerGuideLayer::AddGuideArrowForPos(
                card->getParent()->convertToWorldSpace(card->getPosition()));
        }
        return;
    }
}

void UI_HeroListForSell::onQuitAnimationStart()
{
    // Takes the guide off the screen as the list starts to leave.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
