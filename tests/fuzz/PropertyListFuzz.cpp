// Feeds arbitrary bytes, as a property list, to the readers of the three kinds of property list
// that come from outside. The first byte picks the reader: 0 the settings file (read, queried,
// changed and written back), 1 a sprite sheet (its frames added, looked up and removed), 2 a
// particle list (with an embedded image when it carries one). '0', '1' and '2' pick the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/particle_nodes/CCParticleSystem.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

// Every key of the file asked for as each kind, one changed and the file written back.
void readSettings(const std::string& path, engine::CCDictionary* keys)
{
    engine::CCSettingsStore store(path);
    size_t sum = 0;
    engine::CCDictElement* element = nullptr;
    CCDICT_FOREACH(keys, element)
    {
        const std::string key = element->getStrKey();
        bool flag = false;
        int number = 0;
        std::string text;
        sum += store.getBool(key, &flag) + store.getInteger(key, &number);
        sum += store.getString(key, &text) ? text.size() : 0;
    }
    store.setInteger("written-by-the-fuzzer", static_cast<int>(sum));
    store.synchronize();
}

void readSpriteSheet(engine::CCDictionary* sheet)
{
    engine::CCTexture2D* texture = new engine::CCTexture2D();
    engine::CCSpriteFrameCache* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionary(sheet, texture);
    auto* frames = dynamic_cast<engine::CCDictionary*>(sheet->objectForKey("frames"));
    if (frames != nullptr && frames->keyKind == engine::kCCDictKeyString) {
        engine::CCDictElement* element = nullptr;
        CCDICT_FOREACH(frames, element)
        {
            engine::CCSpriteFrame* frame = cache->spriteFrameByName(element->getStrKey());
            if (frame != nullptr) {
                volatile float width = frame->getRect().extent.width;
                (void)width;
            }
        }
    }
    cache->removeSpriteFramesFromDictionary(sheet);
    cache->removeSpriteFrames();
    texture->release();
}

void readParticles(engine::CCDictionary* description)
{
    engine::CCParticleSystem* particles = new engine::CCParticleSystem();
    particles->initWithDictionary(description, fuzzing::folder().c_str());
    particles->release();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 18) {
        return 0;
    }
    const std::string path = fuzzing::writeFile("list.plist", data + 1, size - 1);
    engine::CCPoolManager::sharedPoolManager()->push();
    engine::CCDictionary* root = engine::CCDictionary::createWithContentsOfFile(path.c_str());
    switch (data[0] % 3) {
        case 0:
            readSettings(path, root != nullptr && root->keyKind == engine::kCCDictKeyString
                                   ? root
                                   : engine::CCDictionary::create());
            break;
        case 1:
            if (root != nullptr) {
                readSpriteSheet(root);
            }
            break;
        default:
            if (root != nullptr) {
                readParticles(root);
            }
            break;
    }
    engine::CCPoolManager::sharedPoolManager()->pop();
    fuzzing::clearFolder();  // the settings store sets damaged files aside beside the list
    return 0;
}
