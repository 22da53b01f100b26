/*
 * create stores the duration and target. The start is read from the node when the action starts,
 * and each update sets the node to the value that the elapsed fraction gives between start and
 * target, truncated to a whole number. A copy gets the same duration and target and reads its own
 * start when it runs.
 */
#include "Classes/engine_ex/CCValueTo.h"

#include <cstdio>
#include <cstdlib>

#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"

namespace engine {

CCValueTo::CCValueTo() : m_uTarget(0), m_uStart(0) {}

CCValueTo* CCValueTo::create(float duration, unsigned int target)
{
    auto* action = new CCValueTo();
    return autoreleasedIf(action, action->initWithDuration(duration, target));
}

bool CCValueTo::initWithDuration(float duration, unsigned int target)
{
    if (!CCActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_uTarget = target;
    return true;
}

CCObject* CCValueTo::copyWithZone(CCZone* pZone)
{
    CCValueTo* copy = actionsupport::copyTargetFromZone<CCValueTo>(pZone);
    CCZone zone(copy);
    CCActionInterval::copyWithZone(&zone);
    copy->initWithDuration(m_fDuration, m_uTarget);
    return copy;
}

void CCValueTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (auto* label = dynamic_cast<ui::LabelAtlas*>(pTarget)) {
        // atoi gives 0 for text that is not a number, so such a label counts from 0.
        m_uStart = static_cast<unsigned int>(std::atoi(label->getStringValue()));
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(pTarget)) {
        m_uStart = static_cast<unsigned int>(bar->getPercent());
    }
}

void CCValueTo::update(float time)
{
    // Equal start and target leave the node untouched for the whole action.
    if (m_uTarget == m_uStart) {
        return;
    }
    const float start = static_cast<float>(m_uStart);
    // Counting up from 20 to 80, time 0.5 gives 50. Counting down from 80 to 20, time 0.25 gives
    // 65. Each branch subtracts the smaller value from the larger, so the unsigned difference
    // cannot wrap.
    const float value = m_uTarget > m_uStart
                            ? start + time * static_cast<float>(m_uTarget - m_uStart)
                            : start - time * static_cast<float>(m_uStart - m_uTarget);
    // Truncates: counting from 0 to 100, time 0.995 shows 99.
    const auto shown = static_cast<unsigned int>(value);
    if (auto* label = dynamic_cast<ui::LabelAtlas*>(m_pTarget)) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", shown);
        label->setStringValue(text);
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(m_pTarget)) {
        bar->setPercent(static_cast<int>(shown));
    }
}

}  // namespace engine
