#ifndef CLASSES_RESOURCESMANAGER_SPEEDFLOOR_H
#define CLASSES_RESOURCESMANAGER_SPEEDFLOOR_H

#include <chrono>
#include <deque>
#include <optional>

// A floor on a transfer's speed kept over every stretch of one window: the transfer is below it
// once the bytes of its last window are fewer than the floor asks of a window, whatever came
// before, so that neither a fast start nor a burst now and then buys a slow transfer more than
// about a window. The start of the last window is found among samples of the count taken at
// least a sixteenth of a window apart and kept for a window only, so that their number stays
// small however often, and however little, the server sends.
class SpeedFloor {
public:
    using Clock = std::chrono::steady_clock;

    SpeedFloor() = default;
    SpeedFloor(long bytesPerSecond, Clock::duration window);

    // The request is under way, with no byte of its answer yet: the time before it, the
    // connect, has a bound of its own and is not measured.
    void start(Clock::time_point now);
    // The bytes the request's answer has brought by now (a count that only grows); nothing
    // before the start.
    void count(Clock::time_point now, long long received);
    // Whether the bytes of the last window, as last counted, are fewer than the floor asks of
    // one; never before a window has passed since the start.
    bool isBelow() const;
    // The longest a transfer of this many bytes, counted at least every countGap, may take from
    // its start without ever being below the floor; none when the floor asks nothing of a window,
    // so that no transfer is ever below it.
    std::optional<Clock::duration> longestKeeping(long long bytes, Clock::duration countGap) const;

    long bytesPerSecond() const { return m_bytesPerSecond; }
    Clock::duration window() const { return m_window; }

private:
    struct Sample {
        Clock::time_point at;
        long long received;
    };

    long m_bytesPerSecond = 0;
    Clock::duration m_window{};
    bool m_started = false;
    // The newest sample at or before a window ago (or the start's), then the newer ones.
    std::deque<Sample> m_samples;
    Sample m_latest{};
};

#endif  // CLASSES_RESOURCESMANAGER_SPEEDFLOOR_H
