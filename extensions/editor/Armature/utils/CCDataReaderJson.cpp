// The JSON form of armature data files.
#include "extensions/editor/Json/JsonDocument.h"

#include <string>

#include "engine/platform/CCCommon.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"
#include "extensions/editor/Json/DictionaryHelper.h"

namespace engine {
namespace extension {

using namespace armature_reading;

namespace {

// Data versions at which the format changed.
const float kVersionFrameIds = 0.3f;
// From this version on, skews are taken as stored. Older tracks are unwound in decodeMovementBone.
const float kVersionSkewsUnwound = 1.0f;
// From this version on, colour is an object under "color". colorSource looks for older files'
// colour in the node value instead.
const float kVersionColorObject = 1.1f;

// All typed reads go through the shared DictionaryHelper. Where a getter is given a trailing
// value, the decoders use it as the default for a key the file leaves out.
DictionaryHelper* typed()
{
    return DictionaryHelper::shareHelper();
}

std::string stringOf(const rapidjson::Value& root, const char* key)
{
    const char* text = typed()->getStringValue_json(root, key);
    // A null from the helper becomes "", because building a std::string from a null pointer is
    // undefined.
    return text != nullptr ? text : "";
}

// Calls visit with every object of the list root[key]. A list that is missing or null holds
// nothing; one of another type, and elements that are not objects, are reported and skipped.
template <typename Visit>
void forEachObject(const rapidjson::Value& root, const char* key, const _DataInfo* dataInfo,
                   Visit visit)
{
    const rapidjson::Value& list = typed()->getSubDictionary_json(root, key);
    if (list.IsNull()) {
        return;
    }
    // A key of the wrong type drops the whole list, not just its bad elements.
    if (!list.IsArray()) {
        CCLog("armature file %s: \"%s\" is not a list, skipped", dataInfo->filename.c_str(), key);
        return;
    }
    // Elements are visited in file order, so bones, displays, movements and frames keep the order
    // the file gives them.
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (list[i].IsObject()) {
            visit(list[i]);
        } else {
            CCLog("armature file %s: element %u of \"%s\" is not an object, skipped",
                  dataInfo->filename.c_str(), i, key);
        }
    }
}

void decodeColor(CCBaseData* node, const rapidjson::Value& color)
{
    // Each absent channel defaults to 255. isUseColorInfo is set whenever a colour source exists,
    // so an empty colour object still switches colour on, with all four channels at 255.
    node->a = typed()->getIntValue_json(color, "a", 255);
    node->r = typed()->getIntValue_json(color, "r", 255);
    node->g = typed()->getIntValue_json(color, "g", 255);
    node->b = typed()->getIntValue_json(color, "b", 255);
    node->isUseColorInfo = true;
}

// Older files keep the colour in the first element of the node value when that value is a
// list, which a node object never is.
const rapidjson::Value* colorSource(const rapidjson::Value& json, float dataVersion)
{
    if (dataVersion >= kVersionColorObject) {
        const rapidjson::Value& color = typed()->getSubDictionary_json(json, "color");
        // With no "color" object the node's colour is left as constructed.
        return color.IsNull() ? nullptr : &color;
    }
    // An empty list gives no colour.
    if (json.IsArray() && !json.Empty()) {
        return &json[0];
    }
    return nullptr;
}

void decodeSkin(CCBaseData* skin, const rapidjson::Value& json, const _DataInfo* dataInfo)
{
    // Only the positions are scaled by content_scale: x = 10 with content_scale 0.5 gives 5.
    // Scales and skews are kept as written, the same way decodeNode treats a node.
    skin->x = typed()->getFloatValue_json(json, "x") * dataInfo->contentScale;
    skin->y = typed()->getFloatValue_json(json, "y") * dataInfo->contentScale;
    skin->scaleX = typed()->getFloatValue_json(json, "cX", 1.0f);
    skin->scaleY = typed()->getFloatValue_json(json, "cY", 1.0f);
    skin->skewX = typed()->getFloatValue_json(json, "kX");
    skin->skewY = typed()->getFloatValue_json(json, "kY");
}

// Names a file beside the data file; names that would leave the search paths are refused.
bool contentPath(const std::string& name, const _DataInfo* dataInfo, std::string& path)
{
    // On refusal, path is left untouched, so a particle display keeps an empty displayName.
    if (!isSafeContentName(name)) {
        CCLog("armature file %s: file name \"%s\" refused", dataInfo->filename.c_str(),
              name.c_str());
        return false;
    }
    // Because baseFilePath is empty or ends in '/', data file "art/hero.json" and name "fx.plist"
    // give "art/fx.plist".
    path = dataInfo->baseFilePath + name;
    return true;
}

void loadSpriteSheets(const rapidjson::Value& root, const _DataInfo* dataInfo)
{
    const rapidjson::Value& list = typed()->getSubDictionary_json(root, "config_file_path");
    if (!list.IsArray()) {
        return;
    }
    // The loop ends at the first element that is not a string, so entries after it are not read
    // either.
    for (rapidjson::SizeType i = 0; i < list.Size() && list[i].IsString(); ++i) {
        const std::string entry = list[i].GetString();
        const size_t dot = entry.rfind('.');
        std::string stem;
        // The stem is everything before the last '.': "hero0.png" read from "art/hero.json" loads
        // "art/hero0.plist" with "art/hero0.png". An entry without a '.' is skipped.
        if (dot == std::string::npos || !contentPath(entry.substr(0, dot), dataInfo, stem)) {
            CCLog("armature file %s: sprite sheet \"%s\" skipped", dataInfo->filename.c_str(),
                  entry.c_str());
            continue;
        }
        CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
            (stem + ".plist").c_str(), (stem + ".png").c_str(), dataInfo->filename.c_str());
    }
}

}  // namespace

