// The town replies: the building list from the game server through the network manager's
// table to the personal base data, and the event the home state waits for.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/data/PersonalBaseData.h"
#include "Public/Packets/TownPackets.h"
#include "tests/Classes/network/RepliesTestSupport.h"

using replytest::Log;

namespace {

Building Record(int objectId, int level)
{
    Building building;
    building.m_nObjectId = objectId;
    building.m_nLevel = level;
    return building;
}

class TownRepliesTest : public replytest::RepliesTest {
protected:
    PersonalBaseData* base() { return center()->getPersonalBaseData(); }

    // Object id and level of every stored building, in order.
    std::vector<std::pair<int, int>> Stored()
    {
        std::vector<std::pair<int, int>> stored;
        for (int i = 0; i < base()->getBuildingCount(); ++i) {
            const Building* building = base()->getBuildingDataByIndex(i);
            stored.emplace_back(building->m_nObjectId, building->m_nLevel);
        }
        return stored;
    }
};

TEST_F(TownRepliesTest, TheCompleteTownIsStoredInOrderAndAnnouncedEvenWhenEmpty)
{
    struct Case {
        const char* name;
        std::vector<Building> town;
        std::vector<std::pair<int, int>> stored;
    };
    const std::vector<Case> cases = {
        {"two buildings", {Record(4, 2), Record(1, 5)}, {{4, 2}, {1, 5}}},
        {"no buildings", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base()->CleanUp();
        SCSendAllBuildingData town;
        town.m_nUpdateFlag = 0;
        town.m_vecBuildings = c.town;

        EXPECT_EQ(Receive(town), MSG_RETURN_OK);

        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Delivered(), (Log{"25:0"}));
    }
}

TEST_F(TownRepliesTest, AnUpdateOverwritesTheBuildingsItNamesAndSkipsTheRest)
{
    const Building first = Record(4, 2);
    const Building second = Record(1, 5);
    base()->addBuilding(&first);
    base()->addBuilding(&second);
    SCSendAllBuildingData update;
    update.m_nUpdateFlag = 1;
    update.m_vecBuildings = {Record(1, 6), Record(9, 1)};

    EXPECT_EQ(Receive(update), MSG_RETURN_OK);

    EXPECT_EQ(Stored(), (std::vector<std::pair<int, int>>{{4, 2}, {1, 6}}));
    EXPECT_TRUE(Delivered().empty()) << "an update is not the town's arrival";
}

}  // namespace
