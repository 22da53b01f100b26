/*
 * Wraps the engine's property-list value constructors in short free functions and renders a
 * finished list to XML with the engine's writer. Reals are stored as text in %.6g form, and Pair
 * and Rect reuse that text for brace-wrapped geometry strings.
 */
#include "tests/support/content/Plist.h"

#include <cstdio>

namespace contentkit {
namespace plist {

namespace {

// Shortest text that reads back as the same number ("1", "0.5", "-12.25").
std::string Number(double number)
{
    char text[32];
    // %.6g keeps six significant digits, so 0.5 prints "0.5", 16 prints "16" and 1234567 prints
    // "1.23457e+06".
    std::snprintf(text, sizeof text, "%.6g", number);
    return text;
}

}  // namespace

Value Dictionary()
{
    return Value::dictionary();
}

Value Array(const std::vector<Value>& items)
{
    Value array = Value::array();
    array.values = items;
    return array;
}

Value String(const std::string& text)
{
    return Value::string(text);
}

Value Integer(long long number)
{
    return Value::integer(number);
}

Value Real(double number)
{
    Value value;
    value.kind = Value::kReal;
    value.text = Number(number);
    return value;
}

Value Boolean(bool flag)
{
    return Value::boolean(flag);
}

std::string Pair(double first, double second)
{
    return "{" + Number(first) + "," + Number(second) + "}";
}

std::string Rect(double x, double y, double width, double height)
{
    // Rect(0, 0, 32, 16) gives "{{0,0},{32,16}}".
    return "{" + Pair(x, y) + "," + Pair(width, height) + "}";
}

std::string Text(const Value& root)
{
    return engine::ccWritePropertyList(root);
}

}  // namespace plist
}  // namespace contentkit
