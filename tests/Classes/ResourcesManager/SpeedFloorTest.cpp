// The speed floor over each window, against senders of many kinds on a clock of the test's own:
// counted every quarter of a second (libcurl counts at each write and about once a second
// otherwise), with the updater's own floor and window.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/ResourcesManager/ResourcesManager.h"
#include "Classes/ResourcesManager/SpeedFloor.h"

namespace {

using Clock = SpeedFloor::Clock;
using Seconds = std::chrono::duration<double>;

const ResourcesManager::TransferLimits kLimits;
const long long kFloor = kLimits.lowSpeedBytesPerSecond;
const Seconds kWindow = std::chrono::seconds(kLimits.lowSpeedSeconds);
const Seconds kTick = std::chrono::milliseconds(250);
const Seconds kNever = kWindow * 20;
// How long past its window the floor may take to see a stretch under it.
const Seconds kLate = kWindow / 8;

// The bytes a sender has sent by a time since its request got under way.
using Sender = std::function<long long(Seconds)>;

Sender steadily(double floors)
{
    return [floors](Seconds t) { return static_cast<long long>(floors * kFloor * t.count()); };
}

// `bytes` at once every `every`, the first at `first`.
Sender inBursts(long long bytes, Seconds every, Seconds first)
{
    return [=](Seconds t) {
        return t < first ? 0 : bytes * (1 + static_cast<long long>((t - first) / every));
    };
}

// `fast` bytes at `fastRate` bytes a second, then the rest of the sender's bytes as they come.
Sender fastStart(long long fast, double fastRate, const Sender& then)
{
    const Seconds fastEnd(static_cast<double>(fast) / fastRate);
    return [=](Seconds t) {
        return t < fastEnd ? static_cast<long long>(fastRate * t.count())
                           : fast + then(t - fastEnd);
    };
}

// When the floor ends a transfer whose request gets under way at `connected` and that then
// sends as the sender does; none when it lasts kNever.
std::optional<Seconds> EndOf(Seconds connected, const Sender& sender)
{
    SpeedFloor floor(kFloor, std::chrono::duration_cast<Clock::duration>(kWindow));
    const Clock::time_point zero;
    bool started = false;
    for (int tick = 0; tick * kTick <= kNever; ++tick) {
        const Seconds t = tick * kTick;
        const auto now = zero + std::chrono::duration_cast<Clock::duration>(t);
        if (!started && t >= connected) {
            floor.start(now);
            started = true;
        }
        floor.count(now, started ? sender(t - connected) : 0);
        if (floor.isBelow()) {
            return t;
        }
    }
    return std::nullopt;
}

}  // namespace

// Once a transfer falls under the floor over a window, it ends about a window later, whatever it
// received before; one that keeps above the floor over every window is never cut, nor is the
// time before its request measured.
TEST(SpeedFloorTest, ATransferEndsAboutAWindowAfterFallingUnderTheFloor)
{
    const long long kWindowBytes = static_cast<long long>(kFloor * kWindow.count());
    const Sender trickle = inBursts(12 << 10, std::chrono::seconds(45), std::chrono::seconds(45));
    const Sender silence = [](Seconds) { return 0LL; };
    struct Case {
        const char* name;
        Seconds connected;
        Sender sender;
        // When it falls under the floor: it must end a window after that, give or take kLate;
        // kNever when it never does.
        Seconds fallsUnder;
    };
    const std::vector<Case> cases = {
        {"512 KiB at once, then 12 KiB every 45 s", Seconds(0), fastStart(512 << 10, 1e9, trickle),
         Seconds(0)},
        {"10 MiB at 1 MiB/s, then 12 KiB every 45 s", Seconds(0),
         fastStart(10 << 20, 1 << 20, trickle), Seconds(10)},
        {"10 MiB at once, then silence", Seconds(0), fastStart(10 << 20, 1e9, silence), Seconds(0)},
        {"steadily at 1.1 times the floor", Seconds(0), steadily(1.1), kNever},
        {"steadily at 0.9 times the floor", Seconds(0), steadily(0.9), Seconds(0)},
        {"1.5 windows' worth every window", Seconds(0),
         inBursts(kWindowBytes * 3 / 2, kWindow, kWindow / 2), kNever},
        {"0.9 of a window's worth every window", Seconds(0),
         inBursts(kWindowBytes * 9 / 10, kWindow, kWindow / 2), Seconds(0)},
        {"three windows' worth every other window", Seconds(0),
         inBursts(kWindowBytes * 3, kWindow * 2, kWindow / 2), kWindow / 2},
        {"a connect of two windows, then steadily at twice the floor", kWindow * 2, steadily(2),
         kNever},
        {"a connect of two windows, then silence", kWindow * 2, silence, kWindow * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Seconds> end = EndOf(c.connected, c.sender);
        if (c.fallsUnder == kNever) {
            EXPECT_FALSE(end.has_value()) << "ended at " << end->count() << " s";
            continue;
        }
        ASSERT_TRUE(end.has_value());
        EXPECT_GE(*end, c.fallsUnder + kWindow - kLate);
        EXPECT_LE(*end, c.fallsUnder + kWindow + kLate);
    }
}
