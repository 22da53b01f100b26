// Feeds arbitrary bytes to the dictionary of user-visible texts: they are loaded as the dictionary
// table (text or binary form), every key is looked up and its GBK text converted to UTF-8, and the
// bytes themselves are converted as one GBK text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/TableRows.h"
#include "base/TableSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 18) {
        return 0;
    }
    CTableSystem& tables = *CTableSystem::GetInstancePtr();
    tables.Initial(TABLE_NUM, 0);
    tables.LoadTableFromMemory(TABLE_DICT, "table/t_Dict.txt", reinterpret_cast<const char*>(data),
                               static_cast<int>(size));
    WordDictory* words = WordDictory::sharedWordDictory();
    words->Initial();

    size_t sum = 0;
    const CDataTable* table = FindTable(TABLE_DICT);
    if (table != nullptr && table->GetFieldsNum() > 1 &&
        table->GetFieldType(1) == CDataTable::FIELD_TYPE_STRING) {
        for (int n = 0; n < table->GetRecordsNum(); ++n) {
            const FIELD* row = table->GetLineByLineNo(static_cast<unsigned int>(n));
            if (row != nullptr) {
                sum += words->GetWordDictoryByKey(row[1].pString).size();
            }
        }
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    sum += words->ToUTF8(text.c_str()).size();
    tables.Destroy();
    words->Initial();  // forgets the texts of the table just destroyed
    volatile long long sink = static_cast<long long>(sum);
    (void)sink;
    return 0;
}
