// Sections, in order; each starts at a "// ---- " line:
//   Binary image layout and text-line reading
//   Construction and opening
//   The text form
//   The binary form
//   Index and lookups

#include "base/DataTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include "base/LogSystem.h"
#include "base/Utility.h"

// ---- Binary image layout and text-line reading

namespace {

// Table messages go to this log file; the client registers none, so they drop.
const int kTableLogFile = 1;
const enum_LOG_LEVEL kTableLogLevel = LOG_LEVEL_ERROR;

const size_t kMaxReservedCells = size_t{1} << 20;

// The binary table image, all of it little-endian 32-bit words (offsets in bytes):
//
//    0  magic CDataTable::kBinaryMagic (0x5A8E3500)
//    4  column count C
//    8  row count R
//   12  string area length T
//   16  C column types (FIELD_TYPE: 0 int, 1 float, 2 string, 3 sub, 4 description)
//   16 + 4C
//       R rows of C cells, row after row: an int, a float's bits, or for a string column the
//       offset of its text in the string area
//   16 + 4C + 4CR
//       the string area: T bytes of NUL-terminated texts
//
// The text form needs no such note: tab-separated lines whose first line names the column types.
const int kBinaryHeaderSize = 16;
const int kCellFileSize = 4;

const char* const kFieldTypeWords[] = {"int", "float", "string", "sub", "description"};
const int kFieldTypeCount = sizeof(kFieldTypeWords) / sizeof(kFieldTypeWords[0]);

// Reads the lines of the text form: a line ends at LF, CR or NUL and holds at
// most kLineBufferSize - 1 bytes (the rest of a longer one is the next line);
// the line breaks after a line are skipped, so blank lines never show.
class LineReader {
public:
    LineReader(const char* begin, const char* end) : m_pos(begin), m_end(end) {}

    // The line views the text being read.
    bool Next(std::string_view& line)
    {
        if (m_pos >= m_end || *m_pos == '\0') {
            return false;
        }
        const char* start = m_pos;
        const char* limit = start + (CDataTable::kLineBufferSize - 1);
        while (m_pos < m_end && m_pos < limit && *m_pos != '\n' && *m_pos != '\r' &&
               *m_pos != '\0') {
            ++m_pos;
        }
        line = std::string_view(start, m_pos - start);
        while (m_pos < m_end && (*m_pos == '\n' || *m_pos == '\r')) {
            ++m_pos;
        }
        return true;
    }

    const char* Position() const { return m_pos; }

private:
    const char* m_pos;
    const char* m_end;
};

// Cuts a row at every tab, keeping empty pieces (a line is never empty here); the
// pieces view the line.
void SplitAtTabs(std::string_view line, std::vector<std::string_view>& pieces)
{
    pieces.clear();
    std::string_view::size_type start = 0;
    std::string_view::size_type tab;
    while ((tab = line.find('\t', start)) != std::string_view::npos) {
        pieces.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    pieces.push_back(line.substr(start));
}

// Most integer cells are plain decimals of a few digits, read here without
// copying the piece; any other form (hex, spaces, a plus sign, trailing text,
// ten digits or more) goes to the general parser, which reads these alike.
bool ReadPlainDecimal(std::string_view piece, int& value)
{
    const bool negative = !piece.empty() && piece[0] == '-';
    const std::string_view digits = piece.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 9) {
        return false;
    }
    int magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

int32_t ReadInt32(const char* bytes)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    uint32_t value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                     (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(value);
}

}  // namespace

// ---- Construction and opening

CDataTable::CDataTable(const char* name, CDataTableOwner* owner)
    : m_pOwner(owner), m_szName(), m_nRecordsNum(0), m_nFieldsNum(0)
{
    std::snprintf(m_szName, sizeof(m_szName), "%s", name ? name : "");
}

CDataTable::~CDataTable() = default;

CDataTable::FIELD_TYPE CDataTable::GetFieldType(int column) const
{
    if (column < 0 || column >= m_nFieldsNum) {
        return FIELD_TYPE_DESCRIPTION;
    }
    return m_vecType[column];
}

int CDataTable::InitFromMemory(const char* data, int size)
{
    if (data == nullptr || size < 0) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "[%s]OpenFromMemory: no data to read", m_szName);
        return 0;
    }
    const char* end = data + size;
    try {
        if (size > 15 && static_cast<uint32_t>(ReadInt32(data)) == kBinaryMagic) {
            return OpenFromMemoryImpl_Binary(data, end, m_szName);
        }
        return OpenFromMemoryImpl_Text(data, end, m_szName);
    } catch (const std::bad_alloc&) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "[%s]Out of memory while reading the table", m_szName);
        return 0;
    }
}

