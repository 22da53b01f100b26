/*
 * Checks CCSAXParser's event stream by attaching a Recorder delegator that turns each start, end
 * and text callback into one string, then comparing the whole list with what each case expects.
 * Parameterised cases feed in-memory documents through parse(data, length). Further tests cover
 * the length limit, parsing from a file path, parsing with no delegator, and replacing the
 * delegator. Each test calls setDelegator before parse, and events reach only the delegator set
 * last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CCSAXParser.h"
#include "tests/support/TempFolder.h"

using engine::CCSAXDelegator;
using engine::CCSAXParser;

namespace {

// Writes every event as one line, so that order and content compare at once.
class Recorder : public CCSAXDelegator {
public:
    // The parser pointer is kept only to compare against the ctx each callback receives, so every
    // event also checks that the context passed back is the parser itself.
    explicit Recorder(CCSAXParser* parser) : m_parser(parser) {}

    void startElement(void* ctx, const char* name, const char** atts) override
    {
        checkContext(ctx);
        std::string line = std::string("start ") + name + " (";
        // The loop reads *atts before anything else, so the tests expect a non-null array ending
        // in a null entry even for elements without attributes; x="1" y="2" comes out as "start a
        // (x,1,y,2,null)".
        for (const char** attribute = atts; *attribute != nullptr; ++attribute) {
            line += *attribute;
            line += ",";
        }
        events.push_back(line + "null)");
    }

    void endElement(void* ctx, const char* name) override
    {
        checkContext(ctx);
        events.push_back(std::string("end ") + name);
    }

    void textHandler(void* ctx, const char* s, int len) override
    {
        checkContext(ctx);
        // The text is taken by length rather than up to a terminator, and the length is appended
        // so that split or trimmed text shows; "\n  AQID\n" gives 8.
        events.push_back("text " + std::string(s, len) + " " + std::to_string(len));
    }

    std::vector<std::string> events;

private:
    // EXPECT rather than ASSERT, so a wrong context records a failure without returning early from
    // a callback the parser is in the middle of.
    void checkContext(void* ctx) const { EXPECT_EQ(ctx, m_parser); }

    CCSAXParser* m_parser;
};

// name becomes the test's suffix; events is the complete expected list, and empty means no
// callback at all.
struct ParseCase {
    const char* name;
    std::string xml;
    std::vector<std::string> events;
};

class SAXParserEvents : public testing::TestWithParam<ParseCase> {};

TEST_P(SAXParserEvents, ReportsElementsTextAndAttributesInDocumentOrder)
{
    CCSAXParser parser;
    // Only this test calls init with an encoding; the tests below parse without it.
    ASSERT_TRUE(parser.init("UTF-8"));
    Recorder recorder(&parser);
    parser.setDelegator(&recorder);
    const ParseCase& sample = GetParam();
    // The size is passed explicitly, so the string's terminating null is not part of the input.
    EXPECT_TRUE(parser.parse(sample.xml.data(), static_cast<unsigned int>(sample.xml.size())));
    EXPECT_EQ(recorder.events, sample.events);
}

// The last two cases expect parse to return true yet emit nothing, not even the start events that
// come before the broken part; the comment-only document likewise emits nothing.
INSTANTIATE_TEST_SUITE_P(
    Documents, SAXParserEvents,
    testing::Values(ParseCase{"NestedWithText",
                              R"(<a x="1" y="2">hi<b/></a>)",
                              {"start a (x,1,y,2,null)", "text hi 2", "start b (null)", "end b",
                               "end a"}},
                    ParseCase{"EntityInAttribute",
                              R"(<p name="salt &amp; pepper"/>)",
                              {"start p (name,salt & pepper,null)", "end p"}},
                    ParseCase{"WhitespaceKept",
                              "<d>\n  AQID\n</d>",
                              {"start d (null)", "text \n  AQID\n 8", "end d"}},
                    ParseCase{"DeclarationAndCommentSilent",
                              "<?xml version=\"1.0\"?><!-- note --><r/>",
                              {"start r (null)", "end r"}},
                    ParseCase{"TextSplitByChild",
                              "<t>one<br/>two</t>",
                              {"start t (null)", "text one 3", "start br (null)", "end br",
                               "text two 3", "end t"}},
                    ParseCase{"CommentOnly", "<!-- nothing here -->", {}},
                    ParseCase{"MalformedStillTrue", "<a><b></a>", {}},
                    ParseCase{"NotXmlAtAll", "\x01\x02garbage<<<", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(SAXParser, ParsesOnlyTheGivenLengthOfTheText)
{
    CCSAXParser parser;
    Recorder recorder(&parser);
    parser.setDelegator(&recorder);
    const std::string xml = "<a/><b/>";
    // Only the first 4 bytes, "<a/>", are parsed, so "<b/>" produces no events.
    EXPECT_TRUE(parser.parse(xml.data(), 4));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start a (null)", "end a"}));
}

TEST(SAXParser, ReadsAFileAndRefusesMissingOrEmptyOnes)
{
    enginetest::TempFolder folder;
    const std::string full = folder.write("doc.xml", "<map w=\"3\"><layer/></map>");
    const std::string empty = folder.write("empty.xml", "");

    CCSAXParser parser;
    Recorder recorder(&parser);
    parser.setDelegator(&recorder);
    EXPECT_TRUE(parser.parse(full.c_str()));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"start map (w,3,null)", "start layer (null)", "end layer",
                                        "end map"}));

    recorder.events.clear();
    // An empty file and a missing one both make the path overload return false without any
    // callback.
    EXPECT_FALSE(parser.parse(empty.c_str()));
    EXPECT_FALSE(parser.parse((folder / "missing.xml").c_str()));
    EXPECT_TRUE(recorder.events.empty());
}

TEST(SAXParser, WithoutDelegatorParsesSilently)
{
    CCSAXParser parser;
    const std::string xml = "<a><b/></a>";
    // With no delegator set, parse still succeeds, and the events have nowhere to go.
    EXPECT_TRUE(parser.parse(xml.data(), static_cast<unsigned int>(xml.size())));
}

TEST(SAXParser, LaterDelegatorReplacesEarlierOne)
{
    CCSAXParser parser;
    Recorder first(&parser);
    Recorder second(&parser);
    parser.setDelegator(&first);
    // The second call replaces the first: the first recorder gets nothing and the second gets
    // exactly the start and end of <a/>.
    parser.setDelegator(&second);
    const std::string xml = "<a/>";
    parser.parse(xml.data(), static_cast<unsigned int>(xml.size()));
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events.size(), 2u);
}

}  // namespace
