#ifndef TESTS_SUPPORT_SCREENLETTERS_H
#define TESTS_SUPPORT_SCREENLETTERS_H

// Whether a picture carries words: the demo writes them in white, which no plain picture of its
// own holds, so white pixels inside a box drawn on screen mean letters there.

#include "engine/cocoa/CCGeometry.h"
#include "tests/support/OffscreenGL.h"

namespace testing_support {

// The white pixels of the last drawn frame inside a box given in design points (640 wide).
inline int LetterPixelsIn(const engine::CCRect& box)
{
    const OffscreenGL* gl = OffscreenGL::shared();
    const float scale = gl->width() / 640.0f;
    int lettered = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1 / scale) {
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1 / scale) {
            const Pixel p = gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            lettered += p.r > 240 && p.g > 240 && p.b > 240 ? 1 : 0;
        }
    }
    return lettered;
}

}  // namespace testing_support

#endif
