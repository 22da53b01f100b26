/*
 * Builds the hero-part list screen. init binds the layout's widgets and hooks the buttons, then
 * initList makes one card per owned part kind from the player's part map, sizes the scroll area,
 * sorts by star level and places the cards through resetPostion. The sort button re-sorts the same
 * card vector in its next order and places it again, so the order of m_vCards is the order on
 * screen. Touching a card stores its part id in UI_HeroPartCompound::selectHeroPartID before
 * pushing the compound screen, which reads it from there. Scrolling moves the side slider, and two
 * beginner-guide steps are continued once the enter animation ends.
 */
#include "Classes/UI/UI_HeroParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_HeroPartCompound.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/Slider.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_suipian_1.ExportJson";
const char* const kTitle = "ui_all/ui_head_title_hero.png";
// Cards per row: initList rounds the row count up with it, and resetPostion splits a card's index
// into column and row with it.
const int kColumns = 5;
const float kRowHeight = 123;
// Added to the scroll content's height to give m_nLayoutHeight, from which resetPostion measures
// rows downward and scrollEvent takes its range.
const int kLayoutExtra = 96;
const float kCardScale = 0.8f;
const float kColumnGap = 22;
const float kRowGap = 27;
const float kTopMargin = 120;
const engine::CCPoint kRedPointOffset(60, 60);
const float kSliderRotation = 90;
// The slider runs from kSliderTop to kSliderTop + kSliderSpan percent, that is from 6 to 93.
const int kSliderTop = 6;
const int kSliderSpan = 87;
// Part and hero columns.
const int kPartNeed = 5;
const int kHeroStars = 11;
const int kHeroNature = 13;
// Guide steps of the parts' guide.
const int kGuideEnterFinds = 181;
const int kGuideEnterShows = 182;
const int kGuideCardFinds = 402;
const int kGuideCardStep = 403;

PersonalBaseData* base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

// Reads an integer column of the card's hero data, taken as a TABLE_HERO row.
int heroCell(const UI_HeroPartCard* card, int column)
{
    return TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(card->getHeroData()), column);
}

// A kind is complete once the owned count reaches the needed count in the part row: 30 owned of 30
// needed is complete, 29 is not.
bool complete(const UI_HeroPartCard* card)
{
    return card->getNowNum() >=
           TableCellInt(TABLE_HEROPART, reinterpret_cast<const FIELD*>(card->getHeroPartData()),
                        kPartNeed);
}

}  // namespace

UI_HeroParts* UI_HeroParts::create()
{
    auto* screen = new UI_HeroParts();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroParts::UI_HeroParts()
    : m_pList(nullptr),
      m_pKindCount(nullptr),
      m_pSlider(nullptr),
      m_pSortButton(nullptr),
      m_pResolveButton(nullptr),
      m_pSortName(nullptr),
      m_nLayoutHeight(0),
      m_aSortPictures{"ui_all/ui_order_2.png", "ui_all/ui_order_1.png",
                      "ui_all/ui_order_quality.png"},
      m_pPoints(nullptr),
      m_nSortOrder(SORT_STAR_LEVEL)
{
}

UI_HeroParts::~UI_HeroParts() = default;

bool UI_HeroParts::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* title = nullptr;
    Widget* titlePanel = nullptr;
    Widget* heroPanel = nullptr;
    Widget* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_word_q", title);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pList);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pKindCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", m_pSortButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_fenjie", m_pResolveButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_2", m_pPoints);
    // Every BindWidget result is folded into bound before any widget is used, so a single missing
    // widget makes init fail.
    if (!bound) {
        return false;
    }
    title->loadTexture(kTitle, engine::ui::UI_TEX_TYPE_PLIST);
    titlePanel->setTouchEnabled(false);
    heroPanel->setTouchEnabled(false);
    m_pSortButton->addTouchEventListener(this,
                                         toucheventselector(UI_HeroParts::buttonChangeProperty));
    back->addTouchEventListener(this, toucheventselector(UI_HeroParts::buttonBackTouched));
    m_pResolveButton->addTouchEventListener(this, toucheventselector(UI_HeroParts::touchEvent));
    m_pPoints->setStringValue(
        std::to_string(base()->getPersonalBaseData()->m_SimpleInfo.m_nHeroPartPoints));
    m_pSlider->setPercent(kSliderTop);
    m_pSlider->setRotation(kSliderRotation);
    // The kind count below is taken from m_vCards after initList, so a card that failed its init
    // is not counted.
    initList();
    m_pKindCount->setText(std::to_string(m_vCards.size()));
    return true;
}

