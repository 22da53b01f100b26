#ifndef TESTS_ENGINE_PARTICLE_NODES_PARTICLETESTSUPPORT_H
#define TESTS_ENGINE_PARTICLE_NODES_PARTICLETESTSUPPORT_H

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/engine/particle_nodes/ParticleFixtures.h"

namespace particle_test {

// A fresh director with a view on the off-screen context (particle systems make GL buffers) and
// a folder for the property lists a test writes.
class ParticleTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        ASSERT_TRUE(attachView(64, 64)) << "no off-screen GLES 2 context";
        folder = std::filesystem::temp_directory_path() /
                 ("particles-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "effects");
    }

    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        DirectorTest::TearDown();
    }

    // Writes the list under effects/ and returns its full path.
    std::string writeList(const std::string& name, const std::map<std::string, std::string>& keys)
    {
        const std::string path = (folder / "effects" / name).string();
        particle_fixtures::writeFile(path, particle_fixtures::plist(keys));
        return path;
    }

    engine::CCParticleSystemQuad* load(const std::map<std::string, std::string>& keys)
    {
        return engine::CCParticleSystemQuad::create(writeList("effect.plist", keys).c_str());
    }

    // A white texture without premultiplied alpha, owned by the caller.
    static engine::CCTexture2D* whiteTexture(unsigned int side)
    {
        std::vector<unsigned char> pixels(side * side * 4, 255);
        auto* texture = new engine::CCTexture2D();
        texture->initWithData(pixels.data(), engine::kCCTexture2DPixelFormat_RGBA8888, side, side,
                              engine::CCSize(static_cast<float>(side), static_cast<float>(side)));
        return texture;
    }

    std::filesystem::path folder;
};

}  // namespace particle_test

#endif  // TESTS_ENGINE_PARTICLE_NODES_PARTICLETESTSUPPORT_H
