/*
 * Draws the demo's pictures onto Canvas objects: faces, hero figures, rings, bursts, arrows,
 * bevelled panels, floors, tokens, stars, padlocks, skies, clouds and captioned panels, plus the
 * element colours. The round shapes are built from the private Disc helper, which fills every
 * pixel whose centre lies within a radius, and from Line, which strings such discs along a
 * segment. Several pictures are composed from others: HeroFigure pastes a FaceBall, Padlock draws
 * a Ring and a Bevelled body, and Captioned starts from Bevelled. Later drawing covers earlier
 * pixels, so the order of calls sets which layer shows.
 */
#include "tests/support/content/DemoArt.h"

#include <algorithm>
#include <cmath>

#include "tests/support/content/PixelFont.h"

namespace contentkit {

namespace {

const float kPi = 3.14159265f;

// Moves each channel toward 255 by the given share and keeps alpha; 100 lightened by 0.5 gives 100
// + 155 × 0.5 = 177.5, truncated to 177.
Colour Lighten(Colour colour, float amount)
{
    const auto up = [amount](uint8_t channel) {
        return static_cast<uint8_t>(channel + (255 - channel) * amount);
    };
    return {up(colour.r), up(colour.g), up(colour.b), colour.a};
}

// Scans the square around the circle, ceil(2r) + 1 pixels wide, and tests pixel centres; a radius
// of 2 about (5, 5) scans columns and rows 3 to 7.
void Disc(Canvas& canvas, float centreX, float centreY, float radius, Colour colour)
{
    const int left = static_cast<int>(std::floor(centreX - radius));
    const int top = static_cast<int>(std::floor(centreY - radius));
    const int span = static_cast<int>(std::ceil(2 * radius)) + 1;
    for (int y = top; y < top + span; ++y) {
        for (int x = left; x < left + span; ++x) {
            const float dx = x + 0.5f - centreX, dy = y + 0.5f - centreY;
            if (dx * dx + dy * dy <= radius * radius) {
                canvas.FillRect(x, y, 1, 1, colour);
            }
        }
    }
}

// A thick line of round dots from one point to the other.
void Line(Canvas& canvas, float x0, float y0, float x1, float y1, float radius, Colour colour)
{
    // One disc per pixel of length; at least one step, so a zero-length line still draws a dot and
    // the division below never divides by zero.
    const int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        Disc(canvas, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, colour);
    }
}

}  // namespace

// Natures 1 to 5 each pick one of five colours; any other value is grey.
Colour ElementColour(int nature)
{
    static const Colour kElements[] = {
        {226, 72, 48, 255},  {52, 120, 226, 255}, {60, 170, 72, 255},
        {240, 200, 48, 255}, {140, 72, 190, 255},
    };
    return nature >= 1 && nature <= 5 ? kElements[nature - 1] : kGrey;
}

// Layers in order: a dark rim disc, the body inset by at least 2 pixels, a highlight up and left,
// two eyes, then a mouth of 13 dots.
Canvas FaceBall(int size, Colour colour)
{
    Canvas ball(size, size);
    const float middle = size / 2.0f;
    Disc(ball, middle, middle, middle, Shade(colour, 0.5f));
    Disc(ball, middle, middle, middle - std::max(2.0f, size / 20.0f), colour);
    Disc(ball, middle * 0.7f, middle * 0.6f, size / 8.0f, Lighten(colour, 0.45f));
    const Colour ink = Shade(colour, 0.25f);
    Disc(ball, middle - size * 0.15f, middle * 0.9f, size / 14.0f, ink);
    Disc(ball, middle + size * 0.15f, middle * 0.9f, size / 14.0f, ink);
    const float mouth = size * 0.22f;
    for (int step = 0; step <= 12; ++step) {
        // Angles run from 0.15π to 0.85π, where the sine is positive, so the arc bows to larger y
        // than its centre.
        const float angle = kPi * (0.15f + 0.7f * step / 12.0f);
        Disc(ball, middle + mouth * std::cos(angle),
             middle * 1.05f + mouth * std::sin(angle) * 0.8f, std::max(1.0f, size / 40.0f), ink);
    }
    return ball;
}

Canvas HeroFigure(int width, int height, Colour colour)
{
    Canvas figure(width, height);
    // The shoulders: the top of a disc that the bottom edge cuts.
    const float shoulders = width * 0.5f;
    // The shoulder disc is centred one radius below this line, so only its top shows; for 100 ×
    // 120 the radius is 50, the top is at 80 and the centre at 130, past the bottom edge.
    const float shouldersTop = height - width * 0.4f;
    Disc(figure, width / 2.0f, shouldersTop + shoulders, shoulders, Shade(colour, 0.5f));
    Disc(figure, width / 2.0f, shouldersTop + shoulders, shoulders - 3, Shade(colour, 0.8f));
    // The head sits on them.
    const int headSize = std::min(width, height) * 17 / 20;
    const Canvas head = FaceBall(headSize, colour);
    const int left = (width - headSize) / 2;
    const int top = std::max(0, static_cast<int>(shouldersTop) + headSize / 5 - headSize);
    for (int y = 0; y < headSize; ++y) {
        for (int x = 0; x < headSize; ++x) {
            // Only pixels with some alpha are copied, so the shoulders stay visible around the
            // round head.
            if (head.At(x, y).a > 0) {
                figure.FillRect(left + x, top + y, 1, 1, head.At(x, y));
            }
        }
    }
    return figure;
}

