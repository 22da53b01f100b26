#ifndef TESTS_SUPPORT_CONTENT_DEMOART_H
#define TESTS_SUPPORT_CONTENT_DEMOART_H

// Pictures that read as a game rather than as coloured boxes: the balls of the field with a
// face, the rings and bursts of the battle's effects, the aim arrow and bevelled buttons. Each
// is drawn from a few numbers, so the demo keeps no binary art.

#include "tests/support/content/Canvas.h"

namespace contentkit {

// The colour of an element of the hero table (1 fire, 2 water, 3 wood, 4 light, 5 dark); grey
// for any other.
Colour ElementColour(int nature);

// A ball of the given diameter: a disc in the colour with a darker rim and a light spot, and a
// face (two eyes and a smile) on it; transparent outside the disc.
Canvas FaceBall(int size, Colour colour);
// A hero's full figure, standing on the picture's bottom: a face ball for the head over the
// shoulders, in the colour; transparent round it.
Canvas HeroFigure(int width, int height, Colour colour);
// A ring of the given diameter and thickness, transparent inside and out.
Canvas Ring(int size, int thickness, Colour colour);
// A burst of eight rays around a bright core, for hits and skill impacts.
Canvas Burst(int size, Colour colour);
// The aim arrow, pointing up: its lower half is empty, so that centred on a ball it starts at
// the ball and points where the ball will go; a shaft and a head in the upper half.
Canvas AimArrow(int width, int height, Colour colour);
// A button or frame: rounded corners, a dark edge, a light top line and a shaded bottom.
Canvas Bevelled(int width, int height, Colour colour);
// A picture that carries its words (a banner, a title, a button's label): bevelled, the words
// centred in the pixel font as large as they fit; a flat panel without words.
Canvas Captioned(int width, int height, Colour colour, const std::string& words);
// A square of the battle field's floor: flagstones of the colour with darker joints.
Canvas FloorBand(int size, Colour colour);
// A token: a disc with a darker rim and the words centred on it in white (a coin's letter, a
// mark's initial); a plain disc without words. Transparent outside the disc.
Canvas Token(int width, int height, Colour colour, const std::string& words = "");
// A five-pointed star filling the picture, with a darker edge.
Canvas Star(int width, int height, Colour colour);
// A padlock: a shackle over a body with a keyhole, transparent round it.
Canvas Padlock(int width, int height, Colour colour);
// A sky from the colour at the top to a lighter tone at the bottom.
Canvas Sky(int width, int height, Colour colour);
// A cloud of overlapping puffs in the colour, transparent round it.
Canvas Cloud(int width, int height, Colour colour);

}  // namespace contentkit

#endif
