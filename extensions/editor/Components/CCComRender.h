#ifndef EXTENSIONS_EDITOR_COMPONENTS_CCCOMRENDER_H
#define EXTENSIONS_EDITOR_COMPONENTS_CCCOMRENDER_H

#include "engine/support/component/CCComponent.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCNode;

namespace extension {

// Holds what a scene game object shows (a sprite, tile map, particle system, armature or a
// layout file's widgets) and puts it under its owner node while attached.
class CCComRender : public CCComponent {
public:
    CCComRender();
    ~CCComRender() override;

    static CCComRender* create();
    // Takes the node shown (retained; null allowed) and names the component.
    static CCComRender* create(CCNode* node, const char* comName);
    static CCObject* createInstance();

    void onEnter() override;
    void onExit() override;
    // Reads a scene file's component object and makes the node it names; false (nothing
    // made) when the object is incomplete, its kind unknown or its file missing or refused.
    bool serialize(void* r) override;

    virtual CCNode* getNode();
    virtual void setNode(CCNode* node);

    bool readJson(const char* fileName, rapidjson::Document& document);

    static ObjectFactory::TInfo Type;

private:
    CCComRender(const CCComRender&) = delete;
    CCComRender& operator=(const CCComRender&) = delete;

    // The node made for this kind from the component object, or null.
    CCNode* makeNode(const rapidjson::Value& object, const char* className);

    CCNode* m_pRender;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_COMPONENTS_CCCOMRENDER_H
