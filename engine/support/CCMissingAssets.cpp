/*
 * Logs each missing asset once per kind and name for the life of the process, or until the record
 * is forgotten. The record is a set guarded by a mutex, so concurrent reports are deduplicated
 * too.
 */
#include "engine/support/CCMissingAssets.h"

#include <mutex>
#include <set>
#include <utility>

#include "engine/platform/CCCommon.h"

namespace engine {

namespace {

std::mutex s_reportedLock;
std::set<std::pair<std::string, std::string>> s_reported;

}  // namespace

void ccReportMissingAsset(const char* kind, const char* name, const std::string& asker)
{
    if (kind == nullptr || name == nullptr || *name == '\0') {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(s_reportedLock);
        // The key holds the kind and name only, so a second asker of the same name logs nothing;
        // the log call runs after the lock is released.
        if (!s_reported.emplace(kind, name).second) {
            return;
        }
    }
    CCLog("missing %s \"%s\", asked by %s", kind, name, asker.empty() ? "?" : asker.c_str());
}

std::string ccSourcePlace(const char* file, int line)
{
    // Keeps what follows the last '/': "src/ui/File.cpp" with 42 gives "File.cpp:42", and a null
    // file gives ":42".
    const std::string path = file != nullptr ? file : "";
    const std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + ":" +
           std::to_string(line);
}

void ccForgetReportedMissingAssets()
{
    std::lock_guard<std::mutex> hold(s_reportedLock);
    s_reported.clear();
}

}  // namespace engine
