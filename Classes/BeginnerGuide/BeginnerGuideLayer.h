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
    // Remembers the node the step points at (none for a step without one) and has the current
    // game state show the overlay at that step.
    static void ShowBeginnerGuide(int step, engine::CCNode* target);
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
