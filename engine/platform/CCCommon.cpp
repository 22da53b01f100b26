#include "engine/platform/CCCommon.h"

#include <iconv.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex& receiverLock()
{
    static std::mutex lock;
    return lock;
}

CCLogReceiver& receiver()
{
    static CCLogReceiver current;
    return current;
}

// The length of the well-formed UTF-8 character at the start of text, 0 when there is none.
size_t utf8CharacterLength(const unsigned char* text, size_t available)
{
    const unsigned char lead = text[0];
    size_t length = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length == 0 || length > available) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && text[1] < 0xA0) || (lead == 0xED && text[1] > 0x9F) ||
        (lead == 0xF0 && text[1] < 0x90) || (lead == 0xF4 && text[1] > 0x8F)) {
        return 0;
    }
    return length;
}

const size_t kUtf8BytesPerGbkByte = 3;

// GBK to UTF-8; a byte that starts no GBK character becomes '?' and the conversion goes on.
std::string utf8FromGbk(const std::string& text)
{
    iconv_t converter = iconv_open("UTF-8", "GBK");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    std::string input = text;
    // A GBK byte gives at most three bytes of UTF-8: a lone 0x80 is the euro sign, a two-byte
    // character takes three, and a byte that starts none becomes one '?'. So the output never
    // runs out, '?' included.
    std::string output(text.size() * kUtf8BytesPerGbkByte, '\0');
    char* in = &input[0];
    size_t inLeft = input.size();
    char* out = &output[0];
    size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
            break;
        }
        *out++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

bool ccIsUtf8(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8CharacterLength(bytes + at, text.size() - at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string ccToUtf8(const std::string& text)
{
    return ccIsUtf8(text) ? text : utf8FromGbk(text);
}

void ccSetLogReceiver(CCLogReceiver newReceiver)
{
    std::lock_guard<std::mutex> lock(receiverLock());
    receiver() = std::move(newReceiver);
}

void ccLogLine(const std::string& line)
{
    const std::string text = ccToUtf8(line);
    std::lock_guard<std::mutex> lock(receiverLock());
    if (receiver()) {
        receiver()(text);
        return;
    }
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
}

void CCLog(const char* format, ...)
{
    char message[kMaxLogLen + 2] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, kMaxLogLen + 1, format, arguments);
    va_end(arguments);
    ccLogLine(std::string("Engine: ") + message);
}

}  // namespace engine
