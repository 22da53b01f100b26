/*
 * Merges counts from server replies into a held map by id. Sums and differences are computed in 64
 * bits and pass through ClampToInt, so they never wrap.
 */
#include "Classes/data/HeldCounts.h"

#include "Public/PublicFunc.h"

void AddHeldCounts(std::map<int32_t, int32_t>& held, const std::map<int32_t, int32_t>& added)
{
    for (const auto& entry : added) {
        // operator[] inserts a missing id at 0 first. Adding to an id not yet held creates it,
        // even when the count added is 0.
        int32_t& count = held[entry.first];
        count = ClampToInt(static_cast<long long>(count) + entry.second);
    }
}

void TakeHeldCounts(std::map<int32_t, int32_t>& held, const std::map<int32_t, int32_t>& taken)
{
    for (const auto& entry : taken) {
        const auto found = held.find(entry.first);
        if (found == held.end()) {
            continue;
        }
        // For example, taking 7 from a held 5 erases the entry instead of storing -2.
        if (entry.second >= found->second) {
            held.erase(found);
        } else {
            // A negative count taken adds: it saturates as an addition does.
            found->second = ClampToInt(static_cast<long long>(found->second) - entry.second);
        }
    }
}
