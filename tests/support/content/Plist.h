#ifndef TESTS_SUPPORT_CONTENT_PLIST_H
#define TESTS_SUPPORT_CONTENT_PLIST_H

#include <string>
#include <vector>

#include "engine/platform/linux/CCPropertyList.h"

namespace contentkit {

// Short builders of property-list values; the engine's writer turns them into XML.
namespace plist {

typedef engine::CCPropertyListValue Value;

Value Dictionary();
Value Array(const std::vector<Value>& items = {});
Value String(const std::string& text);
Value Integer(long long number);
Value Real(double number);
Value Boolean(bool flag);
// "{x,y}", the point and size text of sheets and shapes.
std::string Pair(double first, double second);
// "{{x,y},{w,h}}".
std::string Rect(double x, double y, double width, double height);
// The XML text of the list.
std::string Text(const Value& root);

}  // namespace plist

}  // namespace contentkit

#endif
