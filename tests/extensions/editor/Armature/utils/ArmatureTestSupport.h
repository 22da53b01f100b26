#ifndef TESTS_EXTENSIONS_EDITOR_ARMATURE_UTILS_ARMATURETESTSUPPORT_H
#define TESTS_EXTENSIONS_EDITOR_ARMATURE_UTILS_ARMATURETESTSUPPORT_H

// A fixture for the armature data tests: every test starts with an empty data manager and an
// autorelease pool of its own, and small helpers read armature texts as if they came from a
// file and reach into the records they made.

#include <gtest/gtest.h>

#include <string>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"

namespace armature_test {

class ArmatureDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::CCPoolManager::sharedPoolManager()->push();
        engine::extension::CCArmatureDataManager::purge();
    }

    void TearDown() override
    {
        engine::extension::CCArmatureDataManager::purge();
        engine::CCPoolManager::sharedPoolManager()->pop();
    }

    static engine::extension::CCArmatureDataManager* manager()
    {
        return engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    }

    static engine::extension::_DataInfo infoFor(const std::string& file)
    {
        engine::extension::_DataInfo info;
        info.filename = file;
        const size_t slash = file.rfind('/');
        info.baseFilePath = slash == std::string::npos ? "" : file.substr(0, slash + 1);
        return info;
    }

    static void readJson(const std::string& text, const std::string& file = "anim/hero.ExportJson")
    {
        engine::extension::_DataInfo info = infoFor(file);
        engine::extension::CCDataReaderHelper::addDataFromJsonCache(text.c_str(), &info);
    }

    static void readXml(const std::string& text, const std::string& file = "anim/hero.xml")
    {
        engine::extension::_DataInfo info = infoFor(file);
        engine::extension::CCDataReaderHelper::addDataFromCache(text.c_str(), &info);
    }

    // The track of a bone in a movement of an animation, or null.
    static engine::extension::CCMovementBoneData* track(const char* animation, const char* movement,
                                                        const char* bone)
    {
        engine::extension::CCAnimationData* data = manager()->getAnimationData(animation);
        if (data == nullptr || data->getMovement(movement) == nullptr) {
            return nullptr;
        }
        return data->getMovement(movement)->getMovementBoneData(bone);
    }

    static engine::extension::CCFrameData* frame(engine::extension::CCMovementBoneData* bone,
                                                 int index)
    {
        return bone != nullptr ? bone->getFrameData(index) : nullptr;
    }

    static int frameCount(engine::extension::CCMovementBoneData* bone)
    {
        return bone != nullptr ? static_cast<int>(bone->frameList->count()) : -1;
    }
};

// Runs the reading and hands back what it wrote on standard output.
template <typename Read>
std::string logOf(Read read)
{
    testing::internal::CaptureStdout();
    read();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace armature_test

#endif  // TESTS_EXTENSIONS_EDITOR_ARMATURE_UTILS_ARMATURETESTSUPPORT_H
