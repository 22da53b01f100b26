/*
 * Checks two pieces of the data center through a recording observer that writes each announcement
 * into a shared log: the player state, whose every set is announced even when the value repeats,
 * and the battle assistant list, whose entries are read by an index counted from the list's end.
 * Each test begins observing its subject before changing data and ends observing before returning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/BattleAssistantListData.h"
#include "Classes/data/PlayerStateData.h"
#include "tests/Classes/data/DataTestSupport.h"

using datatest::Log;
using datatest::RecordingObserver;

namespace {

class PlayerStateAndAssistantTest : public datatest::DataFixture {
protected:
    Log log;
};

TEST_F(PlayerStateAndAssistantTest, EverySetOfThePlayerStateIsAnnouncedEvenWhenUnchanged)
{
    PlayerStateData* state = center()->getPlayerStateData();
    EXPECT_EQ(state->getPlayerState(), PLAYER_STATE_UNKNOWN);
    RecordingObserver observer("login", &log);
    // The handler reads the state while the announcement is under way, so its line shows the value
    // already stored at the moment observers are told.
    observer.onChange = [&](DATA_SUBJECT_TYPE, int) {
        log.push_back("sees " + std::to_string(state->getPlayerState()));
    };
    observer.BeginObserver(SUBJECT_PLAYER_STATE_DATA);

    state->setPlayerState(PLAYER_STATE_SERVER_CONNECTED);
    state->setPlayerState(PLAYER_STATE_SERVER_CONNECTED);
    // Each set yields the observer's own entry and then the handler's line, so two equal sets give
    // four lines rather than two.
    EXPECT_EQ(log, (Log{"login 4:0", "sees 2", "login 4:0", "sees 2"}));
    observer.EndObserver(SUBJECT_PLAYER_STATE_DATA);
}

TEST_F(PlayerStateAndAssistantTest, AssistantsAreCountedFromTheEndOfTheList)
{
    std::vector<PlayerPrimInfoWithAssisHero> players(3);
    for (int i = 0; i < 3; ++i) {
        players[i].m_nPlayerId = 100 + i;
    }
    BattleAssistantListData* list = center()->getBattleAssistantListData();
    RecordingObserver observer("invite", &log);
    observer.BeginObserver(SUBJECT_BATTLE_ASSISTANT_LIST_DATA);
    list->setData(players.data(), 3);
    EXPECT_EQ(log, (Log{"invite 11:11"}));

    struct Case {
        const char* name;
        int index;
        int expectedPlayer;  // 0 for none
    };
    // With players 100, 101, 102 stored in that order, index 0 yields 102 and index 2 yields 100;
    // 3 equals the count and -1 is negative, so both yield null.
    const std::vector<Case> cases = {
        {"0 is the last listed", 0, 102},
        {"the first listed", 2, 100},
        {"past the list", 3, 0},
        {"negative", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerPrimInfoWithAssisHero* found = list->data(c.index);
        EXPECT_EQ(found != nullptr ? found->m_nPlayerId : 0, c.expectedPlayer);
    }

    list->clearAllData();
    EXPECT_EQ(list->data(0), nullptr);
    EXPECT_EQ(log.size(), 1u) << "emptying is not announced";
    // A null source with a nonzero count empties the list instead of reading five entries from it.
    list->setData(nullptr, 5);
    EXPECT_EQ(list->count(), 0) << "a missing list replaces with none";
    observer.EndObserver(SUBJECT_BATTLE_ASSISTANT_LIST_DATA);
}

}  // namespace
