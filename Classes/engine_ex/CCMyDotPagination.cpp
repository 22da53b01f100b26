/*
 * Keeps the dots in the order they were added, so a page index is a position in that list.
 * Selecting a page only copies that dot's position onto the marker node.
 */
#include "Classes/engine_ex/CCMyDotPagination.h"

#include "base/Utility.h"
#include "engine/base_nodes/CCNode.h"

CCMyDotPagination::CCMyDotPagination() : m_pSelDot(nullptr) {}

void CCMyDotPagination::addDotBG(engine::CCNode* dot)
{
    m_vDots.push_back(dot);
}

void CCMyDotPagination::setSelDot(engine::CCNode* marker)
{
    m_pSelDot = marker;
}

void CCMyDotPagination::setCurSelIdx(int index)
{
    // With three dots added, only 0 to 2 pass. An index of 3 is logged and changes nothing.
    if (m_pSelDot == nullptr || index < 0 || index >= static_cast<int>(m_vDots.size())) {
        SDK_Log("page dots: no dot %d of %zu or no marker: the marker stays", index,
                m_vDots.size());
        return;
    }
    m_pSelDot->setPosition(m_vDots[index]->getPosition());
}
