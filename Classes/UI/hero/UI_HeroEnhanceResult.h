#ifndef CLASSES_UI_HERO_UI_HEROENHANCERESULT_H
#define CLASSES_UI_HERO_UI_HEROENHANCERESULT_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroDynamicData.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class LoadingBar;
}  // namespace ui
}  // namespace engine

// What an enhancement did to the main hero: its experience bar fills level by level from the
// level before to the level after, each level gained with its "lvup" show and the stats counting
// up, and a skip button that jumps to the end. Back returns to the enhance screen with the same
// main hero, as it is now, and no materials.
class UI_HeroEnhanceResult : public UI_MainCCSLayer {
public:
    // Seconds of a level's fill, and of the last fill to the experience left over.
    static constexpr float kLevelFillSeconds = 0.5f;
    static constexpr float kLastFillSeconds = 0.3f;

    static UI_HeroEnhanceResult* create();

    UI_HeroEnhanceResult();
    ~UI_HeroEnhanceResult() override;

    bool init() override;
    void onEnter() override;
    void onEnterAnimationCompleted() override;

    void updateHeroInfoByLevel(int unused);
    void beginAddExp();
    void onExpFull();
    void onTimerLvupAnimationCompleted(float dt);
    void calcNow();
    void buttonCalcTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int getCurLevel() const { return m_nCurLevel; }

private:
    void finish();
    void showGain(engine::ui::Label* label, const char* text, bool gained);
    // The experience the hero's star count makes the level need; 0 when the tables do not say.
    int needOf(int level, const HeroDynamicData& hero) const;

    engine::ui::Button* m_pBtnBack;
    engine::ui::Button* m_pBtnSkip;
    engine::ui::ImageView* m_pHero;
    engine::ui::ImageView* m_pElement;
    engine::ui::Label* m_pName;
    engine::ui::LabelAtlas* m_pLuck;
    engine::ui::LabelAtlas* m_pLuckAdd;
    engine::ui::LabelAtlas* m_pLevelBig;
    engine::ui::LoadingBar* m_pExpBar;
    engine::ui::Label* m_pHp;
    engine::ui::Label* m_pAttack;
    engine::ui::Label* m_pSpeed;
    engine::ui::Label* m_pHpGain;
    engine::ui::Label* m_pAttackGain;
    engine::ui::Label* m_pSpeedGain;
    engine::ui::Label* m_pLevels;
    engine::ui::Label* m_pLevelSmall;
    engine::ui::Label* m_pMaxLevel;
    HeroDynamicData m_OldData;
    HeroDynamicData m_NewData;
    int m_nCurLevel;
    int m_nMaxLevel;
    int m_nBaseHp;
    int m_nBaseAttack;
    float m_fBaseSpeed;
};

#endif
