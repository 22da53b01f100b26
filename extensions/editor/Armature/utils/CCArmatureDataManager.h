#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCARMATUREDATAMANAGER_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCARMATUREDATAMANAGER_H

#include <map>
#include <string>
#include <vector>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCDictionary;

namespace extension {

class CCAnimationData;
class CCArmatureData;
class CCTextureData;

// What one armature data file brought in, in the order of adding, so that it can be dropped
// together.
struct CCRelativeData {
    std::vector<std::string> plistFiles;
    std::vector<std::string> armatures;
    std::vector<std::string> animations;
    std::vector<std::string> textures;
};

// The process-wide store of armature, animation and texture records by name. A later record of
// a name replaces the earlier one, whichever file it came from.
class CCArmatureDataManager : public CCObject {
public:
    static CCArmatureDataManager* sharedArmatureDataManager();
    // Drops every record and the list of files read, so that files registered afterwards are
    // read again.
    static void purge();

    ~CCArmatureDataManager() override;

    virtual bool init();

    // Reads the data file once; from the first call on, JSON files also load their sprite
    // sheets.
    void addArmatureFileInfo(const char* configFilePath);
    // Drops the records and sprite sheets the file brought in and lets it be read again.
    virtual void removeArmatureFileInfo(const char* configFilePath);

    void addRelativeData(const char* configFilePath);
    // Created empty when absent.
    CCRelativeData* getRelativeData(const char* configFilePath);

    void addArmatureData(const char* id, CCArmatureData* armatureData,
                         const char* configFilePath = "");
    CCArmatureData* getArmatureData(const char* id);
    void removeArmatureData(const char* id);

    void addAnimationData(const char* id, CCAnimationData* animationData,
                          const char* configFilePath = "");
    CCAnimationData* getAnimationData(const char* id);
    void removeAnimationData(const char* id);

    void addTextureData(const char* id, CCTextureData* textureData,
                        const char* configFilePath = "");
    CCTextureData* getTextureData(const char* id);
    void removeTextureData(const char* id);

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                const char* configFilePath = "");

    bool isAutoLoadSpriteFile() const { return m_autoLoadSpriteFile; }

    CCDictionary* getArmatureDatas() const { return m_armatureDatas; }
    CCDictionary* getAnimationDatas() const { return m_animationDatas; }
    CCDictionary* getTextureDatas() const { return m_textureDatas; }

private:
    CCArmatureDataManager() = default;

    void releaseDictionaries();

    CCDictionary* m_armatureDatas = nullptr;
    CCDictionary* m_animationDatas = nullptr;
    CCDictionary* m_textureDatas = nullptr;
    bool m_autoLoadSpriteFile = false;
    std::map<std::string, CCRelativeData> m_relativeDatas;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_UTILS_CCARMATUREDATAMANAGER_H
