#ifndef BASE_DATATABLE_H
#define BASE_DATATABLE_H

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One cell of a table: an integer, a float or a text inside the table's string
// area, as the column's type says. Files store 4-byte cells; in memory a cell is
// wide enough for a pointer, so a text cell holds its text directly.
union FIELD {
    int iValue;
    float fValue;
    const char* pString;
};
static_assert(sizeof(FIELD) >= sizeof(const char*), "a cell must hold a text pointer");

// Members of the row records laid over a row. Each spans one whole cell, so that
// member i of a record is column i whatever the width of a pointer.
struct TableInt {
    FIELD cell;
    operator int() const { return cell.iValue; }
};
struct TableFloat {
    FIELD cell;
    operator float() const { return cell.fValue; }
};
struct TableText {
    FIELD cell;
    operator const char*() const { return cell.pString; }
    const char* c_str() const { return cell.pString; }
};
static_assert(sizeof(TableInt) == sizeof(FIELD) && sizeof(TableFloat) == sizeof(FIELD) &&
                  sizeof(TableText) == sizeof(FIELD),
              "record members must span one cell each");

// What a table needs of the registry that owns it: room for the sub-tables that
// "sub" cells name.
class CDataTableOwner {
public:
    virtual int GetMaxSubTableCount() const = 0;
    // Loads the table file at path as a sub-table; its id, or -1 on failure.
    virtual int InitSubFile(const char* path) = 0;

protected:
    ~CDataTableOwner() = default;
};

// One static data table: typed columns, rows of cells, and an index from the
// first column's integer value to its row. Filled once from a tab-separated
// text or a binary image, then only read; row pointers stay valid until the
// table is destroyed.
class CDataTable {
public:
    enum FIELD_TYPE {
        FIELD_TYPE_INT = 0,
        FIELD_TYPE_FLOAT = 1,
        FIELD_TYPE_STRING = 2,
        FIELD_TYPE_SUB = 3,
        FIELD_TYPE_DESCRIPTION = 4,
    };

    static const unsigned int kBinaryMagic = 0x5A8E3500;
    static const int kNameSize = 256;
    // A text line longer than this less one is read as several lines.
    static const int kLineBufferSize = 9216;

    CDataTable(const char* name, CDataTableOwner* owner);
    CDataTable(const CDataTable&) = delete;
    CDataTable& operator=(const CDataTable&) = delete;

    virtual const FIELD* Search_Index_EQU(int id) const;
    // The cell at row x column count + column; null (and a log line) when that
    // position is outside the cells.
    virtual const FIELD* Search_Posistion(int row, int column) const;
    // The first row whose cell in the column equals the value: floats compare as
    // floats, texts by their characters, everything else as integers.
    virtual const FIELD* Search_First_Column_Equ(int column, FIELD const& value) const;
    virtual ~CDataTable();

    // Reads the binary image when the bytes start with its magic, else the text
    // form; 1 on success, 0 on failure.
    int InitFromMemory(const char* data, int size);
    int OpenFromTXT(const char* path);
    // Reads the file named by the table's own name.
    int Initial();
    int OpenFromMemoryImpl_Binary(const char* begin, const char* end, const char* name);
    int OpenFromMemoryImpl_Text(const char* begin, const char* end, const char* name);

    // Splits text at the separator (with anyOf, at any one of its characters) and
    // returns the number of pieces; a text ending in a separator gives a last
    // empty piece unless skipEmpty drops empty pieces.
    static int _ConvertStringToVector(const char* text, std::vector<std::string>& pieces,
                                      const char* separator, bool anyOf, bool skipEmpty);

    // Indexes every row under its cell in the column read as an integer; false
    // (with a log line) on a duplicate key, which leaves the index holding the
    // rows before it.
    bool CreateIndex(int column, const char* name);

    const FIELD* GetlineById(int id) const { return Search_Index_EQU(id); }
    const FIELD* GetLineByLineNo(unsigned int n) const;

    const char* GetName() const { return m_szName; }
    int GetRecordsNum() const { return m_nRecordsNum; }
    int GetFieldsNum() const { return m_nFieldsNum; }
    // The column's type; FIELD_TYPE_DESCRIPTION outside the columns.
    FIELD_TYPE GetFieldType(int column) const;

private:
    class TextCells;
    FIELD ConvertTextCell(FIELD_TYPE type, std::string_view piece, TextCells& read);
    void Commit(std::vector<FIELD_TYPE> types, std::vector<FIELD> cells, std::vector<char> area,
                int rows);

    CDataTableOwner* m_pOwner;
    char m_szName[kNameSize];
    std::vector<FIELD_TYPE> m_vecType;
    int m_nRecordsNum;
    int m_nFieldsNum;
    std::vector<FIELD> m_vecData;
    std::vector<char> m_vecStringBuf;
    std::map<int, const FIELD*> m_hashIndex;
};

#endif
