/*
 * Shows the damage number over a ball in an atlas label taken from a loaded layout. SetBehitNum
 * starts a count: it plays the layout's timeline, shows the first step at once and schedules
 * further steps every kStepInterval. ReSetBehitNum either restarts the count from the old total
 * with a scale pulse or stops counting and shows a value that is not higher outright.
 * SetHolderInfo stores the ball's offset from this node so update can keep that offset while the
 * ball moves. SetSelfRemove removes the node after a delay.
 */
#include "Classes/Battle/UI/UI_BehitNum.h"

#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleLayouts.h"
#include "Classes/Battle/BattleScene.h"

#include <cstdio>
#include <string>

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Public/PublicFunc.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kLayout = "effect_zhandou_num.ExportJson";
constexpr float kPulseSeconds = 0.08f;

}  // namespace

UI_BehitNum* UI_BehitNum::create()
{
    UI_BehitNum* number = new UI_BehitNum();
    return engine::autoreleasedIf(number, number->init());
}

bool UI_BehitNum::init()
{
    if (!engine::CCNode::init()) {
        return false;
    }
    m_pLayout = battle::LoadLayout(std::string("ui/") + kLayout);
    if (m_pLayout == nullptr) {
        return false;
    }
    battle::HostInTouchGroup(this, m_pLayout, 0, kTagContent);
    m_pLabel = FindWidget<engine::ui::LabelAtlas>(m_pLayout, "damage_num");
    return true;
}

void UI_BehitNum::SetShowNum(int n)
{
    m_nShownNum = n;
    if (m_pLabel != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        m_pLabel->setStringValue(text);
    }
}

void UI_BehitNum::SetHolderInfo(BattleScene* holder, int tag, bool follow)
{
    m_pHolder = holder;
    m_nHolderTag = tag;
    m_bFollow = follow;
    if (holder != nullptr) {
        if (engine::CCNode* ball = holder->getBallByTag(tag)) {
            // The offset comes from this node's present position, so the number must be placed
            // before this call.
            m_offset = getPosition() - ball->getPosition();
        }
    }
    // Without follow, no update runs and the number stays where it was placed.
    if (follow) {
        scheduleUpdate();
    }
}

void UI_BehitNum::update(float /*dt*/)
{
    // A tag below 1 counts as having no ball. When the ball is gone, the number keeps its last
    // position.
    if (m_pHolder == nullptr || m_nHolderTag < 1) {
        return;
    }
    if (engine::CCNode* ball = m_pHolder->getBallByTag(m_nHolderTag)) {
        setPosition(ball->getPosition() + m_offset);
    }
}

void UI_BehitNum::SetBehitNum(int n)
{
    m_nBehitNum = n;
    m_nAddNum = n;
    m_nUpdateCount = 0;
    PlayTimeline(m_pLayout, "damage_num");
    onCountStep(0);
    schedule(schedule_selector(UI_BehitNum::onCountStep), kStepInterval, kSteps, 0);
}

void UI_BehitNum::ReSetBehitNum(int n)
{
    // Only a larger total restarts the count. For example, 300 raised to 500 shows 300 and adds
    // 200, so step 10 shows 300 + 200 * 10 / 20 = 400.
    if (m_nBehitNum < n) {
        SetShowNum(m_nBehitNum);
        m_nAddNum = ClampToInt(static_cast<long long>(n) - m_nBehitNum);
        m_nBehitNum = n;
        m_nUpdateCount = 0;
        // Running actions are stopped so pulses do not pile up, and the step timer is restarted so
        // the count begins again from step 0.
        m_pLayout->stopAllActions();
        m_pLayout->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCScaleTo::create(kPulseSeconds, 0.8f),
            engine::CCScaleTo::create(kPulseSeconds, 1.0f)));
        unschedule(schedule_selector(UI_BehitNum::onCountStep));
        schedule(schedule_selector(UI_BehitNum::onCountStep), kStepInterval, kSteps, 0);
        return;
    }
    // An equal or smaller total ends any count and is shown at once.
    unschedule(schedule_selector(UI_BehitNum::onCountStep));
    SetShowNum(n);
}

void UI_BehitNum::onCountStep(float /*dt*/)
{
    const int n = m_nBehitNum;
    const int a = m_nAddNum;
    const int k = m_nUpdateCount;
    // Each step in 64 bits: a hit worked out from a server's level may stand at int's end.
    int shown;
    // k is the number of steps already shown. From step kSteps on, the full total is shown.
    if (k >= kSteps) {
        shown = n;
    } else if (n == a) {
        shown = ClampToInt(static_cast<float>(static_cast<long long>(n) * k) * 0.5f / kSteps +
                           static_cast<float>(n) * 0.5f);
    } else {
        // A raise climbs from the old total by the share k / kSteps of the added amount.
        shown = ClampToInt(static_cast<long long>(n) - a + static_cast<long long>(a) * k / kSteps);
    }
    SetShowNum(shown);
    // The step counter moves after showing, so the immediate first call shows step 0.
    ++m_nUpdateCount;
}

void UI_BehitNum::SetSelfRemove(float delay)
{
    scheduleOnce(schedule_selector(UI_BehitNum::onSceduleRemoveSelf), delay);
}

void UI_BehitNum::onSceduleRemoveSelf(float /*dt*/)
{
    removeFromParentAndCleanup(true);
}
