/*
 * Builds the hero tab's menu from a layout and routes each button to a hero screen. init binds
 * every named button to buttonTouched and, when unlock checking is on, padlocks the buttons of
 * closed features. onEnter then sets red points and skips padlocked buttons, so the padlocks must
 * be in place before the screen enters. kMenu, s_allButtonName and m_aButtons share one index
 * order, given by MenuButton. On entering, onEnterAnimationCompleted shows the next guide step; on
 * leaving, onQuitAnimationStart detaches the listeners and removes the guide.
 */
#include "Classes/UI/UI_HeroMgrEntrance.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"

namespace {

const char* const kLayout = "ui_yinglingjm.ExportJson";

// Each value is an index into kMenu, s_allButtonName and m_aButtons, so all three lists must keep
// this order.
enum MenuButton {
    BUTTON_PALACE,
    BUTTON_TEAMS,
    BUTTON_ENHANCE,
    BUTTON_EVOLUTION,
    BUTTON_BAG,
    BUTTON_SELL,
    BUTTON_HANDBOOK,
    BUTTON_PARTS,
    BUTTON_SKILLS,
    BUTTON_BLOODLINE,
    BUTTON_DESTINY,
};

// A const member of PersonalBaseData whose nonzero result lights the button's red point.
typedef int (PersonalBaseData::*RedPointTest)() const;

// What each button opens, the unlock row that gates it (0: none) and when it shows a red point.
struct MenuEntry {
    int panel;
    // Cast to UNLOCK_TYPE when used; 0 means the button is never gated, and isClosed and
    // buttonTouched skip the unlock check for it.
    int unlockRow;
    RedPointTest redPoint;
};

// One entry per MenuButton in enum order; for example, kMenu[BUTTON_DESTINY] is the eleventh entry
// and opens PANEL_DESTINY.
const MenuEntry kMenu[UI_HeroMgrEntrance::kButtonCount] = {
    {PANEL_HERO_PALACE, 0, nullptr},
    {PANEL_HERO_TEAM_MGR, 0, nullptr},
    {PANEL_HERO_LIST_FOR_ENHANCE, UNLOCK_HERO_ENHANCE, nullptr},
    {PANEL_HERO_LIST_FOR_EVOLUTION, UNLOCK_HERO_EVOLUTION,
     &PersonalBaseData::hasHeroWithEnoughEvoResource},
    {PANEL_TREASURE_BAG, 0, nullptr},
    {PANEL_HERO_LIST_FOR_SELL, 0, nullptr},
    {PANEL_HERO_MANUAL, 0, nullptr},
    {PANEL_HERO_PARTS, 0, &PersonalBaseData::hasCanCompountHeroPart},
    {PANEL_HERO_LIST_FOR_SKILL_LVUP, UNLOCK_SKILL_LVUP, &PersonalBaseData::hasCanUpgradeSkillHero},
    {PANEL_BLOODLINE_LIST, UNLOCK_BLOODLINE, &PersonalBaseData::hasCanAwakeHeroWithEnoughSrc},
    {PANEL_DESTINY, UNLOCK_DESTINY, &PersonalBaseData::hasHeroCanAddToDestinyChain},
};

// The padlocks go on in this order.
const MenuButton kGatedInOrder[] = {BUTTON_ENHANCE, BUTTON_EVOLUTION, BUTTON_BLOODLINE,
                                    BUTTON_DESTINY, BUTTON_SKILLS};

// A guide step shown on entering while the guide is at a step.
struct GuideFollow {
    int current;
    int shown;
};
// The first entry whose current step matches wins; for example, at step 182 the guide goes on to
// 184.
const GuideFollow kGuideFollows[] = {
    {180, 181}, {401, 402}, {1000, 1001}, {1100, 1101}, {1200, 1201}, {182, 184},
};
// 1200 also appears in kGuideFollows, so entering at step 1200 shows 1201, and
// onEnterAnimationCompleted then marks the destiny chain as guided.
const int kDestinyGuideStep = 1200;

Game* game()
{
    return Game::sharedGame();
}

// The step a guide running through the hero tab takes next here; -1 for none.
int guideStepOnEntering()
{
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    // The flags are checked in this order and take priority over kGuideFollows; for example, if
    // both enhance and evolution are being guided, the result is 81.
    const std::pair<bool, int> flags[] = {{guide->isGuidingEnhance(), 81},
                                          {guide->isGuidingEvolution(), 102},
                                          {guide->isGuidingHeroSell(), 111},
                                          {guide->isGuidingItemCompound(), 141}};
    for (const auto& [guiding, step] : flags) {
        if (guiding) {
            return step;
        }
    }
    const int current = BeginnerGuideLayer::getCurStepId();
    for (const GuideFollow& follow : kGuideFollows) {
        if (follow.current == current) {
            return follow.shown;
        }
    }
    return -1;
}

}  // namespace

