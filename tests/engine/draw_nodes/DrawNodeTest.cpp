/*
 * Exercises CCDrawNode in two fixtures. DrawNodeTest checks the geometry drawPolygon puts in the
 * node's vertex buffer: counts, fill and border positions, colours, buffer growth and degenerate
 * input. It also checks how the node retains its shader program. DrawNodePixels runs every
 * rendering test twice, once with GL extensions enabled and once with them disabled, then reads
 * pixels back after node->draw() or visit(). Both fixtures build a fresh node after
 * DrawTest::SetUp, so blending and the draw counter are already set up when the node is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccGLExtensions.h"
#include "tests/engine/draw_nodes/DrawTestSupport.h"

using engine::ccColor4F;
using engine::CCDrawNode;
using engine::CCPoint;
using engine_gl_test::DrawTest;
using testing_support::Pixel;

namespace {

const Pixel kTransparent = {0, 0, 0, 0};
const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const ccColor4F kGreenF = {0, 1, 0, 1};
const ccColor4F kRedF = {1, 0, 0, 1};
// A border colour with zero alpha; WithoutBorderTheFillAndEdgesUseTheFillColourAndHalfUnitBand
// shows the edge triangles then take the fill colour.
const ccColor4F kNoBorder = {0, 0, 0, 0};

// A 32 by 32 square centred on (32, 32), listed counter-clockwise.
const CCPoint kSquare[] = {CCPoint(16, 16), CCPoint(48, 16), CCPoint(48, 48), CCPoint(16, 48)};

// The vertices drawPolygon adds for a polygon of n points: n - 2 fill triangles and two per edge.
unsigned int verticesFor(unsigned int points)
{
    // Each polygon gives n - 2 fill triangles plus two per edge, three vertices each. A square
    // gives 3 * (2 + 8) = 30, a triangle 21 and a 67-gon 3 * (65 + 134) = 597. It is called here
    // only with three or more points.
    return 3 * ((points - 2) + 2 * points);
}

// Points at equal angles around (32, 32), with the angle growing, so the winding is
// counter-clockwise like kSquare.
std::vector<CCPoint> regularPolygon(unsigned int points, float radius)
{
    std::vector<CCPoint> result;
    for (unsigned int i = 0; i < points; ++i) {
        // 6.2831855f is a full turn in radians, so point i sits at i / points of the way round.
        const float angle = 6.2831855f * i / points;
        result.emplace_back(32 + radius * std::cos(angle), 32 + radius * std::sin(angle));
    }
    return result;
}

class DrawNodeTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // The node is not released in a teardown; HoldsOneReferenceOnItsShaderProgram shows that
        // popping the pool releases it.
        node = CCDrawNode::create();
        ASSERT_NE(node, nullptr);
    }

    CCDrawNode* node = nullptr;
};

TEST_F(DrawNodeTest, StartsEmptyWithRoomFor512Vertices)
{
    EXPECT_EQ(node->getVertexCount(), 0u);
    // A new node has room for 512 vertices before it must grow.
    EXPECT_EQ(node->getVertexCapacity(), 512u);
    ASSERT_NE(node->getShaderProgram(), nullptr);
    EXPECT_EQ(node->getShaderProgram(), engine::CCShaderCache::sharedShaderCache()->programForKey(
                                            "ShaderPositionLengthTextureColor"));
}

TEST_F(DrawNodeTest, HoldsOneReferenceOnItsShaderProgram)
{
    engine::CCGLProgram* own = node->getShaderProgram();
    engine::CCGLProgram* other =
        engine::CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionColor");
    const unsigned int ownCount = own->retainCount();
    const unsigned int otherCount = other->retainCount();

    // Switching programs gives up one reference on the old program and takes one on the new.
    node->setShaderProgram(other);
    EXPECT_EQ(own->retainCount(), ownCount - 1);
    EXPECT_EQ(other->retainCount(), otherCount + 1);
    // Setting the same program again must not retain it a second time.
    node->setShaderProgram(other);
    EXPECT_EQ(other->retainCount(), otherCount + 1);

    // The extra retain keeps the node alive while the pool pop drops its pending release. The
    // release then destroys it, and the node's reference on `other` goes with it.
    node->retain();
    engine::CCPoolManager::sharedPoolManager()->pop();
    node->release();
    EXPECT_EQ(other->retainCount(), otherCount);
}

TEST_F(DrawNodeTest, SquareAddsTwoFillAndEightEdgeTrianglesWithOrWithoutBorder)
{
    // Border width 0 and width 1 add the same 30 vertices, because edge triangles are emitted
    // either way.
    node->drawPolygon(kSquare, 4, kGreenF, 0, kNoBorder);
    EXPECT_EQ(node->getVertexCount(), 30u);
    node->drawPolygon(kSquare, 4, kGreenF, 1, kRedF);
    EXPECT_EQ(node->getVertexCount(), 60u);
    const CCPoint triangle[] = {CCPoint(0, 0), CCPoint(10, 0), CCPoint(0, 10)};
    node->drawPolygon(triangle, 3, kGreenF, 0, kNoBorder);
    EXPECT_EQ(node->getVertexCount(), 60u + verticesFor(3));

    // clear empties the buffer but keeps its capacity.
    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0u);
    EXPECT_EQ(node->getVertexCapacity(), 512u);
}

TEST_F(DrawNodeTest, BorderBandLiesOneOffsetEitherSideOfEachEdgeAndTheFillIsNotInset)
{
    node->drawPolygon(kSquare, 4, kGreenF, 1, kRedF);
    // The first 3 * (n - 2) = 6 vertices are the fill, and each edge then adds six vertices.
    const engine::ccV2F_C4B_T2F* v = node->getVertices();
    // Fill: the first triangle is corners 0, 1, 2 unmoved.
    EXPECT_FLOAT_EQ(v[0].vertices.x, 16);
    EXPECT_FLOAT_EQ(v[0].vertices.y, 16);
    EXPECT_FLOAT_EQ(v[1].vertices.x, 48);
    EXPECT_FLOAT_EQ(v[2].vertices.y, 48);
    // First edge (16, 16) to (48, 16): corners move diagonally by one unit in each axis, so the
    // band runs from y = 15 to y = 17.
    const engine::ccV2F_C4B_T2F* edge = v + 6;
    // Sentinels, so the first edge vertex sets both bounds.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 6; ++i) {
        lowest = std::min(lowest, edge[i].vertices.y);
        highest = std::max(highest, edge[i].vertices.y);
        EXPECT_EQ(edge[i].colors.r, 255);
        EXPECT_EQ(edge[i].colors.g, 0);
        // Edge vertices carry a unit-length vector in their texture coordinates.
        EXPECT_FLOAT_EQ(std::hypot(edge[i].texCoords.u, edge[i].texCoords.v), 1.0f);
    }
    EXPECT_FLOAT_EQ(lowest, 15);
    EXPECT_FLOAT_EQ(highest, 17);
}

TEST_F(DrawNodeTest, WithoutBorderTheFillAndEdgesUseTheFillColourAndHalfUnitBand)
{
    // The width is 3, but with a zero-alpha border the checks below expect a half-unit band, so
    // the width does not widen it. A red of 0.5 becomes 0.5 * 255 = 127.5, stored as 127.
    node->drawPolygon(kSquare, 4, ccColor4F{0.5f, 1, 0, 1}, 3, kNoBorder);
    const engine::ccV2F_C4B_T2F* v = node->getVertices();
    for (unsigned int i = 0; i < node->getVertexCount(); ++i) {
        EXPECT_EQ(v[i].colors.r, 127) << "vertex " << i;  // truncated, not rounded
        EXPECT_EQ(v[i].colors.g, 255) << "vertex " << i;
    }
    // The counter-clockwise square's edge normals point inward, so the fill grows by half a unit.
    EXPECT_FLOAT_EQ(v[0].vertices.x, 15.5f);
    EXPECT_FLOAT_EQ(v[0].vertices.y, 15.5f);
    const engine::ccV2F_C4B_T2F* edge = v + 6;
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 6; ++i) {
        lowest = std::min(lowest, edge[i].vertices.y);
        highest = std::max(highest, edge[i].vertices.y);
    }
    EXPECT_FLOAT_EQ(lowest, 15.5f);
    EXPECT_FLOAT_EQ(highest, 16.5f);
}

TEST_F(DrawNodeTest, BufferGrowsByItsSizeOrByTheRequestWhicheverIsLarger)
{
    // Mirrors the growth rule: when a polygon would overflow, capacity grows by the larger of its
    // current size and the vertices the polygon needs.
    unsigned int expectedCapacity = 512;
    unsigned int count = 0;
    // A 67-gon alone needs more than the whole initial buffer.
    const std::vector<CCPoint> many = regularPolygon(67, 20);
    // The trace runs as follows. 30 fits in 512. Adding 597 makes 627, so capacity becomes 512 +
    // 597 = 1109. Two squares bring the count to 687. Adding 597 makes 1284, so capacity becomes
    // 1109 + 1109 = 2218. The last 67-gon and square fit, ending at 1911.
    const struct {
        const CCPoint* points;
        unsigned int size;
    } steps[] = {
        {kSquare, 4},      {many.data(), 67}, {kSquare, 4}, {kSquare, 4},
        {many.data(), 67}, {many.data(), 67}, {kSquare, 4},
    };
    for (const auto& step : steps) {
        const unsigned int added = verticesFor(step.size);
        if (count + added > expectedCapacity) {
            expectedCapacity += std::max(expectedCapacity, added);
        }
        count += added;
        node->drawPolygon(step.points, step.size, kGreenF, 0, kNoBorder);
        EXPECT_EQ(node->getVertexCount(), count);
        EXPECT_EQ(node->getVertexCapacity(), expectedCapacity);
    }
    // The final capacity, 2218, spelled out as the two growth steps.
    EXPECT_EQ(node->getVertexCapacity(), 512u + 597u + 1109u);
}

TEST_F(DrawNodeTest, PolygonsWithoutAnOutlineToOffsetAreLeftOut)
{
    struct Case {
        const char* what;
        std::vector<CCPoint> points;
    };
    // Each case has fewer than three distinct points, or an edge of zero length, or an edge that
    // doubles back along the previous one.
    const Case cases[] = {
        {"no points", {}},
        {"one point", {CCPoint(1, 1)}},
        {"two points", {CCPoint(1, 1), CCPoint(9, 9)}},
        {"repeated point", {CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 0), CCPoint(0, 10)}},
        {"all one point", {CCPoint(5, 5), CCPoint(5, 5), CCPoint(5, 5)}},
        {"edge turning back", {CCPoint(0, 0), CCPoint(10, 0), CCPoint(5, 0)}},
    };
    // One node serves every case, so each case must leave the vertex count at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        node->drawPolygon(c.points.data(), static_cast<unsigned int>(c.points.size()), kGreenF, 1,
                          kRedF);
        EXPECT_EQ(node->getVertexCount(), 0u);
    }
    // With an empty buffer, drawing leaves the cleared surface transparent.
    node->draw();
    EXPECT_PIXEL_NEAR(pixel(5, 5), kTransparent);
}

// Every drawing test runs with and without vertex array objects.
class DrawNodePixels : public DrawTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The extension switch is set before DrawTest::SetUp, so it is already in effect for
        // everything that setup does.
        engine::ccGLSetExtensionsEnabled(GetParam());
        DrawTest::SetUp();
        // Skipping after the base SetUp lets TearDown still run and turn extensions back on.
        if (GetParam() && !engine::ccGLSupportsVertexArrays()) {
            GTEST_SKIP() << "no vertex array objects";
        }
        node = CCDrawNode::create();
        ASSERT_NE(node, nullptr);
    }

    void TearDown() override
    {
        DrawTest::TearDown();
        // Later suites expect extensions enabled again.
        engine::ccGLSetExtensionsEnabled(true);
    }

    std::string frameName(const char* what) const
    {
        // The suffix keeps the frames saved by the two parameter values apart.
        return std::string(what) + (GetParam() ? "_vao" : "_no_vao");
    }

    CCDrawNode* node = nullptr;
};

INSTANTIATE_TEST_SUITE_P(VertexArrays, DrawNodePixels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the instances after the parameter rather than by index.
                             return info.param ? "WithVAO" : "WithoutVAO";
                         });

TEST_P(DrawNodePixels, FillsAPolygonWithABorderBand)
{
    // With width 2 the band reaches 2 units either side of each edge: x 14 to 18 on the left, and
    // up to y = 50 on the top edge at y = 48.
    node->drawPolygon(kSquare, 4, kGreenF, 2, kRedF);
    node->draw();

    EXPECT_PIXEL_NEAR(pixel(32, 32), kGreen);
    EXPECT_PIXEL_NEAR(pixel(19, 32), kGreen);
    // The left edge x = 16 carries a band from x = 14 to 18.
    EXPECT_PIXEL_NEAR(pixel(14, 32), kRed);
    EXPECT_PIXEL_NEAR(pixel(17, 32), kRed);
    EXPECT_PIXEL_NEAR(pixel(12, 32), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(32, 49), kRed);
    EXPECT_PIXEL_NEAR(pixel(32, 51), kTransparent);
    // The fill and the border band go out in a single draw call.
    EXPECT_EQ(drawsSinceSetUp(), 1u);
    saveFrameOnFailure(frameName("draw_node_border"));
}

TEST_P(DrawNodePixels, DrawsAThinSegmentAndASmallDot)
{
    // A segment: a rectangle two units thick from (8, 40) to (56, 42).
    const CCPoint segment[] = {CCPoint(8, 40), CCPoint(56, 40), CCPoint(56, 42), CCPoint(8, 42)};
    // A dot: a small octagon around (20, 16).
    const std::vector<CCPoint> dot = [] {
        std::vector<CCPoint> points;
        for (int i = 0; i < 8; ++i) {
            const float angle = 6.2831855f * i / 8;
            points.emplace_back(20 + 3 * std::cos(angle), 16 + 3 * std::sin(angle));
        }
        return points;
    }();
    node->drawPolygon(segment, 4, kRedF, 0, kNoBorder);
    node->drawPolygon(dot.data(), 8, kGreenF, 0, kNoBorder);
    node->draw();

    EXPECT_PIXEL_NEAR(pixel(30, 40), kRed);
    EXPECT_PIXEL_NEAR(pixel(30, 41), kRed);
    EXPECT_PIXEL_NEAR(pixel(30, 38), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(30, 43), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(20, 16), kGreen);
    EXPECT_PIXEL_NEAR(pixel(21, 17), kGreen);
    EXPECT_PIXEL_NEAR(pixel(26, 16), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(20, 22), kTransparent);
    EXPECT_EQ(drawsSinceSetUp(), 1u) << "all shapes in one draw call";
    saveFrameOnFailure(frameName("draw_node_segment_dot"));
}

TEST_P(DrawNodePixels, BlendsPremultipliedColourOverWhatIsThere)
{
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Blending is GL_ONE, GL_ONE_MINUS_SRC_ALPHA (set in DrawTest), and the node premultiplies the
    // colour. The source becomes (0.5, 0, 0, 0.5). The blue below keeps 1 - 0.5 of itself, giving
    // about (127, 0, 128, 255) within 2.
    node->drawPolygon(kSquare, 4, ccColor4F{1, 0, 0, 0.5f}, 0, kNoBorder);
    node->draw();
    EXPECT_TRUE(engine_gl_test::near(pixel(32, 32), Pixel{127, 0, 128, 255}, 2))
        << testing_support::describe(pixel(32, 32));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_P(DrawNodePixels, ChangesReachGLAtTheNextDraw)
{
    const CCPoint left[] = {CCPoint(4, 4), CCPoint(20, 4), CCPoint(20, 20), CCPoint(4, 20)};
    const CCPoint right[] = {CCPoint(40, 4), CCPoint(56, 4), CCPoint(56, 20), CCPoint(40, 20)};
    // drawPolygon appends, so the second square joins the first, and both show after the next
    // draw.
    node->drawPolygon(left, 4, kGreenF, 0, kNoBorder);
    node->draw();
    EXPECT_PIXEL_NEAR(pixel(12, 12), kGreen);
    EXPECT_PIXEL_NEAR(pixel(48, 12), kTransparent);

    glClear(GL_COLOR_BUFFER_BIT);
    node->drawPolygon(right, 4, kRedF, 0, kNoBorder);
    node->draw();
    EXPECT_PIXEL_NEAR(pixel(12, 12), kGreen);
    EXPECT_PIXEL_NEAR(pixel(48, 12), kRed);

    glClear(GL_COLOR_BUFFER_BIT);
    // After clear, a draw with no vertices still counts, which makes three draws in all.
    node->clear();
    node->draw();
    EXPECT_PIXEL_NEAR(pixel(12, 12), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(48, 12), kTransparent);
    EXPECT_EQ(drawsSinceSetUp(), 3u);
}

TEST_P(DrawNodePixels, VisitPlacesTheShapesWithTheNodeTransform)
{
    const CCPoint small[] = {CCPoint(0, 0), CCPoint(8, 0), CCPoint(8, 8), CCPoint(0, 8)};
    node->drawPolygon(small, 4, kGreenF, 0, kNoBorder);
    // visit applies the node's position, moving the 8 by 8 square from (0, 0) to (30, 10). Its
    // centre is then at (34, 14).
    node->setPosition(CCPoint(30, 10));
    node->visit();
    EXPECT_PIXEL_NEAR(pixel(4, 4), kTransparent);
    EXPECT_PIXEL_NEAR(pixel(34, 14), kGreen);
}

TEST_P(DrawNodePixels, OtherDrawingAfterwardsIsNotCaughtInTheNodesVertexArray)
{
    node->drawPolygon(kSquare, 4, kGreenF, 0, kNoBorder);
    node->draw();
    // A primitive sets its attribute arrays up directly; then the node must still draw.
    engine::ccDrawSolidRect(CCPoint(0, 0), CCPoint(8, 8), kRedF);
    glClear(GL_COLOR_BUFFER_BIT);
    node->draw();
    EXPECT_PIXEL_NEAR(pixel(32, 32), kGreen);
    EXPECT_PIXEL_NEAR(pixel(4, 4), kTransparent);
}

}  // namespace
