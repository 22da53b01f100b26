/*
 * Implements the point, size and rectangle value types, their text parsers and the vector and
 * number helpers declared beside them. CCPointFromString and CCSizeFromString pass the text to
 * parsePair, which splits it with splitWithForm and converts each piece with atof.
 * CCRectFromString first cuts out the span from the first '{' to the third '}', splits it at the
 * comma after the inner point's '}', and parses each half as a pair. A failure at any step gives
 * the matching zero constant.
 */
#include "engine/cocoa/CCGeometry.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// Splits "{a,b}" (text around the first brace pair is ignored) into its two pieces.
bool splitWithForm(const std::string& text, std::vector<std::string>& pieces)
{
    pieces.clear();
    // Only the first '{' and the first '}' count, so the pair must be the first braced group in
    // the text.
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    const std::string inner = text.substr(open + 1, close - open - 1);
    // A nested form fails here: for "{{1,2}}" the inner text is "{1,2", which still holds a brace.
    if (inner.empty() || inner.find_first_of("{}") != std::string::npos) {
        return false;
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = inner.find(',', start);
        // When no comma is left, comma - start is huge and substr takes the rest of the text as
        // the last piece.
        pieces.push_back(inner.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Exactly two non-empty pieces are needed: "{1,2,3}" gives three and "{1,}" gives an empty
    // second piece, and both fail.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) {
        pieces.clear();
        return false;
    }
    return true;
}

bool parsePair(const std::string& text, float& first, float& second)
{
    std::vector<std::string> pieces;
    if (!splitWithForm(text, pieces)) {
        return false;
    }
    // atof gives 0 for a piece that is not a number, so "{a,b}" still succeeds, as (0, 0).
    first = static_cast<float>(std::atof(pieces[0].c_str()));
    second = static_cast<float>(std::atof(pieces[1].c_str()));
    return true;
}

// Position of the third '}' counted from the start, or npos.
size_t findThirdClosingBrace(const std::string& text)
{
    // For "{{1,2},{3,4}}" the braces close at 5, 11 and 12; the loop searches past each one in
    // turn and returns 12.
    size_t position = text.find('}');
    for (int found = 1; found < 3 && position != std::string::npos; ++found) {
        position = text.find('}', position + 1);
    }
    return position;
}

}  // namespace

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

void CCPoint::setPoint(float newX, float newY)
{
    x = newX;
    y = newY;
}

CCPoint CCPoint::operator+(const CCPoint& right) const
{
    return CCPoint(x + right.x, y + right.y);
}

CCPoint CCPoint::operator-(const CCPoint& right) const
{
    return CCPoint(x - right.x, y - right.y);
}

CCPoint CCPoint::operator-() const
{
    return CCPoint(-x, -y);
}

CCPoint CCPoint::operator*(float scale) const
{
    return CCPoint(x * scale, y * scale);
}

CCPoint CCPoint::operator/(float divisor) const
{
    return CCPoint(x / divisor, y / divisor);
}

CCSize::CCSize(const CCPoint& point) : width(point.x), height(point.y) {}

void CCSize::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
}

CCSize CCSize::operator*(float scale) const
{
    return CCSize(width * scale, height * scale);
}

bool CCSize::equals(const CCSize& target) const
{
    return ccNearlyEqual(width, target.width) && ccNearlyEqual(height, target.height);
}

void CCRect::setRect(float x, float y, float width, float height)
{
    origin.setPoint(x, y);
    extent.setSize(width, height);
}

float CCRect::getMinX() const
{
    return origin.x;
}

float CCRect::getMinY() const
{
    return origin.y;
}

float CCRect::getMaxX() const
{
    return origin.x + extent.width;
}

float CCRect::getMaxY() const
{
    return origin.y + extent.height;
}

bool CCRect::equals(const CCRect& rect) const
{
    return origin.equals(rect.origin) && extent.equals(rect.extent);
}

bool CCRect::containsPoint(const CCPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

const CCPoint CCPointZero;
const CCSize CCSizeZero;
const CCRect CCRectZero;

CCPoint CCPointFromString(const char* text)
{
    float first = 0;
    float second = 0;
    if (text == nullptr || !parsePair(text, first, second)) {
        return CCPointZero;
    }
    return CCPoint(first, second);
}

CCSize CCSizeFromString(const char* text)
{
    float first = 0;
    float second = 0;
    if (text == nullptr || !parsePair(text, first, second)) {
        return CCSizeZero;
    }
    return CCSize(first, second);
}

CCRect CCRectFromString(const char* text)
{
    if (text == nullptr) {
        return CCRectZero;
    }
    const std::string whole(text);
    const size_t open = whole.find('{');
    const size_t close = findThirdClosingBrace(whole);
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return CCRectZero;
    }
    // Continuing the example, inner is "{1,2},{3,4}"; its first '}' is at 4 and the comma after it
    // at 5, so the halves are "{1,2}" and "{3,4}".
    const std::string inner = whole.substr(open + 1, close - open - 1);
    const size_t pointEnd = inner.find('}');
    const size_t comma = pointEnd == std::string::npos ? pointEnd : inner.find(',', pointEnd);
    if (comma == std::string::npos) {
        return CCRectZero;
    }
    float x = 0, y = 0, width = 0, height = 0;
    if (!parsePair(inner.substr(0, comma), x, y) ||
        !parsePair(inner.substr(comma + 1), width, height)) {
        return CCRectZero;
    }
    return CCRect(x, y, width, height);
}

float ccpLength(const CCPoint& point)
{
    return std::sqrt(point.x * point.x + point.y * point.y);
}

float ccpDistance(const CCPoint& first, const CCPoint& second)
{
    return ccpLength(first - second);
}

CCPoint ccpNormalize(const CCPoint& point)
{
    const float length = ccpLength(point);
    if (length == 0.0f) {
        return CCPoint(1, 0);
    }
    return point / length;
}

float ccpToAngle(const CCPoint& point)
{
    return std::atan2(point.y, point.x);
}

CCPoint ccpFromSize(const CCSize& size)
{
    return CCPoint(size.width, size.height);
}

float clampf(float value, float lowerBound, float upperBound)
{
    // For clampf(5, 10, 0) the bounds become 0 and 10, and 5 comes back unchanged.
    if (lowerBound > upperBound) {
        const float swapped = lowerBound;
        lowerBound = upperBound;
        upperBound = swapped;
    }
    if (value < lowerBound) {
        return lowerBound;
    }
    return value < upperBound ? value : upperBound;
}

uint32_t ccNextPOT(uint32_t x)
{
    // Subtracting one first keeps an exact power in place: 8 becomes 7, the shifts leave 7, and
    // adding one gives 8.
    x = x - 1;
    // The shifts copy the highest set bit into every lower bit; for 5, x is 4 and becomes 6 and
    // then 7, so the result is 8.
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

}  // namespace engine