int CDataTable::OpenFromTXT(const char* path)
{
    if (path == nullptr) {
        return 0;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    std::vector<char> bytes;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    bool read = false;
    if (length >= 0 && length < INT32_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes.assign(static_cast<size_t>(length) + 1, '\0');
        read = std::fread(bytes.data(), 1, length, file) == static_cast<size_t>(length);
    }
    std::fclose(file);
    if (!read) {
        return 0;
    }
    return InitFromMemory(bytes.data(), static_cast<int>(bytes.size()));
}

int CDataTable::Initial()
{
    return OpenFromTXT(m_szName);
}

// ---- The text form

// What reading the rows of a text table keeps from cell to cell: the string area
// with an index of the texts already in it, so that each text is stored once.
class CDataTable::TextCells {
public:
    TextCells() : m_area(1, '\0') {}  // offset 0 is the empty text

    int TextOffset(std::string_view text)
    {
        auto inserted = m_offsets.emplace(text, static_cast<int>(m_area.size()));
        if (inserted.second) {
            m_area.insert(m_area.end(), text.begin(), text.end());
            m_area.push_back('\0');
        }
        return inserted.first->second;
    }

    // The piece as a C string, for the number parsers and file names.
    const char* Terminated(std::string_view piece)
    {
        m_scratch.assign(piece.data(), piece.size());
        return m_scratch.c_str();
    }

    std::vector<char> TakeArea() { return std::move(m_area); }

private:
    std::vector<char> m_area;
    // Keys view the table's text, which outlives the reading.
    std::unordered_map<std::string_view, int> m_offsets;
    std::string m_scratch;
};

int CDataTable::_ConvertStringToVector(const char* text, std::vector<std::string>& pieces,
                                       const char* separator, bool anyOf, bool skipEmpty)
{
    pieces.clear();
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    const std::string whole(text);
    const std::string sep(separator ? separator : "");
    auto append = [&pieces, skipEmpty](std::string piece) {
        if (!(skipEmpty && piece.empty())) {
            pieces.push_back(std::move(piece));
        }
    };
    if (sep.empty()) {
        append(whole);
        return static_cast<int>(pieces.size());
    }
    const std::string::size_type step = anyOf ? 1 : sep.size();
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type found =
            anyOf ? whole.find_first_of(sep, start) : whole.find(sep, start);
        if (found == std::string::npos) {
            append(whole.substr(start));
            break;
        }
        append(whole.substr(start, found - start));
        start = found + step;
    }
    return static_cast<int>(pieces.size());
}

FIELD CDataTable::ConvertTextCell(FIELD_TYPE type, std::string_view piece, TextCells& read)
{
    FIELD cell{};
    switch (type) {
        case FIELD_TYPE_INT:
            // An empty cell is zero, as the parser would read it.
            if (!piece.empty() && !ReadPlainDecimal(piece, cell.iValue)) {
                cell.iValue = ParseInteger(read.Terminated(piece));
            }
            break;
        case FIELD_TYPE_FLOAT:
            if (!piece.empty()) {
                cell.fValue = std::strtof(read.Terminated(piece), nullptr);
            }
            break;
        case FIELD_TYPE_STRING:
            // Offsets for now; they become pointers once the area stops growing.
            if (!piece.empty()) {
                cell.iValue = read.TextOffset(piece);
            }
            break;
        case FIELD_TYPE_SUB:
            if (m_pOwner != nullptr && m_pOwner->GetMaxSubTableCount() != 0) {
                cell.iValue = m_pOwner->InitSubFile(read.Terminated(piece));
            }
            break;
        case FIELD_TYPE_DESCRIPTION:
            break;
    }
    return cell;
}

