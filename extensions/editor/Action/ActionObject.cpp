/*
 * Plays one layout timeline as engine actions on its widgets. initWithDictionary builds one
 * ActionNode per track from the file. play stops every track, poses it at time 0, starts its
 * actions and puts simulationActionUpdate on the director's scheduler. Once every track reports
 * done, that check calls the stored callback and then either restarts a looping timeline or takes
 * itself off the scheduler. m_playing, m_scheduled and m_starts are shared by play, stop and the
 * check, so a callback run from inside the check can stop or restart the timeline without the
 * check undoing it.
 */
#include "extensions/editor/Action/ActionObject.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/cocoa/CCArray.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Action/ActionNode.h"
#include "extensions/editor/Action/TimelineJson.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {

using timelinejson::checkType;
using timelinejson::Expect;

namespace {

template <typename Visit>
void forEachNode(CCArray* nodes, Visit visit)
{
    for (unsigned int i = 0; i < nodes->count(); ++i) {
        // Every object in the list is taken to be an ActionNode; initWithDictionary fills the list
        // only with those.
        visit(static_cast<ActionNode*>(nodes->objectAtIndex(i)));
    }
}

}  // namespace

ActionObject::ActionObject()
    : m_pActionNodeList(new CCArray()),
      m_loop(false),
      m_playing(false),
      m_scheduled(false),
      m_unitTime(0.1f),
      m_pScheduler(CCDirector::sharedDirector()->getScheduler()),
      m_pCallback(nullptr),
      m_totalTime(0),
      m_starts(0)
{
    // The array comes from new and init here, so this object holds its one reference and gives it
    // up in the destructor.
    m_pActionNodeList->init();
    // The scheduler is retained for the timeline's whole life, so unscheduleCheck in the
    // destructor still has it to call.
    m_pScheduler->retain();
}

ActionObject::~ActionObject()
{
    // The scheduler holds a timeline while its check is on, so only a stopped or finished one
    // gets here; its tracks may still be running on their widgets.
    forEachNode(m_pActionNodeList, [](ActionNode* node) { node->stopAction(); });
    // Taken off the scheduler before the list and scheduler are released, so no later step can
    // call the check on this object.
    unscheduleCheck();
    m_pActionNodeList->release();
    m_pScheduler->release();
}

void ActionObject::initWithDictionary(const rapidjson::Value& dic, CCObject* root)
{
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    // checkType only logs a mismatch; the getters below still give their defaults for a wrong or
    // missing value.
    checkType(dic, "name", Expect::String, "timeline");
    checkType(dic, "loop", Expect::Bool, "timeline");
    checkType(dic, "unittime", Expect::Number, "timeline");
    checkType(dic, "actionnodelist", Expect::Array, "timeline");

    const char* name = helper->getStringValue_json(dic, "name");
    if (name == nullptr) {
        CCLog("Layout timeline: a timeline without a name; no lookup can find it");
    }
    // setName turns a null name into an empty string.
    setName(name);
    setLoop(helper->getBooleanValue_json(dic, "loop"));
    float unitTime = helper->getFloatValue_json(dic, "unittime");
    // A negative unit time is clamped: -0.5 becomes 0, which puts every frame index at 0 seconds
    // and makes the total time 0.
    if (unitTime < 0) {
        CCLog("Layout timeline \"%s\": unit time %g is below 0; 0 is used", m_name.c_str(),
              unitTime);
        unitTime = 0;
    }
    m_unitTime = unitTime;
    // Tracks already in the list from an earlier call take the new unit time too; the tracks added
    // below get it one by one.
    forEachNode(m_pActionNodeList, [unitTime](ActionNode* node) { node->setUnitTime(unitTime); });

    const int nodeCount = helper->getArrayCount_json(dic, "actionnodelist");
    for (int i = 0; i < nodeCount; ++i) {
        const rapidjson::Value& element = helper->getSubDictionary_json(dic, "actionnodelist", i);
        // The logged index i is the element's position in the file's list, so skipping does not
        // shift the numbers in later messages.
        if (!element.IsObject()) {
            CCLog("Layout timeline \"%s\": track %d is not an object; skipped", m_name.c_str(), i);
            continue;
        }
        auto* node = new ActionNode();
        node->initWithDictionary(element, root);
        node->setUnitTime(unitTime);
        m_pActionNodeList->addObject(node);
        // The list keeps the node; the reference from new is given up here.
        node->release();
    }
    // Run again once all tracks exist so that the total time covers them; the tracks already have
    // this unit time, so this call only measures.
    setUnitTime(unitTime);
}

