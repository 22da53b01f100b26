/*
 * Tests CDataTable reading tab-separated text tables from memory. The first line gives the column
 * type words and the next three lines are skipped as notes. Each later line becomes a row, looked
 * up by the id in its first cell. The cases check which inputs are refused and what is logged
 * (captured through TableLog), and how int, float, string, description and sub cells are read.
 * They also cover lookup by id, line number, position and column value, and the splitting helper.
 * A fixture loads one six-column table that the row tests share.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/DataTable.h"
#include "base/Utility.h"
#include "tests/base/table/TableLog.h"

namespace {

// Line 1 gives the types, lines 2 to 4 are notes for the designers.
const std::string kNotes = "id\tname\tvalue\nnote\nmore notes\n";

// Passes the string's bytes and exact length, so embedded NULs reach the reader; the tests treat 1
// as a good load and 0 as a refusal.
int Load(CDataTable& table, const std::string& text)
{
    return table.InitFromMemory(text.data(), static_cast<int>(text.size()));
}

struct Cell {
    CDataTable::FIELD_TYPE type;
    const char* text;  // expected text, or the printed number
};

// Empty words between tabs are skipped, so "int\t\tstring\t" gives two columns and a leading tab
// still leaves one int column. With only the notes after the header there are no rows, so both
// lookups return null.
TEST(TextTable, HeaderWordsGiveTheColumns)
{
    struct {
        const char* header;
        std::vector<CDataTable::FIELD_TYPE> want;
    } cases[] = {
        {"int\t\tstring\t", {CDataTable::FIELD_TYPE_INT, CDataTable::FIELD_TYPE_STRING}},
        {"int\tfloat\tstring\tsub\tdescription",
         {CDataTable::FIELD_TYPE_INT, CDataTable::FIELD_TYPE_FLOAT, CDataTable::FIELD_TYPE_STRING,
          CDataTable::FIELD_TYPE_SUB, CDataTable::FIELD_TYPE_DESCRIPTION}},
        {"\tint", {CDataTable::FIELD_TYPE_INT}},
    };
    for (const auto& c : cases) {
        CDataTable table("t", nullptr);
        // The header plus kNotes makes the four lines that must come before any row.
        ASSERT_EQ(1, Load(table, std::string(c.header) + "\n" + kNotes)) << c.header;
        ASSERT_EQ(static_cast<int>(c.want.size()), table.GetFieldsNum()) << c.header;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(c.want[i], table.GetFieldType(static_cast<int>(i))) << c.header;
        }
        EXPECT_EQ(0, table.GetRecordsNum());
        EXPECT_EQ(nullptr, table.GetlineById(0));
        EXPECT_EQ(nullptr, table.GetLineByLineNo(0));
    }
}

// Each input must make the load return 0 and leave no rows. Three lines in all are too few to hold
// the header and its notes. Type words are matched case-sensitively, and a bad word is logged with
// its 1-based column and the table's name.
TEST(TextTable, RefusedInputs)
{
    struct {
        const char* why;
        std::string text;
        const char* wantLog;
    } cases[] = {
        {"empty", "", nullptr},
        {"NUL first", std::string("\0int\n", 5) + kNotes, nullptr},
        {"only tabs in the header", "\t\t\n" + kNotes, nullptr},
        {"three lines", "int\nnote\nnote\n", nullptr},
        {"word in the wrong case", "int\tInt\n" + kNotes,
         "[public/t_Hero.txt]Wrong Field Type at col 2 : Int"},
        {"unknown word", "integer\n" + kNotes + "1\n",
         "[public/t_Hero.txt]Wrong Field Type at col 1 : integer"},
    };
    for (const auto& c : cases) {
        TableLog log;
        CDataTable table("public/t_Hero.txt", nullptr);
        EXPECT_EQ(0, Load(table, c.text)) << c.why;
        EXPECT_EQ(0, table.GetRecordsNum()) << c.why;
        std::string logged = log.Take();
        if (c.wantLog != nullptr) {
            // The expected message is searched with a tab before it and a newline after it, so it
            // must be the whole logged text, not part of a longer message.
            EXPECT_NE(std::string::npos, logged.find(std::string("\t") + c.wantLog + "\n"))
                << c.why << ": " << logged;
        }
    }
}

// A table with one column of each type, and the rows that exercise cell reading.
class TextTableRows : public ::testing::Test {
protected:
    // "#2" marks a comment row and the row with an empty first cell has no id; neither is stored.
    // Row 5 has fewer cells than columns and row 6 has more. "  -7" shows that blanks before an id
    // are accepted, and a '#' in a later cell stays as text.
    void SetUp() override
    {
        const std::string text = "int\tint\tfloat\tstring\tdescription\tstring\n" + kNotes +
                                 "1\t0x1F\t1.5\tsword\tnote\tsword\n"
                                 "#2\t2\t2\tcommented\t\t\n"
                                 "\t3\t3\tno id\t\t\n"
                                 "4\t0X1f\t-2.25\t\t\t\n"
                                 "5\t12abc\tabc\tshield\n"
                                 "6\t\t\tsword\tx\tshield\textra\tcells\n"
                                 "  -7\t-8\t1e3\t#not a comment\t\t\n";
        ASSERT_EQ(1, Load(m_table, text));
    }

    // A missing id records a test failure but still returns null, so each caller asserts before
    // indexing into the row.
    const FIELD* Row(int id) const
    {
        const FIELD* row = m_table.GetlineById(id);
        EXPECT_NE(nullptr, row) << id;
        return row;
    }

    CDataTable m_table{"t", nullptr};
};

// Five of the seven data lines are stored, and GetLineByLineNo walks them in file order.
TEST_F(TextTableRows, CommentAndIdlessRowsAreNotStored)
{
    EXPECT_EQ(5, m_table.GetRecordsNum());
    EXPECT_EQ(nullptr, m_table.GetlineById(2));
    EXPECT_EQ(nullptr, m_table.GetlineById(3));
    std::vector<int> order;
    for (unsigned int n = 0; n < 5; ++n) {
        // Cell 0 holds the row's id.
        order.push_back(m_table.GetLineByLineNo(n)[0].iValue);
    }
    EXPECT_EQ((std::vector<int>{1, 4, 5, 6, -7}), order);
}

// "0x1F" and "0X1f" read as hex 31, "12abc" stops at the first non-digit and gives 12, and an
// empty cell gives 0. Description cells read 0 even when the text holds "note" or "x".
TEST_F(TextTableRows, IntegerCells)
{
    struct {
        int id;
        int want;
    } cases[] = {{1, 31}, {4, 31}, {5, 12}, {6, 0}, {-7, -8}};
    for (const auto& c : cases) {
        const FIELD* row = Row(c.id);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.want, row[1].iValue) << c.id;
        EXPECT_EQ(0, row[4].iValue) << "description cells read 0";
    }
}

// "abc" and an empty cell read 0.0, and "1e3" is read with its exponent as 1000.
TEST_F(TextTableRows, FloatCells)
{
    struct {
        int id;
        float want;
    } cases[] = {{1, 1.5f}, {4, -2.25f}, {5, 0.0f}, {6, 0.0f}, {-7, 1000.0f}};
    for (const auto& c : cases) {
        const FIELD* row = Row(c.id);
        ASSERT_NE(nullptr, row);
        EXPECT_FLOAT_EQ(c.want, row[2].fValue) << c.id;
    }
}

// Missing or empty text cells are never null; they point at an empty string. The two cells past
// the sixth column of row 6 are dropped.
TEST_F(TextTableRows, TextCells)
{
    struct {
        int id;
        const char* wantFirst;
        const char* wantSecond;
    } cases[] = {
        {1, "sword", "sword"},      {4, "", ""}, {5, "shield", ""}, {6, "sword", "shield"},
        {-7, "#not a comment", ""},
    };
    for (const auto& c : cases) {
        const FIELD* row = Row(c.id);
        ASSERT_NE(nullptr, row);
        ASSERT_NE(nullptr, row[3].pString) << c.id;
        ASSERT_NE(nullptr, row[5].pString) << c.id;
        EXPECT_STREQ(c.wantFirst, row[3].pString) << c.id;
        EXPECT_STREQ(c.wantSecond, row[5].pString) << c.id;
    }
}

// Equal texts anywhere in the table get one pooled copy, so equal content shows as equal pointers
// across cells, columns and rows.
TEST_F(TextTableRows, EqualTextsShareOneCopy)
{
    const FIELD* one = Row(1);
    const FIELD* six = Row(6);
    const FIELD* five = Row(5);
    ASSERT_TRUE(one && six && five);
    EXPECT_EQ(one[3].pString, one[5].pString);
    EXPECT_EQ(one[3].pString, six[3].pString);
    EXPECT_EQ(five[3].pString, six[5].pString);
    EXPECT_EQ(Row(4)[3].pString, five[5].pString) << "empty cells share the empty text";
}

TEST_F(TextTableRows, LookupByLineNumber)
{
    EXPECT_EQ(m_table.GetlineById(1), m_table.GetLineByLineNo(0));
    EXPECT_EQ(m_table.GetlineById(-7), m_table.GetLineByLineNo(4));
    TableLog log;
    EXPECT_EQ(nullptr, m_table.GetLineByLineNo(5));
    EXPECT_EQ(nullptr, m_table.GetLineByLineNo(0xFFFFFFFFu));
    EXPECT_EQ("", log.Take()) << "a line beyond the table is no error";
}

// The result is the cell's address inside the stored row. Any row or column outside the table
// (rows 0..4, columns 0..5) returns null and logs both numbers as given, e.g. "rec=4, col=6".
TEST_F(TextTableRows, LookupByPosition)
{
    EXPECT_EQ(&m_table.GetLineByLineNo(1)[2], m_table.Search_Posistion(1, 2));
    struct {
        int row;
        int column;
    } outside[] = {{-1, 0}, {0, -1}, {5, 0}, {4, 6}, {INT_MAX, INT_MAX}, {INT_MIN, 0}};
    for (const auto& p : outside) {
        TableLog log;
        EXPECT_EQ(nullptr, m_table.Search_Posistion(p.row, p.column)) << p.row << "," << p.column;
        std::string want = "Invalid search request[rec=" + std::to_string(p.row) +
                           ", col=" + std::to_string(p.column) + "]";
        EXPECT_NE(std::string::npos, log.Take().find(want)) << want;
    }
}

// Compares each row's cell in the given column with the FIELD member that matches the column type,
// and returns the first stored row that is equal. Rows 1 and 4 both hold 31 in column 1, and row 1
// is returned.
TEST_F(TextTableRows, LookupByColumnValue)
{
    FIELD value{};
    value.iValue = 31;
    EXPECT_EQ(Row(1), m_table.Search_First_Column_Equ(1, value)) << "first of two in stored order";
    value.iValue = 99;
    EXPECT_EQ(nullptr, m_table.Search_First_Column_Equ(1, value));

    value.fValue = -2.25f;
    EXPECT_EQ(Row(4), m_table.Search_First_Column_Equ(2, value));

    // Texts compare by their characters, not by where they are stored.
    std::string shield = "shield";
    // The text lives outside the table's pool, so a match can come only from comparing characters.
    value.pString = shield.c_str();
    EXPECT_EQ(Row(5), m_table.Search_First_Column_Equ(3, value));
    EXPECT_EQ(Row(6), m_table.Search_First_Column_Equ(5, value));
    // A null text pointer matches no row.
    value.pString = nullptr;
    EXPECT_EQ(nullptr, m_table.Search_First_Column_Equ(3, value));

    // Column numbers outside 0..5 return null.
    value.iValue = 0;
    EXPECT_EQ(nullptr, m_table.Search_First_Column_Equ(-1, value));
    EXPECT_EQ(nullptr, m_table.Search_First_Column_Equ(6, value));
}

// A struct of TableInt, TableFloat and TableText members laid over a row: each member reads one
// cell in column order, so the struct spans exactly one row.
TEST_F(TextTableRows, RowRecordReadsThroughTheCells)
{
    struct Record {
        TableInt id;
        TableInt number;
        TableFloat rate;
        TableText name;
        TableInt note;
        TableText other;
    };
    const Record* record = reinterpret_cast<const Record*>(Row(6));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(6, static_cast<int>(record->id));
    EXPECT_EQ(0, static_cast<int>(record->number));
    EXPECT_FLOAT_EQ(0.0f, record->rate);
    EXPECT_STREQ("sword", record->name);
    EXPECT_EQ(0, static_cast<int>(record->note));
    EXPECT_STREQ("shield", record->other.c_str());
    // The next row starts right after the record's last member.
    EXPECT_EQ(-7, static_cast<int>(reinterpret_cast<const Record*>(Row(6))[1].id));
}

// Integer cells read as the shared integer parser reads the same text, in every
// form: the plain decimals the reader takes directly and all the others.
TEST(TextTable, IntegerCellsReadAsTheIntegerParser)
{
    // Every form must give the same value as ParseInteger, covering signs, blanks, a hex prefix,
    // overflow, trailing text and empty cells.
    const char* const forms[] = {
        "0",
        "7",
        "-7",
        "-0",
        "007",
        "-",
        "--1",
        "+5",
        " 5",
        "5 ",
        "12abc",
        "1.9",
        "0x10",
        "0X7fffffff",
        "0xFFFFFFFF",
        "999999999",
        "-999999999",
        "1000000000",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "99999999999999999999",
        "",
        "abc",
    };
    // Form i goes into the row whose id is i + 1, written in plain decimal so the ids themselves
    // read reliably.
    std::string text = "int\tint\n" + kNotes;
    for (size_t i = 0; i < sizeof forms / sizeof forms[0]; ++i) {
        text += std::to_string(i + 1) + "\t" + forms[i] + "\n";
    }
    CDataTable table("t", nullptr);
    ASSERT_EQ(1, Load(table, text));
    for (size_t i = 0; i < sizeof forms / sizeof forms[0]; ++i) {
        const FIELD* row = table.GetlineById(static_cast<int>(i + 1));
        ASSERT_NE(nullptr, row) << forms[i];
        // Checking against ParseInteger rather than fixed numbers ties the cell reader to the
        // shared parser for every form.
        EXPECT_EQ(row[1].iValue, ParseInteger(forms[i])) << "\"" << forms[i] << "\"";
    }
}

// With columns but no rows, both a column search and an id lookup return null.
TEST(TextTable, EmptyTableFindsNothing)
{
    CDataTable table("t", nullptr);
    ASSERT_EQ(1, Load(table, "int\tstring\n" + kNotes));
    FIELD value{};
    EXPECT_EQ(nullptr, table.Search_First_Column_Equ(0, value));
    EXPECT_EQ(nullptr, table.GetlineById(0));
}

// Each separator joins the same six lines. With LF, CRLF, CR alone, or blank lines between them,
// the reader still finds the header, three notes and two rows, so blank lines are not counted as
// note lines.
TEST(TextTable, LineEndingsAndBlankLines)
{
    const std::vector<std::string> lines = {"int\tstring", "a", "b", "c", "1\tone", "2\ttwo"};
    struct {
        const char* name;
        const char* separator;
    } endings[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}, {"blank lines", "\r\n\r\n\n"}};
    for (const auto& ending : endings) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + ending.separator;
        }
        CDataTable table("t", nullptr);
        ASSERT_EQ(1, Load(table, text)) << ending.name;
        ASSERT_EQ(2, table.GetRecordsNum()) << ending.name;
        ASSERT_NE(nullptr, table.GetlineById(2)) << ending.name;
        EXPECT_STREQ("two", table.GetlineById(2)[1].pString) << ending.name;
    }
}

// The reader breaks a line into pieces of at most 9215 bytes, and each piece is read as its own
// row. The pieces start at 0, 9215 and 18430, each with an id and a tab. The first two pieces
// leave 9213 text bytes each. The last runs 20000 - 18430 = 1570 bytes, minus the two for "3\t".
TEST(TextTable, VeryLongLineIsReadAsSeveralLines)
{
    // One line of 20,000 bytes, with an id where each 9215-byte piece starts.
    std::string line(20000, 'a');
    line.replace(0, 2, "1\t");
    line.replace(9215, 2, "2\t");
    line.replace(2 * 9215, 2, "3\t");
    CDataTable table("t", nullptr);
    ASSERT_EQ(1, Load(table, "int\tstring\n" + kNotes + line + "\n"));
    ASSERT_EQ(3, table.GetRecordsNum());
    const size_t want[] = {9215 - 2, 9215 - 2, 1570 - 2};
    for (int id = 1; id <= 3; ++id) {
        ASSERT_NE(nullptr, table.GetlineById(id)) << id;
        EXPECT_EQ(want[id - 1], std::strlen(table.GetlineById(id)[1].pString)) << id;
    }
}

// The length 8 keeps the embedded NUL in the string. Reading ends there, so row 3 is never stored
// although the given length covers it.
TEST(TextTable, ReadingStopsAtANul)
{
    std::string text = "int\tint\n" + kNotes + "1\t1\n" +
                       std::string(
                           "2\t2\0"
                           "3\t3\n",
                           8);
    CDataTable table("t", nullptr);
    ASSERT_EQ(1, Load(table, text));
    EXPECT_EQ(2, table.GetRecordsNum());
    EXPECT_EQ(nullptr, table.GetlineById(3));
}

TEST(TextTable, DuplicateIdFailsAndNamesTheLine)
{
    struct {
        const char* rows;
        const char* wantLog;
        int wantRows;
    } cases[] = {
        {"5\ta\n5\tb\n", "[public/t_Item.txt]Multi index at line 2(SAME:value=5)", 2},
        {"1\ta\n#5\tx\n7\tb\n1\tc\n9\td\n",
         "[public/t_Item.txt]Multi index at line 3(SAME:value=1)", 4},
    };
    for (const auto& c : cases) {
        TableLog log;
        CDataTable table("public/t_Item.txt", nullptr);
        EXPECT_EQ(0, Load(table, "int\tstring\n" + kNotes + c.rows));
        EXPECT_NE(std::string::npos, log.Take().find(std::string("\t") + c.wantLog + "\n"))
            << c.rows;
        // Every row stays; the index holds the rows before the duplicate.
        EXPECT_EQ(c.wantRows, table.GetRecordsNum());
        const FIELD* first = table.GetLineByLineNo(0);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(first, table.GetlineById(first[0].iValue));
        EXPECT_STREQ("a", table.GetlineById(first[0].iValue)[1].pString);
    }
}

// Counts the sub-tables a table asks for.
class FakeOwner : public CDataTableOwner {
public:
    // m_room is what GetMaxSubTableCount reports, deciding whether the table asks for sub-tables
    // at all.
    explicit FakeOwner(int room) : m_room(room) {}
    int GetMaxSubTableCount() const override { return m_room; }
    // Records every path asked for. An empty path gets -1; otherwise the result is 100 plus the
    // number of requests so far, so the first request returns 101.
    int InitSubFile(const char* path) override
    {
        m_paths.push_back(path);
        return std::string(path).empty() ? -1 : 100 + static_cast<int>(m_paths.size());
    }

    int m_room;
    std::vector<std::string> m_paths;
};

// When the owner reports room above 0, each sub cell's text, empty included, goes to InitSubFile
// and the cell holds the returned id. With no room the owner is never asked and the cell reads 0.
TEST(TextTable, SubCellsAskTheOwnerWhenItHasRoom)
{
    const std::string text = "int\tsub\n" + kNotes + "1\tpublic/sub_a.txt\n2\t\n";
    FakeOwner withRoom(4);
    CDataTable table("t", &withRoom);
    ASSERT_EQ(1, Load(table, text));
    EXPECT_EQ((std::vector<std::string>{"public/sub_a.txt", ""}), withRoom.m_paths);
    EXPECT_EQ(101, table.GetlineById(1)[1].iValue);
    EXPECT_EQ(-1, table.GetlineById(2)[1].iValue);

    FakeOwner noRoom(0);
    CDataTable other("t", &noRoom);
    ASSERT_EQ(1, Load(other, text));
    EXPECT_TRUE(noRoom.m_paths.empty());
    EXPECT_EQ(0, other.GetlineById(1)[1].iValue);
}

// GetName keeps only the first 255 characters of a longer name.
TEST(TextTable, NameIsCutTo255Characters)
{
    std::string name(300, 'n');
    CDataTable table(name.c_str(), nullptr);
    EXPECT_EQ(std::string(255, 'n'), table.GetName());
}

// With anyOf each separator character splits; without it only the whole separator string does.
// skipEmpty drops empty pieces, including the one after a trailing tab. Empty text gives no
// pieces.
TEST(TextTable, SplittingRules)
{
    using Pieces = std::vector<std::string>;
    struct {
        const char* text;
        const char* separator;
        bool anyOf;
        bool skipEmpty;
        Pieces want;
    } cases[] = {
        {"a\tb\t", "\t", true, false, {"a", "b", ""}},
        {"a\tb\t", "\t", true, true, {"a", "b"}},
        {"a\t\tb", "\t", true, false, {"a", "", "b"}},
        {"a,b;c", ",;", true, false, {"a", "b", "c"}},
        {"a,;b", ",;", false, false, {"a", "b"}},
        {"a,b", ",;", false, false, {"a,b"}},
        {"", "\t", true, false, {}},
    };
    for (const auto& c : cases) {
        // Starting with "stale" shows the call replaces the vector's contents, and the returned
        // count must equal the number of pieces.
        Pieces pieces{"stale"};
        int count =
            CDataTable::_ConvertStringToVector(c.text, pieces, c.separator, c.anyOf, c.skipEmpty);
        EXPECT_EQ(c.want, pieces) << c.text;
        EXPECT_EQ(static_cast<int>(c.want.size()), count) << c.text;
    }
}

}  // namespace
