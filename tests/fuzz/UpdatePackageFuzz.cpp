// Feeds arbitrary bytes as an update package to the updater's unpacking, bounded to 64 KB of
// unpacked bytes. A package it accepts leaves the target within the bound; one it refuses leaves
// nothing at the target; neither leaves a partial file.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/ResourcesManager/ResourcesManager.h"
#include "base/Utility.h"
#include "engine/platform/CCCommon.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

const long long kBound = 64 * 1024;

bool exists(const std::string& path, struct stat* info)
{
    return ::lstat(path.c_str(), info) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    engine::ccSetLogReceiver([](const std::string&) {});
    fuzzing::clearFolder();
    const std::string archive = fuzzing::writeFile("package.zip", data, size);
    const std::string target = fuzzing::folder() + "/res/table/x.txt";
    const bool unpacked = ResourcesManager::unpackPackage(archive, "package.zip", target, kBound) ==
                          ResourcesManager::UnpackOutcome::Unpacked;

    struct stat info {};
    if (exists(target + ResourcesManager::kUnfinishedSuffix, &info)) {
        std::abort();
    }
    const bool written = exists(target, &info);
    if (written && (!unpacked || !S_ISREG(info.st_mode) || info.st_size > kBound)) {
        std::abort();
    }
    fuzzing::clearFolder();
    return 0;
}
