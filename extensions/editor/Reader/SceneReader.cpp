/*
 * Builds a node tree from a scene JSON file. The shared reader registers four component creators
 * with ObjectFactory when first made. createNodeWithSceneFile reads the document, then builds the
 * root and, depth first, every nested "gameobjects" entry. Each node takes its transform from
 * setPropertyFromJsonDict and gets components made by class name through the factory. At the end
 * the whole document goes to TriggerMng. A node is added to its parent before its own properties,
 * components and children are read.
 */
#include "extensions/editor/Reader/SceneReader.h"

#include <cstring>

#include "engine/base_nodes/CCNode.h"
#include "engine/platform/CCCommon.h"
#include "engine/support/component/CCComponent.h"
#include "extensions/editor/Components/CCComAttribute.h"
#include "extensions/editor/Components/CCComAudio.h"
#include "extensions/editor/Components/CCComController.h"
#include "extensions/editor/Components/CCComRender.h"
#include "extensions/editor/Components/SceneFiles.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Trigger/TriggerMng.h"

namespace engine {
namespace extension {

namespace {

// Deeper game-object trees than this are cut off: no editor makes them, and each level costs
// stack.
const int kMaxTreeDepth = 128;

DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

// A missing or non-string "classname" reads as null, and the object is then no node.
bool isNodeObject(const rapidjson::Value& object)
{
    const char* className = typed()->getStringValue_json(object, "classname");
    return className != nullptr && std::strcmp(className, "CCNode") == 0;
}

}  // namespace

SceneReader* SceneReader::_sharedReader = nullptr;

// registerType keeps an earlier registration of the same name, so a class registered before the
// reader exists keeps its creator.
SceneReader::SceneReader() : m_pNode(nullptr)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    factory->registerType(ObjectFactory::TInfo("CCComAttribute", &CCComAttribute::createInstance));
    factory->registerType(ObjectFactory::TInfo("CCComRender", &CCComRender::createInstance));
    factory->registerType(ObjectFactory::TInfo("CCComAudio", &CCComAudio::createInstance));
    factory->registerType(
        ObjectFactory::TInfo("CCComController", &CCComController::createInstance));
}

SceneReader::~SceneReader() = default;

SceneReader* SceneReader::sharedSceneReader()
{
    if (_sharedReader == nullptr) {
        _sharedReader = new SceneReader();
    }
    return _sharedReader;
}

CCNode* SceneReader::createNodeWithSceneFile(const char* fileName)
{
    rapidjson::Document document;
    if (!readJson(fileName, document)) {
        CCLog("scene file %s not loaded: it is missing, empty or not valid JSON",
              fileName != nullptr ? fileName : "(none)");
        return nullptr;
    }
    // Replaced on every call, and set to null when the root is refused.
    m_pNode = createObject(document, nullptr);
    if (m_pNode == nullptr) {
        CCLog("scene file %s builds no node: its root is not a \"CCNode\" object", fileName);
    }
    // Runs even when no root node was built, so a file's triggers are kept either way.
    TriggerMng::getInstance()->parse(document);
    return m_pNode;
}

bool SceneReader::readJson(const char* fileName, rapidjson::Document& document)
{
    return scenefiles::readJson(fileName, document);
}

CCNode* SceneReader::createObject(const rapidjson::Value& object, CCNode* parent)
{
    return createObjectAtDepth(object, parent, 0);
}

CCNode* SceneReader::createObjectAtDepth(const rapidjson::Value& object, CCNode* parent, int depth)
{
    if (!isNodeObject(object)) {
        return nullptr;
    }
    // Checked after the class, so an object too deep to keep is logged only when it is a node. The
    // root is depth 0, which allows up to 129 nested levels.
    if (depth > kMaxTreeDepth) {
        CCLog("scene game object dropped: nested deeper than %d objects", kMaxTreeDepth);
        return nullptr;
    }
    CCNode* node = CCNode::create();
    if (node == nullptr) {
        return nullptr;
    }
    // Joined to the parent first, so a subtree cut off deeper down still leaves its upper part
    // attached.
    if (parent != nullptr) {
        parent->addChild(node);
    }
    setPropertyFromJsonDict(object, node);
    attachComponents(object, node);

    const int count = typed()->getArrayCount_json(object, "gameobjects");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& child = typed()->getSubDictionary_json(object, "gameobjects", i);
        // A null element ends the walk; children after it are not read.
        if (child.IsNull()) {
            break;
        }
        // A child that is not a "CCNode" is simply absent.
        createObjectAtDepth(child, node, depth + 1);
    }
    return node;
}

void SceneReader::attachComponents(const rapidjson::Value& object, CCNode* node)
{
    const int count = typed()->getArrayCount_json(object, "components");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& element = typed()->getSubDictionary_json(object, "components", i);
        if (element.IsNull()) {
            break;
        }
        const char* className = typed()->getStringValue_json(element, "classname");
        // The registry also makes widgets and readers; only components belong on a node.
        auto* component = className != nullptr
                              ? dynamic_cast<CCComponent*>(
                                    ObjectFactory::getInstance()->createComponent(className))
                              : nullptr;
        // Reached for an unknown class name, a missing classname, or a made object that is not a
        // component.
        if (component == nullptr) {
            CCLog("scene component skipped: no component kind \"%s\"",
                  className != nullptr ? className : "(no classname)");
            continue;
        }
        // The component reads its settings from its own element. A refusal skips only this
        // component; the node keeps those already added.
        if (!component->serialize(const_cast<rapidjson::Value*>(&element))) {
            CCLog("scene component \"%s\" skipped: its object or its file was refused", className);
            continue;
        }
        // The component already on the node under that name stays.
        if (!node->addComponent(component)) {
            CCLog("scene component \"%s\" skipped: the object already has a component named \"%s\"",
                  className, component->getName());
        }
    }
}

void SceneReader::setPropertyFromJsonDict(const rapidjson::Value& object, CCNode* node)
{
    if (node == nullptr) {
        return;
    }
    DictionaryHelper* dic = typed();
    node->setPosition(CCPoint(dic->getFloatValue_json(object, "x", 0.0f),
                              dic->getFloatValue_json(object, "y", 0.0f)));
    // Defaults for missing keys: visible unless "visible" is 0, tag -1, scale 1, and position, z
    // order and rotation 0.
    node->setVisible(dic->getIntValue_json(object, "visible", 1) != 0);
    node->setTag(dic->getIntValue_json(object, "objecttag", -1));
    node->setZOrder(dic->getIntValue_json(object, "zorder", 0));
    node->setScaleX(dic->getFloatValue_json(object, "scalex", 1.0f));
    node->setScaleY(dic->getFloatValue_json(object, "scaley", 1.0f));
    node->setRotation(dic->getFloatValue_json(object, "rotation", 0.0f));
}

}  // namespace extension
}  // namespace engine
