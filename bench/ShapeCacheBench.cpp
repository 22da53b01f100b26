// Reading a shape list of 100 bodies (each with a polygon fixture of three polygons and a
// circle) into the shape cache, and attaching one of its shapes to a fresh body.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <string>

#include "Classes/Battle/GB2ShapeCache.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Shapes.h"

namespace {

constexpr int kBodies = 100;

// The list, written once into a folder of this process; its path.
const std::string& shapeList()
{
    // The lambda runs once per process. It writes the 100 bodies into a /tmp folder named by pid,
    // so separate benchmark processes use separate folders. If the write fails the path is empty,
    // and both benchmarks skip.
    static const std::string path = [] {
        const std::string folder = "/tmp/ravlin-bench-shapes-" + std::to_string(::getpid());
        contentkit::ShapeFile file{"shapes.plist", 32, {}};
        for (int i = 0; i < kBodies; ++i) {
            contentkit::ShapeFixture outline;
            outline.polygons = {{{-30, -30}, {0, -40}, {30, -30}, {40, 0}, {30, 30}, {-30, 30}},
                                {{30, 30}, {50, 40}, {40, 60}},
                                {{-30, 30}, {-40, 60}, {-50, 40}, {-45, 32}}};
            contentkit::ShapeFixture core;
            core.radius = 12;
            file.bodies.push_back({"body" + std::to_string(i), {0.5f, 0.5f}, {outline, core}});
        }
        contentkit::ContentFolder content(folder);
        return file.WriteTo(content) ? content.Path(file.path) : std::string();
    }();
    return path;
}

void BM_ParseHundredBodyShapeList(benchmark::State& state)
{
    const std::string& path = shapeList();
    if (path.empty()) {
        state.SkipWithError("the shape list could not be written");
        return;
    }
    engine::GB2ShapeCache* cache = engine::GB2ShapeCache::sharedGB2ShapeCache();
    for (auto _ : state) {
        // Each parse sits between a push and a pop of the autorelease pool, so objects
        // autoreleased while reading are freed every iteration instead of piling up.
        engine::CCPoolManager::sharedPoolManager()->push();
        benchmark::DoNotOptimize(cache->addShapesWithFile(path));
        engine::CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_ParseHundredBodyShapeList)->Unit(benchmark::kMillisecond);

void BM_AddFixturesToBody(benchmark::State& state)
{
    engine::GB2ShapeCache* cache = engine::GB2ShapeCache::sharedGB2ShapeCache();
    engine::CCPoolManager::sharedPoolManager()->push();
    // Loads the list once, outside the timed loop, so only fixture attachment is measured.
    if (shapeList().empty() || !cache->addShapesWithFile(shapeList())) {
        state.SkipWithError("the shape list could not be read");
        return;
    }
    engine::CCPoolManager::sharedPoolManager()->pop();
    // The world has zero gravity. Each body is static and is destroyed again within the same
    // iteration, so the world holds at most one body, and the work per iteration is creating
    // body42's three outline polygons and its circle.
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_staticBody;
    for (auto _ : state) {
        b2Body* body = world.CreateBody(&def);
        cache->addFixturesToBody(body, "body42");
        world.DestroyBody(body);
    }
}
BENCHMARK(BM_AddFixturesToBody);

}  // namespace
