/*
 * Tests IniReader on text loaded from memory: section and key lookup that ignores letter case and
 * the blanks around header names, values trimmed at the end but not inside, integer and double
 * reads with defaults, output cut to the caller's buffer, a limit on the loaded text's size, and a
 * cache of the last section found. The fixture loads one CRLF configuration before each test, and
 * Value wraps IniGetString so that a miss reads as "<absent>". Tests that need other text build
 * their own reader and load it before asking anything.
 */
#include "base/IniReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A game configuration in the shape the shipped files have: CRLF endings,
// indented and commented lines, a key before any section.
const char kConfig[] =
    "orphan = 1\r\n"
    "[ Physics ]\r\n"
    "gravity = 9.8\r\n"
    "  # speed = 99\r\n"
    "\tspeed\t=\t12   # fast\r\n"
    "mask = 0x1A\r\n"
    "bare = 0x\r\n"
    "word = abc\r\n"
    "name =  red  dragon  \t\r\n"
    "dup = first\r\n"
    "DUP = second\r\n"
    "hpmax = 50\r\n"
    "\r\n"
    "[physicsX]\r\n"
    "speed = 77\r\n"
    "only_x = 1\r\n"
    "[empty]\r\n"
    "[network]\n"
    "version_url = http://example.invalid/v.txt\n"
    "last =";

class IniReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // strlen ends at kConfig's last line, which has no line ending, so the final key's empty
        // value is also the last byte of the text.
        ASSERT_EQ(0, m_reader.LoadFromMemory(kConfig, static_cast<int>(std::strlen(kConfig))));
    }

    std::string Value(const char* section, const char* key, int size = 256)
    {
        // Filled with '?' and terminated, so a call that writes no terminator shows up as a run of
        // '?' and does not read past the buffer.
        char out[256];
        std::memset(out, '?', sizeof(out));
        out[sizeof(out) - 1] = '\0';
        // size may be smaller than out, so tests can ask for a cut value without a second buffer;
        // a false return becomes "<absent>".
        if (!m_reader.IniGetString(section, key, out, size)) {
            return "<absent>";
        }
        return out;
    }

    IniReader m_reader;
};

TEST_F(IniReaderTest, StringValues)
{
    struct {
        const char* section;
        const char* key;
        const char* want;
    } cases[] = {
        // Header blanks and letter case do not matter; the name must match whole.
        {"physics", "gravity", "9.8"},
        {"PHYSICS", "GRAVITY", "9.8"},
        {"physicsx", "only_x", "1"},
        {"physics", "only_x", "<absent>"},
        {"physicsX", "speed", "77"},
        // Inner blanks stay, trailing blanks go, "#" inside a value is part of it.
        {"physics", "name", "red  dragon"},
        {"physics", "speed", "12   # fast"},
        // The first definition wins.
        {"physics", "dup", "first"},
        // A key is matched whole, not as the start of a longer key.
        {"physics", "hp", "<absent>"},
        {"physics", "hpmax", "50"},
        // Nothing after "=" on the section's (and text's) last line.
        {"network", "last", ""},
        {"network", "version_url", "http://example.invalid/v.txt"},
        // Lines before the first header belong to no section.
        {"", "orphan", "<absent>"},
        {"physics", "orphan", "<absent>"},
        {"empty", "speed", "<absent>"},
        {"missing", "speed", "<absent>"},
        {"physics", "", "<absent>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, Value(c.section, c.key)) << "[" << c.section << "] " << c.key;
    }
}

TEST_F(IniReaderTest, CommentLinesAreNotKeyLines)
{
    // Read as a key line, "  # speed = 99" would answer the key "# speed".
    EXPECT_EQ("<absent>", Value("physics", "# speed"));
    EXPECT_EQ("<absent>", Value("physics", "#"));
    EXPECT_EQ(12, m_reader.IniGetInteger("physics", "speed", -1));
}

TEST_F(IniReaderTest, NumbersAndDefaults)
{
    struct {
        const char* key;
        int want;
    } integers[] = {
        {"mask", 26}, {"bare", 0}, {"speed", 12}, {"word", 0}, {"missing", -5},
    };
    for (const auto& c : integers) {
        EXPECT_EQ(c.want, m_reader.IniGetInteger("physics", c.key, -5)) << c.key;
    }
    EXPECT_DOUBLE_EQ(9.8, m_reader.IniGetDouble("physics", "gravity", 1.5));
    EXPECT_DOUBLE_EQ(1.5, m_reader.IniGetDouble("physics", "missing", 1.5));
    EXPECT_DOUBLE_EQ(1.5, m_reader.IniGetDouble("nowhere", "gravity", 1.5));
    EXPECT_EQ(0, m_reader.IniGetInteger("network", "last", 7));
}

TEST_F(IniReaderTest, ValueIsCutToTheCallersBuffer)
{
    // Size counts the terminator: 4 leaves room for three characters, "red", and 1 leaves room for
    // none. With 0 the call reports failure.
    EXPECT_EQ("red", Value("physics", "name", 4));
    EXPECT_EQ("", Value("physics", "name", 1));
    EXPECT_EQ("<absent>", Value("physics", "name", 0));
}

TEST_F(IniReaderTest, MissingKeyLeavesTheBufferUntouched)
{
    char out[8] = "keep";
    // A miss returns 0 and leaves out as it was, so a caller can preset a fallback.
    EXPECT_EQ(0, m_reader.IniGetString("physics", "missing", out, sizeof(out)));
    EXPECT_STREQ("keep", out);
}

TEST_F(IniReaderTest, SwitchingSectionsKeepsAnswersRight)
{
    // The second query in a section uses the cached range; the others rescan.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ("9.8", Value("physics", "gravity"));
        EXPECT_EQ("9.8", Value("Physics", "gravity"));
        EXPECT_EQ("77", Value("physicsx", "speed"));
        EXPECT_EQ("<absent>", Value("missing", "speed"));
        EXPECT_EQ("12   # fast", Value("physics", "speed"));
    }
}

