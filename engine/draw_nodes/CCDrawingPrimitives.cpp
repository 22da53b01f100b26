/*
 * Draws untextured shapes straight from client memory with one shared program for position and
 * uniform colour, which is fetched and retained on first use and given back by ccDrawFree. Every
 * public function ends in drawPoints, which binds the program, sets the colour uniform, points the
 * position attribute at the float pairs and issues one glDrawArrays. ccDrawPoly and ccDrawCircle
 * use the colour stored by ccDrawColor4F, while the solid shapes use their colour argument.
 */
#include "engine/draw_nodes/CCDrawingPrimitives.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>

#include "engine/CCDirector.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCFillMeter.h"

namespace engine {

// Lets asFloats hand a CCPoint array to GL as its float pairs without copying.
static_assert(sizeof(CCPoint) == 2 * sizeof(GLfloat),
              "point arrays go to GL as tightly packed pairs of floats");

namespace {

bool s_bInitialized = false;
CCGLProgram* s_pShader = nullptr;
GLint s_nColorLocation = -1;
GLint s_nPointSizeLocation = -1;
ccColor4F s_tColor = {1.0f, 1.0f, 1.0f, 1.0f};

void lazy_init()
{
    if (s_bInitialized) {
        return;
    }
    s_pShader = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    // Retained so the program stays held until ccDrawFree, which also clears s_bInitialized so the
    // next call fetches it again.
    s_pShader->retain();
    s_nColorLocation = s_pShader->getUniformLocationForName("u_color");
    s_nPointSizeLocation = s_pShader->getUniformLocationForName("u_pointSize");
    s_bInitialized = true;
}

// Draws the points (pairs of floats) in the colour, with the mode.
void drawPoints(GLenum mode, const GLfloat* points, GLsizei count, const ccColor4F& color)
{
    lazy_init();
    s_pShader->use();
    s_pShader->setUniformsForBuiltins();
    // Sends r, g, b and a as one vec4 read from &color.r onward.
    s_pShader->setUniformLocationWith4fv(s_nColorLocation, &color.r, 1);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    // Stride 0 means tightly packed pairs; with no buffer bound to GL_ARRAY_BUFFER, GL reads the
    // pointer as client memory.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(mode, 0, count);
    ccGLDrawIssued();
    if (CCFillMeter::isOn()) {
        // The meter gets the same pairs: 2 floats, 8 bytes apart.
        CCFillMeter::addVertices(mode, points, 2 * sizeof(GLfloat), 2,
                                 static_cast<unsigned int>(count));
    }
}

const GLfloat* asFloats(const CCPoint* points)
{
    return reinterpret_cast<const GLfloat*>(points);
}

}  // namespace

void ccDrawFree()
{
    if (s_pShader) {
        s_pShader->release();
        s_pShader = nullptr;
    }
    s_bInitialized = false;
}

void ccDrawColor4F(float r, float g, float b, float a)
{
    s_tColor = ccColor4F{r, g, b, a};
}

void ccDrawSolidPoly(const CCPoint* poli, unsigned int numberOfPoints, ccColor4F color)
{
    // Uses the colour argument, not the colour set by ccDrawColor4F.
    drawPoints(GL_TRIANGLE_FAN, asFloats(poli), static_cast<GLsizei>(numberOfPoints), color);
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color)
{
    // The corners run around the rectangle, so the fan origin, (destination.x, origin.y),
    // destination, (origin.x, destination.y) covers it with two triangles.
    const CCPoint corners[] = {
        origin,
        CCPoint(destination.x, origin.y),
        destination,
        CCPoint(origin.x, destination.y),
    };
    ccDrawSolidPoly(corners, 4, color);
}

void ccDrawPoly(const CCPoint* vertices, unsigned int numOfVertices, bool closePolygon)
{
    drawPoints(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, asFloats(vertices),
               static_cast<GLsizei>(numOfVertices), s_tColor);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter, float scaleX, float scaleY)
{
    // The program is loaded even when 0 segments then draw nothing.
    lazy_init();
    if (segments == 0) {
        return;
    }
    // In size_t so that the largest segment counts cannot wrap into a small allocation.
    const size_t pointCount = static_cast<size_t>(segments) + 2;
    // segments + 1 rim points, the first and last both at the starting angle, plus the centre;
    // calloc zeroes them.
    GLfloat* points = static_cast<GLfloat*>(std::calloc(pointCount * 2, sizeof(GLfloat)));
    if (!points) {
        return;
    }
    // A full turn 2π split into equal steps: 4 segments from angle 0 give rim points at 0, π/2, π,
    // 3π/2 and 2π, then the centre, 6 points in all.
    const float coef = 6.2831855f / segments;
    for (size_t i = 0; i <= segments; ++i) {
        const float rads = angle + coef * i;
        // The scales stretch the offset from the centre, not the centre itself.
        points[i * 2] = center.x + scaleX * (radius * std::cos(rads));
        points[i * 2 + 1] = center.y + scaleY * (radius * std::sin(rads));
    }
    points[(pointCount - 1) * 2] = center.x;
    points[(pointCount - 1) * 2 + 1] = center.y;

    // Leaving out the last point ends the strip on the rim; including it adds the line from the
    // rim back to the centre.
    const size_t drawn = drawLineToCenter ? pointCount : pointCount - 1;
    drawPoints(GL_LINE_STRIP, points, static_cast<GLsizei>(drawn), s_tColor);
    // Freed only after glDrawArrays has read the client array.
    std::free(points);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter)
{
    ccDrawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f);
}

}  // namespace engine
