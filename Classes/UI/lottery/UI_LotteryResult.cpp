/*
 * Shows what a lottery draw brought as gift boxes in the layout's slots, then opens them one by
 * one. onEnter copies the drawn items. The enter animation ends in a timer that adds one box per
 * 0.1 s. After the last box, openOneDropItem plays a box's "light" timeline and times its end. At
 * each end, either a hero reveal shows or m_bContinue is set. visit then waits five frames before
 * opening the next box, and a closed reveal resumes the chain through HandlerEvent. Once every box
 * is open, playGoAnimation enables the root touch, and a touch there leaves through
 * buttonBackTouched.
 */
#include "Classes/UI/lottery/UI_LotteryResult.h"

#include <algorithm>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/DropCards.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/UI/lottery/UI_LotteryDraw.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_choujiang_2.ExportJson";
const char* const kBoxLayout = "ui/ui_tou_gift.ExportJson";
const float kBoxInterval = 0.1f;
const float kBoxScale = 0.8f;
const engine::CCPoint kBoxPosition(50, 50);
// A box whose layout has no "light" timeline still opens, after this long.
const float kNoLightOpenSeconds = 0.5f;
// A hero new to the handbook shows after this share of the opening.
const float kFirstHeroShare = 0.3f;
const int kRevealZOrder = 1000;

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_LotteryResult* UI_LotteryResult::create()
{
    auto* screen = new UI_LotteryResult();
    return engine::autoreleasedIf(screen, screen->init());
}

// m_arrIconBG() value-initialises all ten slot pointers to null before init binds them.
UI_LotteryResult::UI_LotteryResult()
    : m_arrIconBG(),
      m_pGoLayer(nullptr),
      m_nOpenIndex(0),
      m_nAddIndex(0),
      m_nPauseFrames(0),
      m_bContinue(false),
      m_bLeaving(false)
{
}

UI_LotteryResult::~UI_LotteryResult() = default;

