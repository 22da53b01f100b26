/*
 * Shows the results of a sweep. UI_SaoDang builds one UI_SaoDangItem per run in saoDangData,
 * stacks the rows in a scroll view and reveals them one at a time. Each round runs startShowOver,
 * which scrolls to the next row, then startShow, which makes it visible and starts its cards. The
 * row's timer then places one card per tick and sends EVENT_SWEEP_ITEM_SHOWN, and HandlerEvent
 * schedules the next round. Rows are tagged 1 to n and found by tag, and the count of rows still
 * to show drives the loop until the complete layer and its two lights play.
 */
#include "Classes/UI/saodang/UI_SaoDang.h"

#include <algorithm>
#include <cmath>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_sdjg.ExportJson";
const char* const kRowLayout = "ui_sdjg_ys.ExportJson";
// A row's height is kRowFrame - y, where y is the depth of its last card line, so a row without
// cards measures kRowFrame minus the hero heading's y.
const float kRowFrame = 960;
// Seconds between cards, and also the delay before the first.
const float kCardInterval = 0.05f;
const float kCardScale = 0.8f;
// Half a spacing cell, so that each card's middle falls inside its cell rather than on the cell's
// corner.
const float kCardHalf = 55;
const engine::CCPoint kLuckyMarkAt(40, -40);
const float kScrollSeconds = 1.0f;
const float kRowPause = 0.5f;
// The run's extra pairs: bonus drop, first prize, lucky drop, second prize.
const int kLuckyDrop = 2;

Game* game()
{
    return Game::sharedGame();
}

// Rounds up: 6 cards take (6 + 4) / 5 = 2 lines, and 0 cards take none.
int lines(int cards)
{
    return (cards + UI_SaoDangItem::kCardsPerLine - 1) / UI_SaoDangItem::kCardsPerLine;
}

}  // namespace

// ---- A run's row

UI_SaoDangItem* UI_SaoDangItem::create()
{
    auto* row = new UI_SaoDangItem();
    return engine::autoreleasedIf(row, row->init());
}

UI_SaoDangItem::UI_SaoDangItem()
    : m_pTitle(nullptr),
      m_pExpNumber(nullptr),
      m_pGoldNumber(nullptr),
      m_pHeroHeading(nullptr),
      m_pItemHeading(nullptr),
      m_pContent(nullptr),
      m_nCardIndex(0),
      m_nCardCount(0),
      m_nHeroCards(0),
      m_nItemCards(0),
      m_nGoldTotal(0)
{
}

UI_SaoDangItem::~UI_SaoDangItem() = default;

