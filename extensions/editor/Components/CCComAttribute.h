#ifndef EXTENSIONS_EDITOR_COMPONENTS_CCCOMATTRIBUTE_H
#define EXTENSIONS_EDITOR_COMPONENTS_CCCOMATTRIBUTE_H

#include "engine/support/component/CCComponent.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {

class CCDictionary;

namespace extension {

// The attributes of a scene game object: a JSON file read when the scene is, kept parsed for the
// component's life.
class CCComAttribute : public CCComponent {
public:
    CCComAttribute();
    ~CCComAttribute() override;

    static CCObject* createInstance();

    bool init() override;
    // Accepts whether or not the file parses; a file that does not leaves the document empty.
    bool serialize(void* r) override;

    // Reads and parses the file (found through the search paths); false when it cannot.
    bool parse(const char* fileName);

    CCDictionary* getDictionary() const { return m_pDictionary; }
    const rapidjson::Document& getDocument() const { return m_doc; }

    static ObjectFactory::TInfo Type;

private:
    CCComAttribute(const CCComAttribute&) = delete;
    CCComAttribute& operator=(const CCComAttribute&) = delete;

    CCDictionary* m_pDictionary;
    rapidjson::Document m_doc;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_COMPONENTS_CCCOMATTRIBUTE_H
