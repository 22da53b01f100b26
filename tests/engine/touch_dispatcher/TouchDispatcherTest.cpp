/*
 * Checks how the touch dispatcher routes touches. Targeted delegates are offered each touch in
 * priority order and may claim and swallow it, while standard delegates receive the remaining
 * touches as a set. Registrations changed during a dispatch are applied after it ends. Recorder
 * delegates append one entry per call to a shared Log, and each test compares that Log with the
 * expected sequence. The fixture owns the dispatcher, the recorders and two touches ordered so
 * that set iteration follows their ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

using engine::CCEvent;
using engine::CCSet;
using engine::CCTouch;
using engine::CCTouchDispatcher;

namespace {

using Log = std::vector<std::string>;

// Writes "<name>.<call> <ids>" for every call; touches are named by their slot id. Whether a
// began call claims, and what a call does besides, are up to the test.
class Recorder : public engine::CCObject, public engine::CCTouchDelegate {
public:
    // claimsTouch starts as a constant answer; tests may replace it to claim by touch id.
    Recorder(std::string name, Log* log, bool claims)
        : claimsTouch([claims](int) { return claims; }), m_name(std::move(name)), m_log(log)
    {
    }

    // The call is logged before the claim is asked, so a declined began still shows in the Log.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override
    {
        record("began", touch);
        return claimsTouch(touch->getID());
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { record("moved", touch); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { record("ended", touch); }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override { record("cancelled", touch); }

    void ccTouchesBegan(CCSet* touches, CCEvent*) override { recordSet("Began", touches); }
    void ccTouchesMoved(CCSet* touches, CCEvent*) override { recordSet("Moved", touches); }
    void ccTouchesEnded(CCSet* touches, CCEvent*) override { recordSet("Ended", touches); }
    void ccTouchesCancelled(CCSet* touches, CCEvent*) override { recordSet("Cancelled", touches); }

    // Consulted only by ccTouchBegan; its answer is the claim returned to the dispatcher.
    std::function<bool(int id)> claimsTouch;
    // Runs on every call, after it is written down.
    std::function<void()> onCall;

private:
    void record(const char* call, CCTouch* touch)
    {
        done(m_name + "." + call + " " + std::to_string(touch->getID()));
    }
    // Set order is by address: the ids are sorted so that the entry does not depend on it.
    void recordSet(const char* call, CCSet* touches)
    {
        std::vector<int> ids;
        for (engine::CCObject* object : *touches->members) {
            ids.push_back(static_cast<CCTouch*>(object)->getID());
        }
        std::sort(ids.begin(), ids.end());
        std::string entry = m_name + ".touches" + call;
        for (int id : ids) {
            entry += " " + std::to_string(id);
        }
        done(entry);
    }
    // The entry is stored before onCall runs, so a callback that changes registrations
    // mid-dispatch finds its own call already logged.
    void done(const std::string& entry)
    {
        m_log->push_back(entry);
        if (onCall) {
            onCall();
        }
    }

    std::string m_name;
    // Not owned; points at the fixture's Log, which outlives every recorder.
    Log* m_log;
};

class TouchDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        dispatcher = new CCTouchDispatcher();
        dispatcher->init();
        touch[0] = new CCTouch();
        touch[1] = new CCTouch();
        // Sets iterate by address: give the lower address the lower id, so that touches are
        // offered in id order.
        if (std::less<CCTouch*>()(touch[1], touch[0])) {
            std::swap(touch[0], touch[1]);
        }
        // Slot 0 gets id 0 and slot 1 id 1, so Log ids match the slot numbers tests pass to send.
        touch[0]->setTouchInfo(0, 0, 0);
        touch[1]->setTouchInfo(1, 10, 20);
    }

    void TearDown() override
    {
        // The dispatcher goes first so its references to delegates are dropped before each
        // recorder loses the reference it was created with.
        dispatcher->release();
        for (Recorder* recorder : recorders) {
            recorder->release();
        }
        touch[0]->release();
        touch[1]->release();
        engine::CCPoolManager::sharedPoolManager()->pop();
    }

    // A delegate that lives until the end of the test (registrations add their own references).
    Recorder* recorder(const std::string& name, bool claims = true)
    {
        // new gives the single reference that TearDown releases.
        recorders.push_back(new Recorder(name, &log, claims));
        return recorders.back();
    }

    // Sends one phase with the given touches (by slot id).
    void send(unsigned int phase, std::vector<int> ids = {0})
    {
        // A fresh set per call, released once the dispatcher returns; ids index touch[], so only 0
        // and 1 are valid. Any phase other than began, moved and ended counts as cancelled.
        CCSet* set = new CCSet();
        for (int id : ids) {
            set->addObject(touch[id]);
        }
        switch (phase) {
            case engine::CCTOUCHBEGAN:
                dispatcher->touchesBegan(set, nullptr);
                break;
            case engine::CCTOUCHMOVED:
                dispatcher->touchesMoved(set, nullptr);
                break;
            case engine::CCTOUCHENDED:
                dispatcher->touchesEnded(set, nullptr);
                break;
            default:
                dispatcher->touchesCancelled(set, nullptr);
                break;
        }
        set->release();
    }

    // One touch's whole life: began, moved, ended.
    void tap(std::vector<int> ids = {0})
    {
        send(engine::CCTOUCHBEGAN, ids);
        send(engine::CCTOUCHMOVED, ids);
        send(engine::CCTOUCHENDED, ids);
    }

    CCTouchDispatcher* dispatcher = nullptr;
    CCTouch* touch[2] = {};
    std::vector<Recorder*> recorders;
    Log log;
};

// Neither targeted delegate claims, so the touch reaches both standard ones. Lower priority values
// come first in each list, -3 before 9 and -1 before 5, and all targeted calls precede standard
// ones.
TEST_F(TouchDispatch, TargetedDelegatesComeBeforeStandardOnesInPriorityOrder)
{
    dispatcher->addStandardDelegate(recorder("S5"), 5);
    dispatcher->addStandardDelegate(recorder("S-1"), -1);
    dispatcher->addTargetedDelegate(recorder("T9", false), 9, false);
    dispatcher->addTargetedDelegate(recorder("T-3", false), -3, false);

    send(engine::CCTOUCHBEGAN);

    EXPECT_EQ(log, (Log{"T-3.began 0", "T9.began 0", "S-1.touchesBegan 0", "S5.touchesBegan 0"}));
}

// A and B share priority 0, and B, registered later, is asked first; it claims and swallows, so A
// and C at priority 1 never see the touch in any phase.
TEST_F(TouchDispatch, AmongEqualPrioritiesTheLastRegisteredIsServedFirst)
{
    dispatcher->addTargetedDelegate(recorder("A"), 0, true);
    dispatcher->addTargetedDelegate(recorder("B"), 0, true);
    dispatcher->addTargetedDelegate(recorder("C"), 1, true);

    tap();

    EXPECT_EQ(log, (Log{"B.began 0", "B.moved 0", "B.ended 0"})) << "B claims and swallows";
}

// T claims and swallows each touch on its own, leaving the standard delegate an empty set, which
// it is not called with.
TEST_F(TouchDispatch, AClaimedTouchFollowsItsClaimantAndIsSwallowedFromStandardDelegates)
{
    dispatcher->addTargetedDelegate(recorder("T"), 0, true);
    dispatcher->addStandardDelegate(recorder("S"), 0);

    tap({0, 1});

    EXPECT_EQ(log,
              (Log{"T.began 0", "T.began 1", "T.moved 0", "T.moved 1", "T.ended 0", "T.ended 1"}))
        << "with every touch swallowed the standard delegate is not called at all";
}

// picky claims only touch 0, so the standard delegates get the set {1} in their priority order;
// ended for touch 0 then goes only to its claimant.
TEST_F(TouchDispatch, StandardDelegatesGetTheTouchesNobodySwallowed)
{
    Recorder* picky = recorder("T");
    picky->claimsTouch = [](int id) { return id == 0; };
    dispatcher->addTargetedDelegate(picky, 0, true);
    dispatcher->addStandardDelegate(recorder("S"), 0);
    dispatcher->addStandardDelegate(recorder("S2"), 1);

    send(engine::CCTOUCHBEGAN, {0, 1});
    send(engine::CCTOUCHENDED, {0, 1});

    EXPECT_EQ(log, (Log{"T.began 0", "T.began 1", "S.touchesBegan 1", "S2.touchesBegan 1",
                        "T.ended 0", "S.touchesEnded 1", "S2.touchesEnded 1"}));
}

// No declines, so its swallow flag never matters and it hears nothing after began. Yes claims
// without swallowing, so it follows the touch while S still receives it in every phase.
TEST_F(TouchDispatch, ADelegateThatDeclinesGetsNoLaterPhasesEvenIfItSwallows)
{
    dispatcher->addTargetedDelegate(recorder("No", false), 0, true);
    dispatcher->addTargetedDelegate(recorder("Yes"), 1, false);
    dispatcher->addStandardDelegate(recorder("S"), 0);

    tap();

    EXPECT_EQ(log, (Log{"No.began 0", "Yes.began 0", "S.touchesBegan 0", "Yes.moved 0",
                        "S.touchesMoved 0", "Yes.ended 0", "S.touchesEnded 0"}))
        << "a claim without swallowing lets the touch go on";
}

// After cancel the claim is gone, so the move reaches no one.
TEST_F(TouchDispatch, CancelledTouchesEndTheClaim)
{
    dispatcher->addTargetedDelegate(recorder("T"), 0, false);
    send(engine::CCTOUCHBEGAN);
    send(engine::CCTOUCHCANCELLED);
    send(engine::CCTOUCHMOVED);
    EXPECT_EQ(log, (Log{"T.began 0", "T.cancelled 0"}));
}

TEST_F(TouchDispatch, OneDelegateMayHoldATargetedAndAStandardRegistration)
{
    Recorder* both = recorder("D");
    dispatcher->addTargetedDelegate(both, 0, false);
    dispatcher->addStandardDelegate(both, 0);
    dispatcher->addStandardDelegate(both, -5);  // already in the standard list: dropped

    send(engine::CCTOUCHBEGAN);
    EXPECT_EQ(log, (Log{"D.began 0", "D.touchesBegan 0"}));
}

// A's second add, at -10 and swallowing, is ignored: A stays at 5 behind B, and B does not
// swallow, so both are called. Had the second add taken hold, A would have gone first and alone.
TEST_F(TouchDispatch, ASecondRegistrationInTheSameListKeepsTheFirst)
{
    Recorder* a = recorder("A");
    dispatcher->addTargetedDelegate(a, 5, false);
    dispatcher->addTargetedDelegate(recorder("B"), 0, false);
    dispatcher->addTargetedDelegate(a, -10, true);

    send(engine::CCTOUCHBEGAN);
    EXPECT_EQ(log, (Log{"B.began 0", "A.began 0"}));
}

TEST_F(TouchDispatch, RegistrationsKeepTheirDelegatesAlive)
{
    Recorder* delegate = recorder("A");
    dispatcher->addTargetedDelegate(delegate, 0, false);
    dispatcher->addStandardDelegate(delegate, 0);
    engine::CCPoolManager::sharedPoolManager()->pop();
    // Three references: the one from recorder() and one per registration; a single removeDelegate
    // drops both registrations.
    EXPECT_EQ(delegate->retainCount(), 3u);
    dispatcher->removeDelegate(delegate);
    EXPECT_EQ(delegate->retainCount(), 1u) << "both registrations went";
    dispatcher->removeDelegate(nullptr);
}

// The began sent while dispatching was off claimed nothing, so the later ended has no one to go
// to.
TEST_F(TouchDispatch, NothingIsDispatchedWhileDispatchingIsOff)
{
    dispatcher->addTargetedDelegate(recorder("T"), 0, false);
    dispatcher->setDispatchEvents(false);
    send(engine::CCTOUCHBEGAN);
    dispatcher->setDispatchEvents(true);
    send(engine::CCTOUCHENDED);
    EXPECT_TRUE(log.empty()) << "the dropped began left nothing claimed";
}

// Q removes itself on its first call, yet still gets began for touch 1 in the same dispatch; the
// removal applies afterwards, so ended reaches no one.
TEST_F(TouchDispatch, ADelegateRemovingItselfFinishesTheDispatchItIsIn)
{
    Recorder* quitter = recorder("Q");
    quitter->onCall = [this, quitter] { dispatcher->removeDelegate(quitter); };
    dispatcher->addTargetedDelegate(quitter, 0, false);

    send(engine::CCTOUCHBEGAN, {0, 1});
    send(engine::CCTOUCHENDED, {0, 1});

    EXPECT_EQ(log, (Log{"Q.began 0", "Q.began 1"}));
}

// B at 5 runs before A at 10 and, mid-dispatch, removes A and re-adds it at -100 without
// swallowing. The re-add cancels the removal and is itself dropped. On the next touch B is still
// asked first, and A, at 10, swallows the touch away from S.
TEST_F(TouchDispatch, RemovingThenReAddingInOneDispatchKeepsTheOldRegistration)
{
    Recorder* a = recorder("A");
    Recorder* b = recorder("B");
    dispatcher->addTargetedDelegate(a, 10, true);
    dispatcher->addTargetedDelegate(b, 5, false);
    b->onCall = [this, a] {
        dispatcher->removeDelegate(a);
        dispatcher->addTargetedDelegate(a, -100, false);
    };

    send(engine::CCTOUCHBEGAN);
    b->onCall = nullptr;
    log.clear();
    dispatcher->addStandardDelegate(recorder("S"), 0);
    send(engine::CCTOUCHBEGAN, {1});

    EXPECT_EQ(log, (Log{"B.began 1", "A.began 1"})) << "priority 10 and swallowing, as before";
}

// Late is added and removed within one dispatch, so it never receives a touch.
TEST_F(TouchDispatch, AddingThenRemovingInOneDispatchRegistersNothing)
{
    Recorder* a = recorder("A");
    Recorder* late = recorder("Late");
    a->onCall = [this, late] {
        dispatcher->addTargetedDelegate(late, -1, false);
        dispatcher->removeDelegate(late);
    };
    dispatcher->addTargetedDelegate(a, 0, false);

    send(engine::CCTOUCHBEGAN);
    a->onCall = nullptr;
    send(engine::CCTOUCHBEGAN, {1});

    EXPECT_EQ(log, (Log{"A.began 0", "A.began 1"}));
}

// Late, added during the first dispatch at -1, misses touch 1 of that same dispatch and is served
// first, ahead of A, on the next.
TEST_F(TouchDispatch, AnAdditionDuringADispatchTakesEffectAfterIt)
{
    Recorder* a = recorder("A", false);
    Recorder* late = recorder("Late", false);
    a->onCall = [this, late] { dispatcher->addTargetedDelegate(late, -1, false); };
    dispatcher->addTargetedDelegate(a, 0, false);

    send(engine::CCTOUCHBEGAN, {0, 1});
    a->onCall = nullptr;
    send(engine::CCTOUCHBEGAN);

    EXPECT_EQ(log, (Log{"A.began 0", "A.began 1", "Late.began 0", "A.began 0"}));
}

TEST_F(TouchDispatch, AnAdditionInsideADispatchCancelsAQueuedRemovalWhateverItsList)
{
    // The new standard registration is discarded together with the pending removal: the
    // delegate stays what it was, a targeted delegate.
    Recorder* a = recorder("A", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    Recorder* trigger = recorder("T", false);
    trigger->onCall = [this, a] {
        dispatcher->removeDelegate(a);
        dispatcher->addStandardDelegate(a, 0);
    };
    dispatcher->addTargetedDelegate(trigger, -1, false);

    send(engine::CCTOUCHBEGAN);
    trigger->onCall = nullptr;
    log.clear();
    // A is still only targeted: it logs began, never touchesBegan.
    send(engine::CCTOUCHBEGAN);

    EXPECT_EQ(log, (Log{"T.began 0", "A.began 0"}));
}

// Expected: New is registered, and Old, removed a second time after its cancelled removal, is
// gone.
TEST_F(TouchDispatch, ARemovalAfterACancelledRemovalStillUnregisters)
{
    Recorder* old = recorder("Old", false);
    Recorder* newer = recorder("New", false);
    dispatcher->addTargetedDelegate(old, 0, false);
    Recorder* trigger = recorder("T", false);
    trigger->onCall = [this, old, newer] {
        dispatcher->addTargetedDelegate(newer, 0, false);
        dispatcher->removeDelegate(old);
        // Re-adding the removed one cancels its removal; a second removal queues it again.
        dispatcher->addTargetedDelegate(old, 0, false);
        dispatcher->removeDelegate(old);
    };
    dispatcher->addTargetedDelegate(trigger, -1, false);

    send(engine::CCTOUCHBEGAN);
    trigger->onCall = nullptr;
    log.clear();
    send(engine::CCTOUCHBEGAN);

    EXPECT_EQ(log, (Log{"T.began 0", "New.began 0"}));
}

// The dispatch in progress still reaches S; afterwards nothing is registered, including Late,
// added just before removeAllDelegates.
TEST_F(TouchDispatch, RemoveAllInsideADispatchAlsoDropsWhatItAdded)
{
    Recorder* a = recorder("A", false);
    a->onCall = [this] {
        dispatcher->addStandardDelegate(recorder("Late"), 0);
        dispatcher->removeAllDelegates();
    };
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addStandardDelegate(recorder("S"), 0);

    send(engine::CCTOUCHBEGAN);
    EXPECT_EQ(log, (Log{"A.began 0", "S.touchesBegan 0"})) << "the running dispatch completes";
    log.clear();
    send(engine::CCTOUCHBEGAN, {1});
    EXPECT_TRUE(log.empty());
}

// Bare is a CCTouchDelegate but not a CCObject; registering it, like registering null, is expected
// to leave the dispatcher empty, so its began count stays 0.
TEST_F(TouchDispatch, NullOrNonObjectDelegatesAreRefused)
{
    class Bare : public engine::CCTouchDelegate {
    public:
        bool ccTouchBegan(CCTouch*, CCEvent*) override
        {
            ++calls;
            return false;
        }
        int calls = 0;
    } bare;
    dispatcher->addTargetedDelegate(nullptr, 0, false);
    dispatcher->addStandardDelegate(nullptr, 0);
    dispatcher->addTargetedDelegate(&bare, 0, false);
    send(engine::CCTOUCHBEGAN);
    EXPECT_EQ(bare.calls, 0);
}

}  // namespace
