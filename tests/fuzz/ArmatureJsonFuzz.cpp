// Feeds arbitrary text to the armature data reader as a JSON armature file, then walks every
// record it made the way the animation runtime would: frame lists in order, differences of
// neighbouring frames, eased progress with each frame's own easing values, and outlines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"
#include "extensions/editor/Armature/utils/CCTweenFunction.h"

using namespace engine;
using namespace engine::extension;

namespace {

// Adds up values from every frame so that each read really happens. difference keeps its default
// for the first frame and then holds the change from the previous frame.
float walkTrack(CCMovementBoneData* track)
{
    float sum = track->duration + track->delay;
    CCBaseData difference;
    for (unsigned int i = 0; i < track->frameList->count(); ++i) {
        auto* frame = static_cast<CCFrameData*>(track->frameList->objectAtIndex(i));
        if (i > 0) {
            auto* previous = static_cast<CCFrameData*>(track->frameList->objectAtIndex(i - 1));
            // Takes the difference of neighbouring frames, as the runtime does when it moves from
            // one frame to the next.
            difference.subtract(previous, frame, true);
        }
        const int count = static_cast<int>(frame->easingParams.size());
        // An empty easing list is passed as a null pointer with count 0, rather than as a pointer
        // into empty storage.
        const float* params = count > 0 ? frame->easingParams.data() : nullptr;
        // tweenEasing is cast without a range check, so any easing number the input holds is
        // tried.
        sum += CCTweenFunction::tweenTo(0.5f, static_cast<CCTweenType>(frame->tweenEasing), params,
                                        count);
        sum += static_cast<float>(frame->frameID + frame->displayIndex) + difference.skewX;
    }
    return sum;
}

float walkRecords(CCArmatureDataManager* manager)
{
    float sum = 0;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(manager->getArmatureDatas(), element)
    {
        auto* armature = static_cast<CCArmatureData*>(element->getObject());
        CCDictElement* bone = nullptr;
        CCDICT_FOREACH(armature->boneDataDic, bone)
        {
            auto* boneData = static_cast<CCBoneData*>(bone->getObject());
            // A bone record counts its display list and parent name, so both fields are read for
            // every bone.
            sum += boneData->displayDataList->count() + boneData->parentName.size();
        }
    }
    CCDICT_FOREACH(manager->getAnimationDatas(), element)
    {
        auto* animation = static_cast<CCAnimationData*>(element->getObject());
        for (const std::string& name : animation->movementNames) {
            CCMovementData* movement = animation->getMovement(name.c_str());
            CCDictElement* track = nullptr;
            CCDICT_FOREACH(movement->movBoneDataDic, track)
            {
                sum += walkTrack(static_cast<CCMovementBoneData*>(track->getObject()));
            }
        }
    }
    CCDICT_FOREACH(manager->getTextureDatas(), element)
    {
        auto* texture = static_cast<CCTextureData*>(element->getObject());
        for (unsigned int i = 0; i < texture->contourDataList->count(); ++i) {
            // Every outline is looked up by index and its vertex list read.
            sum += texture->getContourData(static_cast<int>(i))->vertexList->count();
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 1 MiB are skipped.
    if (size > 1 << 20) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A pool is pushed and popped around each input, so objects autoreleased while parsing are
    // freed before the next input.
    CCPoolManager::sharedPoolManager()->push();
    _DataInfo info;
    info.filename = "fuzz/armature.ExportJson";
    info.baseFilePath = "fuzz/";
    CCDataReaderHelper::addDataFromJsonCache(text.c_str(), &info);
    // The result goes to a volatile, so an optimising build keeps the whole walk.
    volatile float sum = walkRecords(CCArmatureDataManager::sharedArmatureDataManager());
    (void)sum;
    // Purging the shared manager makes each input start from empty records.
    CCArmatureDataManager::purge();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
