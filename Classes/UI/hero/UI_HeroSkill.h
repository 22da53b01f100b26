#ifndef CLASSES_UI_HERO_UI_HEROSKILL_H
#define CLASSES_UI_HERO_UI_HEROSKILL_H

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
class ListView;
}  // namespace ui
}  // namespace engine

// One hero's skills: a row per skill slot in use with its level, the gold a level costs and the
// buttons that raise it or open its evolution, above the player's skill points, the time to the
// next point and the button that buys points. The hero comes from `s_heroguid`, set by whoever
// opens the screen.
//
// A level-up goes out without the waiting indicator: each tap is a level asked for, and the
// server refuses what the points or the gold do not cover.
class UI_HeroSkill : public UI_MainCCSLayer, public EventHandler {
public:
    // The tag of the hero card in its holder.
    static const int kHeroCardTag = 20141114;
    // The tag of the level-up effect on a row's skill icon.
    static const int kLevelUpEffectTag = 20141115;

    inline static HeroGuid s_heroguid = InvalidHeroGuid;

    static UI_HeroSkill* create();

    UI_HeroSkill();
    ~UI_HeroSkill() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override {}
    int HandlerEvent(EventDefine const& event) override;

    void reloadHero();
    void updateUI();
    void logicUpdate(float dt);

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBuySkillpointTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonLvupTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonUpgradeTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::ListView* getSkillList() const { return m_lvSkills; }
    // The row of a skill slot; null when the hero has no skill there.
    engine::ui::Widget* getSkillItem(int slot) const;

private:
    void updateItem(engine::ui::Widget* item);
    // The slot of the row that holds the pressed button; -1 outside the rows.
    int slotOf(engine::CCObject* button) const;

    engine::ui::ImageView* m_pHeroPropertyImg;
    engine::ui::Widget* m_pHeroHeadLayer;
    engine::ui::LabelAtlas* m_lblBattleScore;
    engine::ui::Label* m_lblHeroName;
    engine::ui::Label* m_lblSkillPoint;
    engine::ui::Label* m_lblCountdown;
    engine::ui::Label* m_lblFull;
    engine::ui::Button* m_btnBuy;
    engine::ui::ListView* m_lvSkills;
    HeroDynamicData m_heroData;
};

#endif
