// Feeds arbitrary bytes to the table reader, in text or binary form, and then
// reads every cell of what it accepted, so that a bad offset or count shows as
// a read outside the table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/DataTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    CDataTable table("fuzz", nullptr);
    table.InitFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const int columns = table.GetFieldsNum();
    size_t total = 0;
    for (unsigned int n = 0; n < static_cast<unsigned int>(table.GetRecordsNum()); ++n) {
        const FIELD* row = table.GetLineByLineNo(n);
        if (row == nullptr) {
            continue;
        }
        for (int column = 0; column < columns; ++column) {
            if (table.GetFieldType(column) == CDataTable::FIELD_TYPE_STRING) {
                total += std::strlen(row[column].pString);
            } else {
                total += static_cast<unsigned int>(row[column].iValue);
            }
        }
        if (columns > 0) {
            table.GetlineById(row[0].iValue);
            table.Search_First_Column_Equ(columns - 1, row[columns - 1]);
        }
    }
    return total == 1 ? 1 : 0;
}
