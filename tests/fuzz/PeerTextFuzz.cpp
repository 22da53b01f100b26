// Feeds arbitrary bytes, as a peer sends them in a name or text field, to the rule every peer text
// goes through (kept when UTF-8, else read as GBK, else "?") and to the log, which reads its lines
// by the same rule. What comes out must be UTF-8, a field that was UTF-8 must come out as it
// stands, and nothing past the field's width may be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/utility/TextFormat.h"
#include "engine/platform/CCCommon.h"

namespace {

void checkPeerText(const char* field, size_t width)
{
    const std::string text = PeerText(field, width);
    if (!engine::ccIsUtf8(text)) {
        std::abort();
    }
    const auto* nul = static_cast<const char*>(std::memchr(field, '\0', width));
    const std::string read(field, nul != nullptr ? static_cast<size_t>(nul - field) : width);
    if (engine::ccIsUtf8(read) && text != read) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16) {
        return 0;
    }
    // A copy of exactly the input's size, so that a read past the field's width is caught.
    const std::vector<char> field(data, data + size);
    checkPeerText(field.data(), field.size());
    checkPeerText(field.data(), field.size() / 2);

    engine::ccSetLogReceiver([](const std::string& line) {
        if (!engine::ccIsUtf8(line)) {
            std::abort();
        }
    });
    engine::ccLogLine(std::string(field.begin(), field.end()));
    engine::ccSetLogReceiver(nullptr);
    return 0;
}
