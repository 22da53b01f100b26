/*
 * Fills table and dictionary texts with caller values without ever handing the text itself to
 * snprintf as a format. parse walks the text once and records each conversion with its place and a
 * rebuilt spec, whose length modifier is fixed to match the type FormatArg carries. FormatText
 * checks the count and kind of the values against those conversions. Only when all of them match
 * does it build the result from literal stretches (appendLiteral) and one snprintf per conversion
 * (formatOne). PeerText stands apart: it bounds fixed-width peer fields and converts them for
 * display.
 */
#include "Classes/utility/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Utility.h"
#include "engine/platform/CCCommon.h"

namespace {

// Wider fields than this are refused: no text from a table needs them, and they would only
// make the result huge.
const int kMaxField = 512;

// One conversion of a text, rebuilt so that it can be handed to snprintf with a value of a
// fixed C type whatever length modifier the text used.
struct Conversion {
    size_t begin = 0;  // position of the '%'
    size_t end = 0;    // one past the conversion letter
    FormatArg::Kind kind = FormatArg::INTEGER;
    // Cleared for u, o, x and X, whose value is then passed as unsigned long long so that the "ll"
    // spec reads the type it expects.
    bool isSigned = true;
    std::string spec;  // "%" flags, width, precision, the fixed length modifier and the letter
};

// Appends the digits starting at at to out and leaves at after them. It returns false for four or
// more digits or a value above kMaxField, such as "1000" or "600". No digits at all is accepted
// and adds nothing to out.
bool readNumber(const std::string& text, size_t& at, std::string& out)
{
    size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    if (at - start > 3) {
        return false;
    }
    out.append(text, start, at - start);
    return out.empty() || std::atoi(out.c_str()) <= kMaxField;
}

// Reads the conversions of the text; false when one of them is refused.
bool parse(const std::string& text, std::vector<Conversion>& conversions, std::string& why)
{
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            continue;
        }
        // A "%%" is a literal percent sign. Skipping its second character here keeps that
        // character from starting a conversion; appendLiteral collapses the pair later.
        if (at + 1 < text.size() && text[at + 1] == '%') {
            ++at;
            continue;
        }
        Conversion conversion;
        conversion.begin = at;
        std::string flags;
        ++at;
        // Flags are copied as written, and a leading zero lands here, so "%05d" reads flag "0" and
        // width "5".
        while (at < text.size() && std::strchr("-+ #0", text[at]) != nullptr) {
            flags += text[at++];
        }
        std::string width;
        std::string precision;
        if (!readNumber(text, at, width)) {
            why = "a field too wide";
            return false;
        }
        bool hasPrecision = false;
        if (at < text.size() && text[at] == '.') {
            hasPrecision = true;
            ++at;
            if (!readNumber(text, at, precision)) {
                why = "a precision too large";
                return false;
            }
        }
        // This is checked after width and precision so that both "%*d" and "%.*d" end here. A star
        // would make snprintf read an extra int that the values do not provide.
        if (at < text.size() && text[at] == '*') {
            why = "a width or precision taken from the values";
            return false;
        }
        std::string length;
        // Length modifiers are read only to be dropped. The spec gets its own fixed one, since a
        // FormatArg holds a long long, a double or a std::string whatever the text wrote.
        while (at < text.size() && std::strchr("hljztLq", text[at]) != nullptr) {
            length += text[at++];
        }
        if (at >= text.size()) {
            why = "a conversion cut off at the end";
            return false;
        }
        const char letter = text[at];
        std::string fixedLength;
        switch (letter) {
            case 'd':
            case 'i':
                conversion.kind = FormatArg::INTEGER;
                // Signed values go out as long long, to match integer().
                fixedLength = "ll";
                break;
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                conversion.kind = FormatArg::INTEGER;
                conversion.isSigned = false;
                fixedLength = "ll";
                break;
            case 'c':
                // %c takes an integer value, which formatOne narrows to one byte.
                conversion.kind = FormatArg::INTEGER;
                if (!length.empty()) {
                    why = "a wide character";
                    return false;
                }
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                // No length modifier is kept: reals are passed as double, which plain %f and its
                // kin expect, so an "L" written in the text is dropped.
                conversion.kind = FormatArg::REAL;
                break;
            case 's':
                conversion.kind = FormatArg::TEXT;
                if (!length.empty()) {
                    why = "a wide text";
                    return false;
                }
                break;
            case 'n':
                why = "%n, which writes into memory";
                return false;
            // Anything else, "%p" included, is refused rather than guessed at.
            default:
                why = std::string("the unknown conversion '") + letter + "'";
                return false;
        }
        conversion.end = at + 1;
        // For example, "%-08.3lu" becomes "%-08.3llu".
        conversion.spec =
            "%" + flags + width + (hasPrecision ? "." + precision : "") + fixedLength + letter;
        conversions.push_back(conversion);
    }
    return true;
}

