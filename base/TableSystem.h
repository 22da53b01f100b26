#ifndef BASE_TABLESYSTEM_H
#define BASE_TABLESYSTEM_H

#include <memory>
#include <vector>

#include "base/DataTable.h"
#include "base/Singleton.h"

// The registry of static data tables: one slot per table id for the main tables, then room for
// the sub-tables that "sub" cells name. Tables and their rows live until Destroy.
class CTableSystem : public Singleton<CTableSystem>, public CDataTableOwner {
public:
    CTableSystem();
    CTableSystem(const CTableSystem&) = delete;
    CTableSystem& operator=(const CTableSystem&) = delete;
    virtual ~CTableSystem();

    // Starts an empty registry of mainCount + subCount slots; tables registered before are
    // destroyed first. Returns the slots.
    CDataTable* const* Initial(int mainCount, int subCount);
    // Destroys every registered table and frees the slots; the counts stay.
    void Destroy();

    // Registers a new table under the id, then reads it from the bytes; 1 when it read. A table
    // whose read failed stays in its slot with what it read.
    int LoadTableFromMemory(int id, const char* name, const char* data, int size);
    int InitSubFile(const char* path) override;
    // Destroys the table in the id's slot and empties the slot.
    void UnloadTable(int id);

    // The table in the id's slot; null for an empty slot or an id outside the slots.
    CDataTable* GetTableById(int id);
    int GetMaxSubTableCount() const override { return m_nSubTableCount; }

    int GetTotalCount() const { return m_nTotalCount; }
    int GetMainCount() const { return m_nMainCount; }

private:
    bool IsSlot(int id) const { return id >= 0 && id < static_cast<int>(m_tables.size()); }

    std::vector<CDataTable*> m_tables;
    int m_nTotalCount;
    int m_nMainCount;
    int m_nSubTableCount;
    int m_nNextSubTableId;
};

#endif
