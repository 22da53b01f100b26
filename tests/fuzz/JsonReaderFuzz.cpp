// Parses arbitrary text with the JSON reader and walks every node of the tree it gives,
// reading each string to its end, so that a node or string built wrongly shows up.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "extensions/json/Json.h"

using engine::extension::Json;

namespace {

size_t walk(const Json* node)
{
    size_t total = 0;
    const Json* previous = nullptr;
    for (; node; previous = node, node = node->nextSibling) {
        if (node->prevSibling != previous) {
            __builtin_trap();
        }
        total += 1 + (node->stringValue ? std::strlen(node->stringValue) : 0) +
                 (node->key ? std::strlen(node->key) : 0);
        total += walk(node->firstChild);
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader takes a C string: the text ends at the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json* root = engine::extension::Json_create(text.c_str());
    if (root && (root->nextSibling || root->prevSibling || root->key)) {
        __builtin_trap();
    }
    if (root && walk(root) == 0) {
        __builtin_trap();
    }
    engine::extension::Json_dispose(root);
    return 0;
}
