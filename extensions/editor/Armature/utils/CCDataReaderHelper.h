#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCDATAREADERHELPER_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCDATAREADERHELPER_H

#include <rapidjson/fwd.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCObject.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine {
namespace extension {

class CCAnimationData;
class CCArmatureData;
class CCBaseData;
class CCBoneData;
class CCContourData;
class CCDisplayData;
class CCFrameData;
class CCMovementBoneData;
class CCMovementData;
class CCTextureData;

// What one file read carries along while its records are decoded.
struct _DataInfo {
    // The path as passed in: the key under which the manager files every record.
    std::string filename;
    // The path up to and including its last "/"; empty when there is none.
    std::string baseFilePath;
    // JSON only: multiplies node and skin positions.
    float contentScale = 1.0f;
    // XML only: the root's "version"; files without one are read as the oldest form.
    float toolVersion = 0.0f;
    // JSON only: the "version" of the armature read last; files without one are 0.1.
    float dataVersion = 0.1f;
};

// Reads armature data files, JSON (".json", ".ExportJson") or XML (".xml"), and hands every
// armature, animation and texture record to the armature data manager, tagged with the file it
// came from. Every path is read once until it is removed again. A file that is missing or does
// not parse, and any part of one that is malformed, is reported with a log line and yields no
// data; reading goes on with what is sound.
//
// Each decoder returns a new record with one reference, which its caller releases after
// handing it on, or null when the element cannot make a record.
class CCDataReaderHelper : public CCObject {
public:
    static CCDataReaderHelper* sharedDataReaderHelper();
    // Forgets every file read and releases the instance.
    static void purge();

    void addDataFromFile(const char* filePath);
    void removeConfigFile(const char* configFile);

    // ---- XML
    static void addDataFromCache(const char* fileContent, _DataInfo* dataInfo);
    static CCArmatureData* decodeArmature(tinyxml2::XMLElement* armatureXML, _DataInfo* dataInfo);
    static CCBoneData* decodeBone(tinyxml2::XMLElement* boneXML, _DataInfo* dataInfo);
    static CCDisplayData* decodeBoneDisplay(tinyxml2::XMLElement* displayXML, _DataInfo* dataInfo);
    static CCAnimationData* decodeAnimation(tinyxml2::XMLElement* animationXML,
                                            _DataInfo* dataInfo);
    static CCMovementData* decodeMovement(tinyxml2::XMLElement* movementXML,
                                          CCArmatureData* armatureData, _DataInfo* dataInfo);
    // parentXML is the parent bone's track in the same movement, or null.
    static CCMovementBoneData* decodeMovementBone(tinyxml2::XMLElement* movBoneXML,
                                                  tinyxml2::XMLElement* parentXML,
                                                  CCBoneData* boneData, _DataInfo* dataInfo);
    // With a parent frame, the frame is made relative to it.
    static CCFrameData* decodeFrame(tinyxml2::XMLElement* frameXML,
                                    tinyxml2::XMLElement* parentFrameXML, CCBoneData* boneData,
                                    _DataInfo* dataInfo);
    static CCTextureData* decodeTexture(tinyxml2::XMLElement* textureXML, _DataInfo* dataInfo);
    static CCContourData* decodeContour(tinyxml2::XMLElement* contourXML, _DataInfo* dataInfo);

    // ---- JSON
    static void addDataFromJsonCache(const char* fileContent, _DataInfo* dataInfo);
    static CCArmatureData* decodeArmature(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCBoneData* decodeBone(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCDisplayData* decodeBoneDisplay(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCAnimationData* decodeAnimation(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCMovementData* decodeMovement(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCMovementBoneData* decodeMovementBone(const rapidjson::Value& json,
                                                  _DataInfo* dataInfo);
    static CCFrameData* decodeFrame(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCTextureData* decodeTexture(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCContourData* decodeContour(const rapidjson::Value& json, _DataInfo* dataInfo);
    // The transform and colour keys shared by bones and frames.
    static void decodeNode(CCBaseData* node, const rapidjson::Value& json, _DataInfo* dataInfo);

private:
    CCDataReaderHelper() = default;

    std::vector<std::string> m_configFiles;
};

// Shared by the two formats' decoders.
namespace armature_reading {

// A file name taken from a data file resolves through the search paths only: it must be
// relative and must not climb out of its folder.
bool isSafeContentName(const std::string& name);
// Brings consecutive key frames' skews within half a turn of each other, from the last frame
// back, so that tweens take the short way round.
void unwindSkews(CCMovementBoneData* movBoneData);
// Appends a copy of the last frame at the track's end, for the tween to hold on to.
void appendClosingFrame(CCMovementBoneData* movBoneData, int frameID);
// a + b, held to the int range: durations come from files.
int addDurations(int a, int b);
// Hand a decoded record (or nothing) to the manager, which keeps it under its name and files it
// under the data file, and drop the reader's reference.
void handOver(CCArmatureData* record, const _DataInfo* dataInfo);
void handOver(CCAnimationData* record, const _DataInfo* dataInfo);
void handOver(CCTextureData* record, const _DataInfo* dataInfo);

}  // namespace armature_reading

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_UTILS_CCDATAREADERHELPER_H
