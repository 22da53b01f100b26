#ifndef CLASSES_UI_HERO_HEROENHANCEPARTS_H
#define CLASSES_UI_HERO_HEROENHANCEPARTS_H

// What the enhance screen, its hero list and its result share: the stats they compare, the level
// labels that turn into the "lvmax" armature at the top level, the bottom bar of cost and
// experience, the hero's figure, and the one-key choice of materials.

#include <vector>

#include "Classes/data/SortedHeroList.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

struct _DBC_T_HERO;

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

// A hero's stats at a level, as the enhance screens show them: HP and attack truncated.
struct HeroLevelStats {
    int hp = 0;
    int attack = 0;
    float speed = 0;
};
HeroLevelStats HeroStatsAtLevel(const _DBC_T_HERO& row, int level);
// How far a whole stat rose from one figure to another. Either may stand at an end of int's range
// (a server's level can put it there), so the difference is clamped as well.
int StatGain(int from, int to);

// The level, or at the hero's maximum level no text and the looping "lvmax" armature at the
// scale given in its place.
void ShowLevelOrMax(engine::ui::Label* label, int level, int maxLevel, float scale = 1);
void ShowLevelOrMax(engine::ui::LabelAtlas* label, int level, int maxLevel, float scale = 1);

// The hero's figure of its sheet under "role/": a sprite frame in packed builds, and a loose file
// otherwise unless the sheet holds it.
void ShowHeroFigure(engine::ui::ImageView* image, const char* picture);

// The bottom bar of the enhance screen and of its material list ("ui_qhjm_js"): the gold the
// materials cost, the experience they give and the main hero's level before and after.
class EnhanceToolBar {
public:
    static const char* const kLayout;

    EnhanceToolBar();
    // Binds the bar's labels in a loaded copy of its layout; false when one is missing.
    bool bind(engine::ui::Widget* bar);
    // Shows the preview of the enhance selection.
    void show() const;

private:
    engine::ui::Label* m_pMoney;
    engine::ui::Label* m_pExp;
    engine::ui::Label* m_pLevelBefore;
    engine::ui::Label* m_pLevelAfter;
};

// How a one-key choice treats heroes of a destiny chain and heroes that already gathered
// experience: the enhance screen leaves both out, its list takes the former only among the
// fixed material heroes and the latter whatever their experience.
struct OneKeyRule {
    bool destinyLeftOut;     // members of a destiny chain are never candidates
    bool needsNoExperience;  // ordinary materials must have no experience in their level
};
// The materials a one-key choice takes, from the heroes in the order given: up to five, first the
// fixed material heroes by star count, then ordinary heroes of quality 1 or 2 at level 1 by
// quality. Never the main hero, a team member or the heroes that are never fed.
std::vector<HeroGuid> ChooseOneKeyMaterials(const std::vector<SortedHeroList::Entry>& heroes,
                                            const HeroGuid& mainHero, const OneKeyRule& rule);

#endif
