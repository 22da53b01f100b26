/*
 * Builds the grow-stronger screen from its layout, binds the back button, tab marker, three tab
 * buttons, panel holder and score label, and sends all their touches to touchEvent. Entering the
 * screen reads the player's battle score into the label and shows tab 1; a tab touch moves the
 * marker under that tab and shows its panel. Panels are made on demand by MakePanel and kept in
 * m_pPanels, one slot per tab, so addPanel either creates and attaches a panel or shows the one
 * already made, then hides the rest and lights only the chosen tab button.
 */
#include "Classes/UI/strong/UI_Strong.h"

#include <cstdio>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/strong/UI_StrongPanels.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_wybq_1.ExportJson";

// Maps tab number 1 to 3 to its panel class; any other number yields null, which addPanel leaves
// as an empty slot.
UI_StrongTabPanel* MakePanel(int k)
{
    switch (k) {
        case 1:
            return UI_StrongOnePanel::create();
        case 2:
            return UI_StrongTwoPanel::create();
        case 3:
            return UI_StrongThreePanel::create();
        default:
            return nullptr;
    }
}

}  // namespace

UI_Strong* UI_Strong::create()
{
    auto* screen = new UI_Strong();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_Strong::UI_Strong()
    : m_pBack(nullptr),
      m_pMarker(nullptr),
      m_pTabs{},
      m_pPanelHolder(nullptr),
      m_pScore(nullptr),
      m_pPanels{}
{
}

UI_Strong::~UI_Strong() = default;

bool UI_Strong::init()
{
    if (!Widget::init()) {
        return false;
    }
    Game::sharedGame()->TransformEvent(EVENT_SHOW_TOP_BAR, 1, 0, 0);
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Every BindWidget runs, since &= does not short-circuit, and one failed binding fails init;
    // the listeners below can then count on every pointer being set.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBack);
    bound &= BindWidget(m_pRootWidget, kLayout, "jiantou", m_pMarker);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_1", m_pTabs[0]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_2", m_pTabs[1]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_3", m_pTabs[2]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Panel_238553", m_pPanelHolder);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num_i", m_pScore);
    if (!bound) {
        return false;
    }
    m_pBack->addTouchEventListener(this, toucheventselector(UI_Strong::touchEvent));
    for (engine::ui::Button* tab : m_pTabs) {
        tab->addTouchEventListener(this, toucheventselector(UI_Strong::touchEvent));
    }
    m_pScore->setStringValue("0");
    return true;
}

void UI_Strong::onEnter()
{
    UI_MainCCSLayer::onEnter();
    const PersonalBaseInfo* info =
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getPersonalBaseData();
    // Read on each entry rather than once in init, so a score that changed shows when the screen
    // is entered again.
    m_pScore->setStringValue(std::to_string(gGetBattleScore(info)).c_str());
    addPanel(1);
}

void UI_Strong::onExit()
{
    UI_MainCCSLayer::onExit();
}

void UI_Strong::touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    if (sender == m_pBack) {
        PlayBack();
        Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    // Tab k sits at m_pTabs[k - 1]; the marker takes that tab's x and keeps its own y.
    for (int k = 1; k <= kTabs; ++k) {
        if (sender == m_pTabs[k - 1]) {
            PlayClick();
            m_pMarker->setPosition(
                engine::CCPoint(m_pTabs[k - 1]->getPosition().x, m_pMarker->getPosition().y));
            addPanel(k);
            return;
        }
    }
}

void UI_Strong::addPanel(int k)
{
    if (k < 1 || k > kTabs) {
        return;
    }
    // A reference to the slot, so a new panel is stored in m_pPanels directly; when MakePanel
    // gives null the slot stays empty and the next call tries again.
    UI_StrongTabPanel*& panel = m_pPanels[k - 1];
    if (panel == nullptr) {
        panel = MakePanel(k);
        if (panel != nullptr) {
            m_pPanelHolder->addChild(panel);
        }
    } else {
        panel->setVisible(true);
    }
    // For k = 2: panels 1 and 3, if made, are hidden, and only m_pTabs[1] is bright.
    for (int other = 1; other <= kTabs; ++other) {
        if (other != k && m_pPanels[other - 1] != nullptr) {
            m_pPanels[other - 1]->setVisible(false);
        }
        m_pTabs[other - 1]->setBright(other == k);
    }
}

UI_StrongTabPanel* UI_Strong::getPanel(int k) const
{
    return k >= 1 && k <= kTabs ? m_pPanels[k - 1] : nullptr;
}
