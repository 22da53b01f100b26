/*
 * Shows beginner guide steps as an overlay driven by rows of the guide table. setStep finds the
 * row and loads the step's mask layout. From widgets inside the mask it adds an arrow, an
 * animation, a character, a next button and a hole. The hole becomes the stencil of an inverted
 * clipping node over a shade, and its rectangle is where touches pass through. Each step waits for
 * its next button, for a touch anywhere, or for a touch in the hole. advance then moves to the
 * step named in the row or removes the overlay. A skip button appears after kSkipDelay seconds
 * unless a battle guide is running.
 */
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"

#include <cstring>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/misc_nodes/CCClippingNode.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::CCNode;
using engine::CCPoint;
using engine::ui::Widget;

// ---- Sections: the guide table and the fixed layouts; class-wide operations; building the
// overlay; showing a step; touches, the next and skip buttons.

namespace {

// Columns of the guide table.
const int kNextStepColumn = 1;
// Column 3 chooses the entrance: 1 plays enter1, 2 or more plays enter2, and below 1 plays none.
// Columns 4 and 5 hold 1 for a mask drawn below and for a flipped figure.
const int kEntranceColumn = 3;
const int kMaskBelowColumn = 4;
const int kFlipColumn = 5;
const int kMaskColumn = 6;
const int kCharacterTimelineColumn = 7;
const int kAnimationTimelineColumn = 8;
const int kExtParamColumn = 10;

const char* const kArrowLayout = "ui/ui_xinshou_arrow.ExportJson";
const char* const kAnimationLayout = "ui/ui_xinshou_anim_1.ExportJson";
const char* const kCharacterLayout = "ui/ui_xinshou_npc_1.ExportJson";
const char* const kSkipLayout = "ui/ui_xinshou_tiaoguo.ExportJson";
const char* const kSkipButton = "Button_113667";

// The usage log's kind for a guide step.
const int kGuideStepLogType = 2;
// Where the overlay's widgets stand above its clipped shade.
const int kRootWidgetZOrder = 10;

int cellInt(const FIELD* row, int column)
{
    return TableCellInt(TABLE_BEGINNERGUIDE, row, column);
}

const char* cellText(const FIELD* row, int column)
{
    return TableCellText(TABLE_BEGINNERGUIDE, row, column);
}

Widget* loadLayout(const char* path)
{
    Widget* widget = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path);
    if (widget == nullptr) {
        // Each caller leaves its part out on null, so one unreadable layout does not stop the
        // step.
        SDK_Log("guide layout %s cannot be read: left out of the step", path);
    }
    return widget;
}

// A point of the node's parent, in the coordinates of another node.
CCPoint fromParentTo(CCNode* node, const CCPoint& point, CCNode* to)
{
    CCNode* parent = node->getParent();
    // Without a parent the point is taken as already being in world space.
    const CCPoint world = parent != nullptr ? parent->convertToWorldSpace(point) : point;
    return to->convertToNodeSpace(world);
}

BaseState* currentState()
{
    StateManager* states = Game::sharedGame()->GetStateManager();
    // Null when there is no state manager or no current state.
    return states != nullptr ? states->GetCurrentState() : nullptr;
}

BeginnerData* beginnerData()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    return center != nullptr ? center->getBeginnerData() : nullptr;
}

}  // namespace

// ---- Class-wide operations

BeginnerGuideLayer* BeginnerGuideLayer::create()
{
    auto* layer = new BeginnerGuideLayer();
    return engine::autoreleasedIf(layer, layer->init());
}

void BeginnerGuideLayer::registerScreen()
{
    ScreenRegistry::Register(SCREEN_BEGINNER_GUIDE,
                             [](CCNode* existing, const ScreenArgs& args) -> CCNode* {
                                 // An overlay already shown is reused and moved to the new step.
                                 if (auto* shown = dynamic_cast<BeginnerGuideLayer*>(existing)) {
                                     shown->setStep(args.nParam1);
                                     return shown;
                                 }
                                 BeginnerGuideLayer* layer = BeginnerGuideLayer::create();
                                 if (layer == nullptr) {
                                     return nullptr;
                                 }
                                 layer->setStep(args.nParam1);
                                 // setStep removes the layer when the step has no row, so a
                                 // missing row gives no screen.
                                 return layer->getStepRow() != nullptr ? layer : nullptr;
                             });
}

void BeginnerGuideLayer::ShowBeginnerGuide(int step, CCNode* target)
{
    // Only steps shown during ShowIndicator see the target, because it is cleared right after.
    s_pTarget = target;
    if (BaseState* state = currentState()) {
        state->ShowIndicator(step);
    }
    s_pTarget = nullptr;
}