void ActionObject::setUnitTime(float unitTime)
{
    m_unitTime = unitTime;
    int longest = 0;
    forEachNode(m_pActionNodeList, [&](ActionNode* node) {
        if (node->getUnitTime() != unitTime) {
            node->setUnitTime(unitTime);
        }
        // Each track counts by its own span, last index minus first. With unit time 0.1, tracks
        // spanning frames 2 to 12 and 0 to 5 give spans 10 and 5, so the total time is 1.0
        // seconds.
        longest = std::max(longest, node->getLastFrameIndex() - node->getFirstFrameIndex());
    });
    m_totalTime = unitTime * longest;
}

void ActionObject::play()
{
    // Every track is stopped before the pose at time 0, so no running action moves a widget away
    // from it.
    forEachNode(m_pActionNodeList, [](ActionNode* node) { node->stopAction(); });
    m_playing = false;
    updateToFrameByTime(0);
    forEachNode(m_pActionNodeList, [](ActionNode* node) { node->playAction(); });
    // A check already on the scheduler stays: a new one would only start on the next step, and
    // a looping timeline would miss a step at every restart.
    if (!m_scheduled) {
        // Interval 0 runs the check on every scheduler step, repeating until unscheduleCheck, with
        // no delay and not paused.
        m_pScheduler->scheduleSelector(schedule_selector(ActionObject::simulationActionUpdate),
                                       this, 0, kCCRepeatForever, 0, false);
        m_scheduled = true;
    }
    m_playing = true;
    // Each start bumps the counter, including a restart made from inside the check.
    ++m_starts;
}

void ActionObject::play(CCCallFunc* func)
{
    play();
    // Stored after play(), which leaves the callback alone, so later restarts by play() keep it.
    m_pCallback = func;
}

void ActionObject::stop()
{
    forEachNode(m_pActionNodeList, [](ActionNode* node) { node->stopAction(); });
    unscheduleCheck();
    m_playing = false;
}

void ActionObject::unscheduleCheck()
{
    // The flag makes a second call, or the destructor after stop, a no-op.
    if (m_scheduled) {
        m_scheduled = false;
        m_pScheduler->unscheduleSelector(schedule_selector(ActionObject::simulationActionUpdate),
                                         this);
    }
}

void ActionObject::updateToFrameByTime(float time)
{
    forEachNode(m_pActionNodeList,
                [time](ActionNode* node) { node->updateActionToTimeLine(time); });
}

void ActionObject::simulationActionUpdate(float /*dt*/)
{
    // Any track not yet done ends this step's check; with no tracks at all, the timeline counts as
    // done on the first step.
    for (unsigned int i = 0; i < m_pActionNodeList->count(); ++i) {
        if (!static_cast<ActionNode*>(m_pActionNodeList->objectAtIndex(i))->isActionDoneOnce()) {
            return;
        }
    }
    // The callback may stop or restart this timeline, or drop the layout that owns it.
    retain();
    // The start count before the callback. If the callback calls play, the count moves on and the
    // restart below is skipped, because that play already restarted the timeline. If it calls
    // stop, m_playing is false and nothing more happens.
    const unsigned int starts = m_starts;
    if (m_pCallback != nullptr) {
        m_pCallback->execute();
    }
    if (m_playing && m_starts == starts) {
        if (m_loop) {
            play();
        } else {
            // Finished: the callback has had its one call. The timeline reports playing until
            // it is stopped or started again.
            unscheduleCheck();
        }
    }
    // Balances the retain above; this may drop the last reference, so nothing after it touches the
    // object.
    release();
}

}  // namespace extension
}  // namespace engine
