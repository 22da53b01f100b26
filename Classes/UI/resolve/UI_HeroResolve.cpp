/*
 * Builds the hero decomposition screen. It has kSlots slots showing the heroes chosen for
 * decomposition, the hero part points balance, and buttons to go back, explain, decompose, open
 * the timed shop and clear the choice. The chosen heroes live in UI_HeroResolveList::s_vSrcHeroes,
 * shared with the list screen that a slot tap opens, and initUI redraws the slots and balance from
 * it. decompose sends that choice and records the balance. HandlerEvent, active between onEnter
 * and onExit, takes the split result, shows the result popup, clears the choice, and shows the
 * recorded balance plus the result's amount.
 */
#include "Classes/UI/resolve/UI_HeroResolve.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Layout of the screen, passed to every BindWidget call.
const char* const kLayout = "ui_fenjie.ExportJson";
// Dictionary key of the message shown when decompose is pressed with no hero chosen.
const char* const kSelectHero = "IDS_20141203_resolve_selecthero";

Game* game()
{
    return Game::sharedGame();
}

// Formats number into the caller's 32-byte buffer and returns that buffer, so each name is good
// only until the next call with the same buffer. snprintf truncates rather than writing past the
// end.
const char* Numbered(const char* format, int number, char (&name)[32])
{
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

// The player's current hero part points, read from the personal base data at each call.
int PartPointsBalance()
{
    return game()
        ->GetDataCenter()
        ->getPersonalBaseData()
        ->getPersonalBaseData()
        ->m_SimpleInfo.m_nHeroPartPoints;
}

UI_HeroResolve* UI_HeroResolve::create()
{
    auto* screen = new UI_HeroResolve();
    return engine::autoreleasedIf(screen, screen->init());
}

// m_nBalanceAsked of -1 means no balance is recorded; decompose sets it.
UI_HeroResolve::UI_HeroResolve()
    : m_pSlots{}, m_pHolders{}, m_pPlusMarks{}, m_pBalance(nullptr), m_nBalanceAsked(-1)
{
}

UI_HeroResolve::~UI_HeroResolve() = default;

bool UI_HeroResolve::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // Each button gets a tag that buttonEvent switches on. Slots use tags 1 to kSlots, so these
    // tags have to stay outside that range or they would be taken as slots.
    const std::pair<const char*, int> buttons[] = {{"button_back", kBackTag},
                                                   {"Button_fjsm", kExplainTag},
                                                   {"Button_fj", kDecomposeTag},
                                                   {"Button_sshop", kTimerShopTag},
                                                   {"Button_white", kClearTag}};
    engine::ui::Button* boundButtons[std::size(buttons)] = {};
    bool bound = true;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, buttons[i].first, boundButtons[i]);
    }
    // Slot widgets are numbered from 1: slot 1 binds hero_1, layer_1 and jiahao_1 into index 0.
    char name[32];
    for (int c = 1; c <= kSlots; ++c) {
        bound &= BindWidget(m_pRootWidget, kLayout, Numbered("hero_%d", c, name), m_pSlots[c - 1]);
        bound &=
            BindWidget(m_pRootWidget, kLayout, Numbered("layer_%d", c, name), m_pHolders[c - 1]);
        bound &=
            BindWidget(m_pRootWidget, kLayout, Numbered("jiahao_%d", c, name), m_pPlusMarks[c - 1]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "lhhy_number", m_pBalance);
    if (!bound) {
        return false;
    }
    for (size_t i = 0; i < std::size(buttons); ++i) {
        ListenByTag(boundButtons[i], buttons[i].second, this,
                    toucheventselector(UI_HeroResolve::buttonEvent));
    }
    // Slots are made touchable and tagged 1 to kSlots, which buttonEvent reads as a slot tap.
    for (int c = 1; c <= kSlots; ++c) {
        m_pSlots[c - 1]->setTouchEnabled(true);
        ListenByTag(m_pSlots[c - 1], c, this, toucheventselector(UI_HeroResolve::buttonEvent));
    }
    PlayTimeline(m_pRootWidget, "light");
    UI_HeroResolveList::dropHeroesNoLongerOwned();
    initUI();
    return true;
}

void UI_HeroResolve::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The event handler is active only while the screen is on stage, so a split result that
    // arrives after exit is not handled here.
    beginHandler();
}

void UI_HeroResolve::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

