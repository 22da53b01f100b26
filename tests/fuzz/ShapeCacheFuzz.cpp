// Feeds arbitrary bytes, as a physics-shape list, to the shape cache, then attaches every body
// the file names to a body in a world and steps the world, so that whatever the cache passed on
// must be something the physics library accepts.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Battle/GB2ShapeCache.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 18) {
        return 0;
    }
    const std::string path = fuzzing::writeFile("shapes.plist", data, size);
    engine::CCPoolManager::sharedPoolManager()->push();
    engine::GB2ShapeCache* cache = engine::GB2ShapeCache::sharedGB2ShapeCache();
    if (cache->addShapesWithFile(path)) {
        b2World world(b2Vec2(0, 0));
        engine::CCDictionary* root = engine::CCDictionary::createWithContentsOfFile(path.c_str());
        auto* bodies = dynamic_cast<engine::CCDictionary*>(root->objectForKey("bodies"));
        engine::CCDictElement* element = nullptr;
        CCDICT_FOREACH(bodies, element)
        {
            for (b2BodyType type : {b2_dynamicBody, b2_staticBody}) {
                b2BodyDef def;
                def.type = type;
                b2Body* body = world.CreateBody(&def);
                cache->addFixturesToBody(body, element->getStrKey());
                body->SetLinearVelocity(b2Vec2(1, 0));
                volatile float anchor = cache->anchorPointForShape(element->getStrKey()).x;
                (void)anchor;
            }
        }
        world.Step(1.0f / 60, 10, 10);
    }
    engine::CCPoolManager::sharedPoolManager()->pop();
    fuzzing::clearFolder();
    return 0;
}
