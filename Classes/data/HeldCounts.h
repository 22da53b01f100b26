#ifndef CLASSES_DATA_HELDCOUNTS_H
#define CLASSES_DATA_HELDCOUNTS_H

#include <cstdint>
#include <map>

// The counts of things the player holds by id (items, hero parts), as the server's replies add
// and take them.

// Adds each count to the one held. A sum past the largest count stays at the largest count, so
// that a huge amount never wraps into a negative one.
void AddHeldCounts(std::map<int32_t, int32_t>& held, const std::map<int32_t, int32_t>& added);

// Takes each count from the one held; taking as many as held or more leaves none, never a
// negative count. An id not held is skipped.
void TakeHeldCounts(std::map<int32_t, int32_t>& held, const std::map<int32_t, int32_t>& taken);

#endif
