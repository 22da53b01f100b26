// The older XML form of armature data files: y points down and skews are in degrees, pivots are
// pixel positions, every frame carries a duration, and a child bone's frames are given in the
// space of its parent's frame at the same time.
#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "engine/platform/CCCommon.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"
#include "extensions/editor/Armature/utils/CCTransformHelp.h"

using tinyxml2::XMLElement;

namespace engine {
namespace extension {

using namespace armature_reading;

namespace {

// Degrees-to-radians factor used by readPlacement for kX and kY.
const float kDegreesToRadians = 0.017453292f;
// From this tool version on, positions and pivots carry an "engine_" prefix.
const float kVersionEngineKeys = 2.0f;

// Blend types of the exporting tool and the GL blend pairs they stand for.
const ccBlendFunc kBlendMultiply = {774, 771};
const ccBlendFunc kBlendScreen = {1, 769};
const ccBlendFunc kBlendAdd = {770, 1};
// Also the result for any type blendOfType does not map, including a missing "bd".
const ccBlendFunc kBlendNormal = {1, 771};

// Each reader leaves `value` alone unless the attribute is present and parses.
void readInt(const XMLElement* element, const char* name, int& value)
{
    int parsed = 0;
    if (element->QueryIntAttribute(name, &parsed) == tinyxml2::XML_SUCCESS) {
        value = parsed;
    }
}

bool queryFloat(const XMLElement* element, const char* name, float& value)
{
    // Writes straight into value. readPlacement relies on the return value to know whether the
    // attribute was present.
    return element->QueryFloatAttribute(name, &value) == tinyxml2::XML_SUCCESS;
}

void readFloat(const XMLElement* element, const char* name, float& value)
{
    // Parsing into a temporary means that a failed parse cannot leave a partial result in value.
    float parsed = 0;
    if (queryFloat(element, name, parsed)) {
        value = parsed;
    }
}

void readBool(const XMLElement* element, const char* name, bool& value)
{
    bool parsed = false;
    if (element->QueryBoolAttribute(name, &parsed) == tinyxml2::XML_SUCCESS) {
        value = parsed;
    }
}

void readString(const XMLElement* element, const char* name, std::string& value)
{
    if (const char* text = element->Attribute(name)) {
        value = text;
    }
}

// "NaN" means linear, and the tool's 2 is the sine in-out of the numbering used here.
void readEasing(const XMLElement* element, int& easing)
{
    const char* text = element->Attribute("twE");
    if (text == nullptr) {
        return;
    }
    // "NaN" gives 0. Any other text goes through readInt, so a value that does not parse leaves
    // easing as it was, twE="2" gives 3, and twE="1" stays 1.
    if (std::strcmp(text, "NaN") == 0) {
        easing = 0;
        return;
    }
    readInt(element, "twE", easing);
    if (easing == 2) {
        easing = 3;
    }
}

// Elements that make a named record must carry their name; those without are reported.
const char* nameOf(const XMLElement* element, const _DataInfo* dataInfo)
{
    const char* name = element->Attribute("name");
    // Callers treat the null return as a skipped element. The log names the element, not the file
    // position.
    if (name == nullptr) {
        CCLog("armature file %s: <%s> without a name, skipped", dataInfo->filename.c_str(),
              element->Name());
    }
    return name;
}

XMLElement* sectionOf(XMLElement* root, const char* name, const _DataInfo* dataInfo)
{
    // Only the first section with this name is read. A missing one is logged, and the caller skips
    // it.
    XMLElement* section = root->FirstChildElement(name);
    if (section == nullptr) {
        CCLog("armature file %s has no <%s>", dataInfo->filename.c_str(), name);
    }
    return section;
}

template <typename Visit>
void forEachChild(XMLElement* parent, const char* name, Visit visit)
{
    // Children are visited in document order, filtered by element name.
    for (XMLElement* child = parent->FirstChildElement(name); child != nullptr;
         child = child->NextSiblingElement(name)) {
        visit(child);
    }
}

XMLElement* childNamed(XMLElement* parent, const char* element, const std::string& name)
{
    XMLElement* found = nullptr;
    forEachChild(parent, element, [&](XMLElement* child) {
        const char* childName = child->Attribute("name");
        // The first child with a matching name wins. Later matches are passed over, even though
        // the loop runs to the end.
        if (found == nullptr && childName != nullptr && name == childName) {
            found = child;
        }
    });
    return found;
}

// Positions and skews of a frame element, turned into this system's axes and units.
void readPlacement(const XMLElement* frameXML, const _DataInfo* dataInfo, CCBaseData* node)
{
    // From tool version 2.0 the positions are read from "engine_x" and "engine_y".
    const bool engineKeys = dataInfo->toolVersion >= kVersionEngineKeys;
    float value = 0;
    if (queryFloat(frameXML, engineKeys ? "engine_x" : "x", value)) {
        node->x = value;
    }
    if (queryFloat(frameXML, engineKeys ? "engine_y" : "y", value)) {
        // y is negated to turn the file's downward axis upward: y = 30 becomes -30.
        node->y = -value;
    }
    if (queryFloat(frameXML, "kX", value)) {
        // Only kY is negated: kX = 90 becomes about 1.571 radians, while kY = 90 becomes about
        // -1.571.
        node->skewX = value * kDegreesToRadians;
    }
    if (queryFloat(frameXML, "kY", value)) {
        node->skewY = -value * kDegreesToRadians;
    }
}

ccBlendFunc blendOfType(int type)
{
    // Tool blend types 3, 5 and 8 are mapped. Every other value falls back to kBlendNormal.
    switch (type) {
        case 3:
            return kBlendMultiply;
        case 5:
            return kBlendScreen;
        case 8:
            return kBlendAdd;
        default:
            return kBlendNormal;
    }
}

// Each channel is its value plus its offset, a percentage of 255.
void readColorTransform(const XMLElement* colorXML, CCBaseData* node)
{
    const char* const values[] = {"a", "r", "g", "b"};
    const char* const offsets[] = {"aM", "rM", "gM", "bM"};
    int* const channels[] = {&node->a, &node->r, &node->g, &node->b};
    for (int i = 0; i < 4; ++i) {
        // Without attributes a channel is 100 + 0 = 100. With aM = 40 and no "a" the channel is
        // 2.55 * 40 + 100 = 202. The result is clamped to the int range before conversion.
        int value = 100;
        int offset = 0;
        readInt(colorXML, values[i], value);
        readInt(colorXML, offsets[i], offset);
        *channels[i] =
            static_cast<int>(std::clamp(2.55 * offset + value, double(INT_MIN), double(INT_MAX)));
    }
    node->isUseColorInfo = true;
}

}  // namespace

// Armatures are handed over before animations, because decodeAnimation looks up its armature by
// name in the manager. A missing section is logged, and the other sections are still read.
void CCDataReaderHelper::addDataFromCache(const char* fileContent, _DataInfo* dataInfo)
{
    if (fileContent == nullptr) {
        return;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(fileContent) != tinyxml2::XML_SUCCESS || document.RootElement() == nullptr) {
        CCLog("armature file %s is not XML: %s", dataInfo->filename.c_str(),
              document.ErrorStr() != nullptr ? document.ErrorStr() : "no root element");
        return;
    }
    XMLElement* root = document.RootElement();
    // Read before any decoding, because readPlacement and decodeTexture choose their keys from it.
    // Without a "version" attribute, dataInfo keeps the value it already holds.
    readFloat(root, "version", dataInfo->toolVersion);

    if (XMLElement* armatures = sectionOf(root, "armatures", dataInfo)) {
        forEachChild(armatures, "armature", [&](XMLElement* element) {
            handOver(decodeArmature(element, dataInfo), dataInfo);
        });
    }
    if (XMLElement* animations = sectionOf(root, "animations", dataInfo)) {
        forEachChild(animations, "animation", [&](XMLElement* element) {
            handOver(decodeAnimation(element, dataInfo), dataInfo);
        });
    }
    if (XMLElement* atlas = sectionOf(root, "TextureAtlas", dataInfo)) {
        forEachChild(atlas, "SubTexture", [&](XMLElement* element) {
            handOver(decodeTexture(element, dataInfo), dataInfo);
        });
    }
}

CCArmatureData* CCDataReaderHelper::decodeArmature(XMLElement* armatureXML, _DataInfo* dataInfo)
{
    const char* name = nameOf(armatureXML, dataInfo);
    if (name == nullptr) {
        return nullptr;
    }
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->name = name;
    forEachChild(armatureXML, "b", [&](XMLElement* boneXML) {
        // Bones without a name come back null and are left out of the armature.
        if (CCBoneData* boneData = decodeBone(boneXML, dataInfo)) {
            armatureData->addBoneData(boneData);
            boneData->release();
        }
    });
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(XMLElement* boneXML, _DataInfo* dataInfo)
{
    const char* name = nameOf(boneXML, dataInfo);
    if (name == nullptr) {
        return nullptr;
    }
    CCBoneData* boneData = new CCBoneData();
    boneData->name = name;
    // A bone without "parent" keeps an empty parentName, which decodeMovement treats as having no
    // parent track.
    readString(boneXML, "parent", boneData->parentName);
    readInt(boneXML, "z", boneData->zOrder);
    forEachChild(boneXML, "d", [&](XMLElement* displayXML) {
        CCDisplayData* displayData = decodeBoneDisplay(displayXML, dataInfo);
        boneData->addDisplayData(displayData);
        displayData->release();
    });
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(XMLElement* displayXML,
                                                     _DataInfo* /*dataInfo*/)
{
    int isArmature = 0;
    readInt(displayXML, "isArmature", isArmature);
    // Any nonzero "isArmature" makes an armature display. A missing or zero value makes a sprite,
    // and this form has no particle displays.
    CCDisplayData* displayData = isArmature != 0
                                     ? static_cast<CCDisplayData*>(new CCArmatureDisplayData())
                                     : new CCSpriteDisplayData();
    readString(displayXML, "name", displayData->displayName);
    return displayData;
}

CCAnimationData* CCDataReaderHelper::decodeAnimation(XMLElement* animationXML, _DataInfo* dataInfo)
{
    const char* name = nameOf(animationXML, dataInfo);
    if (name == nullptr) {
        return nullptr;
    }
    // The armature with the same name must already be in the manager, either from this file's
    // armatures section or from a file read earlier.
    CCArmatureData* armatureData =
        CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(name);
    if (armatureData == nullptr) {
        CCLog("armature file %s: animation %s has no armature, skipped", dataInfo->filename.c_str(),
              name);
        return nullptr;
    }
    CCAnimationData* animationData = new CCAnimationData();
    animationData->name = name;
    forEachChild(animationXML, "mov", [&](XMLElement* movementXML) {
        if (CCMovementData* movementData = decodeMovement(movementXML, armatureData, dataInfo)) {
            animationData->addMovement(movementData);
            movementData->release();
        }
    });
    return animationData;
}

CCMovementData* CCDataReaderHelper::decodeMovement(XMLElement* movementXML,
                                                   CCArmatureData* armatureData,
                                                   _DataInfo* dataInfo)
{
    const char* name = nameOf(movementXML, dataInfo);
    if (name == nullptr) {
        return nullptr;
    }
    CCMovementData* movementData = new CCMovementData();
    movementData->name = name;
    readInt(movementXML, "dr", movementData->duration);
    readInt(movementXML, "to", movementData->durationTo);
    readInt(movementXML, "drTW", movementData->durationTween);
    int loop = 1;
    readInt(movementXML, "lp", loop);
    // A movement loops unless "lp" is present and zero.
    movementData->loop = loop != 0;
    readEasing(movementXML, movementData->tweenEasing);

    forEachChild(movementXML, "b", [&](XMLElement* movBoneXML) {
        const char* boneName = nameOf(movBoneXML, dataInfo);
        // Only the first track for a bone name is kept. Later tracks with the same name are
        // dropped without a log line.
        if (boneName == nullptr || movementData->getMovementBoneData(boneName) != nullptr) {
            return;
        }
        CCBoneData* boneData = armatureData->getBoneData(boneName);
        if (boneData == nullptr) {
            CCLog("armature file %s: movement %s names bone %s that %s lacks, skipped",
                  dataInfo->filename.c_str(), name, boneName, armatureData->name.c_str());
            return;
        }
        // The parent's track is found by the parent bone's name in the same movement. If it has
        // none, parentXML is null and the frames are kept as written.
        XMLElement* parentXML = boneData->parentName.empty()
                                    ? nullptr
                                    : childNamed(movementXML, "b", boneData->parentName);
        CCMovementBoneData* movBoneData =
            decodeMovementBone(movBoneXML, parentXML, boneData, dataInfo);
        movementData->addMovementBoneData(movBoneData);
        movBoneData->release();
    });
    return movementData;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(XMLElement* movBoneXML,
                                                           XMLElement* parentXML,
                                                           CCBoneData* boneData,
                                                           _DataInfo* dataInfo)
{
    CCMovementBoneData* movBoneData = new CCMovementBoneData();
    movBoneData->name = boneData->name;
    readFloat(movBoneXML, "sc", movBoneData->scale);
    readFloat(movBoneXML, "dl", movBoneData->delay);
    // A positive delay is lowered by one: dl = 3 gives 2, and dl = 0.5 gives -0.5. Zero and
    // negative delays stay as read.
    if (movBoneData->delay > 0) {
        movBoneData->delay -= 1;
    }

    // The parent's frame that covers each frame's start: [parentStart, parentStart +
    // parentDuration).
    XMLElement* parentFrame = nullptr;
    XMLElement* nextParentFrame =
        parentXML != nullptr ? parentXML->FirstChildElement("f") : nullptr;
    int parentStart = 0;
    int parentDuration = 0;
    int totalDuration = 0;
    forEachChild(movBoneXML, "f", [&](XMLElement* frameXML) {
        const int start = totalDuration;
        // Moves through the parent's frames until one covers start. With parent durations 4, 4 and
        // child durations 2, 3, 3, the child starts 0 and 2 fall under the first parent frame and
        // start 5 under the second. Once the parent's frames run out, the last one keeps being
        // used.
        while (nextParentFrame != nullptr && (parentFrame == nullptr || start < parentStart ||
                                              start >= addDurations(parentStart, parentDuration))) {
            parentStart = addDurations(parentStart, parentDuration);
            parentFrame = nextParentFrame;
            nextParentFrame = nextParentFrame->NextSiblingElement("f");
            readInt(parentFrame, "dr", parentDuration);
        }
        CCFrameData* frameData = decodeFrame(frameXML, parentFrame, boneData, dataInfo);
        // The frame's start in the track replaces any ID; its own "dr" sets how far the next start
        // moves.
        frameData->frameID = start;
        totalDuration = addDurations(totalDuration, frameData->duration);
        movBoneData->duration = static_cast<float>(totalDuration);
        movBoneData->addFrameData(frameData);
        frameData->release();
    });

    unwindSkews(movBoneData);
    // The closing frame goes at the summed duration: durations 2, 3, 3 put it at frame 8.
    appendClosingFrame(movBoneData, totalDuration);
    return movBoneData;
}

CCFrameData* CCDataReaderHelper::decodeFrame(XMLElement* frameXML, XMLElement* parentFrameXML,
                                             CCBoneData* /*boneData*/, _DataInfo* dataInfo)
{
    CCFrameData* frameData = new CCFrameData();
    readString(frameXML, "mov", frameData->strMovement);
    readString(frameXML, "evt", frameData->strEvent);
    readString(frameXML, "sd", frameData->strSound);
    readString(frameXML, "sdE", frameData->strSoundEffect);
    readBool(frameXML, "tweenFrame", frameData->isTween);
    readPlacement(frameXML, dataInfo, frameData);
    readFloat(frameXML, "cX", frameData->scaleX);
    readFloat(frameXML, "cY", frameData->scaleY);
    readFloat(frameXML, "twR", frameData->tweenRotate);
    readInt(frameXML, "dr", frameData->duration);
    readInt(frameXML, "dI", frameData->displayIndex);
    readInt(frameXML, "z", frameData->zOrder);

    // -1 stands for a missing "bd" and falls through to the normal blend.
    int blendType = -1;
    readInt(frameXML, "bd", blendType);
    frameData->blendFunc = blendOfType(blendType);
    readEasing(frameXML, frameData->tweenEasing);

    // Only the first colorTransform child is read.
    if (XMLElement* colorXML = frameXML->FirstChildElement("colorTransform")) {
        readColorTransform(colorXML, frameData);
    }

    if (parentFrameXML != nullptr) {
        CCBaseData parent;
        // Only the parent's positions and skews are read, converted with the same axis and unit
        // rules as the frame's, so both are in one space before transformFromParent combines them.
        // The parent's scale and colour play no part.
        readPlacement(parentFrameXML, dataInfo, &parent);
        CCTransformHelp::transformFromParent(*frameData, parent);
    }
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(XMLElement* textureXML, _DataInfo* dataInfo)
{
    const char* name = nameOf(textureXML, dataInfo);
    if (name == nullptr) {
        return nullptr;
    }
    CCTextureData* textureData = new CCTextureData();
    textureData->name = name;

    const bool engineKeys = dataInfo->toolVersion >= kVersionEngineKeys;
    float pivotX = 0;
    float pivotY = 0;
    float width = 0;
    float height = 0;
    // From tool version 2.0 the pivots come from "engine_pX" and "engine_pY".
    readFloat(textureXML, engineKeys ? "engine_pX" : "pX", pivotX);
    readFloat(textureXML, engineKeys ? "engine_pY" : "pY", pivotY);
    readFloat(textureXML, "width", width);
    readFloat(textureXML, "height", height);
    // An image without a size has no pivot in pixels to convert: it keeps the centre.
    if (width != 0) {
        // The pixel pivot becomes a fraction of the size, with y flipped: width 100 and pX 25 give
        // 0.25, and height 80 and pY 20 give (80 - 20) / 80 = 0.75.
        textureData->pivotX = pivotX / width;
    }
    if (height != 0) {
        textureData->pivotY = (height - pivotY) / height;
    }

    forEachChild(textureXML, "con", [&](XMLElement* contourXML) {
        CCContourData* contourData = decodeContour(contourXML, dataInfo);
        textureData->addContourData(contourData);
        contourData->release();
    });
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(XMLElement* contourXML, _DataInfo* /*dataInfo*/)
{
    CCContourData* contourData = new CCContourData();
    forEachChild(contourXML, "con_vt", [&](XMLElement* vertexXML) {
        CCPoint vertex;
        readFloat(vertexXML, "x", vertex.x);
        readFloat(vertexXML, "y", vertex.y);
        // y is negated for the upward axis. Vertices are kept in document order, unlike the JSON
        // reader, which reverses them.
        vertex.y = -vertex.y;
        contourData->addVertex(&vertex);
    });
    return contourData;
}

}  // namespace extension
}  // namespace engine