bool UI_SaoDangItem::init()
{
    // The `&=` chain still tries every binding after one fails; init fails if the layout or any
    // widget is missing.
    if (!Widget::init() || !loadLayout(kRowLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kRowLayout, "Label_c", m_pTitle);
    bound &= BindWidget(m_pRootWidget, kRowLayout, "player_jy_number", m_pExpNumber);
    bound &= BindWidget(m_pRootWidget, kRowLayout, "player_gold_number", m_pGoldNumber);
    bound &= BindWidget(m_pRootWidget, kRowLayout, "Label_yl", m_pHeroHeading);
    bound &= BindWidget(m_pRootWidget, kRowLayout, "Label_dj", m_pItemHeading);
    bound &= BindWidget(m_pRootWidget, kRowLayout, "layer_sd", m_pContent);
    return bound;
}

void UI_SaoDangItem::onEnter()
{
    UIBase::onEnter();
    // Handler registration is paired with the endHandler in onExit.
    beginHandler();
}

void UI_SaoDangItem::onExit()
{
    UIBase::onExit();
    endHandler();
}

int UI_SaoDangItem::HandlerEvent(EventDefine const& /*event*/)
{
    // The row answers every event with 1 and acts on none.
    return 1;
}

void UI_SaoDangItem::initData(const CopyScene_Result_By_Server& run)
{
    // Extras are merged before the card counts are taken, so extra heroes, parts and items are
    // counted and laid out. The title reads the tag, so the caller must set it first.
    m_run = run;
    m_nGoldTotal = m_run.m_nGold;
    mergeExtras();
    m_nHeroCards = static_cast<int>(m_run.m_vecHeroes.size() + m_run.m_mapHeroParts.size());
    m_nItemCards = static_cast<int>(m_run.m_mapTreasures.size());
    m_pTitle->setText(FormatText(
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20141115_1"), {getTag()}));
    m_pExpNumber->setStringValue(FormatText("%d", {m_run.m_nExp}));
    m_pGoldNumber->setStringValue(FormatText("%d", {m_nGoldTotal}));
    // Worked example with the heading at y 0 and 30 high: 7 hero cards take 2 lines, so y = -(220
    // + 30) = -250; 3 item cards then move the item heading to -250 and y drops by 110 plus its
    // height. With no hero cards, the item heading takes the hero heading's y.
    const float headingY = m_pHeroHeading->getPosition().y;
    float y = headingY;
    if (m_nHeroCards < 1) {
        m_pHeroHeading->setVisible(false);
    } else {
        y = headingY - (static_cast<float>(lines(m_nHeroCards)) * kCardSpacing +
                        m_pHeroHeading->getSize().height);
    }
    if (m_nItemCards < 1) {
        m_pItemHeading->setVisible(false);
    } else {
        m_pItemHeading->setPosition(engine::CCPoint(m_pHeroHeading->getPosition().x, y));
        y = y - static_cast<float>(lines(m_nItemCards)) * kCardSpacing -
            m_pItemHeading->getSize().height;
    }
    buildCards();
    // The content layer is raised by the depth the cards take, which matches the height added to
    // the row below.
    m_pContent->setPosition(engine::CCPoint(m_pContent->getPosition().x, -y));
    // Both the loaded root and the row take the new size, since initList stacks rows by
    // getSize().height.
    const engine::CCSize size(m_pRootWidget->getSize().width, kRowFrame - y);
    if (auto* root = dynamic_cast<engine::ui::Layout*>(m_pRootWidget)) {
        root->setSize(size);
    }
    setSize(size);
}

// The extra pairs join the run's own gains, each once: a hero as a level-1 record, an item or a
// part unless the run holds it already, gold to the gold shown.
void UI_SaoDangItem::mergeExtras()
{
    // Each prize is read by its kind; other kinds, such as experience, add nothing.
    for (const ExtraPrize& prize : m_run.m_aPrizes) {
        switch (prize.m_nKind) {
            case eRes_Hero: {
                HeroDynamicData hero;
                hero.m_nHeroId = prize.m_nValue;
                hero.m_nLevel = 1;
                m_run.m_vecHeroes.push_back(hero);
                break;
            }
            case eRes_Treasure:
                // emplace leaves an existing count unchanged, so an item or part the run already
                // holds gains no card and no count.
                m_run.m_mapTreasures.emplace(prize.m_nValue, 1);
                break;
            case eRes_HeroPart:
                m_run.m_mapHeroParts.emplace(prize.m_nValue, 1);
                break;
            case eRes_Gold:
                // Both figures are the server's, anywhere in 32 bits.
                m_nGoldTotal = ClampToInt(static_cast<long long>(m_nGoldTotal) + prize.m_nValue);
                break;
            default:
                break;
        }
    }
}

// Heroes, parts, then items, each kind by its order in the run; the lucky drop is the first card
// of its kind and id, and is marked.
void UI_SaoDangItem::buildCards()
{
    m_vCards.clear();
    for (const HeroDynamicData& hero : m_run.m_vecHeroes) {
        // Hero cards carry the level in the count slot.
        m_vCards.push_back({eRes_Hero, hero.m_nHeroId, hero.m_nLevel, 0});
    }
    for (const auto& [part, count] : m_run.m_mapHeroParts) {
        m_vCards.push_back({eRes_HeroPart, part, count, 0});
    }
    for (const auto& [item, count] : m_run.m_mapTreasures) {
        m_vCards.push_back({eRes_Treasure, item, count, 0});
    }
    // The third prize is the lucky drop. find_if marks only the first card whose kind and id
    // match, and a lucky drop of gold or any other kind without a card marks nothing.
    const ExtraPrize& lucky = m_run.m_aPrizes[kLuckyDrop];
    const auto luckyCard =
        std::find_if(m_vCards.begin(), m_vCards.end(), [&lucky](const DropItemData& card) {
            return card.kind == lucky.m_nKind && card.id == lucky.m_nValue;
        });
    if (luckyCard != m_vCards.end()) {
        luckyCard->lucky = 1;
    }
    // The index is reset so a rebuild lays out from the first card.
    m_nCardIndex = 0;
    m_nCardCount = static_cast<int>(m_vCards.size());
}

void UI_SaoDangItem::startAction()
{
    // With no cards the row reports itself shown at once, so the results chain still moves on.
    if (m_nCardCount == 0) {
        game()->TransformEvent(EVENT_SWEEP_ITEM_SHOWN, 0, 0, 0);
        return;
    }
    // One first call plus m_nCardCount - 1 repeats gives one tick per card, each kCardInterval
    // apart.
    schedule(schedule_selector(UI_SaoDangItem::onTimerAddDrop), kCardInterval,
             static_cast<unsigned int>(m_nCardCount - 1), kCardInterval);
}

void UI_SaoDangItem::onTimerAddDrop(float /*elapsed*/)
{
    // Ticks after the last card do nothing.
    if (m_nCardIndex >= m_nCardCount) {
        return;
    }
    placeCard(m_nCardIndex);
    ++m_nCardIndex;
    // Every row sends this event when its last card is placed, and UI_SaoDang moves on to the next
    // row on each.
    if (m_nCardIndex == m_nCardCount) {
        m_nCardIndex = 0;
        game()->TransformEvent(EVENT_SWEEP_ITEM_SHOWN, 0, 0, 0);
    }
}

Widget* UI_SaoDangItem::getCardHeading(int index) const
{
    // Hero and part cards come first in buildCards, so indices below m_nHeroCards go under the
    // hero heading and the rest under the item heading.
    return index < m_nHeroCards ? m_pHeroHeading : m_pItemHeading;
}

Widget* UI_SaoDangItem::getCard(int index) const
{
    // Cards are added under their heading with their index as tag; a card CreateDropCard could not
    // make is never added, so its index finds nothing.
    return dynamic_cast<Widget*>(getCardHeading(index)->getChildByTag(index));
}

void UI_SaoDangItem::placeCard(int index)
{
    const DropItemData& drop = m_vCards[static_cast<size_t>(index)];
    Widget* card = CreateDropCard(drop);
    if (card == nullptr) {
        // The index still advances in onTimerAddDrop, so a missing card leaves an empty place.
        return;
    }
    if (auto* hero = dynamic_cast<UIHeroListCard*>(card)) {
        hero->setHideLv(true);
    }
    card->setScale(kCardScale);
    Widget* heading = getCardHeading(index);
    const int place = index < m_nHeroCards ? index : index - m_nHeroCards;
    // Hero cards stand on their middle, item and part cards on their corner: each card's
    // middle goes to its place.
    CentreRewardCard(
        card, engine::CCPoint(static_cast<float>(place % kCardsPerLine) * kCardSpacing + kCardHalf,
                              -heading->getSize().height / 2 - kCardHalf -
                                  static_cast<float>(place / kCardsPerLine) * kCardSpacing));
    heading->addChild(card, 0, index);
    if (drop.lucky == 1) {
        AddLuckyMark(card, kLuckyMarkAt);
    }
}

// ---- The results

UI_SaoDang* UI_SaoDang::create()
{
    auto* screen = new UI_SaoDang();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_SaoDang::UI_SaoDang()
    : m_pBackButton(nullptr),
      m_pCompleteLayer(nullptr),
      m_pScrollView(nullptr),
      m_fCursor(0),
      m_fContentHeight(0),
      m_nRowsToShow(0)
{
}

UI_SaoDang::~UI_SaoDang() = default;

bool UI_SaoDang::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // As in the row, every binding is tried, and the button is only wired when all of them
    // succeed.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_sdwc", m_pCompleteLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    if (!bound) {
        return false;
    }
    m_pBackButton->addTouchEventListener(this, toucheventselector(UI_SaoDang::buttonEvent));
    // The complete layer stays hidden until every row has been shown.
    m_pCompleteLayer->setVisible(false);
    m_pRootWidget->setTouchEnabled(true);
    return true;
}

void UI_SaoDang::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Only a finished touch on the back button closes the screen.
    if (type != engine::ui::TOUCH_EVENT_ENDED || sender != m_pBackButton) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, -1, 0, 0);
}