Canvas Ring(int size, int thickness, Colour colour)
{
    Canvas ring(size, size);
    const float middle = size / 2.0f;
    Disc(ring, middle, middle, middle, colour);
    // The inner disc is painted with kTransparent after the full disc, leaving a band the given
    // thickness wide.
    Disc(ring, middle, middle, middle - thickness, kTransparent);
    return ring;
}

Canvas Burst(int size, Colour colour)
{
    Canvas burst(size, size);
    const float middle = size / 2.0f;
    for (int ray = 0; ray < 8; ++ray) {
        // Eight rays 45° apart; even rays reach 0.95 of the half size and odd ones 0.65, so long
        // and short rays alternate.
        const float angle = ray * kPi / 4;
        const float reach = middle * (ray % 2 == 0 ? 0.95f : 0.65f);
        Line(burst, middle, middle, middle + reach * std::cos(angle),
             middle + reach * std::sin(angle), std::max(1.5f, size / 24.0f), colour);
    }
    Disc(burst, middle, middle, size / 5.0f, Lighten(colour, 0.7f));
    return burst;
}

Canvas AimArrow(int width, int height, Colour colour)
{
    Canvas arrow(width, height);
    const int half = height / 2;
    // The head takes the top rows and the shaft runs from there to the middle, so the arrow fills
    // only the upper half of its height.
    const int head = std::min(width, half / 2);
    const int shaft = std::max(2, width / 4);
    arrow.FillRect((width - shaft) / 2, head, shaft, half - head, colour);
    for (int row = 0; row < head; ++row) {
        // Each head row widens until the last is the full width; at width 20 and height 40 the
        // head is 10 rows, from 2 wide to 20.
        const int across = width * (row + 1) / head;
        arrow.FillRect((width - across) / 2, row, across, 1, colour);
    }
    return arrow;
}

Canvas Bevelled(int width, int height, Colour colour)
{
    Canvas picture(width, height);
    // The corner radius is at most 6 and a quarter of each side, and the edge is 1 or 2 pixels; a
    // 40 × 16 panel gets corner 4 and edge 2.
    const float corner = std::min({6.0f, width / 4.0f, height / 4.0f});
    const int edge = std::max(1, std::min({2, width / 8, height / 8}));
    // Draws a rounded rectangle inset on every side: two crossing rectangles plus four corner
    // discs.
    const auto rounded = [&](Canvas& canvas, float inset, Colour fill) {
        const float r = std::max(0.0f, corner - inset);
        canvas.FillRect(static_cast<int>(inset + r), static_cast<int>(inset),
                        static_cast<int>(width - 2 * (inset + r)),
                        static_cast<int>(height - 2 * inset), fill);
        canvas.FillRect(static_cast<int>(inset), static_cast<int>(inset + r),
                        static_cast<int>(width - 2 * inset),
                        static_cast<int>(height - 2 * (inset + r)), fill);
        for (const float x : {inset + r, width - inset - r}) {
            for (const float y : {inset + r, height - inset - r}) {
                Disc(canvas, x, y, r, fill);
            }
        }
    };
    // The darker shape first, then the colour inset by the edge, leaving a dark outline.
    rounded(picture, 0, Shade(colour, 0.45f));
    rounded(picture, static_cast<float>(edge), colour);
    // A lighter band an eighth of the height high under the top edge and a darker one above the
    // bottom edge.
    const int band = std::max(1, height / 8);
    picture.FillRect(static_cast<int>(corner), edge, static_cast<int>(width - 2 * corner), band,
                     Lighten(colour, 0.35f));
    picture.FillRect(static_cast<int>(corner), height - edge - band,
                     static_cast<int>(width - 2 * corner), band, Shade(colour, 0.8f));
    return picture;
}

Canvas FloorBand(int size, Colour colour)
{
    Canvas band = Canvas::Flat(size, size, colour);
    const int stone = 80;
    const Colour joint = Shade(colour, 0.8f);
    // Horizontal joints every 40 rows; the vertical joints of every other course shift by 40 so
    // the stones sit like bricks.
    for (int y = 0; y < size; y += stone / 2) {
        band.FillRect(0, y, size, 2, joint);
        const int offset = (y / (stone / 2)) % 2 == 0 ? 0 : stone / 2;
        for (int x = offset; x < size; x += stone) {
            band.FillRect(x, y, 2, stone / 2, joint);
        }
    }
    return band;
}

