#ifndef CLASSES_BEGINNERGUIDE_BEGINNERGUIDELAYER_H
#define CLASSES_BEGINNERGUIDE_BEGINNERGUIDELAYER_H

namespace engine {
class CCNode;
}

// The beginner guide's overlay. What every screen and the login road share of it is class-wide:
// the step last shown and the node its arrow points at while a step is built. The overlay itself
// (masks, hole, arrow, guide character) is built on this.
class BeginnerGuideLayer {
public:
    // The step last shown; -1 before any and after a new login.
    static int getCurStepId() { return s_nCurStep; }
    // A new login starts the guide afresh: no target, no current step.
    static void CleanUp()
    {
        s_pTarget = nullptr;
        s_nCurStep = -1;
    }

protected:
    inline static int s_nCurStep = -1;
    inline static engine::CCNode* s_pTarget = nullptr;
};

#endif
