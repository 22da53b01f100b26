#ifndef TESTS_PEER_DEMOSKILLS_H
#define TESTS_PEER_DEMOSKILLS_H

// What the stand-in and the demo content agree on about the heroes' skills and their sale: each
// skill's stage (its top level, the skill it evolves into, the gold and items that takes), the
// gold a level costs, the skill points, and the heroes the demo player has to spare and what a
// hero sells for. Header-only, as DemoWorld.h.

namespace demoskills {

struct Material {
    int item;
    int count;
};

// A skill of the demo, by its id in the friend-skill or active-skill table.
struct SkillStage {
    int id;
    int topLevel;  // levelling stops here; evolving needs it
    int quality;
    int next;  // the skill it evolves into; 0 for the last of its chain
    int evolveGold;
    Material materials[2];  // item 0: none
    const char* description;
};

// The skills of DemoWorld.h, with their stages, and the two they evolve into. The first friend
// skill evolves with one kind of item, the first active skill with two.
const SkillStage kStages[] = {
    {9001, 3, 2, 9004, 500, {{7001, 1}, {0, 0}}, "队友攻击提升"},
    {9002, 5, 2, 0, 0, {{0, 0}, {0, 0}}, "队友防御提升"},
    {9003, 5, 2, 0, 0, {{0, 0}, {0, 0}}, "队友速度提升"},
    {9004, 10, 4, 0, 0, {{0, 0}, {0, 0}}, "队友攻击大幅提升"},
    {9101, 5, 3, 9103, 800, {{7001, 2}, {7004, 1}}, "冲撞前方敌人"},
    {9102, 5, 3, 0, 0, {{0, 0}, {0, 0}}, "烈焰灼烧敌人"},
    {9103, 10, 5, 0, 0, {{0, 0}, {0, 0}}, "冲撞全体敌人"},
};
// The skills that only evolving gives, named in UTF-8: a friend skill and an active one.
struct EvolvedSkill {
    int id;
    const char* name;
    bool active;
};
const EvolvedSkill kEvolved[] = {{9004, "鼓舞·极", false}, {9103, "突击·极", true}};

inline const SkillStage* FindStage(int skillId)
{
    for (const SkillStage& stage : kStages) {
        if (stage.id == skillId) {
            return &stage;
        }
    }
    return nullptr;
}

// Gold for raising a skill from the level by one, the hero-level table's column for skills.
inline int LevelUpGold(int level)
{
    return 100 * level;
}
const int kSkillLevels = 10;

// Skill points: one more every this many seconds, up to the cap of the player's VIP level.
const int kSecondsPerPoint = 300;
const int kStartPoints = 5;
inline int SkillPointCap(int vipLevel)
{
    return 10 + 5 * vipLevel;
}
// The first hero's first friend skill starts at its stage's top level, so that its evolution
// shows at once.
const int kGrownHero = 0;
const int kGrownSlot = 0;

// Heroes the demo player has to spare, to sell: their serials, their hero in the demo world's
// list and their level. The last has four stars, so that selling it asks first.
struct SpareHero {
    int serial;
    int heroPlace;  // in demoworld::kHeroes
    int level;
};
const SpareHero kSpareHeroes[] = {{1030, 4, 1}, {1031, 4, 1}, {1032, 3, 2}, {1033, 1, 3}};

// What a hero of that many stars sells for.
inline int SellPrice(int stars)
{
    return 150 * stars;
}

}  // namespace demoskills

#endif  // TESTS_PEER_DEMOSKILLS_H
