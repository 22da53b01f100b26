#ifndef TESTS_ENGINE_PARTICLE_NODES_PARTICLETESTSUPPORT_H
#define TESTS_ENGINE_PARTICLE_NODES_PARTICLETESTSUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/engine/particle_nodes/ParticleFixtures.h"
#include "tests/support/TempFolder.h"

namespace particle_test {

// A fresh director with a view on the off-screen context (particle systems make GL buffers) and
// a folder for the property lists a test writes.
class ParticleTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        ASSERT_TRUE(attachView(64, 64)) << "no off-screen GLES 2 context";
        folder.makeFolder("effects");
    }

    // Writes the list under effects/ and returns its full path.
    std::string writeList(const std::string& name, const std::map<std::string, std::string>& keys)
    {
        return folder.write("effects/" + name, particle_fixtures::plist(keys));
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

    enginetest::TempFolder folder;
};

}  // namespace particle_test

#endif  // TESTS_ENGINE_PARTICLE_NODES_PARTICLETESTSUPPORT_H
