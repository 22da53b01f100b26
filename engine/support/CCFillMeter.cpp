/*
 * Measures how many window pixels draws cover while metering is on. Each add call builds one
 * Coverage from the current projection, model-view and viewport, narrowed by the scissor box when
 * that test is enabled. It maps each vertex to window coordinates, clips every triangle to that
 * area and adds the clipped area to one running total. start zeroes the total and stop only lowers
 * the flag, so pixels() keeps the last total; the add functions themselves do not test the flag.
 */
#include "engine/support/CCFillMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/kmGL.h"
#include "engine/math/kmMat4.h"

namespace engine {

bool CCFillMeter::s_on = false;
// A double because clipped triangle areas are fractional and are summed without rounding.
double CCFillMeter::s_pixels = 0;

namespace {

struct WindowPoint {
    double x, y;
};

// Where the current matrices and viewport put a draw's vertices, and how much of the viewport
// its triangles cover.
class Coverage {
public:
    // Built once per add call, so every vertex of a batch uses the same matrices, viewport and
    // scissor; a change made between calls is seen only by the next call. Example: viewport
    // (0,0,800,600) with scissor box (100,50,200,100) leaves m_area 100..300 by 50..150.
    Coverage()
    {
        kmMat4 projection;
        kmMat4 modelView;
        kmGLGetMatrix(KM_GL_PROJECTION, &projection);
        kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
        // Projection times model-view, so a vertex goes through the model-view first and the
        // projection second.
        kmMat4Multiply(&m_transform, &projection, &modelView);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        m_area[0] = m_viewport[0];
        m_area[1] = m_viewport[1];
        m_area[2] = m_viewport[0] + m_viewport[2];
        m_area[3] = m_viewport[1] + m_viewport[3];
        if (glIsEnabled(GL_SCISSOR_TEST)) {
            GLint box[4];
            glGetIntegerv(GL_SCISSOR_BOX, box);
            m_area[0] = std::max<double>(m_area[0], box[0]);
            m_area[1] = std::max<double>(m_area[1], box[1]);
            m_area[2] = std::min<double>(m_area[2], box[0] + box[2]);
            m_area[3] = std::min<double>(m_area[3], box[1] + box[3]);
        }
    }

    WindowPoint place(float x, float y, float z) const
    {
        kmVec4 position;
        kmVec4Fill(&position, x, y, z, 1);
        kmVec4 clip;
        kmVec4Transform(&clip, &position, &m_transform);
        // Vertices behind the eye are not part of any 2D frame; keep the division finite.
        const double w = std::fabs(clip.w) > 1e-6 ? clip.w : 1e-6;
        // Perspective division, then normalised -1..1 mapped onto the viewport. Example: viewport
        // (0,0,800,600) and x/w = 0.5 give 0 + 1.5 * 0.5 * 800 = 600.
        return {m_viewport[0] + (clip.x / w + 1) * 0.5 * m_viewport[2],
                m_viewport[1] + (clip.y / w + 1) * 0.5 * m_viewport[3]};
    }