void UI_HeroResolve::initUI()
{
    // The stored balance is shown; after a split, showBalanceWithResult overwrites it.
    m_pBalance->setStringValue(std::to_string(PartPointsBalance()).c_str());
    const std::vector<HeroGuid>& chosen = UI_HeroResolveList::s_vSrcHeroes;
    PersonalBaseData* base = game()->GetDataCenter()->getPersonalBaseData();
    // Slot c shows the c-th chosen hero. A slot with no choice, or whose guid no longer gives hero
    // data, keeps its plus mark and stays empty.
    for (int c = 1; c <= kSlots; ++c) {
        engine::ui::Layout* holder = m_pHolders[c - 1];
        // Clearing first keeps repeated calls from stacking cards in a holder.
        holder->removeAllChildren();
        HeroDynamicData hero;
        const bool filled =
            c <= static_cast<int>(chosen.size()) && base->getHeroDataByGuid(chosen[c - 1], hero);
        m_pPlusMarks[c - 1]->setVisible(!filled);
        if (!filled) {
            continue;
        }
        UIHeroListCard* card = UIHeroListCard::create();
        if (card == nullptr) {
            continue;
        }
        card->initWithHeroData(hero);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setHideNature(true);
        card->setCardTouchEnabled(false);
        card->setTouchEnabled(false);
        // Centred in its holder.
        card->setPosition(
            engine::CCPoint(holder->getSize().width / 2, holder->getSize().height / 2));
        holder->addChild(card);
    }
}

void UI_HeroResolve::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // All buttons and slots act on release.
    if (type != engine::ui::TOUCH_EVENT_ENDED || widget == nullptr) {
        return;
    }
    const int tag = widget->getTag();
    switch (tag) {
        case kBackTag:
            PlayBack();
            game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            return;
        case kExplainTag:
            PlayClick();
            game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_HERO_RESOLVE_EXPLAIN, 0, 0);
            return;
        case kDecomposeTag:
            PlayClick();
            decompose();
            return;
        case kTimerShopTag:
            PlayClick();
            openTimerShop();
            return;
        // Clears the shared choice and redraws the empty slots.
        case kClearTag:
            PlayClick();
            UI_HeroResolveList::s_vSrcHeroes.clear();
            initUI();
            return;
        default:
            // Tags 1 to kSlots are slots, and any of them opens the hero list panel; other tags do
            // nothing.
            if (tag >= 1 && tag <= kSlots) {
                PlayClick();
                game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_RESOLVE_LIST, 0, 0);
            }
            return;
    }
}

void UI_HeroResolve::decompose()
{
    // A second tap while a reply is pending does nothing.
    if (m_reply.waiting()) {
        return;
    }
    if (UI_HeroResolveList::s_vSrcHeroes.empty()) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kSelectHero).c_str());
        return;
    }
    // m_reply expects one reply. The balance is recorded first so the result can be added to the
    // value from before the split. The waiting indicator stays up until HandlerEvent ends it.
    m_reply.begin(1);
    m_nBalanceAsked = PartPointsBalance();
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->HeroSplitRequest(UI_HeroResolveList::s_vSrcHeroes);
}

void UI_HeroResolve::showBalanceWithResult()
{
    // Adds the result's amount to the balance recorded at the request, or to the current balance
    // when none was recorded. For example, 120 recorded and an amount of 30 shows 150. The record
    // is then cleared for the next split.
    const int before = m_nBalanceAsked >= 0 ? m_nBalanceAsked : PartPointsBalance();
    m_nBalanceAsked = -1;
    m_pBalance->setStringValue(
        std::to_string(before + UI_HeroResolveResult::s_Result.m_usSecondAmount).c_str());
}

void UI_HeroResolve::openTimerShop()
{
    // While the timed shop is locked, a tip built from its unlock-level row is shown instead of
    // the panel.
    if (gIsLock(UNLOCK_TIMER_SHOP)) {
        game()->PopupSystemTips(
            UnlockActionText(FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_TIMER_SHOP)).c_str());
        return;
    }
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_TIMER_SHOP, 0, 0);
}

// The result's handler leaves the waiting indicator up; its event ends it here.
int UI_HeroResolve::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_HERO_SPLIT_RESULT:
            // The indicator is ended only for a reply this screen waited for. A result that
            // arrives otherwise still shows the popup and resets the slots.
            if (m_reply.waiting()) {
                m_reply.replied();
                game()->endWaitingSeverResponse();
            }
            game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_HERO_RESOLVE_RESULT, 0, 0);
            // The shared choice is cleared before initUI, so every slot shows empty, and then the
            // balance label is set from the result.
            UI_HeroResolveList::s_vSrcHeroes.clear();
            initUI();
            showBalanceWithResult();
            break;
        case EVENT_WAITING:
            // A waiting event with nParam1 of 0 clears the pending state, so decompose can send
            // again.
            if (event.nParam1 == 0) {
                m_reply.replied();
            }
            break;
        default:
            break;
    }
    // Returns 1 for every event, whether handled or not.
    return 1;
}
