#ifndef CLASSES_GAMESTATE_TEXTUREKEY_H
#define CLASSES_GAMESTATE_TEXTUREKEY_H

#include "Public/TableFunc.h"

// Environment variable that overrides the key of the enciphered compressed textures at run
// time; written like the table key: 32 hexadecimal digits, the key's 16 bytes in order, each
// of the four parts read little-endian from its four bytes.
extern const char* const kTextureKeyVariable;

// The texture key: the environment variable when it is set and well formed, else the build's
// setting (RAVLIN_TEXTURE_KEY). Never logged.
TableCipherKey textureCipherKey();

// Hands the texture key to the engine, before any enciphered texture is read.
void applyTextureKey();

#endif
