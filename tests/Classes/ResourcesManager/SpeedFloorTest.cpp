// The speed floor over each window, against senders of many kinds on a clock of the test's own:
// counted every quarter of a second (libcurl counts at each write and about once a second
// otherwise), with the updater's own floor and window.
#include <gtest/gtest.h>

#include <algorithm>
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

SpeedFloor UpdaterFloor()
{
    return SpeedFloor(kFloor, std::chrono::duration_cast<Clock::duration>(kWindow));
}

Clock::time_point At(Seconds t)
{
    return Clock::time_point() + std::chrono::duration_cast<Clock::duration>(t);
}

// When the floor ends a transfer whose request gets under way at `connected` and that then
// sends as the sender does; none when it lasts kNever.
std::optional<Seconds> EndOf(Seconds connected, const Sender& sender)
{
    SpeedFloor floor = UpdaterFloor();
    bool started = false;
    for (int tick = 0; tick * kTick <= kNever; ++tick) {
        const Seconds t = tick * kTick;
        if (!started && t >= connected) {
            floor.start(At(t));
            started = true;
        }
        floor.count(At(t), started ? sender(t - connected) : 0);
        if (floor.isBelow()) {
            return t;
        }
    }
    return std::nullopt;
}

// How a transfer of a stated size went, from its start.
struct Outcome {
    std::optional<Seconds> whole;  // when it had every byte
    std::optional<Seconds> ended;  // when the floor ended it first
};

// Counts what a sender sends, none of it after the stated size, until the transfer is whole or
// the floor ends it.
Outcome Transferred(long long size, const Sender& sender)
{
    SpeedFloor floor = UpdaterFloor();
    floor.start(At(Seconds(0)));
    for (int tick = 1;; ++tick) {
        const Seconds t = tick * kTick;
        const long long received = std::min(size, sender(t));
        floor.count(At(t), received);
        if (floor.isBelow()) {
            return Outcome{std::nullopt, t};
        }
        if (received == size) {
            return Outcome{t, std::nullopt};
        }
    }
}

// The slowest sender the floor lets go on: at each count it sends only the bytes without which
// the floor would end the transfer, and the rest at the last count before even the rest would
// not do. When it has the whole stated size.
Seconds SlowestKeepingTheFloor(long long size)
{
    SpeedFloor floor = UpdaterFloor();
    floor.start(At(Seconds(0)));
    long long received = 0;
    for (Seconds t = kTick;; t += kTick) {
        const auto keeps = [&](long long count) {
            SpeedFloor probe = floor;
            probe.count(At(t), count);
            return !probe.isBelow();
        };
        if (!keeps(size)) {
            return t - kTick;
        }
        // The floor asks more of fewer bytes only, so the least that keeps it is a bisection away.
        long long least = received;
        for (long long most = size; least < most;) {
            const long long middle = least + (most - least) / 2;
            if (keeps(middle)) {
                most = middle;
            } else {
                least = middle + 1;
            }
        }
        received = least;
        floor.count(At(t), received);
        if (received == size) {
            return t;
        }
    }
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

// However a transfer keeps the floor, steadily a little above it, or a window's worth in a burst
// once a window, after a window with nothing, or the least it must at every count, it has its
// stated size within the longest the floor says such a transfer may take, which is therefore a
// deadline that never ends it; for the slowest of them, by not much less.
TEST(SpeedFloorTest, ATransferKeepingTheFloorIsWholeWithinTheLongestItMayTake)
{
    const long long kWindowBytes = static_cast<long long>(kFloor * kWindow.count());
    const long long kJustOverAWindow = kWindowBytes * 101 / 100;
    struct Case {
        const char* name;
        long long size;
        Sender sender;
    };
    const std::vector<Case> cases = {
        {"1 MiB steadily at 1.05 times the floor", 1 << 20, steadily(1.05)},
        {"1 MiB steadily at 1.5 times the floor", 1 << 20, steadily(1.5)},
        {"16 MiB steadily at the floor", 16 << 20, steadily(1)},
        {"eight bursts of just over a window's worth, one every window", kJustOverAWindow * 8,
         inBursts(kJustOverAWindow, kWindow, kWindow)},
        {"eight bursts of a window's worth, one every window, after a window of nothing",
         kWindowBytes * 8, inBursts(kWindowBytes, kWindow, kWindow - kTick)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Transferred(c.size, c.sender);
        ASSERT_FALSE(outcome.ended.has_value()) << "ended at " << outcome.ended->count() << " s";
        const std::optional<Clock::duration> longest = UpdaterFloor().longestKeeping(
            c.size, std::chrono::duration_cast<Clock::duration>(kTick));
        ASSERT_TRUE(longest.has_value());
        EXPECT_LE(*outcome.whole, *longest);
    }
    for (const long long size : {1LL, 100LL << 10, 1LL << 20}) {
        SCOPED_TRACE("the slowest sender keeping the floor, " + std::to_string(size) + " bytes");
        const Seconds slowest = SlowestKeepingTheFloor(size);
        const Seconds longest = *UpdaterFloor().longestKeeping(
            size, std::chrono::duration_cast<Clock::duration>(kTick));
        EXPECT_LE(slowest, longest);
        EXPECT_GE(slowest, longest * 0.9);
    }
    EXPECT_FALSE(SpeedFloor(0, std::chrono::seconds(60)).longestKeeping(1, {}).has_value())
        << "a floor of nothing ends no transfer";
}