// fileContent must be a null-terminated string. Armatures are handed over before animations,
// animations before textures, and sprite sheets are loaded last.
void CCDataReaderHelper::addDataFromJsonCache(const char* fileContent, _DataInfo* dataInfo)
{
    if (fileContent == nullptr) {
        return;
    }
    rapidjson::Document document;
    // Iterative parsing: the nesting depth of a file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(fileContent);
    // A document that parses but whose root is not an object, such as a list, is refused as well.
    // In that case the logged offset is whatever the parser reports without an error.
    if (document.HasParseError() || !document.IsObject()) {
        CCLog("armature file %s is not a JSON object (error at byte %zu)",
              dataInfo->filename.c_str(), document.GetErrorOffset());
        return;
    }
    // This is only a warning: the animation and texture lists are still read.
    if (!typed()->checkObjectExist_json(document, "armature_data")) {
        CCLog("armature file %s has no \"armature_data\"", dataInfo->filename.c_str());
    }
    // Set before any decoding, because decodeNode and decodeSkin multiply positions by it.
    dataInfo->contentScale = typed()->getFloatValue_json(document, "content_scale", 1.0f);

    forEachObject(document, "armature_data", dataInfo, [&](const rapidjson::Value& element) {
        handOver(decodeArmature(element, dataInfo), dataInfo);
    });
    forEachObject(document, "animation_data", dataInfo, [&](const rapidjson::Value& element) {
        handOver(decodeAnimation(element, dataInfo), dataInfo);
    });
    forEachObject(document, "texture_data", dataInfo, [&](const rapidjson::Value& element) {
        handOver(decodeTexture(element, dataInfo), dataInfo);
    });

    // Sheets are loaded only when the manager's auto-load flag is on, and only after all the
    // records have been handed over.
    if (CCArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile()) {
        loadSpriteSheets(document, dataInfo);
    }
}

