#ifndef EXTENSIONS_EDITOR_JSON_JSONDOCUMENT_H
#define EXTENSIONS_EDITOR_JSON_JSONDOCUMENT_H

// Include this in place of <rapidjson/document.h>. The library's parse stack starts as a null
// pointer and its first growth test adds an offset to it, which clang's pointer-overflow check
// stops on at the first parse of any document; the library's own functions are exempted from
// that one check, and only from it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif

#include <rapidjson/document.h>

#if defined(__clang__)
#pragma clang attribute pop
#endif

#endif  // EXTENSIONS_EDITOR_JSON_JSONDOCUMENT_H
