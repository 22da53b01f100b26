#ifndef CLASSES_UI_HERO_UI_HEROEVOLUTION_H
#define CLASSES_UI_HERO_UI_HEROEVOLUTION_H

#include <deque>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"
#include "extensions/editor/GUI/ScrollView.h"

class UIHeroEvoTarget;

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
class Slider;
}  // namespace ui
}  // namespace engine

// The evolution of one hero: the hero on the left (card, stars, name, luck, battle score and its
// skills taking turns) and, in a scroll view, one panel per evolution target, each with its own
// evolve button. The server's answer ends here: success opens the result, which compares the
// hero as it was when this screen opened with the hero now.
//
// Whenever the player's heroes change the screen is rebuilt from a fresh layout and the data
// center's record.
class UI_HeroEvolution : public UI_MainCCSLayer, public EventHandler, public DataObserver {
public:
    static constexpr float kSkillTurnSeconds = 1.2f;
    // The tag of the source hero's card in its holder.
    static constexpr int kSourceCardTag = 20141213;

    // The hero chosen in the list, which keeps its guid when it evolves.
    inline static HeroGuid s_nEvolvedHeroGuid;
    // That hero's record as it was when the screen was entered.
    inline static HeroDynamicData s_OldHeroData;

    static UI_HeroEvolution* create();

    UI_HeroEvolution();
    ~UI_HeroEvolution() override;

    bool init() override;
    // Loads a fresh copy of the layout and binds it; false when it lacks a widget.
    bool InitUI();
    bool assignCCSMemberVariable();
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;

    void LoadUI();
    void updateUiFromData();
    void loadEvoTarget();
    void onTimerRefreshSkillDisplay(float dt);
    void showActiveSkill(int skillId);
    void showFriendSkill(int skillId);

    int HandlerEvent(EventDefine const& event) override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onPressedSelectHero(engine::CCObject* sender, engine::ui::TouchEventType type);
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);

    // The target panels, first at the top.
    const std::vector<UIHeroEvoTarget*>& getTargets() const { return m_targets; }
    engine::ui::ScrollView* getTargetView() const { return m_pEvoTargetHeroContainer; }

private:
    engine::ui::Layout* m_pLeftHeroNode;
    engine::ui::ImageView* m_pFirstStar;
    engine::ui::ImageView* m_pStarBG;
    engine::ui::ScrollView* m_pEvoTargetHeroContainer;
    engine::ui::Slider* m_pScrollBar;
    engine::ui::Label* m_pNameLabel1;
    engine::ui::LabelAtlas* m_pLuckLabel;
    engine::ui::LabelAtlas* m_pBattleScoreLabel;
    HeroDynamicData m_HeroData;
    engine::ui::Label* m_pSkillLabel_active;
    engine::ui::Label* m_pSkillLabel_friend;
    std::deque<int> m_ActiveSkills;
    std::deque<int> m_FriendSkills;
    std::vector<UIHeroEvoTarget*> m_targets;
};

#endif
