#ifndef TESTS_SUPPORT_CONTENT_PARTICLES_H
#define TESTS_SUPPORT_CONTENT_PARTICLES_H

#include <string>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// A particle effect description: the property list the particle system reads, with a small
// round texture written beside it. The defaults give a short, visible burst in gravity mode.
struct ParticleEffect {
    std::string path;  // the property list, relative to the content root
    int maxParticles = 40;
    float duration = 0.5f;  // -1: emits for ever
    float life = 0.6f;
    float lifeVariance = 0.2f;
    float angle = 90;
    float angleVariance = 30;
    float speed = 120;
    float speedVariance = 20;
    float gravityX = 0;
    float gravityY = -100;
    float startSize = 16;
    float finishSize = 4;
    Colour startColour = {255, 220, 80, 255};
    Colour finishColour = {255, 80, 40, 0};
    int emitterType = 0;  // 0 gravity, 1 radius
    float maxRadius = 60;
    float minRadius = 0;
    float rotatePerSecond = 180;
    int blendSource = 770;      // GL_SRC_ALPHA
    int blendDestination = 1;   // GL_ONE
    bool embedTexture = false;  // texture as compressed Base64 inside the list, not a file

    std::string TexturePath() const;
    std::string Description() const;
    bool WriteTo(ContentFolder& folder) const;
};

// The round particle picture: a soft white disc on transparent ground.
Canvas ParticlePicture(int side = 16);

}  // namespace contentkit

#endif
