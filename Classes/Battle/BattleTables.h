#ifndef CLASSES_BATTLE_BATTLETABLES_H
#define CLASSES_BATTLE_BATTLETABLES_H

// Rows of the battle's tables read by column number, each cell read as its column is typed, so
// that an integer asked of a float column is truncated, a float of an integer column converted
// and a text of a column that holds none reads as "", never as a stray pointer. A column beyond
// the table reads as 0 or "".

#include <string>

#include "base/DataTable.h"

class BattleRow {
public:
    BattleRow(int table, int id);

    explicit operator bool() const { return m_pRow != nullptr; }
    int i(int column) const;
    float f(int column) const;
    const char* s(int column) const;
    const FIELD* raw() const { return m_pRow; }

private:
    CDataTable* m_pTable;
    const FIELD* m_pRow;
};

// The node effects of the battle's balls, made by name; null (with the engine's log line) when
// the file or armature is missing, so a ball without its pictures still plays.
namespace engine {
class CCNode;
class CCParticleSystemQuad;
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine

namespace battlefx {

// Null for no file, or for one that cannot be made (reported as missing, asked by the caller).
engine::CCParticleSystemQuad* particle(const char* file, const char* caller = __builtin_FILE(),
                                       int line = __builtin_LINE());
engine::extension::CCArmature* armature(const char* name);
// A sprite from the sprite-frame cache, or from a file of that name when no frame has it.
engine::CCSprite* sprite(const char* name);
// The armature named by a file's base name (between the last "/" and the last ".").
std::string armatureNameOf(const char* file);
// Adds the child when there is one.
void addChild(engine::CCNode* parent, engine::CCNode* child, int z, int tag);
// The background music through the player's music switch.
void playMusic(const char* file, bool loop);
// Queues a game event with three integers and two floats.
void queueEvent(int index, int a, int b, int c, float x, float y);

}  // namespace battlefx

#endif
