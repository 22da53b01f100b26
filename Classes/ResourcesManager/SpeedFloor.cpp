#include "Classes/ResourcesManager/SpeedFloor.h"

#include <cmath>

namespace {

// Samples a window may hold: the window measured is longer than the floor's by at most this
// fraction of it (and the time between two counts).
const int kSamplesPerWindow = 16;

}  // namespace

SpeedFloor::SpeedFloor(long bytesPerSecond, Clock::duration window)
    : m_bytesPerSecond(bytesPerSecond), m_window(window)
{
}

void SpeedFloor::start(Clock::time_point now)
{
    m_started = true;
    m_latest = {now, 0};
    m_samples.assign(1, m_latest);
}

void SpeedFloor::count(Clock::time_point now, long long received)
{
    if (!m_started) {
        return;
    }
    m_latest = {now, received};
    if (now - m_samples.back().at >= m_window / kSamplesPerWindow) {
        m_samples.push_back(m_latest);
    }
    while (m_samples.size() > 1 && m_samples[1].at <= now - m_window) {
        m_samples.pop_front();
    }
}

bool SpeedFloor::isBelow() const
{
    if (!m_started || m_samples.front().at > m_latest.at - m_window) {
        return false;
    }
    const double bytes = static_cast<double>(m_latest.received - m_samples.front().received);
    return bytes <
           static_cast<double>(m_bytesPerSecond) * std::chrono::duration<double>(m_window).count();
}

std::optional<SpeedFloor::Clock::duration> SpeedFloor::longestKeeping(
    long long bytes, Clock::duration countGap) const
{
    const double windowsWorth =
        static_cast<double>(m_bytesPerSecond) * std::chrono::duration<double>(m_window).count();
    if (!(windowsWorth > 0)) {
        return std::nullopt;
    }
    // A window measured runs back from a count to the newest sample a window or more before it,
    // so it is longer than the window by at most the spacing of two samples: a sixteenth of a
    // window and the gap to the count that took the later one.
    const Clock::duration longestMeasured = m_window + m_window / kSamplesPerWindow + countGap;
    // Never below the floor, a transfer has a window's worth of bytes in each window measured,
    // so k of them once k longest windows measured have passed since its start. Holding fewer
    // bytes than one window's worth more than it has, it is no longer under way at the first
    // count after that many.
    const auto windows =
        static_cast<long long>(std::floor(static_cast<double>(bytes) / windowsWorth)) + 1;
    return longestMeasured * windows + countGap;
}
