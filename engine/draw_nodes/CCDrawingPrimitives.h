#ifndef ENGINE_DRAW_NODES_CCDRAWINGPRIMITIVES_H
#define ENGINE_DRAW_NODES_CCDRAWINGPRIMITIVES_H

// Untextured shapes drawn at once, with the current model-view and projection matrices, in one
// uniform colour: for a node's draw override (debug outlines, stencil rectangles). Each function
// is one GL draw call. Main (GL) thread only.

#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"

namespace engine {

// Gives back the program the primitives hold; the next primitive fetches it again.
void ccDrawFree();

// The colour of ccDrawPoly and ccDrawCircle; white at first.
void ccDrawColor4F(float r, float g, float b, float a);

// A convex polygon filled as a triangle fan, in the given colour.
void ccDrawSolidPoly(const CCPoint* poli, unsigned int numberOfPoints, ccColor4F color);
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);

// An outline: a line loop when closed, else a line strip.
void ccDrawPoly(const CCPoint* vertices, unsigned int numOfVertices, bool closePolygon);

// A circle outline of the given number of segments starting at the angle (radians), stretched
// by the scales; with drawLineToCenter a last line runs from the rim to the centre. Nothing is
// drawn for 0 segments.
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter, float scaleX, float scaleY);
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter);

}  // namespace engine

#endif  // ENGINE_DRAW_NODES_CCDRAWINGPRIMITIVES_H
