#ifndef TESTS_SUPPORT_SCREENCOLOURS_H
#define TESTS_SUPPORT_SCREENCOLOURS_H

// Whether a colour the demo gives one picture alone (a hero's face) is seen where that picture
// should stand, in the last drawn frame.

#include <cstdlib>

#include "engine/cocoa/CCGeometry.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/Canvas.h"

namespace testing_support {

// How far a drawn pixel may stray from the picture's colour through blending and rounding.
const int kShownColourTolerance = 24;

// Whether a pixel near the colour lies in the square of the given half side around a point of
// the 640 x 960 design.
inline bool ShowsColourAround(const engine::CCPoint& centre, float half,
                              const contentkit::Colour& colour)
{
    const OffscreenGL* gl = OffscreenGL::shared();
    const float scale = gl->width() / 640.0f;
    for (float y = centre.y - half; y <= centre.y + half; y += 2) {
        for (float x = centre.x - half; x <= centre.x + half; x += 2) {
            const Pixel pixel =
                gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            if (std::abs(pixel.r - colour.r) <= kShownColourTolerance &&
                std::abs(pixel.g - colour.g) <= kShownColourTolerance &&
                std::abs(pixel.b - colour.b) <= kShownColourTolerance) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace testing_support

#endif
