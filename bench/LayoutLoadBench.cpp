// Loading layouts beside parsing the same file alone: the hub's own layout as the demo has it, and
// a larger one of about 150 widgets of every kind with 10 timelines; their sheets and fonts are
// already cached. Each load benchmark parses its file once beside every load and reports how many
// parses one load costs as "x_parse".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/CCConfiguration.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Layout.h"

using namespace engine;
using contentkit::Kind;

namespace {

const char* const kWidePath = "ui/ui_bench_wide.ExportJson";
const char* const kHubLayout = "ui_zhujm_a.ExportJson";
const char* const kHubPath = "ui/ui_zhujm_a.ExportJson";

contentkit::WidgetNode node(Kind kind, const std::string& name, contentkit::Box box, int tag)
{
    contentkit::WidgetNode made;
    made.kind = kind;
    made.name = name;
    made.box = box;
    made.actionTag = tag;
    made.text = "12";
    return made;
}

// 10 panels of 14 widgets each, one of every leaf kind and a list with two items.
contentkit::LayoutFile wideLayout()
{
    contentkit::LayoutFile file(kWidePath);
    const Kind leaves[] = {Kind::Button,     Kind::CheckBox,    Kind::ImageView,  Kind::Label,
                           Kind::LabelAtlas, Kind::LabelBMFont, Kind::LoadingBar, Kind::Slider,
                           Kind::TextField,  Kind::Widget,      Kind::Button,     Kind::ImageView};
    int tag = 1;
    for (int panel = 0; panel < 10; ++panel) {
        contentkit::WidgetNode layout = node(Kind::Layout, "Panel_" + std::to_string(panel),
                                             {0, panel * 90.0f, 640, 90}, tag++);
        for (int i = 0; i < 12; ++i) {
            layout.children.push_back(node(leaves[i],
                                           "w_" + std::to_string(panel) + "_" + std::to_string(i),
                                           {i * 50.0f, 10, 48, 40}, tag++));
        }
        contentkit::WidgetNode list =
            node(Kind::ListView, "list_" + std::to_string(panel), {600, 0, 40, 90}, tag++);
        list.children.push_back(
            node(Kind::Layout, "item_a" + std::to_string(panel), {0, 0, 40, 40}, tag++));
        list.children.push_back(
            node(Kind::Layout, "item_b" + std::to_string(panel), {0, 0, 40, 40}, tag++));
        layout.children.push_back(list);
        file.Root().children.push_back(layout);
    }
    for (int t = 0; t < 10; ++t) {
        contentkit::Timeline timeline{"anim_" + std::to_string(t), false, 0.1f, {}};
        for (int track = 0; track < 5; ++track) {
            contentkit::KeyFrame start, end;
            start.frame = 0;
            start.position = std::make_pair(0.0f, 0.0f);
            end.frame = 10;
            end.position = std::make_pair(10.0f, 5.0f);
            end.opacity = 128;
            timeline.tracks.push_back({t * 5 + track + 1, {start, end}});
        }
        file.Timelines().push_back(timeline);
    }
    return file;
}

// The content folder of this run, removed when the program ends.
struct BenchFolder {
    BenchFolder() : path("/tmp/ravlin-bench-layout-" + std::to_string(::getpid()))
    {
        contentkit::ContentFolder content(path);
        wideLayout().WriteTo(content);
        contentkit::WriteFonts(content);
        contentkit::WriteLayout(content, kHubLayout);
        // The hub's layout names the shared sheet as well; the demo has it, and without it every
        // load would look for the file again.
        contentkit::WriteSharedSheet(content);
        CCFileUtils::sharedFileUtils()->setSearchPaths({path});
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

std::string folder()
{
    static const BenchFolder made;
    return made.path;
}

std::string fileText(const char* path)
{
    std::ifstream in(folder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration loads the layout and, outside the timing, parses its text once, so the ratio
// compares the two under the same load of the machine.
void loadLayout(benchmark::State& state, const char* path)
{
    if (testing_support::OffscreenGL::shared(640, 960) == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    // Without the context's limits every texture is refused as too large, so nothing would be
    // cached and each load would read the pictures again.
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    folder();
    const std::string text = fileText(path);
    extension::GUIReader* reader = extension::GUIReader::shareReader();
    CCPoolManager::sharedPoolManager()->push();
    reader->widgetFromJsonFile(path);  // loads the sheet, pictures and fonts once
    CCPoolManager::sharedPoolManager()->pop();
    double loading = 0;
    double parsing = 0;
    for (auto _ : state) {
        CCPoolManager::sharedPoolManager()->push();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reader->widgetFromJsonFile(path));
        loading += secondsSince(start);
        state.PauseTiming();
        CCPoolManager::sharedPoolManager()->pop();
        extension::ActionManager::shareManager()->releaseActions();
        start = std::chrono::steady_clock::now();
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
        parsing += secondsSince(start);
        state.ResumeTiming();
    }
    state.counters["x_parse"] = loading / parsing;
    state.counters["file_KB"] = static_cast<double>(text.size()) / 1024;
}

void BM_LoadHubLayout(benchmark::State& state)
{
    loadLayout(state, kHubPath);
}
BENCHMARK(BM_LoadHubLayout)->Unit(benchmark::kMicrosecond);

void BM_LoadWideLayout(benchmark::State& state)
{
    loadLayout(state, kWidePath);
}
BENCHMARK(BM_LoadWideLayout)->Unit(benchmark::kMicrosecond);

void BM_ParseHubLayoutOnly(benchmark::State& state)
{
    folder();
    const std::string text = fileText(kHubPath);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseHubLayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
