#ifndef PUBLIC_TABLEROWS_H
#define PUBLIC_TABLEROWS_H

#include "base/DataTable.h"
#include "base/TableSystem.h"

// The table registered under the id, or none.
inline const CDataTable* FindTable(int tableId)
{
    return CTableSystem::GetInstancePtr()->GetTableById(tableId);
}

// The row of a registered table with that id, or none (also when the table is not loaded).
inline const FIELD* FindTableRow(int tableId, int id)
{
    const CDataTable* table = FindTable(tableId);
    return table != nullptr ? table->GetlineById(id) : nullptr;
}

// The text in a row's cell; "" for no row, or when the table does not hold texts in that column,
// so that a table with an unexpected header never hands out a number as a text.
inline const char* TableCellText(int tableId, const FIELD* row, int column)
{
    const CDataTable* table = FindTable(tableId);
    if (row == nullptr || table == nullptr ||
        table->GetFieldType(column) != CDataTable::FIELD_TYPE_STRING) {
        return "";
    }
    return row[column].pString;
}

// The number in a row's cell; `fallback` for no row, or when the table does not hold whole
// numbers in that column (a short header, a text column), so that a malformed table never hands
// out a text's address as a number.
inline int TableCellInt(int tableId, const FIELD* row, int column, int fallback = 0)
{
    const CDataTable* table = FindTable(tableId);
    if (row == nullptr || table == nullptr ||
        table->GetFieldType(column) != CDataTable::FIELD_TYPE_INT) {
        return fallback;
    }
    return row[column].iValue;
}

// The same for a column of fractions.
inline float TableCellFloat(int tableId, const FIELD* row, int column, float fallback = 0)
{
    const CDataTable* table = FindTable(tableId);
    if (row == nullptr || table == nullptr ||
        table->GetFieldType(column) != CDataTable::FIELD_TYPE_FLOAT) {
        return fallback;
    }
    return row[column].fValue;
}

// Calls visit(row) for every row of a registered table in file order, skipping missing lines;
// false when no table is registered under the id. The indexes built over the tables use it.
template <typename Visit>
bool ForEachTableRow(int tableId, Visit visit)
{
    const CDataTable* table = FindTable(tableId);
    if (table == nullptr) {
        return false;
    }
    for (int line = 0; line < table->GetRecordsNum(); ++line) {
        const FIELD* row = table->GetLineByLineNo(static_cast<unsigned int>(line));
        if (row != nullptr) {
            visit(row);
        }
    }
    return true;
}

#endif
