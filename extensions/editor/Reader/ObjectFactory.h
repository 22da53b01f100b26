#ifndef EXTENSIONS_EDITOR_READER_OBJECTFACTORY_H
#define EXTENSIONS_EDITOR_READER_OBJECTFACTORY_H

#include <map>
#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {
namespace extension {

class WidgetReaderProtocol;

// The process-wide registry that turns a class name taken from an editor file into a new
// object. Classes register themselves during static initialisation through a class-wide TInfo;
// the first registration of a name wins.
class ObjectFactory {
public:
    typedef CCObject* (*Instance)();

    // One registration: a class name and the function that makes an object of that class.
    // Constructing a record with a name registers it at once.
    struct TInfo {
        TInfo();
        TInfo(const std::string& type, Instance ins = nullptr);
        TInfo(const TInfo& t);
        ~TInfo();
        TInfo& operator=(const TInfo& t);

        std::string _class;
        Instance _fun;
    };

    virtual ~ObjectFactory();

    static ObjectFactory* getInstance();

    // Keeps an existing registration of the same name unchanged.
    void registerType(const TInfo& t);
    // Null for a name without a creator. An unknown name leaves no trace in the registry, so a
    // class that registers after a failed lookup is still found afterwards.
    CCObject* createObject(std::string name);
    // Renames the legacy widget names ("Panel", "TextArea", "TextButton") first.
    CCObject* createGUI(std::string name);
    // Renames the scene component names first (display nodes become "CCComRender",
    // "CCBackgroundAudio" becomes "CCComAudio").
    CCObject* createComponent(std::string name);
    // Null when nothing was made or what was made is no property reader.
    WidgetReaderProtocol* createWidgetReaderProtocol(std::string name);

    // Whether a creator is registered under the name.
    bool isRegistered(const std::string& name) const;

private:
    ObjectFactory() = default;
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    static ObjectFactory* _sharedFactory;
    std::map<std::string, TInfo> _typeMap;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_OBJECTFACTORY_H
