/*
 * Loads binary table images built by TableImage into CDataTable and checks the cells, the text
 * area and the id index. It also checks that any malformed or cut image is refused with the table
 * left empty. TableImage takes column types, then cells row by row, then an optional raw text
 * area, and can overwrite the header counts (columns, rows, area length) to make bad images.
 * TableLog collects what the table logs, so messages can be checked or stay out of the test
 * output. The last tests load tables from files in a temporary folder, and compare a text form
 * with its binary twin.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/DataTable.h"
#include "tests/base/table/TableImage.h"
#include "tests/base/table/TableLog.h"
#include "tests/support/TempFolder.h"

namespace {

const int32_t kInt = CDataTable::FIELD_TYPE_INT;
const int32_t kFloat = CDataTable::FIELD_TYPE_FLOAT;
const int32_t kString = CDataTable::FIELD_TYPE_STRING;
const int32_t kSub = CDataTable::FIELD_TYPE_SUB;

// Passes the whole string, NULs included. InitFromMemory returns 1 on success and 0 on failure.
int Load(CDataTable& table, const std::string& bytes)
{
    return table.InitFromMemory(bytes.data(), static_cast<int>(bytes.size()));
}

// Three rows of five columns. The first column holds each row's id, which GetlineById looks up.
TableImage HeroImage()
{
    TableImage image;
    image.Columns({kInt, kFloat, kString, kSub, kString});
    image.Int(10).Float(0.5f).Text("Arthur").Int(-1).Text("");
    image.Int(20).Float(-3.0f).Text("Merlin").Int(7).Text("staff");
    image.Int(30).Float(1e6f).Text("Gawain").Int(0).Text("sword");
    return image;
}

TEST(BinaryTable, ReadsCellsAndTexts)
{
    // The name given here is the one printed in log messages, as the duplicate-id test shows.
    CDataTable table("public/t_Hero.txt", nullptr);
    ASSERT_EQ(1, Load(table, HeroImage().Bytes()));
    ASSERT_EQ(3, table.GetRecordsNum());
    ASSERT_EQ(5, table.GetFieldsNum());
    EXPECT_EQ(CDataTable::FIELD_TYPE_SUB, table.GetFieldType(3));
    struct {
        int id;
        float rate;
        const char* name;
        int sub;
        const char* other;
    } rows[] = {{10, 0.5f, "Arthur", -1, ""},
                {20, -3.0f, "Merlin", 7, "staff"},
                {30, 1e6f, "Gawain", 0, "sword"}};
    for (const auto& want : rows) {
        const FIELD* row = table.GetlineById(want.id);
        ASSERT_NE(nullptr, row) << want.id;
        EXPECT_FLOAT_EQ(want.rate, row[1].fValue);
        EXPECT_STREQ(want.name, row[2].pString);
        EXPECT_EQ(want.sub, row[3].iValue) << "sub cells stay as stored";
        EXPECT_STREQ(want.other, row[4].pString);
    }
    FIELD value{};
    // The other FIELD members stay zero; only the text is compared when searching column 2.
    value.pString = "Merlin";
    EXPECT_EQ(table.GetlineById(20), table.Search_First_Column_Equ(2, value));
    EXPECT_EQ(table.GetlineById(30), table.GetLineByLineNo(2));
}

TEST(BinaryTable, LastTextEndsAtTheEndOfTheArea)
{
    TableImage image;
    // Two rows, id 1 with text offset 0 and id 2 with offset 4, both pointing into the text area.
    image.Columns({kInt, kString}).Int(1).Int(0).Int(2).Int(4);
    image.RawArea(std::string("abc\0defg", 8));      // "defg" has no NUL of its own
    std::string bytes = image.Bytes() + "TRAILING";  // bytes after the image are not read
    CDataTable table("t", nullptr);
    ASSERT_EQ(1, Load(table, bytes));
    EXPECT_STREQ("abc", table.GetlineById(1)[1].pString);
    // "def", not "defg": a text running to the area's end loses the area's last byte, so reading
    // it stops inside the image.
    EXPECT_STREQ("def", table.GetlineById(2)[1].pString);
}

TEST(BinaryTable, DuplicateIdFails)
{
    TableImage image;
    // Both rows have id 4. The second one is reported with the table's name, its line and the
    // value.
    image.Columns({kInt, kInt}).Int(4).Int(0).Int(4).Int(1);
    TableLog log;
    CDataTable table("public/t_Shop.txt", nullptr);
    EXPECT_EQ(0, Load(table, image.Bytes()));
    EXPECT_NE(std::string::npos,
              log.Take().find("[public/t_Shop.txt]Multi index at line 2(SAME:value=4)"));
    // Loading fails, yet the first row with id 4 is still found, holding 0 in its second column.
    EXPECT_EQ(0, table.GetlineById(4)[1].iValue);
}

TEST(BinaryTable, EmptyAreaIsFineWithoutTextColumns)
{
    TableImage image;
    image.Columns({kInt, kFloat}).Int(1).Float(2.0f);
    CDataTable table("t", nullptr);
    ASSERT_EQ(1, Load(table, image.Bytes()));
    EXPECT_FLOAT_EQ(2.0f, table.GetlineById(1)[1].fValue);
}

TEST(BinaryTable, MalformedImagesAreRefusedCleanly)
{
    const std::string good = HeroImage().Bytes();
    struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"negative column count", TableImage().Columns({kInt}).HeaderCounts(-1, 0, 0).Bytes()},
        {"negative row count", TableImage().Columns({kInt}).Int(1).HeaderCounts(1, -1, 0).Bytes()},
        {"negative area length",
         TableImage().Columns({kInt}).Int(1).HeaderCounts(1, 1, -4).Bytes()},
        // 4 x C x R wraps to 0 in 32 bits.
        {"cells that wrap in 32 bits",
         TableImage().Columns({kInt}).Int(1).HeaderCounts(0x40000000, 4, 0).Bytes()},
        {"huge counts",
         TableImage().Columns({kInt}).HeaderCounts(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF).Bytes()},
        {"more rows than bytes", TableImage().Columns({kInt}).Int(1).HeaderCounts(1, 2, 0).Bytes()},
        {"area longer than the bytes",
         TableImage().Columns({kString}).Text("x").HeaderCounts(1, 1, 3).Bytes()},
        {"rows without columns", TableImage().Columns({}).HeaderCounts(0, 0x7FFFFFFF, 0).Bytes()},
        {"type above 4", TableImage().Columns({kInt, 5}).Int(1).Int(1).Bytes()},
        {"negative type", TableImage().Columns({kInt, -1}).Int(1).Int(1).Bytes()},
        {"text columns without an area", TableImage().Columns({kInt, kString}).Bytes()},
        {"text offset at the area's end", TableImage()
                                              .Columns({kInt, kString})
                                              .Int(1)
                                              .Int(2)
                                              .RawArea(std::string("a\0", 2))
                                              .Bytes()},
        {"negative text offset", TableImage()
                                     .Columns({kInt, kString})
                                     .Int(1)
                                     .Int(-1)
                                     .RawArea(std::string("a\0", 2))
                                     .Bytes()},
        {"truncated by one byte", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 16)},
    };
    for (const auto& c : cases) {
        TableLog log;
        CDataTable table("t", nullptr);
        EXPECT_EQ(0, Load(table, c.bytes)) << c.why;
        EXPECT_EQ(0, table.GetRecordsNum()) << c.why;
        EXPECT_EQ(0, table.GetFieldsNum()) << c.why;
        EXPECT_EQ(nullptr, table.GetLineByLineNo(0)) << c.why;
    }
}

TEST(BinaryTable, EveryCutOfAGoodImageIsRefused)
{
    const std::string good = HeroImage().Bytes();
    // Every prefix of the good image, from 0 bytes up to one byte short, must fail to load.
    for (size_t size = 0; size < good.size(); ++size) {
        TableLog log;
        CDataTable table("t", nullptr);
        // Cuts shorter than 16 bytes are read as text, whose header they fail.
        EXPECT_EQ(0, table.InitFromMemory(good.data(), static_cast<int>(size))) << size;
    }
}

TEST(BinaryTable, MagicNeedsMoreThan15Bytes)
{
    // An image of no columns is 16 bytes; cut to 15 it goes to the text reader,
    // which stops at the magic's first byte, a NUL.
    std::string bytes = TableImage().Columns({}).Bytes();
    CDataTable whole("t", nullptr);
    EXPECT_EQ(1, Load(whole, bytes));
    CDataTable cut("t", nullptr);
    EXPECT_EQ(0, Load(cut, bytes.substr(0, 15)));
}

TEST(DataTable, NoDataIsRefused)
{
    TableLog log;
    CDataTable table("t", nullptr);
    // Null data and a negative length are both refused.
    EXPECT_EQ(0, table.InitFromMemory(nullptr, 10));
    EXPECT_EQ(0, table.InitFromMemory("int", -1));
}

class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    // Writes bytes to a file in the temporary folder and returns its full path.
    std::string Write(const char* name, const std::string& bytes)
    {
        return m_folder.write(name, bytes);
    }

    enginetest::TempFolder m_folder;
    // Initialised from m_folder, which is declared first and so already built. Swapping the two
    // declarations would call path() on an unbuilt folder.
    const std::string m_dir = m_folder.path();
};

TEST_F(TableFileTest, ReadsTextAndBinaryFiles)
{
    // The text file has no final line break: the reader's own NUL ends the last line.
    std::string textPath = Write("t_Text.txt", "int\tstring\na\nb\nc\n8\teight");
    CDataTable text(textPath.c_str(), nullptr);
    ASSERT_EQ(1, text.Initial());
    EXPECT_STREQ("eight", text.GetlineById(8)[1].pString);

    std::string binaryPath = Write("t_Binary.txt", HeroImage().Bytes());
    // The name given to the constructor is not read here: OpenFromTXT takes the path and
    // recognises binary content even in a .txt file.
    CDataTable binary("unused", nullptr);
    ASSERT_EQ(1, binary.OpenFromTXT(binaryPath.c_str()));
    EXPECT_STREQ("Gawain", binary.GetlineById(30)[2].pString);
}

TEST_F(TableFileTest, MissingFileFailsQuietly)
{
    TableLog log;
    // A missing file, a null path and a folder must each fail without logging anything.
    CDataTable table((m_dir + "/missing.txt").c_str(), nullptr);
    EXPECT_EQ(0, table.Initial());
    EXPECT_EQ(0, table.OpenFromTXT(nullptr));
    EXPECT_EQ(0, table.OpenFromTXT(m_dir.c_str())) << "a folder is no table file";
    EXPECT_EQ("", log.Take());
}

TEST(DataTable, TextAndBinaryFormsAgree)
{
    // The same rows as HeroImage in text form; 1000000 matches the binary 1e6f.
    const std::string text =
        "int\tfloat\tstring\tsub\tstring\na\nb\nc\n"
        "10\t0.5\tArthur\t-1\t\n20\t-3\tMerlin\t7\tstaff\n30\t1000000\tGawain\t0\tsword\n";
    CDataTable fromText("t", nullptr);
    CDataTable fromBinary("t", nullptr);
    ASSERT_EQ(1, fromText.InitFromMemory(text.data(), static_cast<int>(text.size())));
    ASSERT_EQ(1, Load(fromBinary, HeroImage().Bytes()));
    ASSERT_EQ(fromText.GetRecordsNum(), fromBinary.GetRecordsNum());
    ASSERT_EQ(fromText.GetFieldsNum(), fromBinary.GetFieldsNum());
    // Column 3, the sub column, is left out of the comparison.
    for (unsigned int n = 0; n < 3; ++n) {
        const FIELD* a = fromText.GetLineByLineNo(n);
        const FIELD* b = fromBinary.GetLineByLineNo(n);
        EXPECT_EQ(a[0].iValue, b[0].iValue);
        EXPECT_FLOAT_EQ(a[1].fValue, b[1].fValue);
        EXPECT_STREQ(a[2].pString, b[2].pString);
        EXPECT_STREQ(a[4].pString, b[4].pString);
    }
}

}  // namespace
