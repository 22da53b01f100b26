/*
 * Holds one widget's timeline track. initWithDictionary reads the file's frames into five per-kind
 * lists, indexed by FrameType, and binds the widget whose action tag matches. setUnitTime (or a
 * direct refreshActionProperty) turns the lists into a spawn of one sequence per kind, and
 * playAction wraps that spawn in a fresh action and runs it on the widget. updateActionToTimeLine
 * instead poses the widget at a given time by starting eased actions and updating them directly.
 * The widget is reached through m_target, so every step checks for a missing widget.
 */
#include "extensions/editor/Action/ActionNode.h"

#include <algorithm>
#include <vector>

#include "engine/actions/CCActionInterval.h"
#include "engine/cocoa/CCArray.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Action/TimelineJson.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {

using timelinejson::checkType;
using timelinejson::Expect;

namespace {

// There is no bounds check here; every caller keeps the index below the list's count.
ActionFrame* frameAt(CCArray* frames, unsigned int index)
{
    return static_cast<ActionFrame*>(frames->objectAtIndex(index));
}

// The colour channels of a file keep their low 8 bits.
unsigned char channel(int value)
{
    // For example, 300 becomes 44, and -1 becomes 255.
    return static_cast<unsigned char>(value & 0xFF);
}

// Appends the key frames one frame object of the file carries, one per kind present.
void readFrame(const rapidjson::Value& frame, CCArray* lists)
{
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    checkType(frame, "frameid", Expect::Int, "frame");
    checkType(frame, "tweenType", Expect::Int, "frame");
    checkType(frame, "tweenParameter", Expect::Array, "frame");
    const int index = helper->getIntValue_json(frame, "frameid");
    const int tween = helper->getIntValue_json(frame, "tweenType");
    std::vector<float> parameters;
    const int parameterCount = helper->getArrayCount_json(frame, "tweenParameter");
    for (int i = 0; i < parameterCount; ++i) {
        // Parameters keep their file order, which the custom curve reads as its four control
        // values.
        parameters.push_back(helper->getFloatValueFromArray_json(frame, "tweenParameter", i));
    }

    // Every key frame built from one file frame shares its frame index, easing type and
    // parameters.
    auto append = [&](ActionFrame* made) {
        made->setEasingType(tween);
        made->setEasingParameter(parameters);
        made->setFrameIndex(index);
        // The list is chosen by the frame type that the kind's constructor set, and the
        // constructor of ActionNode has already made all five lists.
        static_cast<CCArray*>(lists->objectAtIndex(made->getFrameType()))->addObject(made);
        made->release();
    };

    // Only the first key of each group decides whether that kind is present, so positiony, scaley,
    // colorg and colorb are read whenever their first key exists. One file frame can add up to
    // five key frames.
    if (helper->checkObjectExist_json(frame, "positionx")) {
        checkType(frame, "positionx", Expect::Number, "frame");
        checkType(frame, "positiony", Expect::Number, "frame");
        auto* move = new ActionMoveFrame();
        move->setPosition(CCPoint(helper->getFloatValue_json(frame, "positionx"),
                                  helper->getFloatValue_json(frame, "positiony")));
        append(move);
    }
    if (helper->checkObjectExist_json(frame, "scalex")) {
        checkType(frame, "scalex", Expect::Number, "frame");
        checkType(frame, "scaley", Expect::Number, "frame");
        auto* scale = new ActionScaleFrame();
        scale->setScaleX(helper->getFloatValue_json(frame, "scalex"));
        scale->setScaleY(helper->getFloatValue_json(frame, "scaley"));
        append(scale);
    }
    if (helper->checkObjectExist_json(frame, "rotation")) {
        checkType(frame, "rotation", Expect::Number, "frame");
        auto* rotation = new ActionRotationFrame();
        rotation->setRotation(helper->getFloatValue_json(frame, "rotation"));
        append(rotation);
    }
    if (helper->checkObjectExist_json(frame, "opacity")) {
        checkType(frame, "opacity", Expect::Int, "frame");
        auto* fade = new ActionFadeFrame();
        // The int is kept in full here; ActionFadeFrame masks it to 8 bits only when building an
        // action.
        fade->setOpacity(helper->getIntValue_json(frame, "opacity"));
        append(fade);
    }
    if (helper->checkObjectExist_json(frame, "colorr")) {
        for (const char* key : {"colorr", "colorg", "colorb"}) {
            checkType(frame, key, Expect::Int, "frame");
        }
        auto* tint = new ActionTintFrame();
        tint->setColor(ccc3(channel(helper->getIntValue_json(frame, "colorr")),
                            channel(helper->getIntValue_json(frame, "colorg")),
                            channel(helper->getIntValue_json(frame, "colorb"))));
        append(tint);
    }
}

}  // namespace