void UI_HeroParts::onEnter()
{
    UI_MainCCSLayer::onEnter();
}

void UI_HeroParts::onExit()
{
    UI_MainCCSLayer::onExit();
}

void UI_HeroParts::initList()
{
    // Both the list's children and the card vector are cleared first, so that initList can run
    // again without leaving old cards behind.
    m_pList->removeAllChildren();
    m_vCards.clear();
    const std::map<int32_t, int32_t>& owned = base()->getPersonalBaseData()->m_mapHeroParts;
    const float viewHeight = m_pList->getSize().height;
    // Rows are rounded up: 12 kinds over 5 columns give (12 + 4) / 5 = 3 rows, 369 points high,
    // and the inner height never drops below the view's.
    const int rows = (static_cast<int>(owned.size()) + kColumns - 1) / kColumns;
    const float height = std::max(rows * kRowHeight, viewHeight);
    m_pList->setInnerContainerSize(engine::CCSize(m_pList->getSize().width, height));
    m_nLayoutHeight = static_cast<int>(height) + kLayoutExtra;
    // A std::map iterates by ascending part id, so cards start in id order, and the stable sort
    // keeps that order among ties.
    for (const auto& [partId, count] : owned) {
        auto* card = new UI_HeroPartCard();
        // A card whose init fails is released and skipped, so m_vCards can hold fewer entries than
        // the map.
        if (!card->init()) {
            card->release();
            continue;
        }
        card->autorelease();
        card->setScale(kCardScale);
        card->initDataById(partId, true);
        card->setCardTouchEnabled(true);
        card->addTouchEventListener(this, toucheventselector(UI_HeroParts::selectEvent));
        m_pList->addChild(card);
        // The offset reaches the corner from the card's centre; this card stands on its lower
        // left corner, so its centre lies half its layout further.
        const engine::CCSize whole = card->UI_HeroPartCard::getSize();
        // The red dot shows when canHeroPartCompount returns non-zero for this part and its owned
        // count.
        UIUtil::setRedPointVisible(
            card, base()->canHeroPartCompount(partId, count) != 0,
            kRedPointOffset + engine::CCPoint(0.5f * whole.width, 0.5f * whole.height));
        m_vCards.emplace_back(partId, card);
    }
    // Only content taller than the view shows the slider and gets the scroll listener; otherwise
    // the listener is set to a null target and selector.
    const bool scrolls = height > viewHeight;
    m_pSlider->setVisible(scrolls);
    m_pList->addEventListenerScrollView(
        scrolls ? this : nullptr,
        scrolls ? scrollvieweventselector(UI_HeroParts::scrollEvent) : nullptr);
    // The first order matches m_nSortOrder's starting value, SORT_STAR_LEVEL.
    sortBy(starLvForHeroPart);
    resetPostion();
}

void UI_HeroParts::resetPostion()
{
    for (size_t i = 0; i < m_vCards.size(); ++i) {
        UI_HeroPartCard* card = m_vCards[i].second;
        const engine::CCSize size = card->getCustomSize();
        // Index 7 gives column 2, row 1.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // The point is the card's centre; the card's layout stands on its lower left corner.
        const engine::CCSize whole = card->UI_HeroPartCard::getSize();
        // For a card 100 wide in column 2, x is 0.7 × 100 + 2 × (100 + 22) = 314.
        const engine::CCPoint centre(
            0.7f * size.width + column * (size.width + kColumnGap),
            m_nLayoutHeight - kTopMargin - 0.25f * size.height - (size.height + kRowGap) * row);
        // Subtracting half the scaled layout turns the centre into the position of the card's
        // lower left corner.
        card->setPosition(centre - engine::CCPoint(0.5f * whole.width * card->getScaleX(),
                                                   0.5f * whole.height * card->getScaleY()));
    }
    // Orders 1 to 3 pick pictures 0 to 2; any other value is clamped to the nearest end.
    const int picture = std::clamp(m_nSortOrder, 1, 3) - 1;
    m_pSortName->loadTexture(m_aSortPictures[picture], engine::ui::UI_TEX_TYPE_PLIST);
}

void UI_HeroParts::sortBy(bool (*order)(const PartCard&, const PartCard&))
{
    // The sort is stable, so cards equal under the new order keep the order the previous sort left
    // them in.
    std::stable_sort(m_vCards.begin(), m_vCards.end(), order);
}

