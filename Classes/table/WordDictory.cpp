/*
 * Keeps one shared dictionary of texts, filled from the dictionary table by Initial and read by
 * key. Each text is stored as the table holds it and converted to UTF-8 on every lookup. Lookups
 * made before a successful Initial find nothing.
 */
#include "Classes/table/WordDictory.h"

#include <cstring>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/TableRows.h"
#include "engine/support/CCMissingAssets.h"

namespace {

const int kKeyColumn = 1;
const int kTextColumn = 2;

WordDictory s_wordDictory;

}  // namespace

WordDictory* WordDictory::sharedWordDictory()
{
    return &s_wordDictory;
}

void WordDictory::Initial()
{
    m_words.clear();
    const CDataTable* table = FindTable(TABLE_DICT);
    // Both columns are read through pString, so a table whose key or text column is not typed as
    // string is skipped entirely rather than read through the wrong member.
    if (table == nullptr || table->GetFieldType(kKeyColumn) != CDataTable::FIELD_TYPE_STRING ||
        table->GetFieldType(kTextColumn) != CDataTable::FIELD_TYPE_STRING) {
        return;
    }
    ForEachTableRow(TABLE_DICT, [this](const FIELD* row) {
        m_words[row[kKeyColumn].pString] = row[kTextColumn].pString;
    });
}

std::string WordDictory::GetWordDictoryByKey(const char* key, const char* caller, int line) const
{
    if (key == nullptr) {
        return std::string();
    }
    const auto found = m_words.find(key);
    if (found == m_words.end()) {
        engine::ccReportMissingAsset("text", key, engine::ccSourcePlace(caller, line));
        return std::string();
    }
    return ToUTF8(found->second.c_str());
}

std::string WordDictory::ToUTF8(const char* text) const
{
    if (text == nullptr || text[0] == '\0') {
        return std::string();
    }
    const int length = static_cast<int>(std::strlen(text));
    // Three output bytes per input byte cover the growth from GBK to UTF-8, and the extra
    // zero-filled byte keeps the result terminated even when conversion stops early.
    std::vector<char> converted(static_cast<size_t>(length) * 3 + 1, '\0');
    FromGBKToUTF8(text, length, converted.data(), static_cast<int>(converted.size()));
    return std::string(converted.data());
}
