#ifndef ENGINE_TILEMAP_PARALLAX_NODES_TMXSUPPORT_H
#define ENGINE_TILEMAP_PARALLAX_NODES_TMXSUPPORT_H

#include <climits>
#include <cmath>

namespace engine {
namespace tmx {

// Truncates toward zero like a cast, but a value out of range (map files are outside input)
// saturates instead of being undefined; not-a-number gives 0.
inline long long truncateToInteger(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(LLONG_MAX)) {
        return LLONG_MAX;
    }
    if (value <= static_cast<double>(LLONG_MIN)) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

inline int truncateToInt(double value)
{
    const long long wide = truncateToInteger(value);
    return wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
}

}  // namespace tmx
}  // namespace engine

#endif  // ENGINE_TILEMAP_PARALLAX_NODES_TMXSUPPORT_H
