#ifndef CLASSES_BEGINNERGUIDE_BEGINNERGUIDELAYER_H
#define CLASSES_BEGINNERGUIDE_BEGINNERGUIDELAYER_H

#include "base/DataTable.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
class CCClippingNode;
class CCLayerColor;
namespace ui {
class TouchGroup;
}
}  // namespace engine

// The beginner guide's overlay above everything in the current game state's scene. A step is a
// row of the guide table: a mask layout over the screen, optionally a hole through which the
// control beneath can be touched, a pointing arrow, the guide character, a guide animation and
// a "next" button, and the step that follows. After 5 s on a step a skip button is offered,
// except while the first battle is being guided.
//
// What every screen and the login road share of it is class-wide: the step last shown and the
// node its arrow points at while a step is built. The current game state makes the overlay (the
// screen registered under SCREEN_BEGINNER_GUIDE) and keeps it under its tag.
class BeginnerGuideLayer : public engine::CCLayer {
public:
    // Children of the overlay's root widget, by tag.
    enum ChildTag {
        kTagMask = 8,
        kTagCharacter = 9,
        kTagColourLayer = 10,  // inside the clipping node
        kTagArrow = 11,
        kTagSkipButton = 12,
    };
    // A step's skip button waits this long.
    static constexpr float kSkipDelay = 5.0f;
    // The arrow stands this far above the point it shows.
    static constexpr float kArrowLift = 120.0f;

    static BeginnerGuideLayer* create();
    // Makes the overlay the screen of SCREEN_BEGINNER_GUIDE: a new one shows the step, or none
    // is made for a step without a row; a shown one moves to the step.
    static void registerScreen();

    // Remembers the node the step points at (none for a step without one) and has the current
    // game state show the overlay at that step.
    static void ShowBeginnerGuide(int step, engine::CCNode* target);
    // Has the current game state take the overlay away; the current step stays.
    static void RemoveBeginnerGuide();
    // The current game state's overlay, or null.
    static BeginnerGuideLayer* getSelf();
    // The step last shown: -1 before any, after a new login and after a skip; otherwise the last
    // step stays after the sequence ends or the overlay is removed.
    static int getCurStepId() { return s_nCurStep; }
    // A new login starts the guide afresh: no target, no current step.
    static void CleanUp()
    {
        s_pTarget = nullptr;
        s_nCurStep = -1;
    }
    // Column 10 of the step's row, the screen's own parameter; -1 without a row.
    static int getExtParam(int step);
    // An arrow 120 points above the node's origin, or above a point of the world, in the shown
    // overlay; nothing without one.
    static void AddGuideArrowForTarget(engine::CCNode* target);
    static void AddGuideArrowForPos(const engine::CCPoint& worldPoint);

    BeginnerGuideLayer();
    ~BeginnerGuideLayer() override;

    bool init() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;

    // Shows the step; a step without a row takes the overlay away.
    void setStep(int step);
    void onTimeOut(float elapsed);
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonSkipTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int getStepId() const { return m_nStepId; }
    const FIELD* getStepRow() const { return m_pStepRow; }
    bool isHoleMode() const { return m_bHoleMode; }
    engine::ui::Widget* getRootWidget() const { return m_pRootWidget; }

protected:
    inline static int s_nCurStep = -1;
    inline static engine::CCNode* s_pTarget = nullptr;

private:
    engine::ui::Widget* showMask(const char* file);
    void showArrow(engine::ui::Widget* mask);
    void showAnimation(engine::ui::Widget* mask);
    void showCharacter(engine::ui::Widget* mask);
    engine::CCNode* makeHoleStencil(engine::ui::Widget* mask);
    void bindNextButton(engine::ui::Widget* mask);
    // Moves to the row's next step, or takes the overlay away at the end of the sequence.
    void advance();

    engine::CCClippingNode* m_pClipping;
    engine::ui::TouchGroup* m_pTouchGroup;
    engine::ui::Widget* m_pRootWidget;
    engine::CCLayerColor* m_pColourLayer;
    int m_nStepId;
    const FIELD* m_pStepRow;
    bool m_bHoleMode;
    bool m_bHasNextButton;
};

#endif
