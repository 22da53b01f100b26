#include "Classes/Battle/BattleRandom.h"

BattleRandom& BattleRandom::shared()
{
    static BattleRandom source;
    return source;
}

void BattleRandom::seed_(uint32_t seed)
{
    if (seed == 0) {
        seed = 1;
    }
    int32_t r[344];
    r[0] = static_cast<int32_t>(seed);
    for (int i = 1; i < 31; ++i) {
        // 16807 x r mod (2^31 - 1) without overflow.
        const int64_t hi = r[i - 1] / 127773;
        const int64_t lo = r[i - 1] % 127773;
        int64_t word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        r[i] = static_cast<int32_t>(word);
    }
    for (int i = 31; i < 34; ++i) {
        r[i] = r[i - 31];
    }
    // The first outputs are thrown away so that nearby seeds part at once.
    for (int i = 34; i < 344; ++i) {
        r[i] = static_cast<int32_t>(static_cast<uint32_t>(r[i - 31]) +
                                    static_cast<uint32_t>(r[i - 3]));
    }
    for (int i = 0; i < 34; ++i) {
        m_state[i] = r[310 + i];
    }
    m_index = 0;
}

int32_t BattleRandom::next()
{
    // Slot m_index holds the value 34 places back; 31 back is 3 slots on, 3 back is 31 on.
    const uint32_t word = static_cast<uint32_t>(m_state[(m_index + 3) % 34]) +
                          static_cast<uint32_t>(m_state[(m_index + 31) % 34]);
    m_state[m_index] = static_cast<int32_t>(word);
    m_index = (m_index + 1) % 34;
    return static_cast<int32_t>(word >> 1);
}

int32_t BattleRandom::below(int32_t bound)
{
    return bound < 1 ? 0 : next() % bound;
}

void gBattleSrand(uint32_t seed)
{
    BattleRandom::shared().seed_(seed);
}

int32_t gBattleRand()
{
    return BattleRandom::shared().next();
}