void BeginnerGuideLayer::RemoveBeginnerGuide()
{
    if (BaseState* state = currentState()) {
        state->RemoveIndicator();
    }
}

BeginnerGuideLayer* BeginnerGuideLayer::getSelf()
{
    BaseState* state = currentState();
    return state != nullptr ? dynamic_cast<BeginnerGuideLayer*>(state->getBeginnerGuideUI())
                            : nullptr;
}

int BeginnerGuideLayer::getExtParam(int step)
{
    const FIELD* row = FindTableRow(TABLE_BEGINNERGUIDE, step);
    // Returns -1 when the step has no row.
    return row != nullptr ? cellInt(row, kExtParamColumn) : -1;
}

void BeginnerGuideLayer::AddGuideArrowForTarget(CCNode* target)
{
    if (target != nullptr) {
        // The arrow points at the target's own origin, in world space.
        AddGuideArrowForPos(target->convertToWorldSpace(CCPoint(0, 0)));
    }
}

void BeginnerGuideLayer::AddGuideArrowForPos(const CCPoint& worldPoint)
{
    BeginnerGuideLayer* overlay = getSelf();
    if (overlay == nullptr) {
        SDK_Log("guide arrow asked for with no guide shown: no arrow");
        return;
    }
    Widget* arrow = loadLayout(kArrowLayout);
    if (arrow == nullptr) {
        return;
    }
    overlay->m_pRootWidget->addChild(arrow, 0, kTagArrow);
    PlayTimeline(arrow, "enter");
    // kArrowLift raises the arrow above the point, which is then converted into the overlay's
    // space.
    arrow->setPosition(overlay->convertToNodeSpace(worldPoint + CCPoint(0, kArrowLift)));
}

// ---- Building the overlay

BeginnerGuideLayer::BeginnerGuideLayer()
    : m_pClipping(nullptr),
      m_pTouchGroup(nullptr),
      m_pRootWidget(nullptr),
      m_pColourLayer(nullptr),
      m_nStepId(-1),
      m_pStepRow(nullptr),
      m_bHoleMode(false),
      m_bHasNextButton(false)
{
}

BeginnerGuideLayer::~BeginnerGuideLayer() = default;

// The parts are made here rather than on entering, so that the first step can be shown
// before the state adds the overlay to its scene. The touch group is a child, so it enters
// after the overlay has registered and takes touches before it.
bool BeginnerGuideLayer::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    // Enabling touch makes registerWithTouchDispatcher run, with the overlay as a swallowing
    // targeted delegate.
    setTouchEnabled(true);
    // The shade starts fully transparent.
    m_pColourLayer = engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 0));
    m_pClipping = engine::CCClippingNode::create();
    // Inverted, so the shade shows everywhere except where the stencil draws. The empty layer used
    // until a step has a hole cuts nothing.
    m_pClipping->setInverted(true);
    m_pClipping->setAlphaThreshold(0);
    m_pClipping->addChild(m_pColourLayer, 0, kTagColourLayer);
    m_pClipping->setStencil(CCLayer::create());
    addChild(m_pClipping);
    m_pTouchGroup = engine::ui::TouchGroup::create();
    addChild(m_pTouchGroup);
    m_pRootWidget = Widget::create();
    m_pRootWidget->setZOrder(kRootWidgetZOrder);
    m_pTouchGroup->addWidget(m_pRootWidget);
    return true;
}