std::string formatOne(const Conversion& conversion, const FormatArg& arg)
{
    const char* spec = conversion.spec.c_str();
    // Width and precision are each capped at kMaxField, so twice that plus some slack covers most
    // results; a longer result is cut to the buffer by the min below.
    char buffer[kMaxField * 2 + 64];
    int written = 0;
    switch (conversion.kind) {
        case FormatArg::INTEGER:
            if (conversion.spec.back() == 'c') {
                // The value is reduced to one byte first, so 321 prints as 'A' (321 mod 256 = 65).
                written =
                    std::snprintf(buffer, sizeof buffer, spec,
                                  static_cast<int>(static_cast<unsigned char>(arg.integer())));
            } else if (conversion.isSigned) {
                written = std::snprintf(buffer, sizeof buffer, spec, arg.integer());
            } else {
                // A negative value is reinterpreted as unsigned, so -1 with "%llx" prints
                // ffffffffffffffff.
                written = std::snprintf(buffer, sizeof buffer, spec,
                                        static_cast<unsigned long long>(arg.integer()));
            }
            break;
        case FormatArg::REAL:
            written = std::snprintf(buffer, sizeof buffer, spec, arg.real());
            break;
        case FormatArg::TEXT: {
            // A text value may be longer than any buffer: size it first.
            const int needed = std::snprintf(nullptr, 0, spec, arg.text().c_str());
            if (needed < 0) {
                return std::string();
            }
            std::string out(static_cast<size_t>(needed) + 1, '\0');
            std::snprintf(&out[0], out.size(), spec, arg.text().c_str());
            out.resize(static_cast<size_t>(needed));
            return out;
        }
    }
    if (written < 0) {
        return std::string();
    }
    // snprintf returns the length it would have written, which can exceed what it stored; the min
    // keeps the copy inside buffer.
    return std::string(buffer, std::min(static_cast<size_t>(written), sizeof buffer - 1));
}

// The literal stretch of the text between two conversions, with "%%" made one percent sign.
void appendLiteral(std::string& out, const std::string& text, size_t begin, size_t end)
{
    for (size_t at = begin; at < end; ++at) {
        out += text[at];
        // Only "%%" pairs reach here, because conversions are cut out by their begin and end. For
        // example, "100%% of " appends "100% of ".
        if (text[at] == '%' && at + 1 < end && text[at + 1] == '%') {
            ++at;
        }
    }
}

}  // namespace

std::string FormatText(const std::string& text, std::initializer_list<FormatArg> args)
{
    // Copies the values into a vector and hands them to the other overload.
    return FormatText(text, std::vector<FormatArg>(args));
}

std::string FormatText(const std::string& text, const std::vector<FormatArg>& args)
{
    std::vector<Conversion> conversions;
    std::string why;
    // Any refused conversion returns the raw text, so no value ever reaches snprintf with a spec
    // it was not checked against.
    if (!parse(text, conversions, why)) {
        SDK_Log("text \"%s\" asks for %s: shown unformatted", text.c_str(), why.c_str());
        return text;
    }
    // As printf fills a text: values past its last conversion are left out.
    if (conversions.size() > args.size()) {
        // Too few values would leave a conversion with nothing to read.
        SDK_Log("text \"%s\" has %zu conversions for %zu values: shown unformatted", text.c_str(),
                conversions.size(), args.size());
        return text;
    }
    const FormatArg* arg = args.data();
    for (size_t i = 0; i < conversions.size(); ++i) {
        // Kinds must match exactly, with no conversion between them: FormatArg(5) against "%f" is
        // refused, and so is 2.0 against "%d".
        if (arg[i].kind() != conversions[i].kind) {
            SDK_Log("text \"%s\": value %zu is of the wrong kind for %s: shown unformatted",
                    text.c_str(), i + 1, conversions[i].spec.c_str());
            return text;
        }
    }
    std::string out;
    size_t at = 0;
    // Each conversion takes the value at its own index, and at resumes just after the conversion
    // letter. For example, "HP %d/%d" with 3 and 10 gives "HP 3/10".
    for (size_t i = 0; i < conversions.size(); ++i) {
        appendLiteral(out, text, at, conversions[i].begin);
        out += formatOne(conversions[i], arg[i]);
        at = conversions[i].end;
    }
    appendLiteral(out, text, at, text.size());
    return out;
}

std::string PeerText(const char* field, size_t width)
{
    if (field == nullptr) {
        return "";
    }
    // The field need not end in a NUL. memchr looks only within width, and a field with no NUL is
    // taken at its full width.
    const auto* end = static_cast<const char*>(std::memchr(field, '\0', width));
    const size_t length = end != nullptr ? static_cast<size_t>(end - field) : width;
    return engine::ccToUtf8(std::string(field, length));
}
