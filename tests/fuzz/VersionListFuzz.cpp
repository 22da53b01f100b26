// Feeds arbitrary bytes to the updater's reader of version lists. Every entry it accepts must be
// one the updater may act on (a resource path inside the download folder, a version without
// control characters, a plain package file name), and the local list written from the entries
// must read back as the same entries with nothing refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "Classes/ResourcesManager/ResourcesManager.h"
#include "base/Utility.h"
#include "engine/platform/CCCommon.h"

namespace {

bool acceptable(const FileInfo& entry)
{
    return ResourcesManager::isSafeResourceName(entry.name) && !entry.version.empty() &&
           entry.version.find_first_of("\t\r\n") == std::string::npos &&
           ResourcesManager::isSafePackageFile(entry.file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    engine::ccSetLogReceiver([](const std::string&) {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ResourcesManager::VersionList list = ResourcesManager::parseVersionList(text);
    std::map<std::string, FileInfo> byName;
    for (const FileInfo& entry : list.entries) {
        if (!acceptable(entry)) {
            std::abort();
        }
        byName[entry.name] = entry;
    }
    const ResourcesManager::VersionList again =
        ResourcesManager::parseVersionList(ResourcesManager::formatVersionList(byName));
    if (!again.refused.empty() || again.entries.size() != byName.size()) {
        std::abort();
    }
    for (const FileInfo& entry : again.entries) {
        const FileInfo& written = byName.at(entry.name);
        if (entry.version != written.version || entry.file != written.file) {
            std::abort();
        }
    }
    return 0;
}
