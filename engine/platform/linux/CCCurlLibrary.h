#ifndef ENGINE_PLATFORM_LINUX_CCCURLLIBRARY_H
#define ENGINE_PLATFORM_LINUX_CCCURLLIBRARY_H

#include <curl/curl.h>

namespace engine {

// The functions of libcurl that the HTTP client and the updater call, from the library loaded at
// the first transfer (on the transfer's thread) rather than with the program. When it cannot be
// loaded, easyInit gives null, as when curl cannot make a handle, and the transfers fail.
struct CCCurlLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

// The library, loaded and set up (curl_global_init) once a run; safe from any thread.
const CCCurlLibrary& ccCurl();

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCCURLLIBRARY_H
