/*
 * Computes a tower floor's show. The call order is: `beginFirstBattle`; `firstBattleTick` until it
 * returns true; `endFirstBattle`; and, only if `hasSecondBattle`, `recover`, then
 * `secondBattleTick` until it returns true, then `endSecondBattle`. `runToEnd` makes exactly these
 * calls. The fighters' fractions are changed in place, and the totals RT, RE, ST and SE that
 * `endFirstBattle` sets feed the second battle and `won`. Float-to-int conversions go through
 * `ClampToInt`.
 */
#include "Classes/UI/Babel/BabelShowSim.h"

#include <algorithm>
#include <cstddef>

#include "Public/PublicFunc.h"

namespace {

// Each tower hero of the first battle loses this share of the biggest duel per tick, so that the
// longest duel lasts about 39 ticks.
const int kFirstPace = 39;
// The second battle's step is a 19th of the smaller side's health, as `secondStep` computes it.
const int kSecondPace = 19;
// A tie of the second battle goes to the tower side with this much left.
const int kTieMargin = 10;
// Multiplies standing heroes' fractions in `recover` and the kept health in the won bar; a
// fraction can rise above 1 through it.
const float kRecovery = 1.1f;

// Toward zero, as the show's rule has it; a fraction the server sent past any sense (huge,
// infinite, not a number) reads as the nearer end of int's range, or 0.
int trunc(float value)
{
    return ClampToInt(static_cast<double>(value));
}

// Scores may be as large as int holds; a sum of them stays there.
int sum(int a, int b)
{
    return ClampToInt(static_cast<long long>(a) + b);
}

int atLeastOne(int score)
{
    return score > 0 ? score : 1;
}

}  // namespace

// Only the first four entries of each list are used. A missing hero keeps the default fighter
// (score 1, fraction 1), so it stands; a missing enemy is given fraction 0, so it has fallen.
BabelShowSim::BabelShowSim(const std::vector<Fighter>& heroes, const std::vector<Fighter>& enemies)
{
    for (int i = 0; i < kDuels; ++i) {
        if (i < static_cast<int>(heroes.size())) {
            m_heroes[i] = heroes[i];
        }
        m_heroes[i].score = atLeastOne(m_heroes[i].score);
        if (i < static_cast<int>(enemies.size())) {
            m_enemies[i] = enemies[i];
        } else {
            m_enemies[i].fraction = 0;
        }
        m_enemies[i].score = atLeastOne(m_enemies[i].score);
    }
}

void BabelShowSim::beginFirstBattle()
{
    m_nM = 0;
    m_nFirstTicks = 0;
    for (int i = 0; i < kDuels; ++i) {
        const float sH = static_cast<float>(m_heroes[i].score);
        const float sT = static_cast<float>(m_enemies[i].score);
        const float own = sH * m_heroes[i].fraction;
        // The enemy's health is rescaled into hero-side loss. Each tick the hero loses `step` and
        // the enemy loses step×sH/sT, so ending the duel costs the hero min(own, enemy). For
        // example, sH 1000, pH 1, sT 500 and pT 1 give own 1000, enemy 250 and v 250.
        const float enemy = ((sT * m_enemies[i].fraction) * sT) / sH;
        const float v = own <= enemy ? own : enemy;
        // `m_nM` ends as the truncated largest v over the four duels.
        if (static_cast<float>(m_nM) < v) {
            m_nM = trunc(v);
        }
    }
}

int BabelShowSim::firstStep() const
{
    // An `m_nM` of 250 gives a step of 6; any `m_nM` below 39 gives 1.
    return std::max(1, m_nM / kFirstPace);
}

bool BabelShowSim::firstBattleTick()
{
    const int step = firstStep();
    int fallen = 0;
    for (int i = 0; i < kDuels; ++i) {
        Fighter& h = m_heroes[i];
        Fighter& t = m_enemies[i];
        // The fell flags describe only this tick. `fallen` counts the duels already decided when
        // the tick starts, so a duel decided during this tick ends the battle only on the next
        // call.
        m_abHeroFell[i] = m_abEnemyFell[i] = false;
        if (h.fraction < kFallen || t.fraction < kFallen) {
            ++fallen;
            continue;
        }
        const int left = trunc(static_cast<float>(h.score) * h.fraction - static_cast<float>(step));
        h.fraction = static_cast<float>(std::max(left, 0)) / static_cast<float>(h.score);
        m_abHeroFell[i] = h.fraction < kFallen;
        // Computed in 64 bits because sH×step can pass int. With sH 1000, step 6 and sT 500, the
        // enemy loses 12 units.
        const int64_t dealt = static_cast<int64_t>(h.score) * step / t.score;
        const int enemyLeft =
            trunc(static_cast<float>(t.score) * t.fraction - static_cast<float>(dealt));
        t.fraction = static_cast<float>(std::max(enemyLeft, 0)) / static_cast<float>(t.score);
        m_abEnemyFell[i] = t.fraction < kFallen;
    }
    // True on the 40th call whatever the duels' state, which guarantees that the tick loop ends.
    const bool last = m_nFirstTicks >= kFirstBattleTicks - 1;
    ++m_nFirstTicks;
    return fallen >= kDuels || last;
}

