/*
 * Checks the text produced by the pretty-printing visitor for containers and scalars. render()
 * runs one object through a fresh printer at a chosen indent level and returns the collected text,
 * and arrayOf builds an array from a list. The expected strings fix the layout. A container opens
 * on a new line with its tags indented one tab per level and its entries one tab deeper. Array
 * entries carry an index label, dictionary entries carry their key, and a nested container starts
 * on the line after its label.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ValueFixture.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCBool.h"
#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCDouble.h"
#include "engine/cocoa/CCFloat.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCSet.h"
#include "engine/cocoa/CCString.h"

using namespace engine;

namespace {

class PrettyPrinter : public ValueTest {
protected:
    // level is the number of tabs before the outer tags.
    static std::string render(CCObject* object, int level = 0)
    {
        CCPrettyPrinter printer(level);
        object->acceptVisitor(printer);
        return printer.getResult();
    }

    static CCArray* arrayOf(std::initializer_list<CCObject*> objects)
    {
        CCArray* array = CCArray::create();
        for (CCObject* object : objects) {
            array->addObject(object);
        }
        return array;
    }
};

TEST_F(PrettyPrinter, NestedDictionaryAndArray)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCInteger::create(1), "a");
    dict->setObject(arrayOf({CCString::create("x")}), "b");
    // The nested array starts on the line after "b: ", one level deeper, so its tags have one tab
    // and its entries two.
    EXPECT_EQ(render(dict),
              "\n<dict>\n"
              "\ta: 1\n"
              "\tb: \n"
              "\t<array>\n"
              "\t\t00: x\n"
              "\t</array>\n"
              "</dict>");
}

TEST_F(PrettyPrinter, DictionaryInsideArrayAtAStartingLevel)
{
    CCDictionary* inner = CCDictionary::create();
    inner->setObject(CCBool::create(false), "on");
    inner->setObject(CCString::create("v"), "k");
    CCArray* outer = arrayOf({CCString::create("first"), inner});
    // Starting at level 1 shifts every line one tab to the right.
    EXPECT_EQ(render(outer, 1),
              "\n\t<array>\n"
              "\t\t00: first\n"
              "\t\t01: \n"
              "\t\t<dict>\n"
              "\t\t\ton: false\n"
              "\t\t\tk: v\n"
              "\t\t</dict>\n"
              "\t</array>");
}

TEST_F(PrettyPrinter, EmptyContainers)
{
    // Empty containers still put a blank line between their tags. Only the set adds a final line
    // break.
    EXPECT_EQ(render(CCArray::create()), "\n<array>\n\n</array>");
    EXPECT_EQ(render(CCDictionary::create()), "\n<dict>\n\n</dict>");
    CCSet* set = new CCSet();
    EXPECT_EQ(render(set), "\n<set>\n\n</set>\n");
    set->release();
}

TEST_F(PrettyPrinter, SetMembersHaveNoLabelAndTheSetEndsWithALineBreak)
{
    CCSet* set = new CCSet();
    set->addObject(CCInteger::create(4));
    EXPECT_EQ(render(set), "\n<set>\n\t4\n</set>\n");
    set->release();
}

TEST_F(PrettyPrinter, IntegerKeyedEntriesShowOnlyTheColon)
{
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("seven"), 7);
    // An integer key prints as an empty label before the colon.
    EXPECT_EQ(render(dict), "\n<dict>\n\t: seven\n</dict>");
}

TEST_F(PrettyPrinter, IndexLabelsHaveAtLeastTwoDigits)
{
    CCArray* array = CCArray::create();
    // 101 entries push the index to three digits. Labels are padded to at least two digits, 00 to
    // 09, and 100 is printed as it is.
    for (int i = 0; i < 101; ++i) {
        array->addObject(CCInteger::create(i));
    }
    const std::string text = render(array);
    EXPECT_NE(text.find("\n\t00: 0\n"), std::string::npos);
    EXPECT_NE(text.find("\n\t09: 9\n\t10: 10\n"), std::string::npos);
    EXPECT_NE(text.find("\n\t99: 99\n\t100: 100\n</array>"), std::string::npos);
}

TEST_F(PrettyPrinter, Scalars)
{
    EXPECT_EQ(render(CCBool::create(false)), "false");
    EXPECT_EQ(render(CCBool::create(true)), "true");
    EXPECT_EQ(render(CCInteger::create(-7)), "-7");
    // Floats and doubles print with six decimals.
    EXPECT_EQ(render(CCFloat::create(0.5f)), "0.500000");
    EXPECT_EQ(render(CCDouble::create(-2.25)), "-2.250000");
    EXPECT_EQ(render(CCString::create("two\nlines")), "two\nlines");
    // The "%s" is printed literally, so the string's text is not used as a format string.
    EXPECT_EQ(render(CCString::create("100%s")), "100%s");
}

TEST_F(PrettyPrinter, OtherObjectsShowTheirAddress)
{
    CCObject plain;
    char expected[32];
    // An object of no value type prints as its %p address.
    std::snprintf(expected, sizeof(expected), "%p", static_cast<void*>(&plain));
    EXPECT_EQ(render(&plain), expected);
}

TEST_F(PrettyPrinter, ClearKeepsTheIndent)
{
    CCPrettyPrinter printer(2);
    CCArray::create()->acceptVisitor(printer);
    // clear empties the result, but the indent level of 2 stays for the next visit.
    printer.clear();
    EXPECT_EQ(printer.getResult(), "");
    arrayOf({CCString::create("x")})->acceptVisitor(printer);
    EXPECT_EQ(printer.getResult(), "\n\t\t<array>\n\t\t\t00: x\n\t\t</array>");
}

}  // namespace
