/*
 * Tests StateManager with three RecordingStates that log their calls into a shared Log, so each
 * test can compare the exact order of enter, exit and update calls. A switch request is only acted
 * on at the next Update, and only the last request made before it counts. A name that does not
 * match falls back to the first state added. Each test uses the fixture's manager, which has the
 * three states registered in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/gamestate/StateMachine.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"

using engine_test::Log;

namespace {

// A state that writes "<name>.<call>" for its enter, exit and update calls.
class RecordingState : public BaseState {
public:
    // The log is not owned: every state of a fixture writes into the fixture's one Log, so the
    // order of calls across states is kept.
    RecordingState(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    void Enter() override { record("enter"); }
    void Exit() override { record("exit"); }
    // Records first and requests the switch afterwards, so the log shows this update before the
    // exit and enter that the request causes.
    void Update(float) override
    {
        record("update");
        if (!switchOnUpdate.empty()) {
            GetManager()->SwitchState(switchOnUpdate.c_str());
            // Clearing makes the request one-shot; otherwise each later Update would switch again.
            switchOnUpdate.clear();
        }
    }

    // Name of the state to request during the next Update; empty means no request.
    std::string switchOnUpdate;

private:
    void record(const char* call) { m_log->push_back(m_name + "." + call); }

    std::string m_name;
    Log* m_log;
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Order matters: splash(), login() and home() index into states, and the first state added
        // is the one unknown names fall back to.
        for (const char* name : {kGameStateSplash, kGameStateLogin, kGameStateHomestead}) {
            auto* state = new RecordingState(name, &log);
            states.push_back(state);
            manager._AddState(state, name);
        }
    }

    RecordingState* splash() { return states[0]; }
    RecordingState* login() { return states[1]; }
    RecordingState* home() { return states[2]; }

    StateManager manager;
    std::vector<RecordingState*> states;
    Log log;
};

TEST_F(StateMachineTest, OnlyTheLastRequestOfAFrameIsEnteredAtTheNextUpdate)
{
    manager.SwitchState(kGameStateLogin);
    manager.SwitchState(kGameStateHomestead);
    // Both requests are only queued until Update, so no state has been entered yet.
    EXPECT_EQ(manager.GetCurrentState(), nullptr) << "nothing happens before the update";

    manager.Update(0.1f);
    // Only the last request is acted on: login is never entered, and nothing exits because no
    // state was current.
    EXPECT_EQ(log, (Log{"GameStateHomestead.enter"}));
    EXPECT_EQ(manager.GetCurrentState(), home());
    EXPECT_TRUE(home()->IsActive());
    EXPECT_FALSE(login()->IsActive());
    EXPECT_TRUE(manager.IsInState(kGameStateHomestead));
}

TEST_F(StateMachineTest, ASwitchRequestedInsideUpdateHappensAfterItWithExitBeforeEnter)
{
    manager.SwitchState(kGameStateLogin);
    manager.Update(0.1f);
    // Clears the entry into login so that only the second Update's calls are compared.
    log.clear();
    login()->switchOnUpdate = kGameStateHomestead;

    manager.Update(0.1f);
    EXPECT_EQ(log,
              (Log{"GameStateLogin.update", "GameStateLogin.exit", "GameStateHomestead.enter"}));
    EXPECT_EQ(manager.GetPreviousState(), login());
    EXPECT_FALSE(login()->IsActive());
}

TEST_F(StateMachineTest, UnknownNamesSelectTheFirstState)
{
    struct Case {
        const char* name;
        const char* requested;
    };
    const Case cases[] = {
        {"misspelt", "GameStateHomested"},
        {"other case", "gamestatelogin"},
        {"empty", ""},
        {"none", nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Misspelt, differently cased, empty and null names all resolve to the first state added.
        EXPECT_EQ(manager.GetState(row.requested), splash());
        // Makes login current first, so the fallback to splash shows up as an exit and an enter.
        manager.SwitchState(kGameStateLogin);
        manager.Update(0);
        log.clear();
        manager.SwitchState(row.requested);
        manager.Update(0);
        EXPECT_EQ(log,
                  (Log{"GameStateLogin.update", "GameStateLogin.exit", "GameStateSplash.enter"}));
    }
}

TEST_F(StateMachineTest, SwitchingToTheCurrentStateExitsAndEntersItAgain)
{
    manager.SwitchState(kGameStateLogin);
    manager.Update(0);
    log.clear();
    manager.SwitchState(kGameStateLogin);
    manager.Update(0);
    // Requesting the current state is not skipped; it exits and enters again.
    EXPECT_EQ(log, (Log{"GameStateLogin.update", "GameStateLogin.exit", "GameStateLogin.enter"}));
    EXPECT_TRUE(login()->IsActive());
}

TEST_F(StateMachineTest, TimeInStateRestartsAtEachSwitch)
{
    manager.SwitchState(kGameStateLogin);
    manager.Update(0.25f);
    manager.Update(0.25f);
    EXPECT_FLOAT_EQ(manager.GetTimeInState(), 0.5f);
    manager.SwitchState(kGameStateSplash);
    manager.Update(0.25f);
    // The Update that performs the switch counts toward the new state: 0.25 here, not 0 or 0.75.
    EXPECT_FLOAT_EQ(manager.GetTimeInState(), 0.25f);
}

TEST_F(StateMachineTest, TheMachineHoldsThirtyTwoStatesAtMost)
{
    // Fills from the three fixture states up to kMaxStates, so the next add is the first one
    // refused.
    for (int i = manager.GetStateCount(); i < StateManager::kMaxStates; ++i) {
        EXPECT_TRUE(manager._AddState(new RecordingState("extra", &log), "extra"));
    }
    auto* oneTooMany = new RecordingState("late", &log);
    EXPECT_FALSE(manager._AddState(oneTooMany, "late"));
    // The refused name was never registered, so looking it up falls back to splash.
    EXPECT_EQ(manager.GetState("late"), splash());
    // The manager refused this state, so the test releases it itself.
    oneTooMany->release();
}

}  // namespace