void UI_SaoDang::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
}

void UI_SaoDang::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
    // This request is sent on every exit, whether the back button or something else closed the
    // screen.
    game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_LEVEL_UP_REWARD, 0, 0);
}

void UI_SaoDang::onEnterAnimationCompleted()
{
    // The rows are built only after the entry animation, so their reveal starts once it ends.
    initList();
}

int UI_SaoDang::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_SWEEP_ITEM_SHOWN) {
        // Each row's report schedules the next scroll after kRowPause; other events are ignored.
        scheduleOnce(schedule_selector(UI_SaoDang::startShowOver), kRowPause);
    }
    return 1;
}

void UI_SaoDang::initList()
{
    // The first pass sums heights to size the inner container: kBlankBelow plus every row. Rows
    // that fail to create are skipped without taking a number, so tags stay 1 to n.
    m_rows.clear();
    m_fCursor = kBlankBelow;
    int number = 0;
    for (const CopyScene_Result_By_Server& run : saoDangData) {
        UI_SaoDangItem* row = UI_SaoDangItem::create();
        if (row == nullptr) {
            continue;
        }
        row->setTag(++number);
        row->initData(run);
        m_rows.push_back(row);
        m_fCursor += row->getSize().height;
    }
    m_fContentHeight = m_fCursor;
    m_pScrollView->setInnerContainerSize(
        engine::CCSize(m_pScrollView->getInnerContainerSize().width, m_fContentHeight));
    // The second pass places rows top-down from the content height. With heights 300 and 400, the
    // content is 1185, row 1 sits at 885 and row 2 at 485.
    for (UI_SaoDangItem* row : m_rows) {
        m_fCursor -= row->getSize().height;
        row->setPosition(engine::CCPoint(row->getPosition().x, m_fCursor));
        row->setVisible(false);
        m_pScrollView->addChild(row);
    }
    // All rows wait to be shown; the cursor returns to the top and startShowOver begins the chain.
    m_nRowsToShow = static_cast<int>(m_rows.size());
    m_fCursor = m_fContentHeight;
    startShowOver(0);
}

