/*
 * Turns a tree of arrays, dictionaries, sets and boxed values into indented text by visiting each
 * node. Containers write an opening tag, render every member with a fresh printer one level deeper
 * through appendChild, and write a closing tag; scalars append only their formatted value to
 * result.
 */
#include "engine/cocoa/CCDataVisitor.h"

#include <cstdarg>
#include <cstdio>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCBool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCDouble.h"
#include "engine/cocoa/CCFloat.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCSet.h"
#include "engine/cocoa/CCString.h"

namespace engine {

CCPrettyPrinter::CCPrettyPrinter(int level) : indentLevel(0)
{
    setIndentLevel(level);
}

void CCPrettyPrinter::clear()
{
    result.clear();
}

std::string CCPrettyPrinter::getResult()
{
    return result;
}

void CCPrettyPrinter::setIndentLevel(int level)
{
    indentLevel = level;
    // A negative level yields no tabs, while indentLevel itself keeps the negative value.
    indentText.assign(level > 0 ? level : 0, '\t');
}

void CCPrettyPrinter::visitObject(const CCObject* p)
{
    appendFormatted("%p", static_cast<const void*>(p));
}

void CCPrettyPrinter::visit(const CCBool* p)
{
    result += p->getValue() ? "true" : "false";
}

void CCPrettyPrinter::visit(const CCInteger* p)
{
    appendFormatted("%d", p->getValue());
}

void CCPrettyPrinter::visit(const CCFloat* p)
{
    appendFormatted("%f", static_cast<double>(p->getValue()));
}

void CCPrettyPrinter::visit(const CCDouble* p)
{
    appendFormatted("%lf", p->getValue());
}

void CCPrettyPrinter::visit(const CCString* p)
{
    result += p->text;
}

void CCPrettyPrinter::visit(const CCArray* p)
{
    openTag("array");
    for (unsigned int i = 0; i < p->count(); ++i) {
        if (i > 0) {
            result += '\n';
        }
        // Each member is prefixed with the indent and a two-digit index, so index 5 at level 1
        // becomes a tab followed by "05: "; from 100 on the number simply grows wider.
        appendFormatted("%s%02u: ", indentText.c_str(), i);
        appendChild(p->objectAtIndex(i));
    }
    closeTag("array");
}

void CCPrettyPrinter::visit(const CCDictionary* p)
{
    openTag("dict");
    CCDictElement* element = nullptr;
    bool first = true;
    CCDICT_FOREACH(p, element)
    {
        if (!first) {
            result += '\n';
        }
        first = false;
        // Keys are printed through getStrKey, so the output assumes string keys.
        appendFormatted("%s%s: ", indentText.c_str(), element->getStrKey());
        appendChild(element->getObject());
    }
    closeTag("dict");
}

void CCPrettyPrinter::visit(const CCSet* p)
{
    openTag("set");
    bool first = true;
    for (CCObject* member : *p->members) {
        if (!first) {
            result += '\n';
        }
        first = false;
        result += indentText;
        appendChild(member);
    }
    closeTag("set");
    // Unlike arrays and dictionaries, a set ends with a line break after its closing tag.
    result += '\n';
}

void CCPrettyPrinter::appendFormatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    // The first pass only measures the length; it reads a copy because a va_list cannot be
    // consumed twice.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        // One extra byte holds the terminating NUL that vsnprintf writes, trimmed off by the
        // resize; empty or failed output adds nothing.
        std::string formatted(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&formatted[0], formatted.size(), format, args);
        formatted.resize(static_cast<size_t>(length));
        result += formatted;
    }
    va_end(args);
}

// The opening tag sits at the current level; members go one level deeper.
void CCPrettyPrinter::openTag(const char* tag)
{
    result += '\n';
    result += indentText;
    appendFormatted("<%s>\n", tag);
    setIndentLevel(indentLevel + 1);
}

void CCPrettyPrinter::closeTag(const char* tag)
{
    // Lowered before writing so the closing tag lines up with its opening one.
    setIndentLevel(indentLevel - 1);
    result += '\n';
    result += indentText;
    appendFormatted("</%s>", tag);
}

void CCPrettyPrinter::appendChild(CCObject* child)
{
    CCPrettyPrinter childPrinter(indentLevel);
    child->acceptVisitor(childPrinter);
    result += childPrinter.getResult();
}

}  // namespace engine
