#ifndef TESTS_SUPPORT_CONTENT_DEMOPACK_H
#define TESTS_SUPPORT_CONTENT_DEMOPACK_H

// The demo content the program runs with by default, written at build time: every state's
// files, the tables with the rows of the demo world (the player's heroes), the loose files the
// states load by name, and a "client.ini" naming the servers to play against.

#include <map>
#include <string>

#include "tests/peer/DemoWorld.h"

#include "tests/support/content/ContentFolder.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// A demo hero's row: its name and pictures, stats by its stars, and no evolution targets.
std::map<int, std::string> HeroCells(const demoworld::Hero& hero);
// A hero row's cells with -1 in each evolution target column: a 0 there reads as a target.
void AddNoEvolutionCells(std::map<int, std::string>& cells);
std::map<int, std::string> WithoutEvolutionTargets(std::map<int, std::string> cells);
// A hero row's speed at level 0 and what each level adds, faster for more stars: without them
// the details read a speed of 0.00.
void AddSpeedCells(int stars, std::map<int, std::string>& cells);

// The content tables with the demo world's heroes in place of the standard hero rows.
tablefixture::TableTree DemoTables();

// Registers the demo tables that the game's hero rules read (heroes, hero levels, awakening,
// skills) and the game constants of its battle score in this process, for a server that applies
// those rules without the game; false when one does not read. A process that runs the game reads
// its own tables instead.
bool LoadDemoHeroRuleTables();

// The whole demo content, with the client configuration given; false when a file could not be
// written.
bool WriteDemoPack(ContentFolder& folder, const std::string& clientIni);

}  // namespace contentkit

#endif
