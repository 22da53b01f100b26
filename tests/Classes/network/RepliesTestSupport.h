#ifndef TESTS_CLASSES_NETWORK_REPLIESTESTSUPPORT_H
#define TESTS_CLASSES_NETWORK_REPLIESTESTSUPPORT_H

// A started game whose network manager is handed packets as if they had come from the server;
// what the handlers queued is read back after the frame's delivery, and what the data classes
// announced is written into a log.

#include <string>
#include <vector>

#include "Classes/data/DataCenter.h"
#include "Classes/network/NetWorkManager.h"
#include "tests/Classes/data/DataTestSupport.h"

namespace replytest {

using Log = std::vector<std::string>;

// What the player sees of an event: the waiting indicator, a tip's text, or the event's number
// and first int.
inline std::string Describe(const EventDefine& event)
{
    if (event.index == EVENT_SYSTEM_TIP) {
        return "tip " + event.strParam;
    }
    if (event.index == EVENT_WAITING) {
        return event.nParam1 > 0 ? "show waiting" : "hide waiting";
    }
    return std::to_string(event.index) + ":" + std::to_string(event.nParam1);
}

class RepliesTest : public datatest::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        events.beginHandler();
        for (DATA_SUBJECT_TYPE subject :
             {SUBJECT_PLAYER_DATA, SUBJECT_COPYSCENE_DATA, SUBJECT_PERSONAL_BASE_DATA,
              SUBJECT_BATTLE_ASSISTANT_LIST_DATA}) {
            center()->AttachDataObserver(subject, &observer);
        }
    }

    void TearDown() override
    {
        events.endHandler();
        DataFixture::TearDown();
    }

    // The packet as the network step hands it to its registered handler.
    MSG_HANDLER_RETURN Receive(Packet& packet) { return game->GetNetworkManager()->OnMsg(&packet); }

    // The events queued since the last call, once delivered.
    Log Delivered()
    {
        game->GetEventManager()->Update(0);
        Log seen;
        for (const EventDefine& event : events.events) {
            seen.push_back(Describe(event));
        }
        events.events.clear();
        return seen;
    }

    // The announcements heard since the last call.
    Log Announced()
    {
        Log heard;
        heard.swap(announced);
        return heard;
    }

    gametest::RecordingHandler events;
    Log announced;
    datatest::RecordingObserver observer{"data", &announced};
};

}  // namespace replytest

#endif  // TESTS_CLASSES_NETWORK_REPLIESTESTSUPPORT_H
