/*
 * Builds the decomposition result popup from the static s_Result. It sets the points and gold
 * labels, then makes one hidden card for each hero still owned and for each item, heroes first.
 * The cards sit in rows of five under the anchor label, each tagged with its order. A timer
 * reveals the next tag every 0.2 s; after the last card it sets the finished flag and stops. A tap
 * on the back button or on the background closes the popup only once it is finished.
 */
#include "Classes/UI/resolve/UI_HeroResolveResult.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kLayout = "ui_fenjie_jg.ExportJson";
const float kCardScale = 0.8f;
const float kFirstCardX = 10;
const float kFirstCardY = -70;

}  // namespace

UI_HeroResolveResult* UI_HeroResolveResult::create()
{
    auto* popup = new UI_HeroResolveResult();
    return engine::autoreleasedIf(popup, popup->init());
}

UI_HeroResolveResult::UI_HeroResolveResult()
    : m_pBack(nullptr),
      m_pPoints(nullptr),
      m_pGold(nullptr),
      m_pCardAnchor(nullptr),
      m_nTotal(0),
      m_nShown(0),
      m_bFinished(false)
{
}

UI_HeroResolveResult::~UI_HeroResolveResult() = default;

bool UI_HeroResolveResult::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBack);
    bound &= BindWidget(m_pRootWidget, kLayout, "player_jy_number", m_pPoints);
    bound &= BindWidget(m_pRootWidget, kLayout, "player_gold_number", m_pGold);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_yl", m_pCardAnchor);
    if (!bound) {
        return false;
    }
    m_pBack->addTouchEventListener(this, toucheventselector(UI_HeroResolveResult::buttonEvent));
    m_pRootWidget->setTouchEnabled(true);
    // The background is wired to the same handler, so a tap anywhere closes the popup once the
    // reveal is over.
    m_pRootWidget->addTouchEventListener(this,
                                         toucheventselector(UI_HeroResolveResult::buttonEvent));
    // The counters are reset before initUI, because addCard numbers tags from m_nTotal and
    // showNext compares against it.
    m_nTotal = 0;
    m_nShown = 0;
    m_bFinished = false;
    initUI();
    return true;
}

engine::ui::Widget* UI_HeroResolveResult::getCardAnchor() const
{
    return m_pCardAnchor;
}

// A hero of the result the player does not own (any more) gets no card and is not counted, so
// the reveal still ends and the popup can be closed.
void UI_HeroResolveResult::initUI()
{
    m_pPoints->setStringValue(std::to_string(s_Result.m_usSecondAmount).c_str());
    m_pGold->setStringValue(std::to_string(s_Result.m_nGold).c_str());
    // Clearing the anchor makes tags start at 0 again, matching m_nShown.
    m_pCardAnchor->removeAllChildren();
    PersonalBaseData* base = Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    for (const HeroGuid& guid : s_Result.m_vecHeroes) {
        HeroDynamicData hero;
        if (!base->getHeroDataByGuid(guid, hero)) {
            continue;
        }
        UIHeroListCard* card = UIHeroListCard::create();
        if (card == nullptr) {
            continue;
        }
        card->initWithHeroData(hero);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setHideNature(true);
        addCard(card);
    }
    for (const auto& [itemId, count] : s_Result.m_mapItems) {
        UITreasureCard* card = UITreasureCardHelper::createCard(itemId);
        if (card == nullptr) {
            continue;
        }
        card->setCount(count);
        card->setCountVisible(true);
        card->setNameVisible(false, true);
        addCard(card);
    }
    // The timer starts only after every card exists, so m_nTotal is final by the first tick.
    schedule(schedule_selector(UI_HeroResolveResult::showNext), kRevealInterval);
}

void UI_HeroResolveResult::addCard(engine::ui::Widget* card)
{
    // The tag is the running index. For example, card 7 is in column 2, row 1: x = 2*113+10 = 236,
    // y = -113-70 = -183.
    const int i = m_nTotal++;
    card->setTag(i);
    card->setVisible(false);
    card->setScale(kCardScale);
    // The place is the card's middle, under the anchor word.
    CentreRewardCard(card, engine::CCPoint((i % kColumns) * kCardStep + kFirstCardX,
                                           -((i / kColumns) * kCardStep) + kFirstCardY));
    m_pCardAnchor->addChild(card);
}

void UI_HeroResolveResult::showNext(float /*dt*/)
{
    // Finishing takes the tick after the last reveal, so n cards need n+1 ticks; with no cards the
    // first tick finishes.
    if (m_nShown >= m_nTotal) {
        m_bFinished = true;
        unscheduleAllSelectors();
        return;
    }
    // A missing child is skipped but still counted, so the reveal always ends.
    if (engine::CCNode* card = m_pCardAnchor->getChildByTag(m_nShown)) {
        card->setVisible(true);
    }
    ++m_nShown;
}

void UI_HeroResolveResult::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    if (sender == m_pBack) {
        PlayBack();
    } else if (sender == m_pRootWidget) {
        PlayClick();
    } else {
        return;
    }
    // Before the reveal ends, a tap only plays its sound.
    if (m_bFinished) {
        Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, -1, 0, 0);
    }
}
