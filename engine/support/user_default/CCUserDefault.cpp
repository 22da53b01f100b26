#include "engine/support/user_default/CCUserDefault.h"
#include "engine/platform/CCCommon.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/cocoa/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCSettingsStore.h"

namespace engine {

CCUserDefault* CCUserDefault::m_spUserDefault = nullptr;
std::string CCUserDefault::m_sFilePath;
bool CCUserDefault::m_sbIsFilePathInitialized = false;

namespace {

const char kLegacyFileName[] = "UserDefault.xml";

// Finds the legacy file's entry for the key. The document, when one was made, is handed to the
// caller, who frees it (deleteNode does). A file that cannot be read or parsed has no entries
// and is left as it is; one whose root holds nothing is deleted.
tinyxml2::XMLElement* getXMLNodeForKey(const char* pKey, tinyxml2::XMLDocument** document)
{
    *document = nullptr;
    if (pKey == nullptr || !CCUserDefault::isXMLFileExist()) {
        return nullptr;
    }
    *document = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string& path = CCUserDefault::getXMLFilePath();
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (data == nullptr) {
        CCLog("can not read xml file");
        return nullptr;
    }
    const tinyxml2::XMLError parsed =
        (*document)->Parse(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    delete[] data;
    tinyxml2::XMLElement* root = (*document)->RootElement();
    if (parsed != tinyxml2::XML_SUCCESS || root == nullptr) {
        CCLog("read root node error");
        return nullptr;
    }
    tinyxml2::XMLElement* node = root->FirstChildElement();
    if (node == nullptr) {
        std::remove(path.c_str());
        return nullptr;
    }
    for (; node != nullptr; node = node->NextSiblingElement()) {
        if (std::strcmp(node->Name(), pKey) == 0) {
            return node;
        }
    }
    return nullptr;
}

void saveLegacyFile(tinyxml2::XMLDocument* document)
{
    tinyxml2::XMLPrinter printer(nullptr, false);
    document->Print(&printer);
    const std::string text(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
    if (!ccWriteFileAtomically(CCUserDefault::getXMLFilePath(), text, 0600)) {
        CCLog("can not save xml file");
    }
}

// Removes the entry, when there is one, and saves the file; the document is freed in every case.
void deleteNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node)
{
    if (node != nullptr) {
        node->Parent()->DeleteChild(node);
        saveLegacyFile(document);
    }
    delete document;
}

// Removes the key's legacy entry, if any, without reading it.
void dropLegacyEntry(const char* pKey)
{
    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(pKey, &document);
    deleteNode(document, node);
}

CCSettingsStore* store()
{
    return CCSettingsStore::sharedStore();
}

// Hands the value text of the key's legacy entry to storeValue and flushes the store; only once
// the store is written does the entry leave the file, so that a crash or a failed write leaves
// the value to migrate again rather than losing it. An entry without a value is just removed.
// True when a value was handed over.
bool migrateLegacyValue(const char* pKey, const std::function<void(const std::string&)>& storeValue)
{
    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* node = getXMLNodeForKey(pKey, &document);
    const bool hasValue = node != nullptr && node->FirstChild() != nullptr;
    if (hasValue) {
        storeValue(node->FirstChild()->Value());
        if (!store()->synchronize()) {
            node = nullptr;
        }
    }
    deleteNode(document, node);
    return hasValue;
}

}  // namespace

CCUserDefault::CCUserDefault() = default;

CCUserDefault::~CCUserDefault() = default;

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    initXMLFilePath();
    if (m_spUserDefault == nullptr) {
        m_spUserDefault = new CCUserDefault();
    }
    return m_spUserDefault;
}

void CCUserDefault::purgeSharedUserDefault()
{
    delete m_spUserDefault;
    m_spUserDefault = nullptr;
    // Settings made since the last flush are written, as the platform's store would keep them.
    CCSettingsStore::purgeSharedStore();
}

void CCUserDefault::initXMLFilePath()
{
    if (!m_sbIsFilePathInitialized) {
        m_sFilePath = ccUserFolder("XDG_CACHE_HOME", ".cache") + kLegacyFileName;
        m_sbIsFilePathInitialized = true;
    }
}

const std::string& CCUserDefault::getXMLFilePath()
{
    initXMLFilePath();
    return m_sFilePath;
}

bool CCUserDefault::isXMLFileExist()
{
    return ccIsReadableFile(getXMLFilePath());
}

bool CCUserDefault::getBoolForKey(const char* pKey)
{
    return getBoolForKey(pKey, false);
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    bool value = defaultValue;
    if (migrateLegacyValue(pKey, [&](const std::string& legacy) {
            value = legacy == "true";
            store()->setBool(pKey, value);
        })) {
        return value;
    }
    return pKey != nullptr && store()->getBool(pKey, &value) ? value : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* pKey)
{
    return getIntegerForKey(pKey, 0);
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    int value = defaultValue;
    if (migrateLegacyValue(pKey, [&](const std::string& legacy) {
            value = ccParseDecimalInt(legacy.c_str());
            store()->setInteger(pKey, value);
        })) {
        return value;
    }
    return pKey != nullptr && store()->getInteger(pKey, &value) ? value : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey)
{
    return getStringForKey(pKey, "");
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue)
{
    std::string value;
    if (migrateLegacyValue(pKey, [&](const std::string& legacy) {
            value = legacy;
            store()->setString(pKey, value);
        })) {
        return value;
    }
    return pKey != nullptr && store()->getString(pKey, &value) ? value : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value)
{
    if (pKey != nullptr) {
        dropLegacyEntry(pKey);
        store()->setBool(pKey, value);
    }
}

void CCUserDefault::setIntegerForKey(const char* pKey, int value)
{
    if (pKey != nullptr) {
        dropLegacyEntry(pKey);
        store()->setInteger(pKey, value);
    }
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value)
{
    if (pKey != nullptr) {
        dropLegacyEntry(pKey);
        // The store keeps text as C strings do: up to the first zero byte.
        store()->setString(pKey, value.c_str());
    }
}

void CCUserDefault::flush()
{
    store()->synchronize();
}

}  // namespace engine
