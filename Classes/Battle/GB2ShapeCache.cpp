// Reading a shape file: the file's dictionary, then each body, each fixture and each polygon,
// checked before the physics library sees it.
//
// ---- reading values
// ---- polygons the physics library accepts
// ---- the file

#include "Classes/Battle/GB2ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/tilemap_parallax_nodes/TMXSupport.h"

namespace engine {

namespace {

// Coordinates beyond this many metres are not an outline of a picture.
constexpr double kMaxCoordinate = 1.0e5;

// ---- reading values

const char* textOf(CCDictionary* dictionary, const char* key)
{
    // The dynamic_cast gives null both for a missing key and for a value that is not text, so
    // every caller treats the two the same way.
    CCString* text = dynamic_cast<CCString*>(dictionary->objectForKey(key));
    return text != nullptr ? text->getCString() : nullptr;
}

// A number stored as text, whole and finite.
bool readNumber(CCDictionary* dictionary, const char* key, double& out)
{
    const char* text = textOf(dictionary, key);
    if (text == nullptr) {
        return false;
    }
    char* end = nullptr;
    // strtod leaves end at the first unread character; when nothing parses, end stays at text, so
    // an empty or non-numeric string is refused by the end != text test.
    out = std::strtod(text, &end);
    // Trailing whitespace is allowed, so "1.5 \n" reads 1.5, but "1.5x" stops at 'x' and is
    // refused.
    while (end != nullptr && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) {
        ++end;
    }
    // isfinite rejects "inf" and "nan", which strtod itself accepts.
    return end != text && end != nullptr && *end == '\0' && std::isfinite(out);
}

bool readPoint(const char* text, double scale, b2Vec2& out)
{
    float x = 0;
    float y = 0;
    char tail = '\0';
    // The format checks only the form: braces, a comma and nothing after the closing brace. Any
    // non-space character there fills tail and makes the count 3, so "{1,2}x" is refused.
    if (text == nullptr || std::sscanf(text, " { %f , %f } %c", &x, &y, &tail) != 2) {
        return false;
    }
    // The values used come from the engine's own parser. Dividing by scale turns points into
    // metres: with a ratio of 32, "{64, -32}" gives (2, -1).
    const CCPoint point = CCPointFromString(text);
    out.Set(static_cast<float>(point.x / scale), static_cast<float>(point.y / scale));
    return std::isfinite(out.x) && std::isfinite(out.y) && std::fabs(out.x) <= kMaxCoordinate &&
           std::fabs(out.y) <= kMaxCoordinate;
}

// ---- polygons the physics library accepts

double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    // Positive when o, a, b turn counterclockwise, zero when they are collinear; the products are
    // taken in double.
    return static_cast<double>(a.x - o.x) * (b.y - o.y) -
           static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// The physics library welds vertices closer than half its slop, wraps the rest in a hull and
// asserts that at least three hull vertices enclose some area. The same test, with room to
// spare, so that no polygon passed on trips it.
bool hasArea(const std::vector<b2Vec2>& vertices)
{
    // A vertex within the weld distance of one already kept is dropped, and the earlier one stays,
    // matching the library's welding.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> points;
    for (const b2Vec2& v : vertices) {
        const bool unique = std::none_of(points.begin(), points.end(), [&](const b2Vec2& p) {
            return b2DistanceSquared(v, p) < weld * weld;
        });
        if (unique) {
            points.push_back(v);
        }
    }
    if (points.size() < 3) {
        return false;
    }
    // The monotone-chain hull below needs the points sorted by x, then y.
    std::sort(points.begin(), points.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // A hull of n points needs at most 2n slots across both passes, so k never runs past the
    // buffer.
    std::vector<b2Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Lower hull: pops the last point while it fails to turn left, so collinear points are
        // dropped as well.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // Upper hull, walking back from the second-to-last point; lower = k + 1 keeps the pops from
    // eating into the finished lower hull.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The last point pushed is the first point again, so it is cut off.
    hull.resize(k - 1);
    if (hull.size() < 3) {
        return false;
    }
    double area = 0;
    // Fan triangulation from hull[0]; the hull is counterclockwise, so the sum is positive. For
    // the unit square the area is 1, well above the 1.0e-4 square metres required.
    for (size_t i = 1; i + 1 < hull.size(); ++i) {
        area += 0.5 * cross(hull[0], hull[i], hull[i + 1]);
    }
    return area > 1.0e-4;
}

std::unique_ptr<b2Shape> polygonShape(CCArray* polygon, double ratio, std::string& why)
{
    // The upper bound is the library's b2_maxPolygonVertices; more vertices would trip its
    // assertion in Set.
    if (polygon == nullptr || polygon->count() < 3 || polygon->count() > b2_maxPolygonVertices) {
        why = "a polygon needs 3 to 8 vertices";
        return nullptr;
    }
    std::vector<b2Vec2> vertices;
    for (unsigned int i = 0; i < polygon->count(); ++i) {
        CCString* text = dynamic_cast<CCString*>(polygon->objectAtIndex(i));
        b2Vec2 vertex;
        // An entry that is not text reaches readPoint as null and is refused there.
        if (!readPoint(text != nullptr ? text->getCString() : nullptr, ratio, vertex)) {
            why = "a vertex is not a point";
            return nullptr;
        }
        vertices.push_back(vertex);
    }
    if (!hasArea(vertices)) {
        why = "a polygon encloses no area";
        return nullptr;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    // Set builds its own hull from these vertices, and hasArea has already ensured that it will
    // not assert.
    shape->Set(vertices.data(), static_cast<int32>(vertices.size()));
    // Overrides the radius that Set leaves on the polygon.
    shape->m_radius = 0.01f;
    return shape;
}

std::unique_ptr<b2Shape> circleShape(CCDictionary* fixture, double ratio, std::string& why)
{
    CCDictionary* circle = dynamic_cast<CCDictionary*>(fixture->objectForKey("circle"));
    double radius = 0;
    b2Vec2 centre;
    if (circle == nullptr || !readNumber(circle, "radius", radius) ||
        !readPoint(textOf(circle, "position"), ratio, centre)) {
        why = "a circle lacks its radius or position";
        return nullptr;
    }
    // The position is already in metres from readPoint; the radius is converted here. Radius 48 at
    // a ratio of 32 gives 1.5.
    radius /= ratio;
    // Negated so that anything not above the slop, zero included, is refused.
    if (!(radius > b2_linearSlop) || radius > kMaxCoordinate) {
        why = "a circle's radius is out of range";
        return nullptr;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = static_cast<float>(radius);
    shape->m_p = centre;
    return shape;
}

// ---- the file

// A filter is the low sixteen bits of the file's whole number: a filter of 2^32 + 5 has always
// read 5. The number is brought within the 64-bit range, not int's (which would turn every filter
// from 2^31 up into 0xFFFF), because converting one past that range, or one that is not a number,
// is undefined: past it the nearer end's bits are taken, and not a number reads 0.
int filterBits(double number)
{
    // 65541 (2^16 + 5) gives 5; a value that is not a number gives 0.
    return static_cast<int>(tmx::truncateToInteger(number) & 0xFFFF);
}

// The settings every shape of the fixture shares; false when one is missing or unusable.
bool readSettings(CCDictionary* entry, b2FixtureDef& def, int& callback, std::string& why)
{
    double category = 0;
    double mask = 0;
    double group = 0;
    double friction = 0;
    double density = 0;
    double restitution = 0;
    double sensor = 0;
    // All seven settings are required, and the first one missing stops the rest from being read.
    if (!readNumber(entry, "filter_categoryBits", category) ||
        !readNumber(entry, "filter_maskBits", mask) ||
        !readNumber(entry, "filter_groupIndex", group) ||
        !readNumber(entry, "friction", friction) || !readNumber(entry, "density", density) ||
        !readNumber(entry, "restitution", restitution) || !readNumber(entry, "isSensor", sensor)) {
        why = "a fixture lacks one of its settings";
        return false;
    }
    if (density < 0 || density > 1.0e6 || friction < 0 || restitution < 0) {
        why = "a fixture's density, friction or restitution is out of range";
        return false;
    }
    // Only the low bits survive: a category of 65537 becomes 1.
    def.filter.categoryBits = static_cast<uint16>(filterBits(category));
    def.filter.maskBits = static_cast<uint16>(filterBits(mask));
    // The low sixteen bits are read as a signed group, so 65535 becomes -1.
    def.filter.groupIndex = static_cast<int16>(filterBits(group));
    def.friction = static_cast<float>(friction);
    def.density = static_cast<float>(density);
    def.restitution = static_cast<float>(restitution);
    // Any nonzero value, 0.5 included, makes a sensor.
    def.isSensor = sensor != 0;
    double value = 0;
    // Optional: an absent or unreadable value gives 0 instead of refusing the fixture.
    callback = readNumber(entry, "userdataCbValue", value) ? ClampToInt(value) : 0;
    return true;
}

void appendFixture(BodyDef& body, const b2FixtureDef& settings, int callback,
                   std::unique_ptr<b2Shape> shape)
{
    ShapeFixture fixture;
    fixture.fixture = settings;
    fixture.shape = std::move(shape);
    // The definition points at the shape owned by the same entry. Moving the entry into the
    // vector, or a later reallocation, moves only the unique_ptr, so this pointer stays valid.
    fixture.fixture.shape = fixture.shape.get();
    fixture.callbackData = callback;
    body.fixtures.push_back(std::move(fixture));
}

bool readFixture(CCDictionary* entry, double ratio, BodyDef& body, std::string& why)
{
    b2FixtureDef settings;
    int callback = 0;
    if (entry == nullptr) {
        why = "a fixture is not a dictionary";
        return false;
    }
    if (!readSettings(entry, settings, callback, why)) {
        return false;
    }
    // A missing type becomes the empty kind and falls through to the skip below.
    const char* type = textOf(entry, "fixture_type");
    const std::string kind = type != nullptr ? type : "";
    if (kind == "POLYGON") {
        CCArray* polygons = dynamic_cast<CCArray*>(entry->objectForKey("polygons"));
        if (polygons == nullptr) {
            why = "a polygon fixture has no polygons";
            return false;
        }
        // Each polygon becomes its own fixture with the same settings. The first bad polygon fails
        // the whole body, and readBody then discards the fixtures appended so far.
        for (unsigned int i = 0; i < polygons->count(); ++i) {
            std::unique_ptr<b2Shape> shape =
                polygonShape(dynamic_cast<CCArray*>(polygons->objectAtIndex(i)), ratio, why);
            if (shape == nullptr) {
                return false;
            }
            appendFixture(body, settings, callback, std::move(shape));
        }
    } else if (kind == "CIRCLE") {
        std::unique_ptr<b2Shape> shape = circleShape(entry, ratio, why);
        if (shape == nullptr) {
            return false;
        }
        appendFixture(body, settings, callback, std::move(shape));
    }
    // Any other kind of fixture is not one the game draws outlines with: skipped.
    return true;
}

std::unique_ptr<BodyDef> readBody(CCDictionary* entry, double ratio, std::string& why)
{
    CCArray* fixtures =
        entry != nullptr ? dynamic_cast<CCArray*>(entry->objectForKey("fixtures")) : nullptr;
    const char* anchor = entry != nullptr ? textOf(entry, "anchorpoint") : nullptr;
    b2Vec2 point;
    // The anchor is read with scale 1.0, so it stays in the file's units instead of metres, yet it
    // is still bounded by kMaxCoordinate.
    if (fixtures == nullptr || !readPoint(anchor, 1.0, point)) {
        why = "the body lacks its fixtures or anchor point";
        return nullptr;
    }
    auto body = std::make_unique<BodyDef>();
    body->anchorPoint = CCPoint(point.x, point.y);
    for (unsigned int i = 0; i < fixtures->count(); ++i) {
        if (!readFixture(dynamic_cast<CCDictionary*>(fixtures->objectAtIndex(i)), ratio, *body,
                         why)) {
            return nullptr;
        }
    }
    return body;
}

}  // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache()
{
    // Created on first call and never deleted, so it lives until the process ends.
    static GB2ShapeCache* cache = new GB2ShapeCache();
    return cache;
}

bool GB2ShapeCache::addShapesWithFile(const std::string& plist)
{
    CCDictionary* root = CCDictionary::createWithContentsOfFile(plist.c_str());
    CCDictionary* metadata =
        root != nullptr ? dynamic_cast<CCDictionary*>(root->objectForKey("metadata")) : nullptr;
    CCDictionary* bodies =
        root != nullptr ? dynamic_cast<CCDictionary*>(root->objectForKey("bodies")) : nullptr;
    double ratio = 0;
    // Bodies are looked up by string key below, so an integer-keyed dictionary is refused. The
    // ratio must lie in [0.01, 1e5]; the negated test also refuses NaN.
    if (metadata == nullptr || bodies == nullptr || bodies->keyKind == kCCDictKeyInteger ||
        !readNumber(metadata, "ptm_ratio", ratio) || !(ratio >= 0.01) || ratio > 1.0e5) {
        SDK_Log("shapes: %s refused: no readable metadata, points-per-metre ratio or bodies",
                plist.c_str());
        return false;
    }
    // Stored only after every file-level check passes; a file refused above never reaches this
    // line.
    m_fPtmRatio = static_cast<float>(ratio);
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(bodies, element)
    {
        std::string why;
        std::unique_ptr<BodyDef> body =
            readBody(dynamic_cast<CCDictionary*>(element->getObject()), ratio, why);
        if (body == nullptr) {
            SDK_Log("shapes: body %s of %s left out: %s", element->getStrKey(), plist.c_str(),
                    why.c_str());
            // An outline of the name from an earlier file would stand in for the wrong picture.
            m_shapes.erase(element->getStrKey());
            continue;
        }
        // Assigning to the map frees any earlier definition of the name. Bodies already built from
        // it are unaffected, because the library clones the shape when it creates a fixture.
        m_shapes[element->getStrKey()] = std::move(body);
    }
    return true;
}

void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape)
{
    auto found = m_shapes.find(shape);
    // The physics library refuses to create fixtures while the world is locked in a step, so the
    // call is dropped instead of deferred.
    if (found == m_shapes.end() || body == nullptr || body->GetWorld()->IsLocked()) {
        SDK_Log("shapes: no fixtures added for shape %s (%s)", shape.c_str(),
                body == nullptr           ? "no body"
                : found == m_shapes.end() ? "not loaded"
                                          : "the world is stepping");
        return;
    }
    for (const ShapeFixture& fixture : found->second->fixtures) {
        // The cached definitions are only read, so the same shape can be added to any number of
        // bodies.
        body->CreateFixture(&fixture.fixture);
    }
}

CCPoint GB2ShapeCache::anchorPointForShape(const std::string& shape)
{
    auto found = m_shapes.find(shape);
    return found == m_shapes.end() ? CCPoint(0, 0) : found->second->anchorPoint;
}

}  // namespace engine