Canvas Token(int width, int height, Colour colour, const std::string& words)
{
    Canvas token(width, height);
    const float radius = std::min(width, height) / 2.0f;
    Disc(token, width / 2.0f, height / 2.0f, radius, Shade(colour, 0.55f));
    Disc(token, width / 2.0f, height / 2.0f, radius - std::max(1.0f, radius / 6), colour);
    if (!words.empty()) {
        // The text's width at scale 1 is found by drawing it once on a one-pixel canvas, then the
        // scale is the largest whole number keeping it within 1.3 radii wide and one radius high,
        // but at least 1; radius 30 and text 12 wide give 39 / 12 = 3 across.
        const int oneScaleWidth = Canvas(1, 1).Text(0, 0, words, 1, kWhite);
        const int scale =
            std::max(1, std::min(static_cast<int>(radius * 1.3f) / std::max(1, oneScaleWidth),
                                 static_cast<int>(radius) / PixelFont::kHeight));
        token.Text((width - oneScaleWidth * scale) / 2, (height - PixelFont::kHeight * scale) / 2,
                   words, scale, kWhite);
    }
    return token;
}

// Inside the star: the point's angle from the top decides how far out its edge lies, between
// the inner and the outer radius.
Canvas Star(int width, int height, Colour colour)
{
    Canvas star(width, height);
    const float centreX = width / 2.0f, centreY = height / 2.0f;
    const float outer = std::min(width, height) / 2.0f, inner = outer * 0.45f;
    const Colour edge = Shade(colour, 0.6f);
    const float arm = 2 * kPi / 5;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = x + 0.5f - centreX, dy = y + 0.5f - centreY;
            // The angle is measured from straight up and folded into the range around the nearest
            // point, so reach is the outer radius at a point and falls linearly to the inner
            // radius midway between two.
            const float angle = std::fmod(std::atan2(dx, -dy) + 2 * kPi + arm / 2, arm) - arm / 2;
            const float reach = inner + (outer - inner) * (1 - std::fabs(angle) / (arm / 2));
            const float distance = std::hypot(dx, dy);
            // Pixels within 1.5 of the computed edge take the darker edge colour, outlining the
            // star.
            if (distance <= reach) {
                star.FillRect(x, y, 1, 1, distance > reach - 1.5f ? edge : colour);
            }
        }
    }
    return star;
}

Canvas Padlock(int width, int height, Colour colour)
{
    Canvas lock(width, height);
    // The shackle ring is three fifths of the smaller side and sits at the top; the body, drawn
    // after it, starts at the ring's middle and covers its lower half.
    const int shackle = std::min(width * 3 / 5, height * 3 / 5);
    lock.Draw(Ring(shackle, std::max(2, shackle / 6), Shade(colour, 0.7f)), (width - shackle) / 2,
              0);
    const int bodyHeight = height - shackle / 2;
    lock.Draw(Bevelled(width, bodyHeight, colour), 0, height - bodyHeight);
    const int hole = std::max(2, width / 8);
    // The keyhole starts a third of the way down the body and is a third of its height.
    lock.FillRect((width - hole) / 2, height - bodyHeight * 2 / 3, hole, bodyHeight / 3,
                  Shade(colour, 0.4f));
    return lock;
}

Canvas Sky(int width, int height, Colour colour)
{
    Canvas sky(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows lighten from none at the top to 0.45 at the last row; the max keeps the divisor 1
        // for a one-row sky.
        sky.FillRect(0, y, width, 1, Lighten(colour, 0.45f * y / std::max(1, height - 1)));
    }
    return sky;
}

Canvas Cloud(int width, int height, Colour colour)
{
    Canvas cloud(width, height);
    const float h = static_cast<float>(height);
    struct Puff {
        float x, y, radius;  // shares of the width, the height and the height
    };
    // Positions and radii are shares of the size, so the cloud scales with its canvas.
    static const Puff kPuffs[] = {{0.22f, 0.62f, 0.34f},
                                  {0.42f, 0.45f, 0.42f},
                                  {0.62f, 0.5f, 0.38f},
                                  {0.8f, 0.64f, 0.3f},
                                  {0.5f, 0.7f, 0.28f}};
    for (const Puff& puff : kPuffs) {
        Disc(cloud, puff.x * width, puff.y * h, puff.radius * h, Shade(colour, 0.85f));
    }
    // Each lighter puff is raised 2 and shrunk 3 over its darker twin, leaving a shaded rim lowest
    // along the bottom.
    for (const Puff& puff : kPuffs) {
        Disc(cloud, puff.x * width, puff.y * h - 2, puff.radius * h - 3, colour);
    }
    return cloud;
}

Canvas Captioned(int width, int height, Colour colour, const std::string& text)
{
    // Without text the picture is a flat panel, with no bevel.
    if (text.empty()) {
        return Canvas::Flat(width, height, colour);
    }
    Canvas picture = Bevelled(width, height, colour);
    const int oneScaleWidth = Canvas(1, 1).Text(0, 0, text, 1, kWhite);
    // The scale fits the text within the width less 16 and the height less 8, but never goes below
    // 1.
    const int scale = std::max(
        1, std::min((width - 16) / std::max(1, oneScaleWidth), (height - 8) / PixelFont::kHeight));
    picture.Text((width - oneScaleWidth * scale) / 2, (height - PixelFont::kHeight * scale) / 2,
                 text, scale, kWhite);
    return picture;
}

}  // namespace contentkit
