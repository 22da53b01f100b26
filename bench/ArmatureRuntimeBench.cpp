// 30 armatures of 40 bones each, all playing a looping movement: one frame is every armature's
// update (clock, tweens, bone transforms) and then the drawing of all of them off screen, ended by
// glFinish so that the GPU's work counts. The counters give the draw calls a frame takes: the
// pictures of one armature share one sheet, so each armature should take one call.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/math/kmGL.h"
#include "engine/shaders/ccGLStateCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/ContentFolder.h"

using namespace engine;
using namespace engine::extension;

namespace {

const int kSurfaceSide = 256;
const int kArmatures = 30;
const int kBones = 40;

void loadPixelProjection()
{
    kmMat4 projection = {};
    projection.mat[0] = 2.0f / kSurfaceSide;
    projection.mat[5] = 2.0f / kSurfaceSide;
    projection.mat[10] = -1;
    projection.mat[12] = -1;
    projection.mat[13] = -1;
    projection.mat[15] = 1;
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmGLMultMatrix(&projection);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
}

std::string benchFolder()
{
    return (std::filesystem::temp_directory_path() / ("armature-bench-" + std::to_string(getpid())))
        .string();
}

// Writes the armature file into a folder of its own and registers it; the armature's name.
std::string registerArmature()
{
    const std::string folder = benchFolder();
    std::vector<std::string> bones;
    for (int i = 0; i < kBones; ++i) {
        bones.push_back("bone" + std::to_string(i));
    }
    contentkit::ArmatureFile file =
        contentkit::ArmatureFile::Simple("anim/crowd.ExportJson", "crowd", bones, {"stand"});
    for (contentkit::ArmatureFile::Bone& bone : file.Bones()) {
        bone.width = bone.height = 8;
    }
    contentkit::ContentFolder content(folder);
    if (!file.WriteTo(content)) {
        return "";
    }
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        content.Path(file.Path()).c_str());
    return file.Name();
}

void BM_ArmaturesUpdateAndDraw(benchmark::State& state)
{
    if (testing_support::OffscreenGL::shared(kSurfaceSide, kSurfaceSide) == nullptr) {
        state.SkipWithError("no off-screen GLES 2 context");
        return;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCPoolManager::sharedPoolManager()->push();
    const std::string name = registerArmature();
    CCNode* stage = CCNode::create();
    stage->retain();
    for (int i = 0; i < kArmatures && !name.empty(); ++i) {
        CCArmature* armature = CCArmature::create(name.c_str());
        if (armature == nullptr) {
            break;
        }
        armature->setPosition(CCPoint(20.0f + 40 * (i % 6), 20.0f + 45 * (i / 6)));
        armature->getAnimation()->play("stand");
        // Out of step with each other, as a crowd would be.
        armature->getAnimation()->gotoAndPlay(i % 19);
        stage->addChild(armature);
    }
    if (stage->getChildrenCount() != static_cast<unsigned int>(kArmatures)) {
        state.SkipWithError("the armatures could not be made");
    }

    ccGLInvalidateStateCache();
    loadPixelProjection();
    glViewport(0, 0, kSurfaceSide, kSurfaceSide);
    const unsigned int drawsBefore = g_uNumberOfDraws;
    for (auto _ : state) {
        for (unsigned int i = 0; i < stage->getChildrenCount(); ++i) {
            static_cast<CCArmature*>(stage->getChildren()->objectAtIndex(i))->update(1.0f / 60);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        stage->visit();
        glFinish();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls_per_frame"] = (g_uNumberOfDraws - drawsBefore) / frames;
    state.counters["bones"] = kArmatures * kBones;

    stage->release();
    CCPoolManager::sharedPoolManager()->pop();
    CCArmatureDataManager::purge();
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
}
BENCHMARK(BM_ArmaturesUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
