#ifndef CLASSES_DATA_BATTLEGUIDESTEPS_H
#define CLASSES_DATA_BATTLEGUIDESTEPS_H

// What the base needs of the beginner guide: whether the first battle is being guided (it lends
// the first super skill), and the three enter-battle steps that passing a stage completes. The
// guide data answers; without it no guide is running.
class BattleGuideSteps {
public:
    virtual ~BattleGuideSteps() = default;

    virtual bool isBattleGuiding() const = 0;
    virtual bool isGuidingEnterBattle() const = 0;
    virtual bool isGuidingEnterBattle_2() const = 0;
    virtual bool isGuidingEnterBattle_3() const = 0;
    virtual void SetEnterBattleGuided() = 0;
    virtual void SetEnterBattle_2_Guided() = 0;
    virtual void SetEnterBattle_3_Guided() = 0;
};

#endif
