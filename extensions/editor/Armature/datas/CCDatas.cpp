/*
 * Implements the armature data records. Each create() returns a new autoreleased record. Each
 * record that holds a container makes its CCArray or CCDictionary in its constructor and releases
 * it in its destructor, and its add/get pairs store child records there and read them back by
 * index or by name. Index and name lookups return null for an index out of range or a null name.
 * CCBaseData::subtract builds the difference between two key frames that a tween adds, scaled by
 * its progress, to the frame it starts from.
 */
#include "extensions/editor/Armature/datas/CCDatas.h"

namespace engine {
namespace extension {

namespace {

const double kPi = 3.141592653589793;
const float kTwoPi = 6.2831855f;

template <typename T>
T* makeRecord()
{
    // new T() starts the record with one reference and autorelease hands that reference to the
    // pool, so a caller that keeps the record past the current pool drain must retain it or add it
    // to a container.
    return static_cast<T*>((new T())->autorelease());
}

// Brings an angle difference once into -pi..pi.
float shortWay(float angle)
{
    // Only one step of correction: 4.0 becomes 4.0 - 6.2832 = -2.2832, but 10.0 becomes about
    // 3.72, which is still above pi.
    if (angle > kPi) {
        return angle - kTwoPi;
    }
    if (angle < -kPi) {
        return angle + kTwoPi;
    }
    return angle;
}

template <typename T>
T* elementOrNull(CCArray* list, int index)
{
    // Negative indices are rejected before the unsigned cast, and an index equal to the count is
    // already past the end: with three items, index 3 gives null.
    if (index < 0 || static_cast<unsigned int>(index) >= list->count()) {
        return nullptr;
    }
    return static_cast<T*>(list->objectAtIndex(static_cast<unsigned int>(index)));
}

template <typename T>
T* recordNamed(CCDictionary* dictionary, const char* name)
{
    // A null name gives null without touching the dictionary.
    return name != nullptr ? static_cast<T*>(dictionary->objectForKey(name)) : nullptr;
}

}  // namespace

// ---- CCBaseData

CCBaseData* CCBaseData::create()
{
    return makeRecord<CCBaseData>();
}

void CCBaseData::copy(const CCBaseData* node)
{
    // Every CCBaseData field is taken, including the colour flag, so the copy also decides whether
    // later tweens use colour.
    x = node->x;
    y = node->y;
    zOrder = node->zOrder;
    skewX = node->skewX;
    skewY = node->skewY;
    scaleX = node->scaleX;
    scaleY = node->scaleY;
    tweenRotate = node->tweenRotate;
    isUseColorInfo = node->isUseColorInfo;
    a = node->a;
    r = node->r;
    g = node->g;
    b = node->b;
}

void CCBaseData::subtract(CCBaseData* from, CCBaseData* to, bool limit)
{
    // zOrder and tweenRotate are not differenced; this node keeps whatever values it already held
    // for them.
    x = to->x - from->x;
    y = to->y - from->y;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;

    // This node's own earlier flag also counts, so a between record that once used colour keeps
    // differencing colour even when neither frame uses it.
    if (isUseColorInfo || from->isUseColorInfo || to->isUseColorInfo) {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        isUseColorInfo = true;
    } else {
        // Without colour the difference is all zeros, so adding it to a frame leaves that frame's
        // colour unchanged.
        a = r = g = b = 0;
        isUseColorInfo = false;
    }

    // Example: from skewX 3.0 to -3.0 gives -6.0, which folds to 0.2832, so the bone turns a
    // quarter radian forward instead of almost a full turn back.
    if (limit) {
        skewX = shortWay(skewX);
        skewY = shortWay(skewY);
    }

    // Applied after the folding, so extra turns are never folded away: tweenRotate 1 on a 0.2832
    // difference gives about 6.5664 on skewX and -5.9999 on skewY.
    if (to->tweenRotate != 0) {
        const double turns = 2 * kPi * to->tweenRotate;
        skewX = static_cast<float>(skewX + turns);
        skewY = static_cast<float>(skewY - turns);
    }
}

void CCBaseData::setColor(const ccColor4B& color)
{
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

ccColor4B CCBaseData::getColor()
{
    // Each int is converted to unsigned char modulo 256, so 256 becomes 0 and -1 becomes 255.
    return ccc4(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                static_cast<unsigned char>(b), static_cast<unsigned char>(a));
}

// ---- displays

CCDisplayData* CCDisplayData::create()
{
    return makeRecord<CCDisplayData>();
}

void CCDisplayData::copy(CCDisplayData* displayData)
{
    // Only the name and type are taken, so the copy carries the source's type even when this
    // record is a more specific kind.
    displayName = displayData->displayName;
    displayType = displayData->displayType;
}

CCSpriteDisplayData* CCSpriteDisplayData::create()
{
    return makeRecord<CCSpriteDisplayData>();
}

void CCSpriteDisplayData::copy(CCDisplayData* displayData)
{
    CCDisplayData::copy(displayData);
    // A source that is not a sprite display leaves skinData at its current values.
    if (auto* sprite = dynamic_cast<CCSpriteDisplayData*>(displayData)) {
        skinData.copy(&sprite->skinData);
    }
}

CCArmatureDisplayData* CCArmatureDisplayData::create()
{
    return makeRecord<CCArmatureDisplayData>();
}

CCParticleDisplayData* CCParticleDisplayData::create()
{
    return makeRecord<CCParticleDisplayData>();
}

// ---- bones and armatures

CCBoneData* CCBoneData::create()
{
    return makeRecord<CCBoneData>();
}

// The array is made with new and owned by this record; the destructor drops that reference.
CCBoneData::CCBoneData() : displayDataList(new CCArray()) {}

CCBoneData::~CCBoneData()
{
    displayDataList->release();
}

void CCBoneData::addDisplayData(CCDisplayData* displayData)
{
    displayDataList->addObject(displayData);
}

CCDisplayData* CCBoneData::getDisplayData(int index)
{
    return elementOrNull<CCDisplayData>(displayDataList, index);
}

CCArmatureData* CCArmatureData::create()
{
    return makeRecord<CCArmatureData>();
}

CCArmatureData::CCArmatureData() : boneDataDic(new CCDictionary()) {}

CCArmatureData::~CCArmatureData()
{
    boneDataDic->release();
}

void CCArmatureData::addBoneData(CCBoneData* boneData)
{
    // Keyed by the bone's name at the moment of adding; changing the name later does not move the
    // entry.
    boneDataDic->setObject(boneData, boneData->name);
}

CCBoneData* CCArmatureData::getBoneData(const char* boneName)
{
    return recordNamed<CCBoneData>(boneDataDic, boneName);
}

// ---- frames and movements

CCFrameData* CCFrameData::create()
{
    return makeRecord<CCFrameData>();
}

void CCFrameData::copy(const CCBaseData* node)
{
    CCBaseData::copy(node);
    // A plain CCBaseData source gives only the transform and colour; the frame's timing, easing,
    // display and blend fields then keep their earlier values.
    if (const auto* frame = dynamic_cast<const CCFrameData*>(node)) {
        duration = frame->duration;
        displayIndex = frame->displayIndex;
        tweenEasing = frame->tweenEasing;
        easingParams = frame->easingParams;
        blendFunc = frame->blendFunc;
        isTween = frame->isTween;
    }
}

CCMovementBoneData* CCMovementBoneData::create()
{
    return makeRecord<CCMovementBoneData>();
}

CCMovementBoneData::CCMovementBoneData() : frameList(new CCArray()) {}

CCMovementBoneData::~CCMovementBoneData()
{
    frameList->release();
}

void CCMovementBoneData::addFrameData(CCFrameData* frameData)
{
    frameList->addObject(frameData);
}

CCFrameData* CCMovementBoneData::getFrameData(int index)
{
    return elementOrNull<CCFrameData>(frameList, index);
}

CCMovementData* CCMovementData::create()
{
    return makeRecord<CCMovementData>();
}

CCMovementData::CCMovementData() : movBoneDataDic(new CCDictionary()) {}

CCMovementData::~CCMovementData()
{
    movBoneDataDic->release();
}

void CCMovementData::addMovementBoneData(CCMovementBoneData* movBoneData)
{
    movBoneDataDic->setObject(movBoneData, movBoneData->name);
}

CCMovementBoneData* CCMovementData::getMovementBoneData(const char* boneName)
{
    return recordNamed<CCMovementBoneData>(movBoneDataDic, boneName);
}

CCAnimationData* CCAnimationData::create()
{
    return makeRecord<CCAnimationData>();
}

CCAnimationData::CCAnimationData() : movementDataDic(new CCDictionary()) {}

CCAnimationData::~CCAnimationData()
{
    movementDataDic->release();
}

void CCAnimationData::addMovement(CCMovementData* movData)
{
    movementDataDic->setObject(movData, movData->name);
    movementNames.push_back(movData->name);
}

CCMovementData* CCAnimationData::getMovement(const char* movementName)
{
    return recordNamed<CCMovementData>(movementDataDic, movementName);
}

// ---- outlines and images

CCContourData* CCContourData::create()
{
    return makeRecord<CCContourData>();
}

CCContourData::CCContourData() : vertexList(new CCArray()) {}

CCContourData::~CCContourData()
{
    vertexList->release();
}

void CCContourData::addVertex(CCPoint* vertex)
{
    // The new vertex starts with one reference; the array takes its own and the release below
    // drops ours, leaving the array as its only owner.
    auto* made = new CCContourVertex2(vertex->x, vertex->y);
    vertexList->addObject(made);
    made->release();
}

CCTextureData* CCTextureData::create()
{
    return makeRecord<CCTextureData>();
}

CCTextureData::CCTextureData() : contourDataList(new CCArray()) {}

CCTextureData::~CCTextureData()
{
    contourDataList->release();
}

void CCTextureData::addContourData(CCContourData* contourData)
{
    contourDataList->addObject(contourData);
}

CCContourData* CCTextureData::getContourData(int index)
{
    return elementOrNull<CCContourData>(contourDataList, index);
}

}  // namespace extension
}  // namespace engine
