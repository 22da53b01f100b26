#ifndef CLASSES_UI_HERO_HEROTEAMSUMMARY_H
#define CLASSES_UI_HERO_HEROTEAMSUMMARY_H

#include <map>

namespace engine {
namespace ui {
class Widget;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The widgets that show a hero team's strength: its HP with the war tree's bonus, up to four
// attack rows by nature with the super items' bonus, and its battle score.
struct HeroTeamSummaryWidgets {
    static const int kAttackRows = 4;

    engine::ui::LabelAtlas* hp = nullptr;
    engine::ui::LabelAtlas* hpBonus = nullptr;
    engine::ui::Label* bonusCaption = nullptr;
    engine::ui::ImageView* natureIcons[kAttackRows] = {};
    engine::ui::LabelAtlas* attacks[kAttackRows] = {};
    engine::ui::LabelAtlas* attackBonuses[kAttackRows] = {};
    engine::ui::ImageView* attackCaptions[kAttackRows] = {};
    engine::ui::LabelAtlas* battleScore = nullptr;
};

// The bonuses a battle of the team would get; none below the level they start at.
struct HeroTeamBonuses {
    bool apply = false;
    int hp = 0;
    // Natures 1 to 5, each with its flat attack bonus; empty when the bonuses do not apply.
    std::map<int, float> natures;
};

// The player level from which the war tree and the super items add to a battle.
const int kHeroTeamBonusLevel = 20;

// Binds the summary's widgets of a screen's layout, whose bonus caption has the name given;
// false, each missing one logged, when the layout lacks any.
bool BindHeroTeamSummary(engine::ui::Widget* root, const char* layout, const char* captionName,
                         HeroTeamSummaryWidgets& widgets);

// Fills the widgets for the player's hero team (0 to 4) and gives the bonuses shown.
HeroTeamBonuses ShowHeroTeamSummary(int team, const HeroTeamSummaryWidgets& widgets);

#endif