void CDataTable::Commit(std::vector<FIELD_TYPE> types, std::vector<FIELD> cells,
                        std::vector<char> area, int rows)
{
    m_hashIndex.clear();
    m_vecType = std::move(types);
    m_nFieldsNum = static_cast<int>(m_vecType.size());
    m_nRecordsNum = rows;
    m_vecData = std::move(cells);
    m_vecStringBuf = std::move(area);
    for (int row = 0; row < m_nRecordsNum; ++row) {
        for (int column = 0; column < m_nFieldsNum; ++column) {
            if (m_vecType[column] == FIELD_TYPE_STRING) {
                FIELD& cell = m_vecData[static_cast<size_t>(row) * m_nFieldsNum + column];
                int offset = cell.iValue;
                cell.pString = m_vecStringBuf.data() + offset;
            }
        }
    }
}

int CDataTable::OpenFromMemoryImpl_Text(const char* begin, const char* end, const char* name)
{
    LineReader lines(begin, end);
    std::string_view line;
    std::vector<std::string> pieces;
    if (!lines.Next(line) ||
        _ConvertStringToVector(std::string(line).c_str(), pieces, "\t", true, true) == 0) {
        return 0;
    }
    std::vector<FIELD_TYPE> types;
    for (size_t i = 0; i < pieces.size(); ++i) {
        int type = 0;
        while (type < kFieldTypeCount && pieces[i] != kFieldTypeWords[type]) {
            ++type;
        }
        if (type == kFieldTypeCount) {
            CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                        "[%s]Wrong Field Type at col %d : %s", name,
                                        static_cast<int>(i + 1), pieces[i].c_str());
            return 0;
        }
        types.push_back(static_cast<FIELD_TYPE>(type));
    }
    for (int skipped = 0; skipped < 3; ++skipped) {
        if (!lines.Next(line)) {
            return 0;
        }
    }

    const size_t columns = types.size();
    std::vector<FIELD> cells;
    // Room for a row per line left, so that the cells are not copied again and
    // again as they grow; capped, as blank and comment lines hold no row.
    const size_t linesLeft = static_cast<size_t>(std::count(lines.Position(), end, '\n')) + 1;
    cells.reserve(std::min(linesLeft * columns, kMaxReservedCells));
    TextCells read;
    std::vector<std::string_view> rowPieces;
    int rows = 0;
    while (lines.Next(line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        SplitAtTabs(line, rowPieces);
        if (rowPieces.size() < columns) {
            rowPieces.resize(columns);
        }
        if (rowPieces[0].empty()) {
            continue;
        }
        if (cells.size() + columns > static_cast<size_t>(INT32_MAX)) {
            CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                        "[%s]Too many cells at line %d", name, rows + 1);
            return 0;
        }
        for (size_t column = 0; column < columns; ++column) {
            cells.push_back(ConvertTextCell(types[column], rowPieces[column], read));
        }
        ++rows;
    }
    Commit(std::move(types), std::move(cells), read.TakeArea(), rows);
    return CreateIndex(0, name) ? 1 : 0;
}

// ---- The binary form

