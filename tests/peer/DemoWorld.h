#ifndef TESTS_PEER_DEMOWORLD_H
#define TESTS_PEER_DEMOWORLD_H

// The demo's world, shared by the stand-in servers (the player's heroes, zone and address) and
// the demo content (the table rows those heroes need), so that the two always agree.
// Header-only: the content kit reads it without linking the servers.

namespace demoworld {

// The stand-in's HTTP port, named by the demo content's "client.ini"; the login and game servers
// take ports the system picks and are found through the server list.
const int kHttpPort = 47810;
const int kZoneId = 1;
const char* const kZoneName = "本机 Local";

struct Hero {
    int id;            // row of the hero table
    const char* name;  // in UTF-8
    int stars;         // 1 to 5
    int nature;        // the element, 1 to 5
    int level;
};

// The player's heroes; the first three make the active team, the first leads it.
const Hero kHeroes[] = {
    {1001, "关羽", 5, 1, 12}, {1002, "张飞", 4, 2, 10}, {1003, "赵云", 4, 3, 9},
    {1004, "黄忠", 3, 4, 6},  {1005, "马超", 2, 5, 3},
};
const int kTeamSize = 3;

}  // namespace demoworld

#endif  // TESTS_PEER_DEMOWORLD_H