CCArmatureData* CCDataReaderHelper::decodeArmature(const rapidjson::Value& json,
                                                   _DataInfo* dataInfo)
{
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->name = stringOf(json, "name");
    armatureData->dataVersion = typed()->getFloatValue_json(json, "version", 0.1f);
    // Bones, movements and frames read afterwards take their format from this value. Since every
    // armature is decoded before any animation, all animations in a file are read with the version
    // of the last armature.
    dataInfo->dataVersion = armatureData->dataVersion;

    forEachObject(json, "bone_data", dataInfo, [&](const rapidjson::Value& element) {
        CCBoneData* boneData = decodeBone(element, dataInfo);
        armatureData->addBoneData(boneData);
        // The JSON decoders never return null, so release is unconditional here.
        boneData->release();
    });
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(const rapidjson::Value& json, _DataInfo* dataInfo)
{
    CCBoneData* boneData = new CCBoneData();
    decodeNode(boneData, json, dataInfo);
    boneData->name = stringOf(json, "name");
    boneData->parentName = stringOf(json, "parent");

    forEachObject(json, "display_data", dataInfo, [&](const rapidjson::Value& element) {
        CCDisplayData* displayData = decodeBoneDisplay(element, dataInfo);
        boneData->addDisplayData(displayData);
        displayData->release();
    });
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(const rapidjson::Value& json,
                                                     _DataInfo* dataInfo)
{
    // Without "displayType" the display is a sprite.
    const int displayType = typed()->getIntValue_json(json, "displayType", CS_DISPLAY_SPRITE);
    switch (displayType) {
        case CS_DISPLAY_SPRITE: {
            CCSpriteDisplayData* sprite = new CCSpriteDisplayData();
            sprite->displayName = stringOf(json, "name");
            const rapidjson::Value& skin =
                typed()->getDictionaryFromArray_json(json, "skin_data", 0);
            if (skin.IsObject()) {
                decodeSkin(&sprite->skinData, skin, dataInfo);
            }
            return sprite;
        }
        case CS_DISPLAY_ARMATURE: {
            CCArmatureDisplayData* armature = new CCArmatureDisplayData();
            armature->displayName = stringOf(json, "name");
            return armature;
        }
        case CS_DISPLAY_PARTICLE: {
            CCParticleDisplayData* particle = new CCParticleDisplayData();
            const std::string plist = stringOf(json, "plist");
            if (!plist.empty()) {
                // The plist name goes through contentPath, so a refused or empty name leaves
                // displayName empty.
                contentPath(plist, dataInfo, particle->displayName);
            }
            return particle;
        }
        default: {
            CCSpriteDisplayData* unknown = new CCSpriteDisplayData();
            // An unknown type still yields a sprite display record, with the file's type stored in
            // it and nothing else read.
            unknown->displayType = displayType;
            return unknown;
        }
    }
}

CCAnimationData* CCDataReaderHelper::decodeAnimation(const rapidjson::Value& json,
                                                     _DataInfo* dataInfo)
{
    CCAnimationData* animationData = new CCAnimationData();
    animationData->name = stringOf(json, "name");
    forEachObject(json, "mov_data", dataInfo, [&](const rapidjson::Value& element) {
        CCMovementData* movementData = decodeMovement(element, dataInfo);
        animationData->addMovement(movementData);
        movementData->release();
    });
    return animationData;
}

CCMovementData* CCDataReaderHelper::decodeMovement(const rapidjson::Value& json,
                                                   _DataInfo* dataInfo)
{
    CCMovementData* movementData = new CCMovementData();
    movementData->name = stringOf(json, "name");
    // Movements loop unless "lp" says otherwise.
    movementData->loop = typed()->getBooleanValue_json(json, "lp", true);
    movementData->durationTween = typed()->getIntValue_json(json, "drTW");
    movementData->durationTo = typed()->getIntValue_json(json, "to");
    movementData->duration = typed()->getIntValue_json(json, "dr");
    // "sc" is read only when the "dr" key is present. Otherwise scale is left as constructed.
    if (!typed()->getSubDictionary_json(json, "dr").IsNull()) {
        movementData->scale = typed()->getFloatValue_json(json, "sc", 1.0f);
    }
    movementData->tweenEasing = typed()->getIntValue_json(json, "twE");

    forEachObject(json, "mov_bone_data", dataInfo, [&](const rapidjson::Value& element) {
        CCMovementBoneData* movBoneData = decodeMovementBone(element, dataInfo);
        movementData->addMovementBoneData(movBoneData);
        movBoneData->release();
    });
    return movementData;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(const rapidjson::Value& json,
                                                           _DataInfo* dataInfo)
{
    CCMovementBoneData* movBoneData = new CCMovementBoneData();
    // The delay is stored as written, with no shift by one as the XML reader applies.
    movBoneData->delay = typed()->getFloatValue_json(json, "dl");
    movBoneData->name = stringOf(json, "name");

    // Older files give each frame a duration; its start is the sum of those before it.
    const bool framesCarryDurations = dataInfo->dataVersion < kVersionFrameIds;
    // Running start of the next frame for duration-based files. Frame durations 3 and 2 give frame
    // IDs 0 and 3, a track duration of 5, and a closing frame at 5.
    int totalDuration = 0;
    forEachObject(json, "frame_data", dataInfo, [&](const rapidjson::Value& element) {
        CCFrameData* frameData = decodeFrame(element, dataInfo);
        if (framesCarryDurations) {
            frameData->frameID = totalDuration;
            totalDuration = addDurations(totalDuration, frameData->duration);
            movBoneData->duration = static_cast<float>(totalDuration);
        }
        movBoneData->addFrameData(frameData);
        frameData->release();
    });

    if (dataInfo->dataVersion < kVersionSkewsUnwound) {
        unwindSkews(movBoneData);
    }
    if (framesCarryDurations) {
        // Newer files give each frame's ID directly and get no closing frame.
        appendClosingFrame(movBoneData, totalDuration);
    }
    return movBoneData;
}

CCFrameData* CCDataReaderHelper::decodeFrame(const rapidjson::Value& json, _DataInfo* dataInfo)
{
    CCFrameData* frameData = new CCFrameData();
    decodeNode(frameData, json, dataInfo);

    frameData->tweenEasing = typed()->getIntValue_json(json, "twE");
    frameData->displayIndex = typed()->getIntValue_json(json, "dI");
    frameData->blendFunc.src =
        static_cast<unsigned int>(typed()->getIntValue_json(json, "bd_src", 1));
    frameData->blendFunc.dst =
        static_cast<unsigned int>(typed()->getIntValue_json(json, "bd_dst", 771));
    // Frames tween unless "tweenFrame" is false.
    frameData->isTween = typed()->getBooleanValue_json(json, "tweenFrame", true);
    frameData->strEvent = stringOf(json, "evt");
    if (dataInfo->dataVersion < kVersionFrameIds) {
        // A frame without "dr" lasts 1, so a track of such frames advances by one frame per entry.
        frameData->duration = typed()->getIntValue_json(json, "dr", 1);
    } else {
        frameData->frameID = typed()->getIntValue_json(json, "fi");
    }

    // Easing parameters are appended in list order.
    const int paramCount = typed()->getArrayCount_json(json, "twEP");
    for (int i = 0; i < paramCount; ++i) {
        frameData->easingParams.push_back(typed()->getFloatValueFromArray_json(json, "twEP", i));
    }
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(const rapidjson::Value& json, _DataInfo* dataInfo)
{
    CCTextureData* textureData = new CCTextureData();
    textureData->name = stringOf(json, "name");
    textureData->width = typed()->getFloatValue_json(json, "width");
    textureData->height = typed()->getFloatValue_json(json, "height");
    // Pivots are stored as written. The XML reader, by contrast, converts them from pixels.
    textureData->pivotX = typed()->getFloatValue_json(json, "pX");
    textureData->pivotY = typed()->getFloatValue_json(json, "pY");

    forEachObject(json, "contour_data", dataInfo, [&](const rapidjson::Value& element) {
        CCContourData* contourData = decodeContour(element, dataInfo);
        textureData->addContourData(contourData);
        contourData->release();
    });
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(const rapidjson::Value& json,
                                                 _DataInfo* /*dataInfo*/)
{
    CCContourData* contourData = new CCContourData();
    const int count = typed()->getArrayCount_json(json, "vertex");
    // The files list the outline in the opposite winding.
    for (int i = count - 1; i >= 0; --i) {
        const rapidjson::Value& vertex = typed()->getDictionaryFromArray_json(json, "vertex", i);
        CCPoint point(typed()->getFloatValue_json(vertex, "x"),
                      typed()->getFloatValue_json(vertex, "y"));
        contourData->addVertex(&point);
    }
    return contourData;
}

void CCDataReaderHelper::decodeNode(CCBaseData* node, const rapidjson::Value& json,
                                    _DataInfo* dataInfo)
{
    // Positions are scaled by content_scale. Skews are taken as written, with no degree conversion
    // or sign flip as in the XML reader.
    node->x = typed()->getFloatValue_json(json, "x") * dataInfo->contentScale;
    node->y = typed()->getFloatValue_json(json, "y") * dataInfo->contentScale;
    node->zOrder = typed()->getIntValue_json(json, "z");
    node->skewX = typed()->getFloatValue_json(json, "kX");
    node->skewY = typed()->getFloatValue_json(json, "kY");
    node->scaleX = typed()->getFloatValue_json(json, "cX", 1.0f);
    node->scaleY = typed()->getFloatValue_json(json, "cY", 1.0f);
    // Colour is touched only when a source exists. Otherwise the node's colour fields stay as
    // constructed.
    if (const rapidjson::Value* color = colorSource(json, dataInfo->dataVersion)) {
        decodeColor(node, *color);
    }
}

}  // namespace extension
}  // namespace engine