const char* const UI_HeroMgrEntrance::s_allButtonName[kButtonCount] = {
    "Button_yl", "Button_bd", "Button_qh", "Button_hc", "Button_dj",   "Button_mc",
    "Button_tj", "Button_sp", "Button_jn", "Button_sh", "Button_mysl",
};

UI_HeroMgrEntrance* UI_HeroMgrEntrance::create()
{
    auto* screen = new UI_HeroMgrEntrance();
    return engine::autoreleasedIf(screen, screen->init());
}

// The empty braces null every button pointer, which the null checks rely on when a layout lacks a
// name.
UI_HeroMgrEntrance::UI_HeroMgrEntrance() : m_aButtons{} {}

bool UI_HeroMgrEntrance::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        // A name missing from the layout leaves a null entry, and every later use checks for it.
        m_aButtons[i] = FindWidget<engine::ui::Button>(m_pRootWidget, s_allButtonName[i]);
        if (m_aButtons[i] != nullptr) {
            m_aButtons[i]->addTouchEventListener(
                this, toucheventselector(UI_HeroMgrEntrance::buttonTouched));
        }
    }
    // Padlocks are only drawn when unlock checking is on; buttonTouched still refuses closed
    // features either way.
    if (game()->getCheckUnLock()) {
        lockClosedFeatures();
    }
    return true;
}

void UI_HeroMgrEntrance::lockClosedFeatures()
{
    for (MenuButton index : kGatedInOrder) {
        if (isClosed(index) && m_aButtons[index] != nullptr) {
            UI_Item_Lock::lockButton(m_aButtons[index], kMenu[index].unlockRow, LOCK_DEFAULT, 1.0f,
                                     kPadlockTag);
        }
    }
}

bool UI_HeroMgrEntrance::isClosed(int index) const
{
    // The && stops short for row 0, so an ungated button is never looked up.
    return kMenu[index].unlockRow != 0 &&
           gIsClosedNow(static_cast<UNLOCK_TYPE>(kMenu[index].unlockRow));
}

void UI_HeroMgrEntrance::onEnter()
{
    UI_MainCCSLayer::onEnter();
    const PersonalBaseData* base = game()->GetDataCenter()->getPersonalBaseData();
    for (int i = 0; i < kButtonCount; ++i) {
        if (kMenu[i].redPoint == nullptr || m_aButtons[i] == nullptr) {
            continue;
        }
        // A padlock is recognised by kPadlockTag, so a padlocked button never shows a red point,
        // even when its test returns nonzero.
        const bool padlocked = m_aButtons[i]->getChildByTag(kPadlockTag) != nullptr;
        UIUtil::setRedPointVisible(m_aButtons[i], !padlocked && (base->*kMenu[i].redPoint)() != 0,
                                   engine::CCPoint(0, 0));
    }
}

void UI_HeroMgrEntrance::onEnterAnimationCompleted()
{
    // Read before the guide is shown, so the destiny check below compares against the step that
    // was in force on entering.
    const int current = BeginnerGuideLayer::getCurStepId();
    const int step = guideStepOnEntering();
    if (step < 0) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(step, nullptr);
    // This matches only when the guide follows 1200 to 1201; a guiding flag such as enhance (81)
    // overrides it and leaves the chain unmarked.
    if (current == kDestinyGuideStep && step == kDestinyGuideStep + 1) {
        game()->GetDataCenter()->getBeginnerData()->SetDestinyChainGuided();
    }
}

void UI_HeroMgrEntrance::onQuitAnimationStart()
{
    // Detaching the listeners stops a touch during the quit animation from pushing another panel.
    for (engine::ui::Button* button : m_aButtons) {
        if (button != nullptr) {
            button->addTouchEventListener(nullptr, nullptr);
        }
    }
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

void UI_HeroMgrEntrance::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // The button acts as soon as the finger touches it, not on release.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    int index = 0;
    // A linear search for the sender; a sender that is not one of the buttons ends at kButtonCount
    // and is ignored.
    while (index < kButtonCount && m_aButtons[index] != sender) {
        ++index;
    }
    if (index == kButtonCount) {
        return;
    }
    if (kMenu[index].unlockRow != 0 &&
        gTipIfClosed(static_cast<UNLOCK_TYPE>(kMenu[index].unlockRow))) {
        return;
    }
    if (index == BUTTON_ENHANCE) {
        // Clears the enhance list's static choices so that it opens on picking a target, with no
        // hero left over from before.
        UI_HeroListForEnhance::s_bChooseTarget = true;
        UI_HeroListForEnhance::s_vMainHero.clear();
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
    }
    if (index == BUTTON_DESTINY) {
        // The chain opens on the active team, not the one last looked at.
        UI_Destiny::nSelectTeamIndex = -1;
    }
    game()->TransformEvent(EVENT_PUSH_PANEL, kMenu[index].panel, 0, 0);
}