int CDataTable::OpenFromMemoryImpl_Binary(const char* begin, const char* end, const char* name)
{
    const int64_t available = end - begin;
    if (available < kBinaryHeaderSize || static_cast<uint32_t>(ReadInt32(begin)) != kBinaryMagic) {
        return 0;
    }
    const int32_t columns = ReadInt32(begin + 4);
    const int32_t rows = ReadInt32(begin + 8);
    const int32_t textLength = ReadInt32(begin + 12);
    auto refuse = [name](const char* why) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel, "[%s]Bad binary table: %s", name,
                                    why);
        return 0;
    };
    if (columns < 0 || rows < 0 || textLength < 0) {
        return refuse("negative size in header");
    }
    // Rows without cells would cost nothing to state and billions of steps to walk.
    if (columns == 0 && rows > 0) {
        return refuse("rows without columns");
    }
    // Every product is checked against the bytes at hand before it is used, in
    // 64 bits, so no size can wrap around.
    const int64_t typeBytes = int64_t{kCellFileSize} * columns;
    const int64_t cellCount = int64_t{columns} * rows;
    if (cellCount > available / kCellFileSize ||
        kBinaryHeaderSize + typeBytes + cellCount * kCellFileSize + textLength > available) {
        return refuse("image shorter than its header says");
    }
    const char* typeBytesStart = begin + kBinaryHeaderSize;
    const char* cellBytesStart = typeBytesStart + typeBytes;
    const char* textStart = cellBytesStart + cellCount * kCellFileSize;

    std::vector<FIELD_TYPE> types;
    bool hasTexts = false;
    for (int32_t column = 0; column < columns; ++column) {
        int32_t type = ReadInt32(typeBytesStart + int64_t{kCellFileSize} * column);
        if (type < 0 || type >= kFieldTypeCount) {
            return refuse("unknown column type");
        }
        hasTexts = hasTexts || type == FIELD_TYPE_STRING;
        types.push_back(static_cast<FIELD_TYPE>(type));
    }
    if (hasTexts && textLength == 0) {
        return refuse("text columns without a string area");
    }

    std::vector<FIELD> cells(static_cast<size_t>(cellCount));
    for (int64_t i = 0; i < cellCount; ++i) {
        int32_t raw = ReadInt32(cellBytesStart + i * kCellFileSize);
        FIELD& cell = cells[static_cast<size_t>(i)];
        if (types[i % columns] == FIELD_TYPE_FLOAT) {
            std::memcpy(&cell.fValue, &raw, sizeof(cell.fValue));
        } else if (types[i % columns] == FIELD_TYPE_STRING && (raw < 0 || raw >= textLength)) {
            return refuse("text offset outside the string area");
        } else {
            cell.iValue = raw;
        }
    }
    std::vector<char> area(textStart, textStart + textLength);
    if (!area.empty()) {
        area.back() = '\0';  // the last text ends at the area's end, whatever the file says
    }
    Commit(std::move(types), std::move(cells), std::move(area), rows);
    return CreateIndex(0, name) ? 1 : 0;
}

// ---- Index and lookups

bool CDataTable::CreateIndex(int column, const char* name)
{
    if (column < 0 || column >= m_nFieldsNum) {
        return true;
    }
    m_hashIndex.clear();
    for (int row = 0; row < m_nRecordsNum; ++row) {
        const FIELD* line = &m_vecData[static_cast<size_t>(row) * m_nFieldsNum];
        int key = line[column].iValue;
        if (!m_hashIndex.emplace(key, line).second) {
            CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                        "[%s]Multi index at line %d(SAME:value=%d)", name, row + 1,
                                        key);
            return false;
        }
    }
    return true;
}

const FIELD* CDataTable::Search_Index_EQU(int id) const
{
    auto found = m_hashIndex.find(id);
    return found == m_hashIndex.end() ? nullptr : found->second;
}

const FIELD* CDataTable::Search_Posistion(int row, int column) const
{
    int64_t position = int64_t{row} * m_nFieldsNum + column;
    if (position < 0 || position >= static_cast<int64_t>(m_vecData.size())) {
        CLogSystem::Instance()->Log(kTableLogFile, kTableLogLevel,
                                    "Invalid search request[rec=%d, col=%d]", row, column);
        return nullptr;
    }
    return &m_vecData[static_cast<size_t>(position)];
}

const FIELD* CDataTable::GetLineByLineNo(unsigned int n) const
{
    if (n >= static_cast<unsigned int>(m_nRecordsNum)) {
        return nullptr;
    }
    return Search_Posistion(static_cast<int>(n), 0);
}

const FIELD* CDataTable::Search_First_Column_Equ(int column, FIELD const& value) const
{
    if (column < 0 || column >= m_nFieldsNum || m_nRecordsNum == 0) {
        return nullptr;
    }
    const FIELD_TYPE type = m_vecType[column];
    for (int row = 0; row < m_nRecordsNum; ++row) {
        const FIELD* line = &m_vecData[static_cast<size_t>(row) * m_nFieldsNum];
        const FIELD& cell = line[column];
        bool equal = false;
        if (type == FIELD_TYPE_FLOAT) {
            equal = cell.fValue == value.fValue;
        } else if (type == FIELD_TYPE_STRING) {
            equal = value.pString != nullptr && std::strcmp(cell.pString, value.pString) == 0;
        } else {
            equal = cell.iValue == value.iValue;
        }
        if (equal) {
            return line;
        }
    }
    return nullptr;
}
