#ifndef TESTS_CLASSES_NETWORK_NETWORKTESTSUPPORT_H
#define TESTS_CLASSES_NETWORK_NETWORKTESTSUPPORT_H

// A network manager on a game side that writes what it is asked into a log, with a scheduler
// of its own that the tests step, and bounded pumps that run its per-frame step.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/network/NetWorkManager.h"
#include "Classes/network/NetworkGameSide.h"
#include "base/ClientTcpConnection.h"
#include "engine/CCScheduler.h"
#include "tests/support/HangDeadline.h"

namespace nettest {

using Log = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
constexpr auto kWait = kHangDeadline;

class FakeGameSide : public NetworkGameSide {
public:
    explicit FakeGameSide(Log* log) : m_log(log) {}

    void ShowTipByKey(const char* key) override { m_log->push_back(std::string("tip ") + key); }
    void BeginWaiting() override { m_log->push_back("begin waiting"); }
    void EndWaiting() override { m_log->push_back("end waiting"); }
    bool IsInBattle() override { return inBattle; }
    void BackToSplash() override { m_log->push_back("back to splash"); }
    int GetChannelId() override { return channelId; }
    std::string GetDeviceUniqueId() override { return deviceId; }
    int GetPlayerGuid() override { return playerGuid; }

    bool inBattle = false;
    int channelId = 9;
    std::string deviceId = "device-1";
    int playerGuid = 77;

private:
    Log* m_log;
};

class NetworkTest : public ::testing::Test {
protected:
    NetworkTest() : scheduler(new engine::CCScheduler())
    {
        auto fake = std::make_unique<FakeGameSide>(&log);
        side = fake.get();
        manager = std::make_unique<NetWorkManager>(std::move(fake));
    }

    ~NetworkTest() override
    {
        manager.reset();
        scheduler->release();
    }

    // The game's own socket connection.
    void StartWithSocket()
    {
        manager->Instance(new ClientTcpConnection(-1, NetWorkManager::INPUT_STREAM_SIZE,
                                                  NetWorkManager::OUTPUT_STREAM_SIZE),
                          scheduler);
        // The frame of the start: a new timer's first tick only starts it.
        scheduler->update(0);
    }

    // Scheduler time in steps of one second, as the frames would pass it.
    void Pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            scheduler->update(1.0f);
        }
    }

    // Runs the manager's step until done() or the wait runs out.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const Clock::time_point deadline = Clock::now() + kWait;
        while (!done() && Clock::now() < deadline) {
            manager->Update(0.016f);
        }
        return done();
    }

    Log log;
    FakeGameSide* side = nullptr;
    engine::CCScheduler* scheduler;
    std::unique_ptr<NetWorkManager> manager;
};

}  // namespace nettest

#endif  // TESTS_CLASSES_NETWORK_NETWORKTESTSUPPORT_H
