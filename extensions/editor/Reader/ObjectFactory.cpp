/*
 * Keeps a process-wide registry from class names to creation functions, through which readers and
 * widgets are made by name. A TInfo built with a name and a function registers itself on
 * construction, so a static TInfo in another file can register its class during static
 * initialisation. For that reason getInstance makes the registry on first use. createGUI and
 * createComponent rename older class names to registered ones before calling createObject.
 */
#include "extensions/editor/Reader/ObjectFactory.h"

#include "extensions/editor/Reader/WidgetReader/WidgetReaderProtocol.h"

namespace engine {
namespace extension {

// A plain pointer: zero before any static constructor runs, so registrations made by the static
// initialisation of other files find (or make) the one registry whatever their order.
ObjectFactory* ObjectFactory::_sharedFactory = nullptr;

ObjectFactory::TInfo::TInfo() : _fun(nullptr) {}

ObjectFactory::TInfo::TInfo(const std::string& type, Instance ins) : _class(type), _fun(ins)
{
    ObjectFactory::getInstance()->registerType(*this);
}

ObjectFactory::TInfo::TInfo(const TInfo& t) = default;

ObjectFactory::TInfo::~TInfo()
{
    _class.clear();
    _fun = nullptr;
}

ObjectFactory::TInfo& ObjectFactory::TInfo::operator=(const TInfo& t) = default;

ObjectFactory::~ObjectFactory()
{
    _typeMap.clear();
}

ObjectFactory* ObjectFactory::getInstance()
{
    if (_sharedFactory == nullptr) {
        _sharedFactory = new ObjectFactory();
    }
    return _sharedFactory;
}

void ObjectFactory::registerType(const TInfo& t)
{
    // emplace leaves an existing entry untouched, so the first registration of a name is the one
    // that stays.
    _typeMap.emplace(t._class, t);
}

bool ObjectFactory::isRegistered(const std::string& name) const
{
    const auto found = _typeMap.find(name);
    // A name registered with a null function counts as unregistered, the same as an unknown name.
    return found != _typeMap.end() && found->second._fun != nullptr;
}

CCObject* ObjectFactory::createObject(std::string name)
{
    const auto found = _typeMap.find(name);
    if (found == _typeMap.end() || found->second._fun == nullptr) {
        return nullptr;
    }
    // Each call makes a new object through the registered function.
    return found->second._fun();
}

CCObject* ObjectFactory::createGUI(std::string name)
{
    if (name == "Panel") {
        name = "Layout";
    } else if (name == "TextArea") {
        name = "Label";
    } else if (name == "TextButton") {
        name = "Button";
    }
    return createObject(name);
}

CCObject* ObjectFactory::createComponent(std::string name)
{
    if (name == "CCSprite" || name == "CCTMXTiledMap" || name == "CCParticleSystemQuad" ||
        name == "CCArmature" || name == "GUIComponent") {
        name = "CCComRender";
    } else if (name == "CCBackgroundAudio") {
        name = "CCComAudio";
    }
    return createObject(name);
}

WidgetReaderProtocol* ObjectFactory::createWidgetReaderProtocol(std::string name)
{
    // Null for an unknown name or when the object made is no WidgetReaderProtocol.
    return dynamic_cast<WidgetReaderProtocol*>(createObject(name));
}

}  // namespace extension
}  // namespace engine
