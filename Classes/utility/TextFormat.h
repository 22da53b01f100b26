#ifndef CLASSES_UTILITY_TEXTFORMAT_H
#define CLASSES_UTILITY_TEXTFORMAT_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// One value to put into a text: a whole number, a real or a text.
class FormatArg {
public:
    enum Kind { INTEGER, REAL, TEXT };

    FormatArg(int value) : m_eKind(INTEGER), m_nValue(value) {}
    FormatArg(long value) : m_eKind(INTEGER), m_nValue(value) {}
    FormatArg(long long value) : m_eKind(INTEGER), m_nValue(value) {}
    FormatArg(unsigned int value) : m_eKind(INTEGER), m_nValue(value) {}
    FormatArg(double value) : m_eKind(REAL), m_fValue(value) {}
    FormatArg(const char* value) : m_eKind(TEXT), m_strValue(value != nullptr ? value : "") {}
    FormatArg(const std::string& value) : m_eKind(TEXT), m_strValue(value) {}

    Kind kind() const { return m_eKind; }
    long long integer() const { return m_nValue; }
    double real() const { return m_fValue; }
    const std::string& text() const { return m_strValue; }

private:
    Kind m_eKind;
    long long m_nValue = 0;
    double m_fValue = 0;
    std::string m_strValue;
};

// Puts the values into a text that comes from the tables or the dictionary. Such a text is
// data, never trusted as a format: its conversions are read first, and the values go in only
// when every conversion has a value of its kind ("%d" and its kin take whole numbers, "%f" and
// its kin reals, "%s" texts); values past the last conversion are left out, as printf leaves
// them. A text asking for "%n", "%p", a "*" width or anything unknown, or one whose conversions
// lack a value or get one of another kind, comes back as it stands, with a log line. "%%" is a
// percent sign.
std::string FormatText(const std::string& text, std::initializer_list<FormatArg> args);
// The same for values whose number is known only at run time (a broadcast's parameters).
std::string FormatText(const std::string& text, const std::vector<FormatArg>& args);

// A name or text field of a peer's record, ready for a label: read up to the field's width or
// its first NUL, kept when it is UTF-8, else read as GBK; bytes that are neither show as "?".
// Every player name, mail title and text the servers send goes through this one rule.
std::string PeerText(const char* field, size_t width);

#endif
