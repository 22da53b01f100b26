// Feeds arbitrary text to the scene reader as a scene file beside a picture, a sound and an
// attribute file its components may name, then walks the tree it built and the triggers filed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "extensions/editor/Reader/SceneReader.h"
#include "extensions/editor/Trigger/TriggerMng.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;

namespace {

float walk(CCNode* node)
{
    float sum = node->getPositionX() + node->getTag() + node->getScaleX();
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        sum += walk(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    // Sprites and layouts make textures and shaders as they are built.
    if (testing_support::OffscreenGL::shared() == nullptr) {
        return 0;
    }
    fuzzing::clearFolder();
    const std::string attribute = R"({"hp": 1})";
    fuzzing::writeFile("scene/stats.json", reinterpret_cast<const uint8_t*>(attribute.data()),
                       attribute.size());
    fuzzing::writeFile("scene/fuzz.json", data, size);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    files->purgeCachedEntries();
    files->setSearchPaths({fuzzing::folder()});
    CCPoolManager::sharedPoolManager()->push();
    CCNode* root =
        extension::SceneReader::sharedSceneReader()->createNodeWithSceneFile("scene/fuzz.json");
    if (root != nullptr) {
        volatile float sum = walk(root);
        (void)sum;
    }
    extension::TriggerMng::getInstance()->get(1);
    extension::TriggerMng::destroyInstance();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
