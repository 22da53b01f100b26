#ifndef CLASSES_UI_BABEL_BABELSHOWSIM_H
#define CLASSES_UI_BABEL_BABELSHOWSIM_H

#include <cstdint>
#include <vector>

// The arithmetic of a tower floor's show, apart from its drawing: four duels of tower hero i
// against enemy i, decided tick by tick or by absolute health at the tick limit; when both
// sides still stand, the survivors' recovery and a second battle of the two groups; then the
// result and the fractions each side keeps. The tower screen steps it as it plays the show, and
// the stand-in settles a reported floor with it.
//
// Health is in score units: a fighter of score s at fraction p holds s x p. Integers are 32-bit
// and fractions single-precision, as the show has always counted, except two products that
// could pass 32 bits (their results fit again).
class BabelShowSim {
public:
    static constexpr int kDuels = 4;
    static constexpr int kFirstBattleTicks = 40;
    // Below this fraction a fighter has fallen during a duel.
    static constexpr float kFallen = 0.01f;

    struct Fighter {
        int heroId = 0;
        int score = 1;
        float fraction = 1.0f;
    };

    // Enemies beyond four are left out and missing ones stand in as fallen (score 1, fraction
    // 0); scores of 0 or less count as 1.
    BabelShowSim(const std::vector<Fighter>& heroes, const std::vector<Fighter>& enemies);

    // ---- The first battle
    void beginFirstBattle();
    // One tick of the four duels; true when the battle is over (all decided, or the limit).
    bool firstBattleTick();
    // Decides the duels still running by absolute health and counts the survivors.
    void endFirstBattle();
    bool hasSecondBattle() const;

    // ---- The second battle
    // The standing tower heroes recover a tenth of their health.
    void recover();
    // One tick; true when one side is empty.
    bool secondBattleTick();
    // Settles the second battle: RT and RE become what each side keeps, and the enemies'
    // fractions lose the enemy side's loss shared among the enemies that stood.
    void endSecondBattle();

    // ---- The result
    bool won() const { return m_nRT > m_nRE; }
    // What each tower hero keeps for the next floor: the margin over the team's whole score
    // after a win, nothing after a loss.
    std::vector<float> heroResultFractions() const;
    // Plays the whole show at once.
    void runToEnd();

    const Fighter& hero(int i) const { return m_heroes[i]; }
    const Fighter& enemy(int i) const { return m_enemies[i]; }
    // The enemies' fractions as the first battle left them and the second changed them.
    const std::vector<float>& enemyFractions() const { return m_vecEnemyFractions; }
    const std::vector<int>& heroSurvivors() const { return m_vecHeroSurvivors; }
    const std::vector<int>& enemySurvivors() const { return m_vecEnemySurvivors; }
    int biggestDuel() const { return m_nM; }
    int firstStep() const;
    int firstTicks() const { return m_nFirstTicks; }
    int secondStep() const;
    int secondTicks() const { return m_nSecondTicks; }
    int RT() const { return m_nRT; }
    int RE() const { return m_nRE; }
    int ST() const { return m_nST; }
    int SE() const { return m_nSE; }
    // The second battle's bars after a tick, in percent, and the tower side's bar after a won
    // second battle (its remaining health plus a tenth).
    int enemyBarPercent() const;
    int heroBarPercent() const;
    int wonBarPercent() const { return m_nWonBar; }
    // Whether duel i's fighters fell in the tick just run, for the show's moves.
    bool heroFellLastTick(int i) const { return m_abHeroFell[i]; }
    bool enemyFellLastTick(int i) const { return m_abEnemyFell[i]; }

private:
    Fighter m_heroes[kDuels];
    Fighter m_enemies[kDuels];
    std::vector<float> m_vecEnemyFractions;
    std::vector<int> m_vecHeroSurvivors;
    std::vector<int> m_vecEnemySurvivors;
    int m_nM = 0;
    int m_nFirstTicks = 0;
    int m_nSecondTicks = 0;
    int m_nRT = 0;
    int m_nRE = 0;
    int m_nST = 0;
    int m_nSE = 0;
    int m_nSecondRT = 0;  // RT before the second battle's end
    int m_nSecondRE = 0;
    int m_nE = 0;
    int m_nT = 0;
    int m_nWonBar = 0;
    bool m_abHeroFell[kDuels] = {};
    bool m_abEnemyFell[kDuels] = {};
};

#endif