bool UI_HeroParts::starLvForHeroPart(const PartCard& a, const PartCard& b)
{
    const int starsA = heroCell(a.second, kHeroStars);
    const int starsB = heroCell(b.second, kHeroStars);
    if (starsA != starsB) {
        return starsA > starsB;
    }
    if (complete(a.second) != complete(b.second)) {
        return complete(a.second);
    }
    return a.second->getNowNum() > b.second->getNowNum();
}

bool UI_HeroParts::compoundForHeroPart(const PartCard& a, const PartCard& b)
{
    if (complete(a.second) != complete(b.second)) {
        return complete(a.second);
    }
    if (a.second->getNowNum() != b.second->getNowNum()) {
        return a.second->getNowNum() > b.second->getNowNum();
    }
    return heroCell(a.second, kHeroStars) > heroCell(b.second, kHeroStars);
}

bool UI_HeroParts::naturePropertyForHeroPart(const PartCard& a, const PartCard& b)
{
    const int natureA = heroCell(a.second, kHeroNature);
    const int natureB = heroCell(b.second, kHeroNature);
    if (natureA != natureB) {
        return natureA < natureB;
    }
    return starLvForHeroPart(a, b);
}

void UI_HeroParts::buttonChangeProperty(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Each press moves one step through star level, compound, nature and back to star level, then
    // places the cards again.
    if (m_nSortOrder == SORT_STAR_LEVEL) {
        sortBy(compoundForHeroPart);
        m_nSortOrder = SORT_COMPOUND;
    } else if (m_nSortOrder == SORT_COMPOUND) {
        sortBy(naturePropertyForHeroPart);
        m_nSortOrder = SORT_NATURE;
    } else {
        sortBy(starLvForHeroPart);
        m_nSortOrder = SORT_STAR_LEVEL;
    }
    resetPostion();
}

void UI_HeroParts::selectEvent(engine::CCObject* card, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The card's tag is taken as its part id.
    const int partId = static_cast<Widget*>(card)->getTag();
    // While the guide is at kGuideCardStep, only the card of the part the guide names opens;
    // touches on any other card are ignored.
    if (BeginnerGuideLayer::getCurStepId() == kGuideCardStep &&
        partId != BeginnerGuideLayer::getExtParam(kGuideCardStep)) {
        return;
    }
    // Set before the push, because the compound screen reads the part kind from this static.
    UI_HeroPartCompound::selectHeroPartID = partId;
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_PART_COMPOUND, 0, 0);
}

void UI_HeroParts::touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED || sender != m_pResolveButton) {
        return;
    }
    // Cleared so that the decomposition list opens with no heroes already chosen.
    UI_HeroResolveList::s_vSrcHeroes.clear();
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_RESOLVE, 0, 0);
}

void UI_HeroParts::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // This button acts when the touch starts, while the sort, resolve and card touches act when it
    // ends.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// The indicator follows the list from 6 % at the top to 93 % at the bottom.
void UI_HeroParts::scrollEvent(engine::CCObject* /*sender*/, engine::ui::ScrollviewEventType type)
{
    if (type != engine::ui::SCROLLVIEW_EVENT_SCROLLING) {
        return;
    }
    // The formula maps y = -range to 6 % and y = 0 to 93 %; with a range of 400 and y = -200, the
    // integer result is 200 × 87 / 400 + 6 = 49.
    const int y = static_cast<int>(m_pList->getInnerContainer()->getPosition().y);
    const int range = m_nLayoutHeight - static_cast<int>(m_pList->getSize().height);
    // Positions outside -range..0 are ignored, and so is a range of zero or less, which would
    // otherwise be a divisor of zero.
    if (y > 0 || range <= 0 || range < -y) {
        return;
    }
    m_pSlider->setPercent((range + y) * kSliderSpan / range + kSliderTop);
}

void UI_HeroParts::onEnterAnimationCompleted()
{
    const int step = BeginnerGuideLayer::getCurStepId();
    // Guide step 181 goes on to show step 182.
    if (step == kGuideEnterFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEnterShows, nullptr);
    } else if (step == kGuideCardFinds) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideCardStep, nullptr);
        const int guided = BeginnerGuideLayer::getExtParam(kGuideCardStep);
        for (const PartCard& card : m_vCards) {
            if (card.first == guided) {
                BeginnerGuideLayer::AddGuideArrowForPos(
                    card.second->convertToWorldSpace(engine::CCPoint(0, 0)));
            }
        }
    }
}
