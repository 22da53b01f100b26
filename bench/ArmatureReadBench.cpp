/*
 * Times reading a generated armature file of about 1 MB through the armature data manager, once in
 * data version 0.2 and once in 1.6. The JSON text is built by concatenation from bones, movements
 * and frames, then written to a temporary file named per process. The file is read once to check
 * that an armature and its animation came out. Each iteration then registers it again, with the
 * manager's purge and the pool's pop kept outside the timed part.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"

using namespace engine;
using namespace engine::extension;

namespace {

const int kBones = 40;
const int kFramesPerTrack = 12;
const size_t kTargetBytes = 1 << 20;

// Four decimals keep the numbers short and identical on every run.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.4f", value);
    return text;
}

// The fields that bones, skins and frames share, each varying with i so that no two entries are
// alike.
std::string node(int i)
{
    return R"("x": )" + number(i * 1.5) + R"(, "y": )" + number(-i * 0.75) + R"(, "z": )" +
           std::to_string(i % 7) + R"(, "kX": )" + number(0.01 * i) + R"(, "kY": )" +
           number(-0.01 * i) + R"(, "cX": 1.0, "cY": 1.0)";
}

std::string bones()
{
    std::string text;
    for (int b = 0; b < kBones; ++b) {
        // The first bone has an empty parent and every other one names the bone before it, so the
        // 40 bones form one chain.
        text += (b > 0 ? ", " : "") + std::string(R"({"name": "bone)") + std::to_string(b) +
                R"(", "parent": ")" + (b > 0 ? "bone" + std::to_string(b - 1) : "") + R"(", )" +
                node(b) + R"(, "display_data": [{"displayType": 0, "name": "part)" +
                std::to_string(b) + R"(.png", "skin_data": [{)" + node(b) + "}]}]}";
    }
    return text;
}

// A frame by data version: old files give durations, newer ones frame ids and colours.
std::string frame(bool oldVersion, int f)
{
    // Old files get a fixed duration of 5; newer ones get frame ids 0, 5, ... 55 for the 12
    // frames, which fill the movement's duration of 60.
    const std::string timing =
        oldVersion ? R"("dr": 5)"
                   : R"("fi": )" + std::to_string(f * 5) + R"(, "color": {"a": 255})";
    return "{" + node(f) + ", " + timing + R"(, "twE": )" + std::to_string(f % 31) +
           R"(, "dI": 0, "tweenFrame": true})";
}

std::string movement(bool oldVersion, int m)
{
    std::string text =
        R"({"name": "move)" + std::to_string(m) +
        R"(", "dr": 60, "to": 6, "drTW": 60, "lp": true, "twE": 0, "mov_bone_data": [)";
    for (int b = 0; b < kBones; ++b) {
        text += (b > 0 ? ", " : "") + std::string(R"({"name": "bone)") + std::to_string(b) +
                R"(", "dl": 0, "frame_data": [)";
        for (int f = 0; f < kFramesPerTrack; ++f) {
            text += (f > 0 ? ", " : "") + frame(oldVersion, f);
        }
        text += "]}";
    }
    return text + "]}";
}

// An armature file of about 1 MB: one armature, and as many movements as fill the size.
std::string armatureFile(bool oldVersion)
{
    std::string movements;
    // The size is tested before each append, so the last movement crosses the limit and the file
    // ends slightly above kTargetBytes.
    for (int m = 0; movements.size() < kTargetBytes; ++m) {
        movements += (m > 0 ? ", " : "") + movement(oldVersion, m);
    }
    // The line breaks inside the last raw string fall between JSON tokens, so the reader sees them
    // only as whitespace.
    return R"({"content_scale": 1.0, "armature_data": [{"name": "hero", "version": )" +
           std::string(oldVersion ? "0.2" : "1.6") + R"(, "bone_data": [)" + bones() +
           R"(]}], "animation_data": [{"name": "hero", "mov_data": [)" + movements +
           R"(]}], "texture_data": [{"name": "part0.png", "width": 64, "height": 64, "pX": 0.5,
           "pY": 0.5, "contour_data": [{"vertex": [{"x": 0, "y": 0}, {"x": 64, "y": 0},
           {"x": 64, "y": 64}]}]}]})";
}

// Reading the whole file through the data manager, as a screen registering it does.
void BM_ReadArmatureFile(benchmark::State& state)
{
    const bool oldVersion = state.range(0) == 1;
    // The process id keeps parallel runs from sharing a file, and the suffix keeps the two data
    // versions apart.
    const std::string path = "/tmp/armature-bench-" + std::to_string(getpid()) +
                             (oldVersion ? "-old" : "-current") + ".ExportJson";
    const std::string text = armatureFile(oldVersion);
    // The unnamed stream is flushed and closed at the end of this statement, before the manager
    // opens the file.
    std::ofstream(path, std::ios::binary) << text;

    // A file the reader refused would time nothing worth knowing.
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo(path.c_str());
    const bool decoded = manager->getArmatureData("hero") != nullptr &&
                         manager->getAnimationData("hero") != nullptr &&
                         manager->getAnimationData("hero")->getMovementCount() > 0;
    // Purging after the check makes the first timed registration, like every later one, start from
    // an empty manager.
    CCArmatureDataManager::purge();
    if (!decoded) {
        // SkipWithError lets the loop below run no iterations, so the function still reaches the
        // cleanup at its end.
        state.SkipWithError("the generated armature file was not decoded");
    }

    for (auto _ : state) {
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        // Purging and popping the pool are left out of the timing, so each iteration measures only
        // reading and registering the file.
        state.PauseTiming();
        CCArmatureDataManager::purge();
        CCPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    // Counting the file's bytes per iteration reports the reading speed in bytes per second.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel(oldVersion ? "data version 0.2" : "data version 1.6");
    // The temporary file is removed whether or not the benchmark was skipped.
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadArmatureFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
