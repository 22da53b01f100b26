/*
 * Makes and holds the node that a scene game object shows, and keeps it as a child of the owner
 * node from onEnter to onExit. serialize takes the component object from the scene file and lets
 * scenefiles::fileDataOf name the component and check for "fileData". makeNode then picks a
 * builder from the class name and the "resourceType" number. Every file name passes through
 * scenefiles::pathOf, so a refused or absent name becomes an empty path and no node is made.
 * setNode retains the new node before releaseIfSet lets go of the old one.
 */
#include "extensions/editor/Components/CCComRender.h"

#include <cstdio>
#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/platform/CCCommon.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/tilemap_parallax_nodes/CCTMXTiledMap.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Components/SceneFiles.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace engine {
namespace extension {

namespace {

// Short access to the shared JSON helper, which every lookup in this file goes through.
DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

// A substring test anywhere in the path, not a suffix test: "a.png.bak" contains ".png" and
// passes.
bool contains(const std::string& path, const char* part)
{
    return path.find(part) != std::string::npos;
}

}  // namespace

ObjectFactory::TInfo CCComRender::Type("CCComRender", &CCComRender::createInstance);

CCComRender::CCComRender() : m_pRender(nullptr)
{
    m_strName = "CCComRender";
}

CCComRender::~CCComRender()
{
    // Lets go of the held node when the component goes.
    releaseIfSet(m_pRender);
}

CCComRender* CCComRender::create()
{
    auto* component = new CCComRender();
    return autoreleasedIf(component, component->init());
}

CCComRender* CCComRender::create(CCNode* node, const char* comName)
{
    CCComRender* component = create();
    // create can give null, and then the node is neither retained nor named.
    if (component != nullptr) {
        component->setNode(node);
        component->setName(comName);
    }
    return component;
}

CCObject* CCComRender::createInstance()
{
    return create();
}

void CCComRender::onEnter()
{
    // Attaching needs both an owner and a node, so a component with no node made is a silent no-op
    // here.
    if (m_pOwner != nullptr && m_pRender != nullptr) {
        m_pOwner->addChild(m_pRender);
    }
}

void CCComRender::onExit()
{
    if (m_pOwner != nullptr && m_pRender != nullptr) {
        // Passes true as removeChild's second argument, so the node leaves the owner with that
        // flag set each time the component exits.
        m_pOwner->removeChild(m_pRender, true);
    }
}

CCNode* CCComRender::getNode()
{
    return m_pRender;
}

void CCComRender::setNode(CCNode* node)
{
    // Retaining first keeps a node alive when it is set again as the current node, since releasing
    // first could free it before it is stored.
    if (node != nullptr) {
        node->retain();
    }
    releaseIfSet(m_pRender);
    m_pRender = node;
}

bool CCComRender::readJson(const char* fileName, rapidjson::Document& document)
{
    return scenefiles::readJson(fileName, document);
}

bool CCComRender::serialize(void* r)
{
    const char* className = nullptr;
    // Besides the check, this names the component and fills className, even when it then returns
    // null for a missing "fileData".
    const rapidjson::Value* fileData = scenefiles::fileDataOf(this, r, className);
    if (fileData == nullptr) {
        return false;
    }
    // makeNode gets the whole component object, not just its file data, because the armature case
    // reads "selectedactionname" from the object itself.
    CCNode* made = makeNode(*static_cast<const rapidjson::Value*>(r), className);
    if (made == nullptr) {
        return false;
    }
    setNode(made);
    return true;
}

CCNode* CCComRender::makeNode(const rapidjson::Value& object, const char* className)
{
    const rapidjson::Value& fileData = typed()->getSubDictionary_json(object, "fileData");
    const bool hasPath = typed()->getStringValue_json(fileData, "path") != nullptr;
    const bool hasPlist = typed()->getStringValue_json(fileData, "plistFile") != nullptr;
    // At least one of "path" and "plistFile" must be a string, or no node is made.
    if (!hasPath && !hasPlist) {
        return nullptr;
    }
    const std::string kind = className;
    // For class "CCSprite" this reads: the component "CCSprite". It names the component in refusal
    // log lines.
    const std::string user = "the component \"" + kind + "\"";
    const std::string path = scenefiles::pathOf(fileData, "path", user.c_str());
    const std::string plist = scenefiles::pathOf(fileData, "plistFile", user.c_str());
    // An absent key gives -1, which matches neither branch below, so no node is made.
    const int resourceType = typed()->getIntValue_json(fileData, "resourceType", -1);

    // Type 1 takes a sprite frame from a sheet. Only CCSprite is allowed, and the plist must
    // contain ".plist".
    if (resourceType == 1) {
        const std::string::size_type suffix = plist.rfind(".plist");
        if (kind != "CCSprite" || suffix == std::string::npos || path.empty()) {
            return nullptr;
        }
        // The texture shares the sheet's name: "ui/atlas.plist" gives "ui/atlas.png". rfind uses
        // the last ".plist" in the path.
        const std::string texture = plist.substr(0, suffix) + ".png";
        // The sheet's frames are added to the shared cache before the frame named by "path" is
        // looked up in it.
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist.c_str(),
                                                                              texture.c_str());
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameAskedFor(path.c_str(), user);
        return CCSprite::createWithSpriteFrameName(path.c_str());
    }
    // From here on, only type 0 (a plain file) with a non-empty path is built.
    if (resourceType != 0 || path.empty()) {
        return nullptr;
    }

