#ifndef CLASSES_UI_HERO_UI_HEROEVOLUTIONRESULT_H
#define CLASSES_UI_HERO_UI_HEROEVOLUTIONRESULT_H

#include <string>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// What an evolution made of the hero: its picture before and after, a light ring in the colour
// of its new star count, the new battle score and star row, the layout's evolution timelines,
// and a new star lit with its armature when the evolution added one. Both bars hide while it is
// open; OK closes it.
class UI_HeroEvolutionResult : public UI_MainCCSLayer, public EventHandler {
public:
    static constexpr int kStarSlots = 7;
    // The tag of the new star's armature on its background.
    static constexpr int kNewStarTag = 20141216;

    static UI_HeroEvolutionResult* create();

    UI_HeroEvolutionResult();
    ~UI_HeroEvolutionResult() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    // Loads the armature file, which the screen lets go of when it leaves.
    void addArmatureInfo(const char* file);
    void playEvolutionAnimation();
    void onLightRing1AnimPlayEnd(float dt);
    void onHeroShowEnd(float dt);
    void onTimerAddNewStar(float dt);
    void buttonOKTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The light ring's colour for a star count; white beyond the known counts.
    static engine::ccColor3B lightRingColour(int stars);

private:
    void showStars(int stars, int maxStars);

    engine::ui::Button* m_pBtnOK;
    engine::ui::ImageView* m_pOldHeroImg;
    engine::ui::ImageView* m_pHeroImg;
    engine::ui::ImageView* m_pLightRingImg;
    engine::ui::LabelAtlas* m_lblBattleScore;
    engine::ui::ImageView* m_pStarSlots[kStarSlots];
    engine::ui::ImageView* m_pStars[kStarSlots];
    engine::ui::Layout* m_pStarLayer;
    std::vector<std::string> m_ArmatureFiles;
    const FIELD* m_pOldRow;
    const FIELD* m_pNewRow;
};

#endif
