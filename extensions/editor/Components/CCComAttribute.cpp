/*
 * Implements a component that creates its own dictionary in init and loads a JSON attribute file
 * into a kept document when the scene is read. serialize takes the file entry from the scene data,
 * requires a non-empty path and a resourceType of 0, and then calls parse.
 */
#include "extensions/editor/Components/CCComAttribute.h"

#include "engine/cocoa/CCDictionary.h"
#include "extensions/editor/Components/SceneFiles.h"
#include "extensions/editor/Json/DictionaryHelper.h"

namespace engine {
namespace extension {

ObjectFactory::TInfo CCComAttribute::Type("CCComAttribute", &CCComAttribute::createInstance);

CCComAttribute::CCComAttribute() : m_pDictionary(nullptr)
{
    m_strName = "CCComAttribute";
}

CCComAttribute::~CCComAttribute()
{
    releaseIfSet(m_pDictionary);
}

CCObject* CCComAttribute::createInstance()
{
    auto* component = new CCComAttribute();
    return autoreleasedIf(component, component->init());
}

bool CCComAttribute::init()
{
    assignRetained(m_pDictionary, CCDictionary::create());
    return m_pDictionary != nullptr;
}

bool CCComAttribute::serialize(void* r)
{
    const char* className = nullptr;
    const rapidjson::Value* fileData = scenefiles::fileDataOf(this, r, className);
    if (fileData == nullptr) {
        return false;
    }
    const std::string path = scenefiles::pathOf(*fileData, "path", "an attribute component");
    if (path.empty() ||
        DictionaryHelper::shareHelper()->getIntValue_json(*fileData, "resourceType", -1) != 0) {
        return false;
    }
    parse(path.c_str());
    return true;
}

bool CCComAttribute::parse(const char* fileName)
{
    rapidjson::Document parsed;
    if (!scenefiles::readJson(fileName, parsed)) {
        // Parsing into a local document and swapping it in leaves m_doc as either the new document
        // or null.
        m_doc.SetNull();
        return false;
    }
    m_doc.Swap(parsed);
    return true;
}

}  // namespace extension
}  // namespace engine
