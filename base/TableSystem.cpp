/*
 * Keeps the static data tables in a vector of owned pointers, one slot per id. Initial sizes it as
 * the main slots followed by the sub-table slots, LoadTableFromMemory fills main ids from bytes,
 * and InitSubFile hands out sub-table ids in order from m_nNextSubTableId. Initial must run before
 * any load, since every slot check is against the vector's size. Destroy empties the vector but
 * keeps the counts, so afterwards GetTableById logs nothing for an id below the total yet still
 * returns null.
 */
#include "base/TableSystem.h"

#include "base/LogSystem.h"

namespace {

const int kTableLogFile = 1;
const enum_LOG_LEVEL kTableLogLevel = LOG_LEVEL_ERROR;

}  // namespace

// Starting at -1 makes InitSubFile refuse every path until Initial sets the first sub-table id,
// because -1 is below any main count.
CTableSystem::CTableSystem()
    : m_nTotalCount(0), m_nMainCount(0), m_nSubTableCount(0), m_nNextSubTableId(-1)
{
}

// The registry outlives every user of its rows, so it may free the tables at exit.
CTableSystem::~CTableSystem()
{
    Destroy();
}

CDataTable* const* CTableSystem::Initial(int mainCount, int subCount)
{
    // Destroying first frees the tables of an earlier Initial instead of dropping their pointers
    // when the vector is reassigned.
    Destroy();
    // Negative counts become 0, so Initial(-3, 2) gives two slots, ids 0 and 1, both for
    // sub-tables.
    m_nMainCount = mainCount > 0 ? mainCount : 0;
    m_nSubTableCount = subCount > 0 ? subCount : 0;
    m_nTotalCount = m_nMainCount + m_nSubTableCount;
    m_tables.assign(m_nTotalCount, nullptr);
    // Sub-table ids follow the main ones: with 10 main and 5 sub slots, InitSubFile hands out 10
    // through 14, and a sixth call gets 15, which IsSlot rejects.
    m_nNextSubTableId = m_nMainCount;
    return m_tables.data();
}

void CTableSystem::Destroy()
{
    for (CDataTable*& table : m_tables) {
        delete table;
        table = nullptr;
    }
    m_tables.clear();
    m_tables.shrink_to_fit();
}

int CTableSystem::LoadTableFromMemory(int id, const char* name, const char* data, int size)
{
    if (!IsSlot(id)) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "TableSystem init file faild! Wrong id : %d", id);
        return 0;
    }
    if (m_tables[id] != nullptr) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "TableSystem init file faild! Id has been used: %d", id);
        return 0;
    }
    // The table is registered before the bytes are checked, so a null or empty buffer still leaves
    // an empty table in the slot and returns 0; a later load under this id then fails as already
    // used.
    m_tables[id] = new CDataTable(name, this);
    if (data == nullptr || size <= 0) {
        return 0;
    }
    return m_tables[id]->InitFromMemory(data, size);
}

int CTableSystem::InitSubFile(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return -1;
    }
    // The id is taken and the counter advanced before any check, so a sub file that fails still
    // uses up its id.
    const int id = m_nNextSubTableId;
    if (m_nNextSubTableId >= 0) {
        ++m_nNextSubTableId;
    }
    if (id < m_nMainCount || !IsSlot(id)) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "TableSystem init sub file faild! Wrong id : %d", id);
        return -1;
    }
    if (m_tables[id] != nullptr) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "TableSystem init sub file faild! Id has been used: %d", id);
        return -1;
    }
    m_tables[id] = new CDataTable(path, this);
    // On a false Initial the table stays in its slot, so the id cannot be loaded again without
    // UnloadTable.
    if (!m_tables[id]->Initial()) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "TableSystem init sub file [%s] faild! Initial return False, "
                                    "id=%d",
                                    path, id);
        return -1;
    }
    return id;
}

void CTableSystem::UnloadTable(int id)
{
    // An id outside the slots is ignored; an empty slot just stays empty, as deleting null does
    // nothing.
    if (IsSlot(id)) {
        delete m_tables[id];
        m_tables[id] = nullptr;
    }
}

CDataTable* CTableSystem::GetTableById(int id)
{
    // This range test logs and the slot test below does not; they differ only after Destroy has
    // emptied the slots.
    if (id < 0 || id >= m_nTotalCount) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "TableSystem GetTableById faild! Wrong id : %d", id);
        return nullptr;
    }
    return IsSlot(id) ? m_tables[id] : nullptr;
}
