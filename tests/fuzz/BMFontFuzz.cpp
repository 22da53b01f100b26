// Feeds arbitrary bytes to the bitmap-font description reader as the text of a description
// named "fonts/fuzz.fnt" (read up to the first zero byte, as a description file is), then walks
// what it stored.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/label_nodes/CCLabelBMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text(bytes.c_str());

    engine::CCBMFontConfiguration* configuration = new engine::CCBMFontConfiguration();
    std::set<unsigned int>* characters = configuration->parseConfigText(text, "fonts/fuzz.fnt");
    float sum = 0;
    engine::tCCFontDefHashElement* glyph = nullptr;
    engine::tCCFontDefHashElement* next = nullptr;
    HASH_ITER(hh, configuration->m_pFontDefDictionary, glyph, next)
    {
        sum += glyph->fontDef.rect.extent.width + glyph->fontDef.xAdvance;
        if (characters->count(glyph->key) == 0) {
            __builtin_trap();  // every stored glyph is in the character set
        }
    }
    (void)sum;
    delete characters;
    configuration->release();
    engine::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
