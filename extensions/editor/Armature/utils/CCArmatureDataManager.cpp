/*
 * Keeps the process-wide armature, animation and texture records in three dictionaries keyed by
 * name. For each data file path it also keeps a CCRelativeData listing the names and sprite sheets
 * that file added. Every adder lists the name under the file before storing the record, so
 * removeArmatureFileInfo can drop everything a file brought in. The shared instance is made on
 * first use and released by purge, which also purges the reader and sprite-frame helpers.
 */
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"

#include "engine/cocoa/CCDictionary.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"
#include "extensions/editor/Armature/utils/CCSpriteFrameCacheHelper.h"

namespace engine {
namespace extension {

namespace {

// Null until the first sharedArmatureDataManager call, and null again after purge.
CCArmatureDataManager* s_sharedManager = nullptr;

std::string textOf(const char* text)
{
    // Null text becomes the empty string, so null ids and null paths share one key.
    return text != nullptr ? text : "";
}

void storeRecord(CCDictionary* dictionary, const char* id, CCObject* record)
{
    // A null record stores nothing, though the adders still list its name under the file.
    if (record != nullptr) {
        dictionary->setObject(record, textOf(id));
    }
}

template <typename T>
T* recordOf(CCDictionary* dictionary, const char* id)
{
    // A null id finds nothing, even when a record is stored under the empty key.
    return id != nullptr ? static_cast<T*>(dictionary->objectForKey(id)) : nullptr;
}

}  // namespace

CCArmatureDataManager* CCArmatureDataManager::sharedArmatureDataManager()
{
    if (s_sharedManager == nullptr) {
        s_sharedManager = new CCArmatureDataManager();
        // init's result is not checked, since it always returns true.
        s_sharedManager->init();
    }
    return s_sharedManager;
}

void CCArmatureDataManager::purge()
{
    CCSpriteFrameCacheHelper::purge();
    CCDataReaderHelper::purge();
    if (s_sharedManager != nullptr) {
        s_sharedManager->release();
        s_sharedManager = nullptr;
    }
}

CCArmatureDataManager::~CCArmatureDataManager()
{
    releaseDictionaries();
}

bool CCArmatureDataManager::init()
{
    // init may be called again; it releases the existing dictionaries, so earlier records are
    // dropped.
    releaseDictionaries();
    m_armatureDatas = new CCDictionary();
    m_animationDatas = new CCDictionary();
    m_textureDatas = new CCDictionary();
    return true;
}

void CCArmatureDataManager::releaseDictionaries()
{
    // Each pointer is nulled after release, so running this from both init and the destructor
    // never releases twice.
    for (CCDictionary** dictionary : {&m_armatureDatas, &m_animationDatas, &m_textureDatas}) {
        if (*dictionary != nullptr) {
            (*dictionary)->release();
            *dictionary = nullptr;
        }
    }
}

void CCArmatureDataManager::addArmatureFileInfo(const char* configFilePath)
{
    if (configFilePath == nullptr) {
        return;
    }
    // The file's entry exists before reading, so records added while reading are listed under it.
    // The flag is set before the read, so this read already loads sprite sheets.
    addRelativeData(configFilePath);
    m_autoLoadSpriteFile = true;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
}

void CCArmatureDataManager::removeArmatureFileInfo(const char* configFilePath)
{
    const std::string path = textOf(configFilePath);
    // An unknown path gets an empty entry, so removing an unregistered file removes nothing.
    const CCRelativeData& data = *getRelativeData(path.c_str());
    // Names are removed even when a record from another file has since replaced them.
    for (const std::string& name : data.armatures) {
        m_armatureDatas->removeObjectForKey(name);
    }
    for (const std::string& name : data.animations) {
        m_animationDatas->removeObjectForKey(name);
    }
    for (const std::string& name : data.textures) {
        m_textureDatas->removeObjectForKey(name);
    }
    for (const std::string& plist : data.plistFiles) {
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(plist.c_str());
    }
    // The entry is erased only after the loops, because data refers into it.
    m_relativeDatas.erase(path);
    CCDataReaderHelper::sharedDataReaderHelper()->removeConfigFile(path.c_str());
}

void CCArmatureDataManager::addRelativeData(const char* configFilePath)
{
    // emplace leaves an existing entry alone, so registering a file twice keeps its earlier list.
    m_relativeDatas.emplace(textOf(configFilePath), CCRelativeData());
}

CCRelativeData* CCArmatureDataManager::getRelativeData(const char* configFilePath)
{
    // operator[] inserts an empty entry for a new path, so the pointer is never null; it stays
    // valid until that path is erased.
    return &m_relativeDatas[textOf(configFilePath)];
}

void CCArmatureDataManager::addArmatureData(const char* id, CCArmatureData* armatureData,
                                            const char* configFilePath)
{
    // Adding the same name again lists it again, under whichever file is passed.
    getRelativeData(configFilePath)->armatures.push_back(textOf(id));
    storeRecord(m_armatureDatas, id, armatureData);
}

CCArmatureData* CCArmatureDataManager::getArmatureData(const char* id)
{
    return recordOf<CCArmatureData>(m_armatureDatas, id);
}

void CCArmatureDataManager::removeArmatureData(const char* id)
{
    // No file's list changes here, so a later removeArmatureFileInfo simply finds no record under
    // this name.
    m_armatureDatas->removeObjectForKey(textOf(id));
}

void CCArmatureDataManager::addAnimationData(const char* id, CCAnimationData* animationData,
                                             const char* configFilePath)
{
    getRelativeData(configFilePath)->animations.push_back(textOf(id));
    storeRecord(m_animationDatas, id, animationData);
}

CCAnimationData* CCArmatureDataManager::getAnimationData(const char* id)
{
    return recordOf<CCAnimationData>(m_animationDatas, id);
}

void CCArmatureDataManager::removeAnimationData(const char* id)
{
    m_animationDatas->removeObjectForKey(textOf(id));
}

void CCArmatureDataManager::addTextureData(const char* id, CCTextureData* textureData,
                                           const char* configFilePath)
{
    getRelativeData(configFilePath)->textures.push_back(textOf(id));
    storeRecord(m_textureDatas, id, textureData);
}

CCTextureData* CCArmatureDataManager::getTextureData(const char* id)
{
    return recordOf<CCTextureData>(m_textureDatas, id);
}

void CCArmatureDataManager::removeTextureData(const char* id)
{
    m_textureDatas->removeObjectForKey(textOf(id));
}

void CCArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                                   const char* configFilePath)
{
    // The sheet is listed under the file, so removeArmatureFileInfo can drop its frames from the
    // sprite-frame cache.
    getRelativeData(configFilePath)->plistFiles.push_back(textOf(plistPath));
    CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath,
                                                                                     imagePath);
}

}  // namespace extension
}  // namespace engine
