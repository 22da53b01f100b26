// Feeds arbitrary text to the INI reader and asks it for every section and key
// the text seems to name, with output buffers of several sizes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/IniReader.h"

namespace {

// The names between "[" and "]" and before "=" on each line.
void CollectNames(const std::string& text, std::vector<std::string>& sections,
                  std::vector<std::string>& keys)
{
    // The cap keeps the loops below bounded: with the two fixed names, at most 10 sections times
    // 10 keys times 6 calls, so 600 reader calls.
    const size_t kMaxNames = 8;
    size_t lineStart = 0;
    // Scanning stops once both lists are full.
    while (lineStart < text.size() && (sections.size() < kMaxNames || keys.size() < kMaxNames)) {
        // With "\r\n", the empty piece between the two characters is read as a line, but it names
        // nothing.
        size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        size_t open = line.find('[');
        size_t close = line.find(']');
        size_t equals = line.find('=');
        // A line with brackets in order counts as a section even if it also holds '='.
        if (open != std::string::npos && close != std::string::npos && open < close &&
            sections.size() < kMaxNames) {
            sections.push_back(line.substr(open + 1, close - open - 1));
        } else if (equals != std::string::npos && keys.size() < kMaxNames) {
            // The key is everything before the first '=', with spaces kept.
            keys.push_back(line.substr(0, equals));
        }
        lineStart = lineEnd + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Texts up to twice kTextSize are let through, so some are longer than kTextSize.
    if (size > 2 * IniReader::kTextSize) {
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    IniReader reader;
    if (reader.LoadFromMemory(text.data(), static_cast<int>(size)) != IniReader::LOAD_OK) {
        return 0;
    }
    // A fixed section and key, plus the empty name, are asked for alongside those the text names.
    std::vector<std::string> sections{"network", ""};
    std::vector<std::string> keys{"version_url", ""};
    CollectNames(text, sections, keys);

    // Small sizes make values longer than the buffer come up.
    const int kSizes[] = {1, 4, 64, 300};
    int found = 0;
    for (const std::string& section : sections) {
        for (const std::string& key : keys) {
            for (int outSize : kSizes) {
                std::vector<char> out(outSize);
                found += reader.IniGetString(section.c_str(), key.c_str(), out.data(), outSize);
            }
            found += reader.IniGetInteger(section.c_str(), key.c_str(), 0) != 0;
            found += reader.IniGetDouble(section.c_str(), key.c_str(), 0.0) != 0.0;
        }
    }
    // The return uses found, so the calls that feed it stay.
    return found < 0 ? 1 : 0;
}