    // The area of the triangle inside the viewport and the scissor box, in pixels.
    double triangle(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c) const
    {
        // An empty area, such as a scissor box wholly outside the viewport or a zero-size
        // viewport, covers nothing and skips the clipping.
        if (m_area[2] <= m_area[0] || m_area[3] <= m_area[1]) {
            return 0;
        }
        std::vector<WindowPoint> polygon = {a, b, c};
        const double left = m_area[0];
        const double bottom = m_area[1];
        const double right = m_area[2];
        const double top = m_area[3];
        // One clipping pass per edge of the area. Each pass may add a vertex, so a triangle can
        // end as a polygon of up to seven points, or as none when it lies outside.
        polygon = clip(polygon, [&](const WindowPoint& p) { return p.x - left; });
        polygon = clip(polygon, [&](const WindowPoint& p) { return right - p.x; });
        polygon = clip(polygon, [&](const WindowPoint& p) { return p.y - bottom; });
        polygon = clip(polygon, [&](const WindowPoint& p) { return top - p.y; });
        // Shoelace formula over the clipped polygon; the absolute value makes the result
        // independent of winding, so back-facing triangles count too. Example: (0,0), (10,0),
        // (0,10) give twiceArea 100 and an area of 50.
        double twiceArea = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const WindowPoint& p = polygon[i];
            const WindowPoint& q = polygon[(i + 1) % polygon.size()];
            twiceArea += p.x * q.y - q.x * p.y;
        }
        return std::fabs(twiceArea) / 2;
    }

private:
    // Keeps the part of the polygon where the edge's measure is not negative.
    template <typename Inside>
    static std::vector<WindowPoint> clip(const std::vector<WindowPoint>& polygon, Inside inside)
    {
        // Keeps each inside point, and where edge p to q crosses the boundary adds the crossing at
        // t = dp / (dp - dq). The signs differ there, so the divisor is never zero. Example: dp =
        // 2 and dq = -6 give t = 0.25.
        std::vector<WindowPoint> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const WindowPoint& p = polygon[i];
            const WindowPoint& q = polygon[(i + 1) % polygon.size()];
            const double dp = inside(p);
            const double dq = inside(q);
            if (dp >= 0) {
                kept.push_back(p);
            }
            if ((dp >= 0) != (dq >= 0)) {
                const double t = dp / (dp - dq);
                kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        return kept;
    }

    kmMat4 m_transform;
    // x, y, width and height as GL reports them.
    GLint m_viewport[4] = {0, 0, 0, 0};
    // Where drawing can land: left, bottom, right, top.
    double m_area[4] = {0, 0, 0, 0};
};

}  // namespace

void CCFillMeter::start()
{
    // The total is reset before the flag is raised, so a restart never adds to an old count.
    s_pixels = 0;
    s_on = true;
}

void CCFillMeter::stop()
{
    // Leaves s_pixels as it is, so the count can be read after stopping.
    s_on = false;
}

void CCFillMeter::addQuads(const ccV3F_C4B_T2F_Quad* quads, unsigned int count)
{
    const Coverage coverage;
    for (unsigned int i = 0; i < count; ++i) {
        const auto place = [&](const ccV3F_C4B_T2F& corner) {
            return coverage.place(corner.vertices.x, corner.vertices.y, corner.vertices.z);
        };
        const WindowPoint tl = place(quads[i].tl);
        const WindowPoint bl = place(quads[i].bl);
        const WindowPoint tr = place(quads[i].tr);
        const WindowPoint br = place(quads[i].br);
        // Each quad is split along its tr to bl diagonal; only positions are used, so colour and
        // texture coordinates do not matter.
        s_pixels += coverage.triangle(tl, bl, tr) + coverage.triangle(br, tr, bl);
    }
}

void CCFillMeter::addVertices(GLenum mode, const GLfloat* positions, size_t stride, int dimensions,
                              unsigned int count)
{
    // Lines and points return before the GL state is read.
    if (mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP && mode != GL_TRIANGLE_FAN) {
        return;
    }
    const Coverage coverage;
    std::vector<WindowPoint> placed;
    placed.reserve(count);
    const auto* bytes = reinterpret_cast<const unsigned char*>(positions);
    for (unsigned int i = 0; i < count; ++i) {
        const auto* position = reinterpret_cast<const GLfloat*>(bytes + i * stride);
        placed.push_back(
            coverage.place(position[0], position[1], dimensions > 2 ? position[2] : 0));
    }
    // Fewer than three vertices give no triangle. GL_TRIANGLES takes only i = 2, 5, 8 and so on,
    // each with the two vertices before it. A strip takes every consecutive triple, and a fan
    // joins vertex 0 to each later pair. Example: a strip of 5 vertices gives (0,1,2), (1,2,3) and
    // (2,3,4).
    for (unsigned int i = 2; i < count; ++i) {
        if (mode == GL_TRIANGLES && i % 3 != 2) {
            continue;
        }
        const WindowPoint& first = mode == GL_TRIANGLE_FAN ? placed[0] : placed[i - 2];
        s_pixels += coverage.triangle(first, placed[i - 1], placed[i]);
    }
}

void CCFillMeter::addIndexedTriangles(const ccVertex3F* vertices, const GLushort* indices,
                                      unsigned int indexCount)
{
    const Coverage coverage;
    // Testing i + 2 < indexCount drops a trailing incomplete triple without unsigned underflow; 7
    // indices give two triangles.
    for (unsigned int i = 0; i + 2 < indexCount; i += 3) {
        const auto place = [&](GLushort index) {
            const ccVertex3F& v = vertices[index];
            return coverage.place(v.x, v.y, v.z);
        };
        s_pixels +=
            coverage.triangle(place(indices[i]), place(indices[i + 1]), place(indices[i + 2]));
    }
}

}  // namespace engine