// A frame index is multiplied by the unit time, so with 0.1 frame 20 falls at 2 seconds.
ActionNode::ActionNode()
    : m_unitTime(0.1f),
      m_actionTag(0),
      m_pActionSpawn(nullptr),
      m_pAction(nullptr),
      m_pFrameArray(new CCArray())
{
    m_pFrameArray->init();
    for (int kind = 0; kind < kKeyframeMax; ++kind) {
        // There is one empty list per kind, in FrameType order, so getFrames never returns null
        // for a kind below kKeyframeMax.
        m_pFrameArray->addObject(CCArray::create());
    }
}

ActionNode::~ActionNode()
{
    releaseIfSet(m_pActionSpawn);
    releaseIfSet(m_pAction);
    m_pFrameArray->release();
}

CCArray* ActionNode::getFrames(int frameType) const
{
    // Any out-of-range kind gives null; the loops below only ask for valid kinds.
    if (frameType < 0 || frameType >= kKeyframeMax) {
        return nullptr;
    }
    return static_cast<CCArray*>(m_pFrameArray->objectAtIndex(frameType));
}

void ActionNode::initWithDictionary(const rapidjson::Value& dic, CCObject* root)
{
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    checkType(dic, "ActionTag", Expect::Int, "track");
    checkType(dic, "actionframelist", Expect::Array, "track");
    setActionTag(helper->getIntValue_json(dic, "ActionTag"));
    const int frameCount = helper->getArrayCount_json(dic, "actionframelist");
    for (int i = 0; i < frameCount; ++i) {
        const rapidjson::Value& frame = helper->getSubDictionary_json(dic, "actionframelist", i);
        if (!frame.IsObject()) {
            CCLog(
                "Layout timeline: frame %d of the track of action tag %d is not an object; "
                "skipped",
                i, m_actionTag);
            continue;
        }
        // Frames are appended in file order and never sorted; refreshActionProperty and
        // updateActionToTimeLine deal with any that are out of order.
        readFrame(frame, m_pFrameArray);
    }
    // Binding comes after the frames are read; no action is built here, since that happens when
    // setUnitTime is called.
    initActionNodeFromRoot(root);
}

void ActionNode::initActionNodeFromRoot(CCObject* root)
{
    auto* widget = dynamic_cast<ui::Widget*>(root);
    // A root that is not a widget leaves no target, and then every build, play and pose step
    // returns early.
    m_target.reset(widget != nullptr
                       ? ui::UIHelper::seekActionWidgetByActionTag(widget, m_actionTag)
                       : nullptr);
}

void ActionNode::setUnitTime(float unitTime)
{
    m_unitTime = unitTime;
    // Durations depend on the unit time, so the spawn is rebuilt every time the unit time changes.
    refreshActionProperty();
}

CCNode* ActionNode::getActionNode()
{
    return m_target.get();
}

CCSpawn* ActionNode::refreshActionProperty()
{
    // Without a target, the stored spawn and action are left as they were.
    if (m_target.get() == nullptr) {
        return nullptr;
    }
    CCArray* sequences = CCArray::create();
    for (int kind = 0; kind < kKeyframeMax; ++kind) {
        CCArray* frames = getFrames(kind);
        const unsigned int count = frames->count();
        if (count == 0) {
            continue;
        }
        CCArray* segments = CCArray::createWithCapacity(count);
        for (unsigned int i = 0; i < count; ++i) {
            ActionFrame* frame = frameAt(frames, i);
            CCActionInterval* segment = nullptr;
            if (i == 0) {
                // The first frame gets a zero-length segment, so playback snaps the widget to that
                // frame's value at the start.
                segment = frame->getAction(0);
            } else {
                ActionFrame* previous = frameAt(frames, i - 1);
                // For example, frames 0, 10 and 25 with a unit time of 0.1 give segments of 0, 1.0
                // and 1.5 seconds.
                float duration = (frame->getFrameIndex() - previous->getFrameIndex()) * m_unitTime;
                if (duration < 0) {
                    // Frames out of order: the widget jumps back rather than running time
                    // backwards.
                    CCLog(
                        "Layout timeline: frame %d follows frame %d in the track of action tag "
                        "%d; played without a duration",
                        frame->getFrameIndex(), previous->getFrameIndex(), m_actionTag);
                    duration = 0;
                }
                // The previous frame is passed so that a rotation turns by the difference between
                // the two angles.
                segment = frame->getAction(duration, previous);
            }
            // Null segments, such as those from a base ActionFrame, are dropped, and the rest of
            // the sequence still plays.
            if (segment != nullptr) {
                segments->addObject(segment);
            }
        }
        // A null sequence is left out, so a kind contributes nothing when it cannot be built.
        if (CCSequence* sequence = CCSequence::create(segments)) {
            sequences->addObject(sequence);
        }
    }
    releaseIfSet(m_pActionSpawn);
    m_pActionSpawn = nullptr;
    // The old play action wrapped the old spawn, so it is dropped along with it.
    releaseIfSet(m_pAction);
    m_pAction = nullptr;
    // A track with no frames of any kind has nothing to play, and playAction will then return
    // early.
    if (sequences->count() == 0) {
        return nullptr;
    }
    assignRetained(m_pActionSpawn, CCSpawn::create(sequences));
    return m_pActionSpawn;
}