bool UI_LotteryResult::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = true;
    // Binds icon_1 to icon_10 to slots 0 to 9. Every slot and layer_go must bind; any failure
    // makes init fail.
    for (int i = 0; i < kSlots; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, FormatText("icon_%d", {i + 1}).c_str(),
                            m_arrIconBG[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_go", m_pGoLayer);
    if (!bound) {
        return false;
    }
    // Slots take no touches of their own.
    for (Widget* slot : m_arrIconBG) {
        slot->setTouchEnabled(false);
    }
    m_pRootWidget->addTouchEventListener(this,
                                         toucheventselector(UI_LotteryResult::buttonBackTouched));
    // The root listens for the leave touch but stays disabled until playGoAnimation, so the boxes
    // can't be skipped.
    m_pRootWidget->setTouchEnabled(false);
    return true;
}

void UI_LotteryResult::onEnter()
{
    UI_MainCCSLayer::onEnter();
    const std::list<DROP_ITEM_DEFINE>& drawn =
        game()->GetDataCenter()->getPersonalBaseData()->getLotteryResult();
    // The items are copied here, so this screen's list stays the same for its whole life.
    m_items.assign(drawn.begin(), drawn.end());
    beginHandler();
    // Resets the pause state, so a screen entered again does not resume a half-counted pause.
    m_nPauseFrames = 0;
    m_bContinue = false;
}

int UI_LotteryResult::boxCount() const
{
    // Ten slots cap the layout: for example, 12 drawn items give 10 boxes, and the last two are
    // never shown.
    return std::min(static_cast<int>(m_items.size()), kSlots);
}

bool UI_LotteryResult::leavable() const
{
    // Touch on the root is turned on only by playGoAnimation, so this is true once every box is
    // open.
    return m_pRootWidget->isTouchEnabled();
}

const DROP_ITEM_DEFINE& UI_LotteryResult::itemAt(int index) const
{
    // Not bounds-checked: callers keep index below boxCount().
    return m_items[static_cast<size_t>(index)];
}

Widget* UI_LotteryResult::boxAt(int index) const
{
    // Null when the box layout failed to load for this slot, since no child carries kBoxTag then.
    return dynamic_cast<Widget*>(m_arrIconBG[index]->getChildByTag(kBoxTag));
}

bool UI_LotteryResult::firstTimeHero(const DROP_ITEM_DEFINE& item) const
{
    // Only a hero still in the game's first-time set counts. onTimerOneDropItemOpened erases it on
    // reveal, so later copies answer false.
    return item.m_nKind == eRes_Hero && game()->firstTimeHeroes().count(item.m_nId) > 0;
}

// ---- Laying the boxes out

void UI_LotteryResult::onEnterAnimationCompleted()
{
    // With no box to lay out, the screen skips straight to the leave state.
    if (boxCount() == 0) {
        playGoAnimation();
        return;
    }
    // The first call after 0.1 s plus boxCount()-1 repeats gives one call per box. For example,
    // with 10 boxes the calls come at 0.1 s to 1.0 s.
    schedule(schedule_selector(UI_LotteryResult::onTimerAddDrop), kBoxInterval,
             static_cast<unsigned int>(boxCount() - 1), kBoxInterval);
}

void UI_LotteryResult::onTimerAddDrop(float /*elapsed*/)
{
    // Ignores any call past the last box. m_nAddIndex is reset to 0 once all are laid out, so only
    // the schedule's end stops further boxes.
    if (m_nAddIndex >= boxCount()) {
        return;
    }
    const DROP_ITEM_DEFINE& item = itemAt(m_nAddIndex);
    Widget* box = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kBoxLayout);
    if (box != nullptr) {
        box->setScale(kBoxScale);
        box->setPosition(kBoxPosition);
        // The tag is how boxAt and onExit find the box later.
        m_arrIconBG[m_nAddIndex]->addChild(box, 0, kBoxTag);
        if (engine::extension::ActionObject* light = FindTimeline(box, "light")) {
            // Holds the box at the first frame of its opening, closed until openOneDropItem plays
            // it.
            light->updateToFrameByTime(0);
        }
        Widget* card = CreateDropCard({item.m_nKind, item.m_nId, item.m_nCount, 0});
        auto* head = FindWidget<engine::ui::ImageView>(box, "head");
        if (card != nullptr && head != nullptr) {
            // The head sets out what it holds from its middle.
            CentreRewardCard(card, engine::CCPoint(0, 0));
            head->addChild(card);
            if (auto* hero = dynamic_cast<UIHeroListCard*>(card)) {
                // Only hero cards react to taps, which open the hero's info.
                hero->addTouchEventListener(this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(
                                                      &UI_LotteryResult::heroSelectEvent));
            }
        }
        const char* picture = UI_LotteryDraw::_get_lotto_box(item.m_nKind, item.m_nId);
        auto* back = FindWidget<engine::ui::ImageView>(box, "head_b");
        // The back is tinted only when a card was made; otherwise it keeps the layout's picture.
        if (card != nullptr && picture != nullptr && back != nullptr) {
            back->loadTexture(picture, engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
    ++m_nAddIndex;
    // The last box starts the opening chain at index 0.
    if (m_nAddIndex == boxCount()) {
        m_nAddIndex = 0;
        m_nOpenIndex = 0;
        openOneDropItem();
    }
}

// ---- Opening them

void UI_LotteryResult::openOneDropItem()
{
    // Returns without scheduling when nothing is left to open, which ends the chain.
    if (m_nOpenIndex >= boxCount()) {
        return;
    }
    Widget* box = boxAt(m_nOpenIndex);
    engine::extension::ActionObject* light = box != nullptr ? PlayTimeline(box, "light") : nullptr;
    // The open counts as done when the light timeline ends, or after 0.5 s without one.
    const float opening = light != nullptr ? light->getTotalTime() : kNoLightOpenSeconds;
    // A first-time hero shows early. For example, a 2.0 s opening gives its reveal after 0.6 s.
    const float share = firstTimeHero(itemAt(m_nOpenIndex)) ? kFirstHeroShare : 1.0f;
    // Drops any pending open timer first, so only one box ever waits to finish.
    unschedule(schedule_selector(UI_LotteryResult::onTimerOneDropItemOpened));
    scheduleOnce(schedule_selector(UI_LotteryResult::onTimerOneDropItemOpened), opening * share);
}

void UI_LotteryResult::onTimerOneDropItemOpened(float /*elapsed*/)
{
    ++m_nOpenIndex;
    // Reaching the count makes the screen leavable at once, even when this last box still shows a
    // hero reveal.
    if (m_nOpenIndex == boxCount()) {
        playGoAnimation();
    }
    if (m_nOpenIndex > boxCount()) {
        return;
    }
    // m_nOpenIndex was just advanced, so the box that finished is at index m_nOpenIndex - 1.
    const DROP_ITEM_DEFINE& opened = itemAt(m_nOpenIndex - 1);
    if (firstTimeHero(opened)) {
        // Each new hero reveals once, even when the draw brought him twice.
        game()->firstTimeHeroes().erase(opened.m_nId);
        UI_HeroReveal::s_nHeroTblIndex = opened.m_nId;
        if (UI_HeroReveal* reveal = UI_HeroReveal::create()) {
            m_pRootWidget->addChild(reveal, kRevealZOrder);
        }
        // The chain pauses here. HandlerEvent resumes it when the reveal closes.
        return;
    }
    // After the last box nothing is set, so visit stops opening.
    if (m_nOpenIndex < boxCount()) {
        m_bContinue = true;
    }
}

void UI_LotteryResult::visit()
{
    UI_MainCCSLayer::visit();
    // Counts drawn frames while a continue is pending. With kPauseFrames 5, the counter is 0 to 4
    // on the first five frames, which return. On the sixth it reads 5, resets, and opens the next
    // box.
    if (!m_bContinue || m_nPauseFrames++ < kPauseFrames) {
        return;
    }
    m_nPauseFrames = 0;
    m_bContinue = false;
    openOneDropItem();
}

int UI_LotteryResult::HandlerEvent(EventDefine const& event)
{
    // Resumes the chain only if boxes remain. A reveal on the last box needs nothing more, since
    // the screen is already leavable.
    if (event.index == EVENT_HERO_REVEAL_CLOSED && m_nOpenIndex < boxCount()) {
        m_bContinue = true;
    }
    return 1;
}

void UI_LotteryResult::playGoAnimation()
{
    m_pRootWidget->setTouchEnabled(true);
    // Continues the root's "go" timeline and shows layer_go, which marks the leave state.
    ContinueTimeline(m_pRootWidget, "go");
    m_pGoLayer->setVisible(true);
}

// ---- Touches and leaving

void UI_LotteryResult::buttonBackTouched(engine::CCObject* /*sender*/,
                                         engine::ui::TouchEventType type)
{
    // One leave only: a second touch before the page goes would pop the page beneath too.
    if (type != engine::ui::TOUCH_EVENT_ENDED || m_bLeaving) {
        return;
    }
    m_bLeaving = true;
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// Reached only from hero cards, which are the only cards given this listener.
void UI_LotteryResult::heroSelectEvent(engine::CCObject* card, int /*event*/)
{
    if (auto* hero = dynamic_cast<UIHeroListCard*>(card)) {
        game()->TransformEvent(EVENT_SHOW_HERO_INFO_BY_ID, hero->getHeroData().m_nHeroId, 0, 0);
    }
}

void UI_LotteryResult::onQuitAnimationStart()
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

void UI_LotteryResult::onExit()
{
    // Stops the light timelines of the boxes whose open timer has fired, so none keeps running on
    // a widget that is leaving.
    for (int i = 0; i < std::min(m_nOpenIndex, boxCount()); ++i) {
        Widget* box = boxAt(i);
        engine::extension::ActionObject* light =
            box != nullptr ? FindTimeline(box, "light") : nullptr;
        if (light != nullptr && light->isPlaying()) {
            light->stop();
        }
    }
    endHandler();
    UI_MainCCSLayer::onExit();
}
