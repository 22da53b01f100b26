/*
 * Builds physics-shape property lists. Two factories make ready-made ShapeFiles, Description turns
 * any ShapeFile into plist text through the Plist helpers, and WriteTo stores that text at the
 * file's own path. In the output each body is a dictionary, keyed by its name under "bodies",
 * holding its anchor and its fixtures array. Beside "bodies" sits a metadata dictionary with
 * format 1 and the file's ptm ratio.
 */
#include "tests/support/content/Shapes.h"

#include "tests/support/content/Plist.h"

namespace contentkit {

ShapeFile ShapeFile::Sample(const std::string& path)
{
    ShapeFixture box;
    // One square of four vertices, 64 points wide and centred on the origin.
    box.polygons = {{{-32, -32}, {32, -32}, {32, 32}, {-32, 32}}};
    ShapeFixture ring;
    // The fixture has no polygons, so Description writes it as a circle of radius 16 at centre (0,
    // 0). The non-zero callback adds userdataCbValue 7.
    ring.radius = 16;
    ring.callback = 7;
    // Both bodies use a ptm ratio of 32 and are anchored at their middle.
    return {path, 32, {{"box", {0.5f, 0.5f}, {box}}, {"ball", {0.5f, 0.5f}, {ring}}}};
}

ShapeFile ShapeFile::EnemyBody(const std::string& path)
{
    ShapeFixture box;
    // An 80-point square, -40 to 40 on each axis, as the only fixture of the body named "img".
    box.polygons = {{{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}};
    return {path, 32, {{"img", {0.5f, 0.5f}, {box}}}};
}

std::string ShapeFile::Description() const
{
    using namespace plist;
    Value bodyList = Dictionary();
    for (const ShapeBody& body : bodies) {
        Value fixtures = Array();
        for (const ShapeFixture& fixture : body.fixtures) {
            Value entry = Dictionary();
            entry.addEntry("density", Real(fixture.density));
            entry.addEntry("filter_categoryBits", Integer(fixture.category));
            entry.addEntry("filter_groupIndex", Integer(fixture.group));
            entry.addEntry("filter_maskBits", Integer(fixture.mask));
            entry.addEntry("friction", Real(fixture.friction));
            entry.addEntry("isSensor", Integer(fixture.sensor ? 1 : 0));
            entry.addEntry("restitution", Real(fixture.restitution));
            // A callback of zero leaves the userdataCbValue key out rather than writing 0.
            if (fixture.callback != 0) {
                entry.addEntry("userdataCbValue", Integer(fixture.callback));
            }
            // An empty polygon list is what selects a circle. Radius and centre are written only
            // in this branch and are ignored for polygon fixtures.
            if (fixture.polygons.empty()) {
                Value circle = Dictionary();
                circle.addEntry("position",
                                String(Pair(fixture.centre.first, fixture.centre.second)));
                circle.addEntry("radius", Real(fixture.radius));
                entry.addEntry("circle", circle);
                entry.addEntry("fixture_type", String("CIRCLE"));
            } else {
                Value polygons = Array();
                // Each polygon becomes an array of vertex strings made by Pair, nested inside the
                // polygons array.
                for (const std::vector<Point>& polygon : fixture.polygons) {
                    Value vertices = Array();
                    for (const Point& vertex : polygon) {
                        vertices.values.push_back(String(Pair(vertex.first, vertex.second)));
                    }
                    polygons.values.push_back(vertices);
                }
                entry.addEntry("fixture_type", String("POLYGON"));
                entry.addEntry("polygons", polygons);
            }
            fixtures.values.push_back(entry);
        }
        Value entry = Dictionary();
        entry.addEntry("anchorpoint", String(Pair(body.anchor.first, body.anchor.second)));
        entry.addEntry("fixtures", fixtures);
        bodyList.addEntry(body.name, entry);
    }
    Value metadata = Dictionary();
    metadata.addEntry("format", Integer(1));
    metadata.addEntry("ptm_ratio", Real(ptmRatio));
    Value root = Dictionary();
    root.addEntry("bodies", bodyList);
    root.addEntry("metadata", metadata);
    return Text(root);
}

bool ShapeFile::WriteTo(ContentFolder& folder) const
{
    return folder.Write(path, Description());
}

}  // namespace contentkit
