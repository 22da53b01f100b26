#ifndef TESTS_SUPPORT_CONTENT_BLOODLINEMANIFESTS_H
#define TESTS_SUPPORT_CONTENT_BLOODLINEMANIFESTS_H

#include <vector>

#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/tables/TableTree.h"

namespace contentkit {

// The bloodline list and its row, the awakening screen and its result, the bring-up screen and
// its item picker.
std::vector<LayoutManifest> BloodlineManifests();

// What the bloodline screens read besides their layouts: the wing and light armatures, the
// bring-up's particles and the sounds (the state "bloodline").
StateContent BloodlineState();

// The rows of the demo's bloodlines (tests/peer/DemoBloodline.h): its heroes, the awakening
// rows, the bring-up items and the screens' texts.
void AddBloodlineRows(tablefixture::TableTree& tree);

// The pictures those rows name: the heroes' heads and figures, the items' icons.
bool WriteBloodlinePictures(ContentFolder& folder);

}  // namespace contentkit

#endif
