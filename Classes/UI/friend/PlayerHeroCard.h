#ifndef CLASSES_UI_FRIEND_PLAYERHEROCARD_H
#define CLASSES_UI_FRIEND_PLAYERHEROCARD_H

#include <string>

#include "Public/Packets/HeroDynamicData.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

// Another player as the player card and the companion card show him: his name, level and VIP
// mark beside the hero he lends, with the hero's card, element, name, stats and battle score.
class PlayerHeroCard {
public:
    // The player, his name already read from the peer's record.
    struct Player {
        std::string name;
        int level = 0;
        int vipLevel = 0;
        HeroDynamicData hero;
    };

    PlayerHeroCard();

    // Binds the card's widgets in the layout loaded under the root; false, with the missing
    // widgets logged, when the layout lacks one.
    bool bind(engine::ui::Widget* root, const char* layout);
    // Shows the player. The hero's stars beyond those his row lights are taken away for good.
    void show(const Player& player);

private:
    void showHero(const HeroDynamicData& hero);

    engine::ui::Widget* m_pRoot;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::LabelAtlas* m_pHp;
    engine::ui::LabelAtlas* m_pAttack;
    engine::ui::LabelAtlas* m_pSpeed;
    engine::ui::LabelAtlas* m_pScore;
    engine::ui::Label* m_pPlayerName;
    engine::ui::Label* m_pRoleName;
    engine::ui::ImageView* m_pRoleHolder;
    engine::ui::ImageView* m_pElement;
};

#endif
