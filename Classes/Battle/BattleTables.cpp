/*
 * Reads cells of the game's data tables and builds battle effects. BattleRow looks up a table and
 * one of its rows once, when it is constructed, and then converts each requested cell according to
 * the field type declared for its column. The battlefx helpers create particle, armature and
 * sprite nodes, attach nodes to parents, play music and queue game events, and each one tolerates
 * null or empty input. None of these functions keep state of their own: everything goes through
 * singletons such as CTableSystem, Game and the sprite-frame cache.
 */
#include "Classes/Battle/BattleTables.h"

#include <cstdlib>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Public/PublicFunc.h"
#include "base/TableSystem.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"

BattleRow::BattleRow(int table, int id) : m_pTable(nullptr), m_pRow(nullptr)
{
    // If the table system is missing, both pointers stay null. If the table is missing, the row is
    // never looked up. In every case a null m_pRow is the single "not found" state that the
    // readers test.
    CTableSystem* tables = CTableSystem::GetInstancePtr();
    m_pTable = tables != nullptr ? tables->GetTableById(table) : nullptr;
    m_pRow = m_pTable != nullptr ? m_pTable->GetlineById(id) : nullptr;
}

int BattleRow::i(int column) const
{
    // m_pRow can only be non-null when m_pTable is, so the field count is read only from a table
    // that was found. A negative or out-of-range column reads as 0.
    if (m_pRow == nullptr || column < 0 || column >= m_pTable->GetFieldsNum()) {
        return 0;
    }
    switch (m_pTable->GetFieldType(column)) {
        case CDataTable::FIELD_TYPE_FLOAT:
            // Float cells go through ClampToInt rather than a bare cast, because a plain
            // float-to-int conversion is undefined for values outside the int range.
            return ClampToInt(m_pRow[column].fValue);
        case CDataTable::FIELD_TYPE_STRING:
            // atoi reads only a leading number: "12abc" gives 12, "abc" gives 0.
            return m_pRow[column].pString != nullptr ? std::atoi(m_pRow[column].pString) : 0;
        case CDataTable::FIELD_TYPE_INT:
            return m_pRow[column].iValue;
        default:
            return 0;
    }
}

float BattleRow::f(int column) const
{
    if (m_pRow == nullptr || column < 0 || column >= m_pTable->GetFieldsNum()) {
        return 0;
    }
    switch (m_pTable->GetFieldType(column)) {
        case CDataTable::FIELD_TYPE_FLOAT:
            return m_pRow[column].fValue;
        case CDataTable::FIELD_TYPE_STRING:
            // atof returns a double, which is narrowed to float here.
            return m_pRow[column].pString != nullptr
                       ? static_cast<float>(std::atof(m_pRow[column].pString))
                       : 0;
        case CDataTable::FIELD_TYPE_INT:
            return static_cast<float>(m_pRow[column].iValue);
        default:
            return 0;
    }
}

const char* BattleRow::s(int column) const
{
    // Only string-typed columns yield text, so a numeric cell is never reinterpreted as a pointer.
    // A string cell holding a null pointer also reads as "".
    if (m_pRow == nullptr || column < 0 || column >= m_pTable->GetFieldsNum() ||
        m_pTable->GetFieldType(column) != CDataTable::FIELD_TYPE_STRING ||
        m_pRow[column].pString == nullptr) {
        return "";
    }
    return m_pRow[column].pString;
}

namespace battlefx {

engine::CCParticleSystemQuad* particle(const char* file, const char* caller, int line)
{
    // A null or empty name returns null without calling the engine. The caller's file and line are
    // forwarded to create for its report.
    return file != nullptr && file[0] != '\0'
               ? engine::CCParticleSystemQuad::create(file, caller, line)
               : nullptr;
}

engine::extension::CCArmature* armature(const char* name)
{
    return name != nullptr && name[0] != '\0' ? engine::extension::CCArmature::create(name)
                                              : nullptr;
}

engine::CCSprite* sprite(const char* name)
{
    if (name == nullptr || name[0] == '\0') {
        return nullptr;
    }
    // A name registered as a sprite frame takes precedence over an image file of the same name.
    if (engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) != nullptr) {
        return engine::CCSprite::createWithSpriteFrameName(name);
    }
    return engine::CCSprite::create(name);
}

std::string armatureNameOf(const char* file)
{
    // Example: "fx/hit.ExportJson" has its slash at 2, so begin is 3; the dot is at 6, so the
    // result is "hit". In "a.b/c" the dot lies before begin, so the whole tail "c" is returned.
    // ".hidden" is returned unchanged, and a null file gives "".
    const std::string path = file != nullptr ? file : "";
    const size_t slash = path.rfind('/');
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && dot > begin ? path.substr(begin, dot - begin)
                                                   : path.substr(begin);
}

void addChild(engine::CCNode* parent, engine::CCNode* child, int z, int tag)
{
    // A null parent or null child silently skips the call.
    if (parent != nullptr && child != nullptr) {
        parent->addChild(child, z, tag);
    }
}

void playMusic(const char* file, bool loop)
{
    Game* game = Game::sharedGame();
    DataCenter* data = game != nullptr ? game->GetDataCenter() : nullptr;
    // Music plays only when the game, its data centre and its settings object all exist; otherwise
    // the call does nothing.
    if (data != nullptr && data->getGameSettingData() != nullptr) {
        data->getGameSettingData()->playMusic(file, loop);
    }
}

void queueEvent(int index, int a, int b, int c, float x, float y)
{
    if (Game* game = Game::sharedGame()) {
        // index is cast to EVENT_INDEX_DEFINE as it stands. When there is no Game, nothing is
        // queued.
        game->TransformEvent(static_cast<EVENT_INDEX_DEFINE>(index), a, b, c, x, y);
    }
}

}  // namespace battlefx