TEST(IniReader, SizeLimit)
{
    struct {
        int size;
        int wantLoad;
        const char* wantValue;
    } cases[] = {
        {IniReader::kTextSize, 0, "end"},
        {IniReader::kTextSize + 1, IniReader::LOAD_TOO_LONG, "<absent>"},
    };
    for (const auto& c : cases) {
        // A section header, a long comment as padding, and a key at the very end.
        std::string text = "[s]\n#";
        const std::string tail = "\nk=end";
        text.append(c.size - text.size() - tail.size(), 'x');
        text += tail;
        ASSERT_EQ(static_cast<size_t>(c.size), text.size());
        IniReader reader;
        EXPECT_EQ(c.wantLoad, reader.LoadFromMemory(text.data(), c.size)) << c.size;
        char out[16] = "<absent>";
        // On the refused load nothing is written, so the preset "<absent>" stays.
        reader.IniGetString("s", "k", out, sizeof(out));
        EXPECT_STREQ(c.wantValue, out) << c.size;
    }
}

TEST(IniReader, FailedLoadForgetsTheEarlierText)
{
    IniReader reader;
    ASSERT_EQ(0, reader.LoadFromMemory("[a]\nk=1\n", 8));
    EXPECT_EQ(1, reader.IniGetInteger("a", "k", 0));
    std::string tooLong(IniReader::kTextSize + 1, ' ');
    EXPECT_EQ(IniReader::LOAD_TOO_LONG, reader.LoadFromMemory(tooLong.data(), tooLong.size()));
    // The refused load also drops the text loaded earlier, so k falls back to the default.
    EXPECT_EQ(-1, reader.IniGetInteger("a", "k", -1));
    EXPECT_EQ(IniReader::LOAD_BAD_ARGUMENT, reader.LoadFromMemory(nullptr, 4));
    EXPECT_EQ(IniReader::LOAD_BAD_ARGUMENT, reader.LoadFromMemory("x", -1));
}

TEST(IniReader, NothingLoadedAnswersNothing)
{
    IniReader reader;
    char out[4] = "";
    EXPECT_EQ(0, reader.IniGetString("a", "k", out, sizeof(out)));
    EXPECT_EQ(0, reader.IniSearchSection("a"));
    EXPECT_EQ(9, reader.IniGetInteger("a", "k", 9));
    EXPECT_EQ(1, reader.IniCloseFile());
}

TEST(IniReader, LineEndingsAndTextEnds)
{
    struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"[a]\nk=v\n[b]\nk=w", "v"},
        {"[a]\rk=v\r[b]\rk=w", "v"},
        {"[a]\r\nk=v\r\n[b]\r\nk=w", "v"},
        {"[b]\nk=w\n[a]\nk=v", "v"},
        {"[b]\nk=w\n[a]\n\n\n  k  =  v  \n\n", "v"},
        {"[a] trailing words\nk=v", "v"},
        {"[a]", "<absent>"},
        {"[a\nk=v", "<absent>"},
    };
    // Each text is asked for k in section a. All three line endings split lines, section order and
    // blank lines do not matter, and words after "]" are ignored. An unclosed "[a" opens no
    // section, and "[a]" alone has no k.
    for (const auto& c : cases) {
        IniReader reader;
        ASSERT_EQ(0, reader.LoadFromMemory(c.text, static_cast<int>(std::strlen(c.text))));
        char out[16] = "<absent>";
        reader.IniGetString("a", "k", out, sizeof(out));
        EXPECT_STREQ(c.want, out) << c.text;
    }
}

TEST(IniReader, TextEndsAtItsFirstNul)
{
    const char text[] = "[a]\nk=v\0x\n[b]\nk=w";
    IniReader reader;
    // sizeof - 1 drops only the array's final NUL, so the length passed covers the embedded NUL
    // and [b]. The reader still stops at the first NUL.
    ASSERT_EQ(0, reader.LoadFromMemory(text, sizeof(text) - 1));
    char out[16] = "<absent>";
    EXPECT_EQ(1, reader.IniGetString("a", "k", out, sizeof(out)));
    EXPECT_STREQ("v", out);
    EXPECT_EQ(0, reader.IniSearchSection("b"));
}

}  // namespace

namespace {

TEST(IniReader, SectionNamesLongerThanTheCache)
{
    const std::string longName(40, 'a');
    // The names share a 40-character prefix, and a 31-character prefix of it must match neither
    // section. This shows that headers are compared whole, even when they are long.
    const std::string text = "[" + longName + "]\nk=1\n[" + longName + "b]\nk=2\n[short]\nk=3\n";
    IniReader reader;
    ASSERT_EQ(0, reader.LoadFromMemory(text.data(), static_cast<int>(text.size())));
    // Two rounds switch sections on every lookup, so each answer comes after a different section
    // was cached.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(1, reader.IniGetInteger(longName.c_str(), "k", 0));
        EXPECT_EQ(3, reader.IniGetInteger("short", "k", 0));
        EXPECT_EQ(2, reader.IniGetInteger((longName + "b").c_str(), "k", 0));
        EXPECT_EQ(1, reader.IniGetInteger(longName.c_str(), "k", 0));
        EXPECT_EQ(0, reader.IniGetInteger(longName.substr(0, 31).c_str(), "k", 0));
    }
}

}  // namespace