void BeginnerGuideLayer::registerWithTouchDispatcher()
{
    // Priority 0 with swallowing on: a touch this layer claims goes no further.
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void BeginnerGuideLayer::onExit()
{
    // The delegate was added directly in registerWithTouchDispatcher, so it is removed directly
    // here.
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

// ---- Showing a step

void BeginnerGuideLayer::setStep(int step)
{
    // Each step restarts the skip countdown and drops any skip button already shown.
    unschedule(schedule_selector(BeginnerGuideLayer::onTimeOut));
    m_pRootWidget->removeChildByTag(kTagSkipButton);
    m_pStepRow = FindTableRow(TABLE_BEGINNERGUIDE, step);
    if (m_pStepRow == nullptr) {
        SDK_Log("guide step %d has no row: the guide is taken away", step);
        // Whoever asked for the step may still hold the overlay until the frame ends.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
        return;
    }
    m_nStepId = step;
    // The static follows the last step shown; skipping resets it to -1.
    s_nCurStep = step;
    // The previous step's mask and any free arrow are removed. The character is kept for
    // showCharacter to reuse.
    m_pRootWidget->removeChildByTag(kTagMask);
    m_pRootWidget->removeChildByTag(kTagArrow);

    // A step without a mask has no next button to wait for: any touch moves on.
    m_bHasNextButton = false;
    CCNode* stencil = nullptr;
    // Every part of a step lives inside its mask. A step with no mask file gets no arrow,
    // animation, character, hole or next button.
    if (Widget* mask = showMask(cellText(m_pStepRow, kMaskColumn))) {
        showArrow(mask);
        showAnimation(mask);
        showCharacter(mask);
        stencil = makeHoleStencil(mask);
        bindNextButton(mask);
    }
    // Hole mode needs a widget named hole. Without one the stencil is an empty layer and the shade
    // is set transparent.
    m_bHoleMode = stencil != nullptr;
    m_pClipping->setStencil(stencil != nullptr ? stencil : CCLayer::create());
    if (!m_bHoleMode) {
        m_pColourLayer->setOpacity(0);
    }
    Game::sharedGame()->TransformEvent(EVENT_GUIDE_STEP, step, 0, 0);
    Game::sharedGame()->sendLog(kGuideStepLogType, step);
    scheduleOnce(schedule_selector(BeginnerGuideLayer::onTimeOut), kSkipDelay);
}

Widget* BeginnerGuideLayer::showMask(const char* file)
{
    // An empty mask cell means a step without a mask.
    if (file[0] == '\0') {
        return nullptr;
    }
    Widget* mask = loadLayout(file);
    if (mask != nullptr) {
        const bool below = cellInt(m_pStepRow, kMaskBelowColumn) == 1;
        // Column 4 equal to 1 puts the mask below the root's other children at z -1; otherwise it
        // goes above them at 1.
        m_pRootWidget->addChild(mask, below ? -1 : 1, kTagMask);
    }
    return mask;
}

void BeginnerGuideLayer::showArrow(Widget* mask)
{
    // With a target, the arrow goes straight into the mask and is placed above the target.
    // Otherwise it sits in the mask's own arrow widget, if there is one.
    Widget* holder = s_pTarget != nullptr ? mask : FindWidget<Widget>(mask, "arrow");
    if (holder == nullptr) {
        return;
    }
    Widget* arrow = loadLayout(kArrowLayout);
    if (arrow == nullptr) {
        return;
    }
    holder->addChild(arrow, 0, kTagArrow);
    PlayTimeline(arrow, "enter");
    if (s_pTarget != nullptr) {
        const CCPoint above =
            s_pTarget->convertToWorldSpace(CCPoint(0, 0)) + CCPoint(0, kArrowLift);
        arrow->setPosition(mask->convertToNodeSpace(above));
    }
}

void BeginnerGuideLayer::showAnimation(Widget* mask)
{
    Widget* holder = FindWidget<Widget>(mask, "anim");
    if (holder == nullptr) {
        return;
    }
    if (Widget* animation = loadLayout(kAnimationLayout)) {
        holder->addChild(animation);
        // The animation's timeline name comes from column 8.
        PlayTimeline(animation, cellText(m_pStepRow, kAnimationTimelineColumn));
    }
}

// The character stays from step to step while the masks have a place for it.
void BeginnerGuideLayer::showCharacter(Widget* mask)
{
    Widget* place = FindWidget<Widget>(mask, "hero");
    auto* character = dynamic_cast<Widget*>(m_pRootWidget->getChildByTag(kTagCharacter));
    if (place == nullptr) {
        // A mask without a hero place takes the character away.
        if (character != nullptr) {
            m_pRootWidget->removeChild(character, true);
        }
        return;
    }
    if (character == nullptr) {
        character = loadLayout(kCharacterLayout);
        if (character == nullptr) {
            return;
        }
        m_pRootWidget->addChild(character, 0, kTagCharacter);
    }
    // The place's position is carried into the root widget's coordinates.
    character->setPosition(fromParentTo(place, place->getPosition(), m_pRootWidget));
    if (Widget* figure = FindWidget<Widget>(character, "layer_hero")) {
        // Column 5 equal to 1 mirrors the figure.
        figure->setScaleX(cellInt(m_pStepRow, kFlipColumn) == 1 ? -1.0f : 1.0f);
    }
    // The row's character timeline and the hero timeline continue rather than restart.
    ContinueTimeline(character, cellText(m_pStepRow, kCharacterTimelineColumn));
    ContinueTimeline(character, "hero");
    const int entrance = cellInt(m_pStepRow, kEntranceColumn);
    // An entrance of 1 plays enter1, and 2 or more plays enter2.
    if (entrance >= 1) {
        PlayTimeline(character, entrance == 1 ? "enter1" : "enter2");
    }
}

// The hole's rectangle as the overlay sees it: the stencil the shade is cut by, and the area
// whose touches pass to the control beneath.
engine::CCNode* BeginnerGuideLayer::makeHoleStencil(Widget* mask)
{
    Widget* hole = FindWidget<Widget>(mask, "hole");
    if (hole == nullptr) {
        return nullptr;
    }
    // The hole widget must not catch touches itself, or they would stop before reaching the
    // control beneath.
    hole->setTouchEnabled(false);
    const engine::CCSize& size = hole->getSize();
    // A hole of 100 by 40 gives corners (0,0), (100,0), (100,40) and (0,40), placed at the hole's
    // lower-left corner.
    const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(size.width, 0),
                                CCPoint(size.width, size.height), CCPoint(0, size.height)};
    const engine::ccColor4F white = engine::ccc4f(1, 1, 1, 1);
    engine::CCDrawNode* stencil = engine::CCDrawNode::create();
    stencil->drawPolygon(corners, 4, white, 1, white);
    // ccTouchBegan tests touches against the stencil's bounding box, which is built from this size
    // and the position below.
    stencil->setContentSize(size);
    const CCPoint lowerLeft(hole->getLeftInParent(), hole->getBottomInParent());
    stencil->setPosition(fromParentTo(hole, lowerLeft, this));
    return stencil;
}

void BeginnerGuideLayer::bindNextButton(Widget* mask)
{
    Widget* next = FindWidget<Widget>(mask, "Button_1");
    // A step whose mask has Button_1 waits for that button, so ccTouchBegan does not advance on a
    // plain touch.
    m_bHasNextButton = next != nullptr;
    if (next != nullptr) {
        next->setTouchEnabled(true);
        next->addTouchEventListener(this, toucheventselector(BeginnerGuideLayer::buttonTouched));
    }
}

void BeginnerGuideLayer::onTimeOut(float /*elapsed*/)
{
    BeginnerData* guide = beginnerData();
    // No skip button is offered during a battle guide.
    if (guide != nullptr && guide->isBattleGuiding()) {
        return;
    }
    Widget* skip = loadLayout(kSkipLayout);
    if (skip == nullptr) {
        return;
    }
    m_pRootWidget->addChild(skip, 0, kTagSkipButton);
    PlayTimeline(skip, "button");
    if (Widget* button = FindWidget<Widget>(skip, kSkipButton)) {
        button->setTouchEnabled(true);
        button->addTouchEventListener(this,
                                      toucheventselector(BeginnerGuideLayer::buttonSkipTouched));
    }
}

// ---- Touches, the next and skip buttons

bool BeginnerGuideLayer::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    // Returning false leaves a touch inside the hole unclaimed, so it reaches the control beneath.
    // Touches elsewhere are claimed and do nothing.
    if (m_bHoleMode) {
        const engine::CCRect hole = m_pClipping->getStencil()->boundingBox();
        return !hole.containsPoint(convertToNodeSpace(touch->getLocation()));
    }
    // With neither a hole nor a next button, any touch on the overlay moves on. The touch is
    // claimed either way.
    if (!m_bHasNextButton) {
        advance();
    }
    return true;
}

void BeginnerGuideLayer::buttonTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    // Advances on release, so the step changes only after a full tap.
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        advance();
    }
}

void BeginnerGuideLayer::advance()
{
    // The button or touch that got here is still being handled when the overlay goes.
    retain();
    autorelease();
    // Column 1 names the next step. A value below 0, such as -1, ends the guide and removes the
    // overlay.
    const int next = cellInt(m_pStepRow, kNextStepColumn);
    if (next >= 0) {
        setStep(next);
    } else {
        removeFromParentAndCleanup(true);
    }
}

void BeginnerGuideLayer::buttonSkipTouched(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    retain();
    autorelease();
    // The state removes its indicator, the guide data marks the current guide skipped, and the
    // statics are cleared before EVENT_GUIDE_SKIPPED is sent.
    RemoveBeginnerGuide();
    if (BeginnerData* guide = beginnerData()) {
        guide->SkipCurrentGuide();
    }
    s_pTarget = nullptr;
    s_nCurStep = -1;
    Game::sharedGame()->TransformEvent(EVENT_GUIDE_SKIPPED, 0, 0, 0);
}
