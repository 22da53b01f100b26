#ifndef EXTENSIONS_JSON_JSON_H
#define EXTENSIONS_JSON_JSON_H

namespace engine {
namespace extension {

enum {
    kJsonKindFalse = 0,
    kJsonKindTrue = 1,
    kJsonKindNull = 2,
    kJsonKindNumber = 3,
    kJsonKindString = 4,
    kJsonKindArray = 5,
    kJsonKindObject = 6,
};

// One value of a parsed JSON text. Callers walk the tree through the fields: the elements of an
// array or object are the first child and its next siblings, in document order, duplicate
// member names included. The tree owns its strings.
struct Json {
    Json* nextSibling;
    Json* prevSibling;
    Json* firstChild;
    int kind;
    // Decoded UTF-8 text of a string value; null otherwise.
    char* stringValue;
    // A number truncated toward zero (held to the int range); 1 for true; 0 otherwise.
    int intNumber;
    float floatNumber;
    // The member name of an element of an object; null otherwise.
    char* key;
};

// Containers nested deeper than this make the text fail.
const int kJsonMaxDepth = 512;

// The root of the tree parsed from the text, or null when the text is null, empty or not
// accepted. Text after the first value is not examined. The caller disposes of the tree.
Json* Json_create(const char* text);

// Frees the node, its following siblings and all their children; null does nothing.
void Json_dispose(Json* node);

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_JSON_JSON_H
