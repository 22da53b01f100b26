#ifndef CLASSES_UI_HERO_UI_HEROSKILLEVOLUTION_H
#define CLASSES_UI_HERO_UI_HEROSKILLEVOLUTION_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The evolution of one skill into the next of its chain: the skill beside its successor, the
// gold it costs and the items it uses up with the counts owned; a card of an item the player
// lacks opens that item's synthesis. The hero and slot come from the statics, read again at every
// refresh, so that a return from synthesis shows the new counts.
class UI_HeroSkillEvolution : public UI_MainCCSLayer, public EventHandler {
public:
    // The z-order of the material cards in their holders.
    static const int kMaterialCardZ = 20141117;
    // The tags of the slot-kind images beside the two skills.
    static const int kSkillTypeTag1 = 157381;
    static const int kSkillTypeTag2 = 157412;
    // The tag of the evolution's effect on the new skill's icon.
    static const int kEvolvedEffectTag = 20141118;

    inline static HeroGuid s_heroguid = InvalidHeroGuid;
    inline static int s_skillidx = 0;

    static UI_HeroSkillEvolution* create();

    UI_HeroSkillEvolution();
    ~UI_HeroSkillEvolution() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override {}
    int HandlerEvent(EventDefine const& event) override;

    void updateUI();

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonUpgradeTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonEvoSrcTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    bool isItemsEnough() const { return m_bItemsEnough; }
    bool isGoldEnough() const { return m_bGoldEnough; }
    bool isLevelReached() const { return m_bLevelReached; }

private:
    void showMaterials(int skillId);

    engine::ui::ImageView* m_pSkilltypeImg1;
    engine::ui::ImageView* m_pSkilltypeImg2;
    engine::ui::ImageView* m_pSkillImg1;
    engine::ui::ImageView* m_pSkillImg2;
    engine::ui::Widget* m_pItemBG1;
    engine::ui::Widget* m_pItemBG[2];
    engine::ui::LabelAtlas* m_lblLv1;
    engine::ui::LabelAtlas* m_lblLv2;
    engine::ui::Label* m_lblName1;
    engine::ui::Label* m_lblName2;
    engine::ui::Label* m_lblDesc1;
    engine::ui::Label* m_lblDesc2;
    engine::ui::Label* m_lblCost;
    engine::ui::Button* m_btnUpgrade;
    engine::ui::Widget* m_NextLayer;
    engine::ui::Widget* m_FullLayer;
    HeroDynamicData m_heroData;
    bool m_bItemsEnough;
    bool m_bGoldEnough;
    bool m_bLevelReached;
    bool m_bLastOfChain;
};

#endif
