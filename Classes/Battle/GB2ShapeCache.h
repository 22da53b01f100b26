#ifndef CLASSES_BATTLE_GB2SHAPECACHE_H
#define CLASSES_BATTLE_GB2SHAPECACHE_H

// The outlines that enemies and pickups collide with, traced around their pictures by a shape
// editor and kept here, per body name, as ready physics fixture definitions.

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/cocoa/CCGeometry.h"

namespace engine {

class CCDictionary;

// One fixture of a shape: its definition with the shape it points to, owned here.
struct ShapeFixture {
    b2FixtureDef fixture;
    std::unique_ptr<b2Shape> shape;
    int callbackData = 0;
};

struct BodyDef {
    // In file order; a polygon fixture of n polygons gives n entries.
    std::vector<ShapeFixture> fixtures;
    CCPoint anchorPoint;
};

// The process-wide cache of shape files. Shapes accumulate: a body name read again replaces the
// earlier one, nothing is removed. The files come from outside: whatever the physics library
// would refuse with an assertion (too few or too many vertices, a polygon without area, a
// negative density, numbers that are not finite) is refused here with a log line.
class GB2ShapeCache {
public:
    static GB2ShapeCache* sharedGB2ShapeCache();

    // Reads a shape file. False, with a log line and nothing changed, when the file cannot be
    // read or lacks its metadata, its points-per-metre ratio or its bodies; a malformed body is
    // left out, with a log line, dropping any earlier body of its name, and the others load.
    bool addShapesWithFile(const std::string& plist);
    // One fixture per fixture of the shape, in order; nothing (and a log line) for a shape not
    // loaded or a body in a locked world.
    void addFixturesToBody(b2Body* body, const std::string& shape);
    // The shape's anchor point; (0, 0) for a shape never loaded.
    CCPoint anchorPointForShape(const std::string& shape);
    bool hasShape(const std::string& shape) const { return m_shapes.count(shape) > 0; }
    // Points per metre of the last file read.
    float getPtmRatio() const { return m_fPtmRatio; }

private:
    GB2ShapeCache() = default;

    std::map<std::string, std::unique_ptr<BodyDef>> m_shapes;
    float m_fPtmRatio = 32.0f;
};

}  // namespace engine

#endif
