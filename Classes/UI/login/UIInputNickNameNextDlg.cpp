/*
 * Builds the welcome dialog. init hides the numbered lines, the name label and the continue
 * button. showCont then reveals one line at once and one more every kLineSeconds on a schedule.
 * When the next numbered label is missing, the schedule stops and the button is enabled. Its press
 * closes the dialog with an animation, and removePanel fires the first story event.
 */
#include "Classes/UI/login/UIInputNickNameNextDlg.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"

using engine::ui::Label;

namespace {

const char* const kLayout = "ui_chuangjianjuese_2.ExportJson";
const unsigned char kTransparent = 0;

std::string nickName()
{
    // Empty when the data center or its player data is absent.
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    return data != nullptr && data->getPlayerData() != nullptr
               ? data->getPlayerData()->GetNickName()
               : std::string();
}

void fadeIn(engine::ui::Widget* widget)
{
    if (widget != nullptr) {
        // Fades over the same time as the schedule's interval, so each line finishes as the next
        // begins.
        widget->runAction(engine::CCFadeIn::create(UIInputNickNameNextDlg::kLineSeconds));
    }
}

}  // namespace

UIInputNickNameNextDlg* UIInputNickNameNextDlg::create()
{
    auto* dialog = new UIInputNickNameNextDlg();
    return engine::autoreleasedIf(dialog, dialog->init());
}

UIInputNickNameNextDlg::UIInputNickNameNextDlg()
    : m_pNameLabel(nullptr), m_pContinueButton(nullptr), m_nNextLine(1)
{
}

UIInputNickNameNextDlg::~UIInputNickNameNextDlg() = default;

bool UIInputNickNameNextDlg::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "Label_name", m_pNameLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_apple", m_pContinueButton);
    if (!bound) {
        return false;
    }
    m_pNameLabel->setText(nickName());
    m_pNameLabel->setOpacity(kTransparent);
    m_pContinueButton->addTouchEventListener(
        this, toucheventselector(UIInputNickNameNextDlg::buttonEvent));
    m_pContinueButton->setEnabled(false);
    // Stops at the first missing number. With Label_1, Label_2 and Label_4 in the layout, Label_4
    // keeps its layout opacity and is never faded, since showCont stops at the same gap.
    for (int line = 1; Label* label = lineLabel(line); ++line) {
        label->setOpacity(kTransparent);
    }
    // Called once directly so the first line needs no wait. With three lines they show at 0, 0.5
    // and 1.0 seconds, and the button wakes at 1.5.
    showCont(0);
    schedule(schedule_selector(UIInputNickNameNextDlg::showCont), kLineSeconds);
    return true;
}

Label* UIInputNickNameNextDlg::lineLabel(int line)
{
    const std::string name = "Label_" + std::to_string(line);
    return FindWidget<Label>(m_pRootWidget, name.c_str());
}

void UIInputNickNameNextDlg::showCont(float /*dt*/)
{
    Label* line = lineLabel(m_nNextLine);
    if (line == nullptr) {
        m_pContinueButton->setEnabled(true);
        unschedule(schedule_selector(UIInputNickNameNextDlg::showCont));
        return;
    }
    fadeIn(line);
    ++m_nNextLine;
    engine::CCNode* nameLine = m_pNameLabel->getParent();
    // The name label fades in together with the line whose tag equals the tag of the name label's
    // parent.
    if (nameLine != nullptr && line->getTag() == nameLine->getTag()) {
        fadeIn(m_pNameLabel);
    }
}

void UIInputNickNameNextDlg::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // One press starts the story once.
    if (type != engine::ui::TOUCH_EVENT_ENDED || sender != m_pContinueButton || isClosing()) {
        return;
    }
    removeWithAnimation(
        engine::CCCallFunc::create(this, callfunc_selector(UIInputNickNameNextDlg::removePanel)));
}

void UIInputNickNameNextDlg::removePanel()
{
    Game::sharedGame()->TransformEvent(EVENT_SHOW_STORY, kFirstStory, 1, 0);
    removeFromParent();
}