void BabelShowSim::endFirstBattle()
{
    m_nRT = m_nRE = m_nST = m_nSE = 0;
    m_vecEnemyFractions.clear();
    m_vecHeroSurvivors.clear();
    m_vecEnemySurvivors.clear();
    for (int i = 0; i < kDuels; ++i) {
        Fighter& h = m_heroes[i];
        Fighter& t = m_enemies[i];
        const float sH = static_cast<float>(h.score);
        const float sT = static_cast<float>(t.score);
        m_abHeroFell[i] = m_abEnemyFell[i] = false;
        // Here a fighter is standing when its fraction is strictly above `kFallen`. An unfinished
        // duel goes to the side with more absolute health, and a tie goes to the enemy. For
        // example, own 300 against enemy 200 gives x 200: the enemy falls and the hero keeps 100
        // units.
        if (h.fraction > kFallen && t.fraction > kFallen) {
            const float own = sH * h.fraction;
            const float enemy = sT * t.fraction;
            const int x = trunc(std::min(own, enemy));
            if (own > enemy) {
                t.fraction = 0;
                m_abEnemyFell[i] = true;
                h.fraction = (sH * h.fraction - static_cast<float>(x)) / sH;
            } else {
                h.fraction = 0;
                m_abHeroFell[i] = true;
                t.fraction = (sT * t.fraction - static_cast<float>(x)) / sT;
            }
        }
        if (h.fraction > kFallen) {
            m_vecHeroSurvivors.push_back(h.heroId);
            // RT sums the surviving heroes' health and ST their scores; RE and SE do the same for
            // the enemies.
            m_nRT = trunc(static_cast<float>(m_nRT) + sH * h.fraction);
            m_nST = sum(m_nST, h.score);
        }
        if (t.fraction > kFallen) {
            m_vecEnemySurvivors.push_back(t.heroId);
            m_vecEnemyFractions.push_back(t.fraction);
            m_nRE = trunc(static_cast<float>(m_nRE) + sT * t.fraction);
            m_nSE = sum(m_nSE, t.score);
        } else {
            // A fallen enemy still gets an entry, so index j of `m_vecEnemyFractions` always
            // matches `m_enemies[j]`.
            m_vecEnemyFractions.push_back(0.0f);
        }
    }
}

bool BabelShowSim::hasSecondBattle() const
{
    return !m_vecHeroSurvivors.empty() && !m_vecEnemySurvivors.empty();
}

void BabelShowSim::recover()
{
    // RT is recomputed from the raised fractions while RE stays as it was. Both are copied as the
    // baselines for the second battle's bar percentages.
    m_nRT = 0;
    for (Fighter& h : m_heroes) {
        if (h.fraction > kFallen) {
            h.fraction = h.fraction * kRecovery;
            m_nRT = trunc(static_cast<float>(m_nRT) + static_cast<float>(h.score) * h.fraction);
        }
    }
    m_nSecondTicks = 0;
    m_nSecondRT = m_nRT;
    m_nSecondRE = m_nRE;
}

int BabelShowSim::secondStep() const
{
    // A zero total would make the division below meaningless, so the step falls back to 1.
    if (m_nST <= 0 || m_nSE <= 0) {
        return 1;
    }
    // y is the smaller side's health in tower units. For example, RT 440, RE 300, ST 1000 and SE
    // 500 give y = min(440, 150) = 150, and a step of 7.
    const float y =
        std::min(static_cast<float>(m_nRT),
                 static_cast<float>(m_nSE) * static_cast<float>(m_nRE) / static_cast<float>(m_nST));
    return std::max(1, trunc(y / kSecondPace));
}

