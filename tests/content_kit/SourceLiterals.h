#ifndef TESTS_CONTENT_KIT_SOURCELITERALS_H
#define TESTS_CONTENT_KIT_SOURCELITERALS_H

// The names of content that the game's code writes out as literals: dictionary keys ("IDS_...")
// and pictures of the shared sheet ("ui_all/....png"). A name built at run time (a format, a
// key prefix ending in '_') is not a literal name and is left out.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kit_test {

struct SourceLiterals {
    std::set<std::string> texts;
    std::set<std::string> frames;
};

// Every literal name in the C++ files under the folders given, relative to the root.
inline SourceLiterals ReadSourceLiterals(const std::filesystem::path& root,
                                         const std::vector<std::string>& folders)
{
    static const std::regex kText("\"(IDS_[A-Za-z0-9_]*[A-Za-z0-9])\"");
    static const std::regex kFrame("\"(ui_all/[A-Za-z0-9_]+\\.png)\"");
    SourceLiterals found;
    for (const std::string& folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kText);
                 it != std::sregex_iterator(); ++it) {
                found.texts.insert((*it)[1]);
            }
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kFrame);
                 it != std::sregex_iterator(); ++it) {
                found.frames.insert((*it)[1]);
            }
        }
    }
    return found;
}

// The names of the set the content lacks, by the content's own lookup.
inline std::vector<std::string> Lacking(const std::set<std::string>& names,
                                        const std::function<bool(const std::string&)>& holds)
{
    std::vector<std::string> lacking;
    for (const std::string& name : names) {
        if (!holds(name)) {
            lacking.push_back(name);
        }
    }
    return lacking;
}

}  // namespace kit_test

#endif  // TESTS_CONTENT_KIT_SOURCELITERALS_H
