// Feeds arbitrary bytes to the checked formatter as a broadcast reaches it: the bytes up to the
// first NUL are the format (a table's text, which is data), each further NUL-ended piece one of
// the parameters the server sends. A piece that starts with byte 1 or 2 is given as a whole
// number or a real instead, so that values of the wrong kind are tried too. The formatted text and
// each parameter then go through the GBK conversion as the ticker and the self-notice check take
// them; what the conversion gives must be UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "engine/platform/CCCommon.h"

namespace {

const char kAsWholeNumber = 1;
const char kAsReal = 2;

FormatArg valueOf(const std::string& piece)
{
    if (!piece.empty() && piece[0] == kAsWholeNumber) {
        return FormatArg(std::strtoll(piece.c_str() + 1, nullptr, 10));
    }
    if (!piece.empty() && piece[0] == kAsReal) {
        return FormatArg(std::strtod(piece.c_str() + 1, nullptr));
    }
    return FormatArg(piece);
}

void checkConverted(const std::string& gbk)
{
    if (!engine::ccIsUtf8(WordDictory::sharedWordDictory()->ToUTF8(gbk.c_str()))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    engine::ccSetLogReceiver([](const std::string&) {});
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t formatEnd = std::min(bytes.find('\0'), bytes.size());
    const std::string format = bytes.substr(0, formatEnd);
    std::vector<std::string> params;
    for (size_t at = formatEnd + 1; at <= bytes.size();) {
        const size_t end = std::min(bytes.find('\0', at), bytes.size());
        params.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    std::vector<FormatArg> args;
    for (const std::string& piece : params) {
        args.push_back(valueOf(piece));
        checkConverted(piece);
    }
    checkConverted(FormatText(format, args));
    engine::ccSetLogReceiver(nullptr);
    return 0;
}
