#ifndef TESTS_BASE_TABLE_TABLEIMAGE_H
#define TESTS_BASE_TABLE_TABLEIMAGE_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/DataTable.h"

// Writes binary table images the way the table tools do: a header, the column
// types, 4-byte cells and the string area, all little-endian (the layout is written out
// beside the reader in base/DataTable.cpp).
class TableImage {
public:
    TableImage& Magic(uint32_t magic)
    {
        m_magic = magic;
        return *this;
    }
    TableImage& Columns(std::vector<int32_t> types)
    {
        m_types = std::move(types);
        m_columns = static_cast<int32_t>(m_types.size());
        return *this;
    }
    // Overrides the counts the header states, for images that lie about them.
    TableImage& HeaderCounts(int32_t columns, int32_t rows, int32_t textLength)
    {
        m_columns = columns;
        m_rows = rows;
        m_textLength = textLength;
        m_countsGiven = true;
        return *this;
    }
    TableImage& Int(int32_t value)
    {
        m_cells.push_back(value);
        return *this;
    }
    TableImage& Float(float value)
    {
        int32_t raw;
        std::memcpy(&raw, &value, sizeof(raw));
        m_cells.push_back(raw);
        return *this;
    }
    // A text cell; the text joins the string area (NUL-terminated) unless an
    // explicit offset is given with Int.
    TableImage& Text(const std::string& text)
    {
        m_cells.push_back(static_cast<int32_t>(m_area.size()));
        m_area += text;
        m_area.push_back('\0');
        return *this;
    }
    TableImage& RawArea(const std::string& bytes)
    {
        m_area = bytes;
        return *this;
    }

    std::string Bytes() const
    {
        std::string out;
        Put(out, static_cast<int32_t>(m_magic));
        int32_t rows = m_types.empty() ? 0 : static_cast<int32_t>(m_cells.size() / m_types.size());
        Put(out, m_columns);
        Put(out, m_countsGiven ? m_rows : rows);
        Put(out, m_countsGiven ? m_textLength : static_cast<int32_t>(m_area.size()));
        for (int32_t type : m_types) {
            Put(out, type);
        }
        for (int32_t cell : m_cells) {
            Put(out, cell);
        }
        return out + m_area;
    }

private:
    static void Put(std::string& out, int32_t value)
    {
        uint32_t bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
    }

    uint32_t m_magic = CDataTable::kBinaryMagic;
    std::vector<int32_t> m_types;
    std::vector<int32_t> m_cells;
    std::string m_area;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    int32_t m_textLength = 0;
    bool m_countsGiven = false;
};

#endif
