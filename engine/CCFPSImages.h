#ifndef ENGINE_CCFPSIMAGES_H
#define ENGINE_CCFPSIMAGES_H

namespace engine {

// The digits picture of the director's statistics, as PNG bytes.
extern const unsigned char cc_fps_images_png[];
unsigned int cc_fps_images_len();

}  // namespace engine

#endif  // ENGINE_CCFPSIMAGES_H
