#ifndef CLASSES_BATTLE_BATTLERANDOM_H
#define CLASSES_BATTLE_BATTLERANDOM_H

#include <cstdint>

// The battle's one source of random numbers. Its numbers run from 0 to kMax, the range the
// battle's chance rules were tuned for, and a seed replays the same sequence, so that a battle
// started with the same seed plays out the same way.
class BattleRandom {
public:
    static constexpr int32_t kMax = 2147483647;

    static BattleRandom& shared();

    explicit BattleRandom(uint32_t seed = 1) { seed_(seed); }

    void seed_(uint32_t seed);
    // The next number, 0 to kMax.
    int32_t next();
    // A whole number from 0 to bound - 1; 0 for a bound below 1.
    int32_t below(int32_t bound);

private:
    // An additive generator over the last 34 outputs, seeded through a linear congruence.
    int32_t m_state[34];
    int m_index;
};

// Shorthands for the shared source.
void gBattleSrand(uint32_t seed);
int32_t gBattleRand();

#endif
