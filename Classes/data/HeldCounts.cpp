#include "Classes/data/HeldCounts.h"

#include <algorithm>
#include <limits>

void AddHeldCounts(std::map<int32_t, int32_t>& held, const std::map<int32_t, int32_t>& added)
{
    const int64_t largest = std::numeric_limits<int32_t>::max();
    const int64_t smallest = std::numeric_limits<int32_t>::min();
    for (const auto& entry : added) {
        int32_t& count = held[entry.first];
        const int64_t sum = static_cast<int64_t>(count) + entry.second;
        count = static_cast<int32_t>(std::min(std::max(sum, smallest), largest));
    }
}

void TakeHeldCounts(std::map<int32_t, int32_t>& held, const std::map<int32_t, int32_t>& taken)
{
    for (const auto& entry : taken) {
        const auto found = held.find(entry.first);
        if (found == held.end()) {
            continue;
        }
        if (entry.second >= found->second) {
            held.erase(found);
        } else {
            found->second -= entry.second;
        }
    }
}
