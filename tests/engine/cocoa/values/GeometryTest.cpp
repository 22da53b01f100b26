/*
 * Checks parsing of points, sizes and rectangles from brace text, as well as equality, arithmetic,
 * rectangle containment and the point helpers for length, normalising, angles, clamping and the
 * next power of two. The parsing cases are tables run as parameterised tests. Points and sizes
 * share one table because both parse the same pair syntax.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/cocoa/CCGeometry.h"

using namespace engine;

namespace {

// The text to parse and the two numbers expected from both parsers. All-zero numbers mean the text
// must be rejected.
struct PairCase {
    const char* text;
    float first;
    float second;
};

// Good forms parse; every malformed form gives the zero value, never a partial one.
const PairCase kPairCases[] = {
    {"{3,4}", 3, 4},  {"{12.5,-3}", 12.5f, -3}, {"{ 3 , 4 }", 3, 4}, {"pos{ 3 , 4 }end", 3, 4},
    {"{3,4}}", 3, 4}, {"{3abc,4xyz}", 3, 4},    {"{a,b}", 0, 0},     {"{3,4,5}", 0, 0},
    {"{3,}", 0, 0},   {"{,4}", 0, 0},           {"{}", 0, 0},        {"3,4", 0, 0},
    {"{3,4", 0, 0},   {"3,4}", 0, 0},           {"}{3,4}", 0, 0},    {"{{3,4}}", 0, 0},
    {"", 0, 0},       {"garbage", 0, 0},
};

class PairText : public testing::TestWithParam<PairCase> {};

TEST_P(PairText, PointAndSizeReadTheSamePair)
{
    const PairCase& c = GetParam();
    // The same text goes through both parsers, so each table row checks points and sizes alike.
    const CCPoint point = CCPointFromString(c.text);
    const CCSize size = CCSizeFromString(c.text);
    EXPECT_FLOAT_EQ(point.x, c.first);
    EXPECT_FLOAT_EQ(point.y, c.second);
    EXPECT_FLOAT_EQ(size.width, c.first);
    EXPECT_FLOAT_EQ(size.height, c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, PairText, testing::ValuesIn(kPairCases));

TEST(PairText, NullTextGivesZero)
{
    // A null text gives the zero value of each type.
    EXPECT_TRUE(CCPointFromString(nullptr).equals(CCPointZero));
    EXPECT_TRUE(CCSizeFromString(nullptr).equals(CCSizeZero));
    EXPECT_TRUE(CCRectFromString(nullptr).equals(CCRectZero));
}

struct RectCase {
    const char* text;
    CCRect expected;
};

// Spaces inside the braces are accepted and negative extents are kept as written. A missing brace,
// a third component in either pair, or a missing comma between the pairs each give the zero
// rectangle.
const RectCase kRectCases[] = {
    {"{{1,2},{3,4}}", CCRect(1, 2, 3, 4)},
    {"{{0,0},{64,32}}", CCRect(0, 0, 64, 32)},
    {"{ { 1 , 2 } , { 3 , 4 } }", CCRect(1, 2, 3, 4)},
    {"{{-1.5,2},{3,-4}}", CCRect(-1.5f, 2, 3, -4)},
    {"{{1,2},{3,4}", CCRect()},
    {"{{1,2},{3,4,5}}", CCRect()},
    {"{{1,2,0},{3,4}}", CCRect()},
    {"{{1,2}{3,4}}", CCRect()},
    {"{1,2},{3,4}}", CCRect()},
    {"}}}", CCRect()},
    {"", CCRect()},
    {"rect", CCRect()},
};

class RectText : public testing::TestWithParam<RectCase> {};

TEST_P(RectText, Parses)
{
    const RectCase& c = GetParam();
    const CCRect rect = CCRectFromString(c.text);
    EXPECT_TRUE(rect.equals(c.expected))
        << c.text << " -> " << rect.origin.x << "," << rect.origin.y << "," << rect.extent.width
        << "," << rect.extent.height;
}

INSTANTIATE_TEST_SUITE_P(Cases, RectText, testing::ValuesIn(kRectCases));

TEST(Rect, ContainsPointCountsEdgesAndRejectsNaN)
{
    const CCRect rect(0, 0, 10, 10);
    // All four edges count as inside: (0,0), (10,10) and (5,10) are contained, while 0.001 beyond
    // an edge is not.
    EXPECT_TRUE(rect.containsPoint(CCPoint(10, 10)));
    EXPECT_TRUE(rect.containsPoint(CCPoint(0, 0)));
    EXPECT_TRUE(rect.containsPoint(CCPoint(5, 10)));
    EXPECT_FALSE(rect.containsPoint(CCPoint(10.001f, 5)));
    EXPECT_FALSE(rect.containsPoint(CCPoint(5, -0.001f)));
    // Comparisons with NaN are false, so a NaN coordinate is never inside.
    EXPECT_FALSE(rect.containsPoint(CCPoint(NAN, 5)));
    EXPECT_FALSE(rect.containsPoint(CCPoint(5, NAN)));
}

TEST(Point, EqualsUsesAnAbsoluteStrictTolerance)
{
    // A difference of 1e-8 counts as equal, but 1e-6 does not. A difference of FLT_EPSILON from
    // zero does not either, so the bound is absolute and smaller than FLT_EPSILON.
    EXPECT_TRUE(CCPoint(1, 1).equals(CCPoint(1 + 1e-8f, 1)));
    EXPECT_FALSE(CCPoint(1, 1).equals(CCPoint(1 + 1e-6f, 1)));
    EXPECT_FALSE(CCPoint(0, 0).equals(CCPoint(0, FLT_EPSILON)));
    EXPECT_TRUE(CCSize(2, 3).equals(CCSize(2, 3)));
    EXPECT_FALSE(CCSize(2, 3).equals(CCSize(2, 3.001f)));
}

TEST(Point, Arithmetic)
{
    const CCPoint p(3, -4);
    EXPECT_TRUE((p + CCPoint(1, 1)).equals(CCPoint(4, -3)));
    EXPECT_TRUE((p - CCPoint(1, 1)).equals(CCPoint(2, -5)));
    EXPECT_TRUE((-p).equals(CCPoint(-3, 4)));
    // Negating (0,0) yields -0.0, whose sign bit is set.
    EXPECT_TRUE(std::signbit((-CCPoint(0, 0)).x));
    EXPECT_TRUE((p * 2).equals(CCPoint(6, -8)));
    EXPECT_TRUE((p / 2).equals(CCPoint(1.5f, -2)));
    EXPECT_TRUE((CCSize(2, 3) * 2).equals(CCSize(4, 6)));
    EXPECT_TRUE(CCPoint(CCSize(7, 8)).equals(CCPoint(7, 8)));
    EXPECT_TRUE(CCSize(CCPoint(7, 8)).equals(CCSize(7, 8)));
}

TEST(PointFunctions, LengthDistanceNormalizeAngle)
{
    EXPECT_FLOAT_EQ(ccpLength(CCPoint(3, 4)), 5);
    EXPECT_FLOAT_EQ(ccpDistance(CCPoint(1, 1), CCPoint(4, 5)), 5);
    // A zero vector normalises to (1,0), not to NaN.
    EXPECT_TRUE(ccpNormalize(CCPoint(0, 0)).equals(CCPoint(1, 0)));
    const CCPoint unit = ccpNormalize(CCPoint(3, 4));
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    // (0,1) gives π/2 and (-1,0) gives π, measured from the positive x axis.
    EXPECT_FLOAT_EQ(ccpToAngle(CCPoint(0, 1)), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(ccpToAngle(CCPoint(-1, 0)), static_cast<float>(M_PI));
    EXPECT_TRUE(ccpFromSize(CCSize(5, 6)).equals(CCPoint(5, 6)));
}

TEST(PointFunctions, ClampSwapsReversedBounds)
{
    struct Case {
        float value, lower, upper, expected;
    } cases[] = {
        {5, 10, 0, 5}, {-1, 10, 0, 0},  {11, 0, 10, 10}, {11, 10, 0, 10},
        {0, 0, 10, 0}, {10, 0, 10, 10}, {3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(clampf(c.value, c.lower, c.upper), c.expected)
            << c.value << " in " << c.lower << ".." << c.upper;
    }
}

TEST(PointFunctions, NextPowerOfTwo)
{
    struct Case {
        uint32_t in, out;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {1024, 1024},
        {1025, 2048},
        {0x80000000u, 0x80000000u},
        {0x80000001u, 0},
        {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ccNextPOT(c.in), c.out) << c.in;
    }
}

}  // namespace