bool BabelShowSim::secondBattleTick()
{
    const int step2 = secondStep();
    ++m_nSecondTicks;
    // Losses are cumulative from the totals `recover` left, not from the last tick. After n ticks
    // the enemy has lost step×n×ST/SE and the tower side step×n. With step 7 and ST/SE = 2 the
    // enemy loses 14 a tick, so 300 is gone after 22 ticks.
    const int64_t enemyLoss =
        static_cast<int64_t>(step2) * m_nSecondTicks * m_nST / std::max(m_nSE, 1);
    m_nE = static_cast<int>(std::max<int64_t>(0, m_nRE - enemyLoss));
    m_nT = static_cast<int>(
        std::max<int64_t>(0, m_nRT - static_cast<int64_t>(m_nSecondTicks) * step2));
    return m_nT < 1 || m_nE <= 0;
}

int BabelShowSim::enemyBarPercent() const
{
    // A percentage of the enemy health at the second battle's start; 0 when that health is 0.
    return m_nSecondRE > 0 ? trunc(static_cast<float>(m_nE) * 100 / static_cast<float>(m_nSecondRE))
                           : 0;
}

int BabelShowSim::heroBarPercent() const
{
    return m_nSecondRT > 0 ? trunc(static_cast<float>(m_nT) * 100 / static_cast<float>(m_nSecondRT))
                           : 0;
}

void BabelShowSim::endSecondBattle()
{
    const int st = std::max(m_nST, 1);
    const int se = std::max(m_nSE, 1);
    // x is the same y that `secondStep` paces.
    const int x = trunc(
        std::min(static_cast<float>(m_nRT),
                 static_cast<float>(se) * static_cast<float>(m_nRE) / static_cast<float>(st)));
    // a is what the tower side keeps after paying x, and b is what the enemies keep after losing
    // x×ST/SE. In the example, x is 150, a is 290 and b is 0, so the heroes keep 290 and the
    // enemies 0. When both are 0, the heroes get `kTieMargin`, so `won` is true.
    const int a = std::max(0, m_nRT - x);
    const int b = static_cast<int>(std::max<int64_t>(0, m_nRE - static_cast<int64_t>(x) * st / se));
    int keptByHeroes = a - std::min(a, b);
    const int keptByEnemies = b - std::min(keptByHeroes, b);
    if (a == 0 && b == 0) {
        keptByHeroes = kTieMargin;
    }
    // After a win, the percentage is trunc(kept × 1.1) × 100 / RT: 290 gives 319, and 319×100/440
    // gives 72.
    if (keptByEnemies < 1 && m_nRT > 0) {
        m_nWonBar = trunc(static_cast<float>(trunc(static_cast<float>(keptByHeroes) * kRecovery)) *
                          100 / static_cast<float>(m_nRT));
    }
    const int enemyLoss = std::max(0, m_nRE - keptByEnemies);
    m_nRT = keptByHeroes;
    m_nRE = keptByEnemies;
    if (keptByEnemies > 0) {
        // The enemy side's loss is split evenly over the enemy survivors. Each enemy still above
        // 0.001 loses share/score of its fraction, floored at 0.
        const int share = enemyLoss / static_cast<int>(m_vecEnemySurvivors.size());
        for (size_t j = 0; j < m_vecEnemyFractions.size(); ++j) {
            float& f = m_vecEnemyFractions[j];
            if (f > 0.001f) {
                f = std::max(
                    0.0f, f - static_cast<float>(share) / static_cast<float>(m_enemies[j].score));
            }
        }
    } else {
        std::fill(m_vecEnemyFractions.begin(), m_vecEnemyFractions.end(), 0.0f);
    }
}

std::vector<float> BabelShowSim::heroResultFractions() const
{
    std::vector<float> fractions(kDuels, 0.0f);
    // A loss leaves all four fractions at 0.
    if (!won()) {
        return fractions;
    }
    int total = 0;
    for (const Fighter& h : m_heroes) {
        total = sum(total, h.score);
    }
    const float diff = static_cast<float>(m_nRT - m_nRE);
    for (int k = 0; k < kDuels; ++k) {
        const float s = static_cast<float>(m_heroes[k].score);
        // The score cancels out, so every hero, fallen ones included, gets (RT − RE)/total. For
        // example, RT 290, RE 0 and a total of 4000 give 0.0725 each.
        fractions[k] = ((diff * s) / static_cast<float>(total)) / s;
    }
    return fractions;
}

void BabelShowSim::runToEnd()
{
    beginFirstBattle();
    // Ends at the latest at the 40th tick.
    while (!firstBattleTick()) {
    }
    endFirstBattle();
    if (!hasSecondBattle()) {
        return;
    }
    recover();
    // The tower side's cumulative loss grows by at least 1 a tick, so this loop always ends.
    while (!secondBattleTick()) {
    }
    endSecondBattle();
}