void UI_SaoDang::startShowOver(float /*elapsed*/)
{
    // The percentage is the distance from the top to the cursor over the scrollable range. With a
    // content of 1185 and a view of 600, the range is 585. The first call scrolls to 0; after row
    // 1, the cursor is 885, giving 300 / 585 ≈ 51%; after row 2 it is 485, giving 120%, clamped to
    // 100.
    const float range = m_fContentHeight - m_pScrollView->getSize().height;
    const float percent = range > 0 ? (m_fContentHeight - m_fCursor) / range * 100 : 0;
    m_pScrollView->scrollToPercentVertical(std::clamp(percent, 0.0f, 100.0f), kScrollSeconds, true);
    // With 2 rows, 2 left to show picks tag 1 and 1 left picks tag 2. When none are left, the
    // cursor drops to 0.
    const int next = static_cast<int>(m_rows.size()) + 1 - m_nRowsToShow;
    engine::CCNode* row = m_nRowsToShow > 0 ? m_pScrollView->getChildByTag(next) : nullptr;
    m_fCursor = row != nullptr ? row->getPosition().y : 0;
    scheduleOnce(schedule_selector(UI_SaoDang::startShow), kRowPause);
}

void UI_SaoDang::startShow(float /*elapsed*/)
{
    if (m_nRowsToShow > 0) {
        // The count drops before the row starts, so the next round picks the following tag.
        const int next = static_cast<int>(m_rows.size()) + 1 - m_nRowsToShow;
        --m_nRowsToShow;
        if (auto* row = dynamic_cast<UI_SaoDangItem*>(m_pScrollView->getChildByTag(next))) {
            row->setVisible(true);
            row->startAction();
        }
        return;
    }
    // After the last row, the complete layer shows at the origin. light_2 runs once light_1's full
    // length has passed, and without light_1 neither plays.
    m_pCompleteLayer->setPosition(engine::CCPoint(0, 0));
    m_pCompleteLayer->setVisible(true);
    engine::extension::ActionObject* first = PlayTimeline(m_pRootWidget, "light_1");
    if (first == nullptr) {
        return;
    }
    runAction(engine::CCSequence::createWithTwoActions(
        engine::CCDelayTime::create(first->getTotalTime()),
        engine::CCCallFunc::create(this, callfunc_selector(UI_SaoDang::playSecondLight))));
}

void UI_SaoDang::playSecondLight()
{
    PlayTimeline(m_pRootWidget, "light_2");
}
