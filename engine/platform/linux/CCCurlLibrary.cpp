/*
 * Resolves the libcurl functions the transfers use from the shared library at run time, and falls
 * back to stub functions when the library is missing. ccCurl loads the library and calls
 * curl_global_init once per run, under std::call_once, and gives every caller the same table.
 * Until loading succeeds, and for the whole run after a failure, the table holds the stubs: their
 * easyInit gives null, and their other functions fail or do nothing.
 */
#include "engine/platform/linux/CCCurlLibrary.h"

#include <mutex>

#include "engine/platform/CCCommon.h"
#include "engine/platform/linux/CCSharedLibrary.h"

namespace engine {

namespace {

// The name the library is installed under for programs of this major version.
const char* const kCurlFile = "libcurl.so.4";

CURL* noHandle()
{
    return nullptr;
}

void noCleanup(CURL*) {}

CURLcode noOption(CURL*, CURLoption, ...)
{
    return CURLE_FAILED_INIT;
}

CURLcode noInfo(CURL*, CURLINFO, ...)
{
    return CURLE_FAILED_INIT;
}

CURLcode noPerform(CURL*)
{
    return CURLE_FAILED_INIT;
}

const char* notLoaded(CURLcode)
{
    return "the HTTP library cannot be loaded";
}

// Gives back the list it was passed, unchanged, so a caller building a header list keeps what it
// had.
curl_slist* noList(curl_slist* list, const char*)
{
    return list;
}

void noListToFree(curl_slist*) {}

// What every transfer finds when the library is missing: no handle, so nothing more is called.
const CCCurlLibrary kWithoutLibrary = {noHandle, noCleanup, noOption, noPerform,
                                       noInfo,   notLoaded, noList,   noListToFree};

}  // namespace

const CCCurlLibrary& ccCurl()
{
    static CCCurlLibrary functions = kWithoutLibrary;
    static std::once_flag loaded;
    // Callers arriving at the same time wait inside call_once until the table is final, so none of
    // them sees it half filled.
    std::call_once(loaded, [] {
        // Static, so the library stays loaded and the bound pointers stay valid for the rest of
        // the run.
        static CCSharedLibrary library(kCurlFile);
        CCCurlLibrary found = kWithoutLibrary;
        decltype(&curl_global_init) globalInit = nullptr;
        library.bind("curl_global_init", globalInit);
        library.bind("curl_easy_init", found.easyInit);
        library.bind("curl_easy_cleanup", found.easyCleanup);
        library.bind("curl_easy_setopt", found.easySetopt);
        library.bind("curl_easy_perform", found.easyPerform);
        library.bind("curl_easy_getinfo", found.easyGetinfo);
        library.bind("curl_easy_strerror", found.easyStrerror);
        library.bind("curl_slist_append", found.slistAppend);
        library.bind("curl_slist_free_all", found.slistFreeAll);
        // The short-circuit keeps globalInit from being called when the library is not usable.
        if (!library.usable() || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            CCLog("the HTTP library %s cannot be used (%s): no transfer can be made", kCurlFile,
                  library.usable() ? "it does not start" : library.error().c_str());
            return;
        }
        // The table is published only after global init has succeeded; on failure it keeps the
        // stubs.
        functions = found;
    });
    return functions;
}

}  // namespace engine
