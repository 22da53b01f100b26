#ifndef CLASSES_ENGINE_EX_CCMYDOTPAGINATION_H
#define CLASSES_ENGINE_EX_CCMYDOTPAGINATION_H

#include <vector>

namespace engine {
class CCNode;
}

// A page indicator: a row of dots the screen placed, and a marker moved onto the dot of the
// current page. The screen owns every node; this keeps no references of its own.
class CCMyDotPagination {
public:
    CCMyDotPagination();

    void addDotBG(engine::CCNode* dot);
    void setSelDot(engine::CCNode* marker);
    // An index without a dot, or no marker, is logged and leaves the marker where it is.
    void setCurSelIdx(int index);

private:
    std::vector<engine::CCNode*> m_vDots;
    engine::CCNode* m_pSelDot;
};

#endif