    if (kind == "CCSprite") {
        // Each kind demands its file extension somewhere in the path. A mismatch gives null, not
        // another kind.
        return contains(path, ".png") ? CCSprite::create(path.c_str()) : nullptr;
    }
    if (kind == "CCTMXTiledMap") {
        return contains(path, ".tmx") ? CCTMXTiledMap::create(path.c_str()) : nullptr;
    }
    if (kind == "CCParticleSystemQuad") {
        if (!contains(path, ".plist")) {
            return nullptr;
        }
        CCParticleSystemQuad* particles = CCParticleSystemQuad::create(path.c_str());
        if (particles != nullptr) {
            // The particle system is set at the origin, which becomes the owner's origin once it
            // is added as a child.
            particles->setPosition(CCPoint(0, 0));
        }
        return particles;
    }
    if (kind == "CCArmature") {
        // The armature file is read twice: here to learn the armature's name, and again below when
        // the data manager loads it.
        rapidjson::Document document;
        if (!readJson(path.c_str(), document)) {
            CCLog("read json file[%s] error!", path.c_str());
            // Flushes stdout after the log line.
            std::fflush(stdout);
            return nullptr;
        }
        // The name comes from the element at index 0 of "armature_data".
        const char* name = typed()->getStringValue_json(
            typed()->getSubDictionary_json(document, "armature_data", 0), "name");
        if (name == nullptr) {
            CCLog("scene armature %s not loaded: its \"armature_data\" names no armature",
                  path.c_str());
            return nullptr;
        }
        // The file is registered before creating by name, since create looks the name up among the
        // loaded armature data.
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        CCArmature* armature = CCArmature::create(name);
        const char* movement = typed()->getStringValue_json(object, "selectedactionname");
        // The movement named in the component object starts only when the armature, the name and
        // the animation all exist. Otherwise the armature is returned without playing.
        if (armature != nullptr && movement != nullptr && armature->getAnimation() != nullptr) {
            armature->getAnimation()->play(movement, -1, -1, -1, TWEEN_EASING_MAX);
        }
        return armature;
    }
    if (kind == "GUIComponent") {
        // A layout file's root widget is wrapped in a TouchGroup, and the group, not the widget,
        // becomes the held node.
        ui::Widget* widget = GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
        if (widget == nullptr) {
            return nullptr;
        }
        ui::TouchGroup* group = ui::TouchGroup::create();
        if (group != nullptr) {
            group->addWidget(widget);
        }
        return group;
    }
    // Unknown class names make no node.
    return nullptr;
}

}  // namespace extension
}  // namespace engine
