// Feeds arbitrary text to the game configuration as the deciphered content of
// "public/GameConfig.ini" (it is enciphered here as the game ships it) and reads every field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Public/GameConfig.h"
#include "Public/TableFunc.h"
#include "engine/platform/CCFileUtils.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 65536 bytes are skipped, which keeps each run short.
    if (size > 1 << 16) {
        return 0;
    }
    // The lambda runs only on the first call, so the fuzz folder is added to the search paths once
    // per process.
    static const bool searched = [] {
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(fuzzing::folder().c_str());
        return true;
    }();
    (void)searched;
    // The enciphering works on this copy, so the fuzzer's own bytes stay unchanged.
    std::string stored(reinterpret_cast<const char*>(data), size);
    encipherDataFile(reinterpret_cast<unsigned char*>(&stored[0]), stored.size());
    const std::string path = fuzzing::writeFile(
        "public/GameConfig.ini", reinterpret_cast<const uint8_t*>(stored.data()), stored.size());
    // Cached lookups are dropped, so Init reads the file written for this run.
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();

    GameConfig config;
    config.Init();
    long long sum = 0;
    // With a count of 4, the indexes asked for are -1, 0, 1, 2, 3 and 4, so one below zero and the
    // count itself are asked for too.
    for (int index = -1; index <= GameConfig::kAutoFreshTimeCount; ++index) {
        sum += config.GetAutoFreshTime(index);
    }
    for (int hero : config.m_vecInitTeam) {
        sum += hero;
    }
    for (int hero : config.m_vecInitHeroes) {
        sum += hero;
    }
    sum += config.m_nEnergyExpirationTime + static_cast<long long>(config.m_fPhysicsUpdate);
    // Removing the file leaves the folder empty for the next run.
    std::remove(path.c_str());
    // A volatile store keeps the reads above from being optimised away.
    volatile long long sink = static_cast<long long>(sum);
    (void)sink;
    return 0;
}
