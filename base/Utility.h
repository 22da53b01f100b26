#ifndef BASE_UTILITY_H
#define BASE_UTILITY_H

#include <string>
#include <vector>

// Lets the compiler check every format string against its arguments, so that
// outside text can only reach a log line as an argument, never as the format.
#define BASE_PRINTF_FORMAT(formatIndex, firstArg) \
    __attribute__((format(printf, formatIndex, firstArg)))

// Formats a message (kept below 1024 bytes) and logs it as one line through
// the engine's log channel (engine::ccLogLine), whose receiver decides where
// it goes.
void SDK_Log(const char* format, ...) BASE_PRINTF_FORMAT(1, 2);

// A pseudo-random integer from low up to, but never reaching, high (low when
// both are equal), in steps of 1/32768 of the range.
int RangeRandom(int low, int high);

// Appends to pieces every part of text before each occurrence of separator,
// empty parts included, then the rest after the last one when it is not empty.
int StringToSubStrings(const std::string& text, const std::string& separator,
                       std::vector<std::string>& pieces);

// Number readers shared by the table and INI readers: decimal with optional
// leading blanks and sign, stopping at the first non-digit and clamped to the
// int range; hexadecimal with an optional "0x" prefix, keeping the low 32 bits.
// Neither fails: no digits read as 0.
int ParseDecimalInt(const char* text);
int ParseHexInt(const char* text);
// Hexadecimal when the text starts with "0x" or "0X", decimal otherwise.
int ParseInteger(const char* text);

#endif
