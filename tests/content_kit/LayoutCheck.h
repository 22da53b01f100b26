#ifndef TESTS_CONTENT_KIT_LAYOUTCHECK_H
#define TESTS_CONTENT_KIT_LAYOUTCHECK_H

// What a person would call wrong in a generated layout, found by one walk over its widgets:
// a shown widget past the layout's design size or past the 640 x 960 screen, two shown siblings
// over each other when neither overlays on purpose, a widget set out in rows outside its parent,
// a text longer or taller than its box. Each fault is one line naming the widget.

#include <string>
#include <utility>
#include <vector>

#include "tests/support/content/Layout.h"
#include "tests/support/content/Manifests.h"

namespace kit_test {

// How wide and high a widget's text is drawn: atlas labels in the kit's character map, labels,
// text fields and button titles in their point size, a character outside ASCII as wide as the
// size and one inside it a little over half as wide.
std::pair<float, float> TextExtent(const contentkit::WidgetNode& node);

bool Overlap(const contentkit::Box& a, const contentkit::Box& b);

// The faults of the manifest's layout as the kit generates it; empty when it is sound.
std::vector<std::string> LayoutFaults(const contentkit::LayoutManifest& manifest);

}  // namespace kit_test

#endif
