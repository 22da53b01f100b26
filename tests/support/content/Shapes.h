#ifndef TESTS_SUPPORT_CONTENT_SHAPES_H
#define TESTS_SUPPORT_CONTENT_SHAPES_H

#include <string>
#include <utility>
#include <vector>

#include "tests/support/content/ContentFolder.h"

namespace contentkit {

typedef std::pair<float, float> Point;

// Where the battle tests and the demo's stages keep their enemies' body.
const char* const kEnemyShapePath = "shapes/enemy.plist";

// One fixture of a physics body: convex polygons (at most 8 vertices each) or a circle, in
// points, with its physical settings.
struct ShapeFixture {
    std::vector<std::vector<Point>> polygons = {};  // empty: a circle
    float radius = 0;
    Point centre = {0, 0};
    float friction = 0.2f;
    float density = 1;
    float restitution = 0.5f;
    bool sensor = false;
    int category = 1;
    int mask = 0xFFFF;
    int group = 0;
    int callback = 0;  // 0: the key is left out
};

struct ShapeBody {
    std::string name;
    Point anchor = {0.5f, 0.5f};
    std::vector<ShapeFixture> fixtures;
};

// A physics-shape property list.
struct ShapeFile {
    std::string path;
    float ptmRatio = 32;
    std::vector<ShapeBody> bodies;

    // A box and a circle body, for balls and pickups.
    static ShapeFile Sample(const std::string& path);
    // An enemy's body as the battle asks for it ("img"): one square 80 points wide.
    static ShapeFile EnemyBody(const std::string& path = kEnemyShapePath);
    std::string Description() const;
    bool WriteTo(ContentFolder& folder) const;
};

}  // namespace contentkit

#endif
