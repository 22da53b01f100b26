/*
 * Works out the key for the engine's enciphered compressed textures and hands it to the engine.
 * textureCipherKey prefers the environment variable, falls back to the build's value when the
 * variable is unset or malformed, and logs only that a value was rejected, never the key.
 * applyTextureKey passes the key's four parts to the engine.
 */
#include "Classes/gamestate/TextureKey.h"

#include <cstdlib>

#include "base/Utility.h"
#include "engine/support/zip_support/ZipUtils.h"

const char* const kTextureKeyVariable = "RAVLIN_TEXTURE_KEY";

namespace {

#ifndef RAVLIN_TEXTURE_KEY_DEFAULT
#error "RAVLIN_TEXTURE_KEY_DEFAULT must name the texture key (set by the build)"
#endif
const char* const kDefaultTextureKeyHex = RAVLIN_TEXTURE_KEY_DEFAULT;

}  // namespace

TableCipherKey textureCipherKey()
{
    TableCipherKey key = {};
    const char* overridden = std::getenv(kTextureKeyVariable);
    if (overridden != nullptr) {
        // A malformed value does not stop the run; the built-in key is used.
        if (parseTableCipherKey(overridden, key)) {
            return key;
        }
        SDK_Log("%s is not 32 hexadecimal digits; the built-in texture key is used",
                kTextureKeyVariable);
    }
    if (!parseTableCipherKey(kDefaultTextureKeyHex, key)) {
        SDK_Log("the built-in texture key is not 32 hexadecimal digits");
    }
    return key;
}

void applyTextureKey()
{
    const TableCipherKey key = textureCipherKey();
    engine::ZipUtils::ccSetPvrEncryptionKey(key[0], key[1], key[2], key[3]);
}