void ActionNode::playAction()
{
    if (m_target.get() == nullptr || m_pActionSpawn == nullptr) {
        return;
    }
    // Each play wraps the spawn in a new one-item sequence; m_pAction is what stopAction and
    // isActionDoneOnce look at.
    assignRetained(m_pAction, static_cast<CCAction*>(CCSequence::create(m_pActionSpawn, nullptr)));
    runAction();
}

void ActionNode::runAction()
{
    if (CCNode* target = m_target.get()) {
        if (m_pAction != nullptr) {
            // The target only runs the action when playAction has built one.
            target->runAction(m_pAction);
        }
    }
}

void ActionNode::stopAction()
{
    CCNode* target = m_target.get();
    // This only stops the action from the latest play; other actions on the widget keep running.
    if (target != nullptr && m_pAction != nullptr) {
        target->stopAction(m_pAction);
    }
}

bool ActionNode::isActionDoneOnce()
{
    // A widget destroyed while the track played ends the track.
    if (m_pAction == nullptr || m_target.get() == nullptr) {
        return true;
    }
    // The action's own done flag reports whether the play has finished.
    return m_pAction->isDone();
}

int ActionNode::getFirstFrameIndex()
{
    // Only the first element of each list is read, which assumes the file lists each kind in
    // ascending order. A track with no frames reports 0.
    int first = 99999;
    bool any = false;
    for (int kind = 0; kind < kKeyframeMax; ++kind) {
        CCArray* frames = getFrames(kind);
        if (frames->count() > 0) {
            any = true;
            first = std::min(first, frameAt(frames, 0)->getFrameIndex());
        }
    }
    return any ? first : 0;
}

int ActionNode::getLastFrameIndex()
{
    // Only the last element of each list is read. For example, move frames ending at 30 and fade
    // frames ending at 45 give 45, and a track with no frames reports 0.
    int last = -1;
    bool any = false;
    for (int kind = 0; kind < kKeyframeMax; ++kind) {
        CCArray* frames = getFrames(kind);
        if (frames->count() > 0) {
            any = true;
            last = std::max(last, frameAt(frames, frames->count() - 1)->getFrameIndex());
        }
    }
    return any ? last : 0;
}

// For each kind, this finds the first frame whose time is at or after the given time. The result
// is whatever the last kind that found such a frame set it to, and a kind whose frames all end
// before that time is left unposed.
bool ActionNode::updateActionToTimeLine(float time)
{
    bool result = false;
    for (int kind = 0; kind < kKeyframeMax; ++kind) {
        CCArray* frames = getFrames(kind);
        const unsigned int count = frames->count();
        for (unsigned int i = 0; i < count; ++i) {
            ActionFrame* frame = frameAt(frames, i);
            const float frameTime = frame->getFrameIndex() * m_unitTime;
            // This is an exact float comparison, so it only matches a time computed the same way,
            // as frame index times unit time.
            if (frameTime == time) {
                easingToFrame(1, 1, nullptr, frame);
                result = true;
                break;
            }
            if (frameTime > time) {
                if (i == 0) {
                    // A time before a kind's first frame poses that frame fully and reports false.
                    easingToFrame(1, 1, nullptr, frame);
                    result = false;
                    break;
                }
                ActionFrame* previous = frameAt(frames, i - 1);
                const float previousTime = previous->getFrameIndex() * m_unitTime;
                const float duration =
                    (frame->getFrameIndex() - previous->getFrameIndex()) * m_unitTime;
                // The widget is set to the previous frame first, so the next action starts from
                // that value; a rotation by the difference then lands between the two angles.
                easingToFrame(duration, 1, nullptr, previous);
                // Frames out of order can leave no time between the two; then the later one
                // holds.
                const float progress = duration > 0 ? (time - previousTime) / duration : 1;
                // The progress ranges from 0 at the previous frame to 1 at this one, and the ease
                // maps it onto its curve.
                easingToFrame(duration, progress, previous, frame);
                result = true;
                break;
            }
        }
    }
    return result;
}

void ActionNode::easingToFrame(float duration, float progress, ActionFrame* from, ActionFrame* to)
{
    // A null from means an absolute action, which is also what every kind except rotation builds.
    CCActionInterval* action = to->getAction(duration, from);
    CCNode* target = m_target.get();
    if (action == nullptr || target == nullptr) {
        return;
    }
    // Starting records the target's current state as the start value, so update then moves the
    // widget the given fraction of the way, and 1 lands it exactly on the frame's value.
    action->startWithTarget(target);
    action->update(progress);
}

}  // namespace extension
}  // namespace engine
