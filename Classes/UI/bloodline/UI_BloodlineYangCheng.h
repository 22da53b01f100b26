#ifndef CLASSES_UI_BLOODLINE_UI_BLOODLINEYANGCHENG_H
#define CLASSES_UI_BLOODLINE_UI_BLOODLINEYANGCHENG_H

#include <map>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

namespace engine {
class CCParticleSystemQuad;
namespace extension {
class CCArmature;
}  // namespace extension
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// Bloodline bring-up: up to six material items raise an awakened hero's HP, attack and speed
// bonuses, each up to the cap his awakening sets. Six slots, each filled from the item picker
// or all at once by a fill button; the hero's stats, bonuses and caps beside what the chosen
// items add and cost.
class UI_BloodlineYangCheng : public UI_MainCCSLayer, public EventHandler {
public:
    static const int kSlots = 6;

    // The hero to train, chosen on the bloodline list.
    inline static HeroGuid s_SelectHero = InvalidHeroGuid;
    // The chosen materials: slot (1 to 6) -> item id. It outlives the screen while the picker
    // is open above it.
    inline static std::map<int, int> s_vSrcHeroes;
    // The slot the picker fills.
    inline static int selectIndex = 1;

    static UI_BloodlineYangCheng* create();

    UI_BloodlineYangCheng();
    ~UI_BloodlineYangCheng() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initData();
    void updateSelect();
    // Fills the slots afresh from the pieces held of the first item, then of the second.
    void selectChange(int firstItem, int secondItem);
    void toSendYC();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onGetGold(engine::CCObject* sender, int tag);
    void onGetPower(engine::CCObject* sender, int tag);
    int HandlerEvent(const EventDefine& event) override;

    void startRunEffect();
    void runNextEffect(float elapsed);
    void effectRunOver(float elapsed);

    engine::CCParticleSystemQuad* getEffect() const { return m_pEffect; }
    engine::ui::Layout* getEffectLayer() const { return m_pEffectLayer; }
    // What the chosen items add and cost.
    int getHpTotal() const { return m_nHpTotal; }
    int getAttackTotal() const { return m_nAttackTotal; }
    float getSpeedTotal() const { return m_fSpeedTotal; }
    int getGoldTotal() const { return m_nGoldTotal; }

private:
    void bringUp();
    void askConfirmation(const char* key);
    void removeEffect();

    engine::ui::ImageView* m_pPicture;
    engine::ui::Layout* m_pEffectLayer;
    engine::ui::LabelAtlas* m_pScore;
    engine::ui::Label* m_apBase[3];
    engine::ui::Label* m_apBonus[3];
    engine::ui::Label* m_apGain[3];
    engine::ui::Label* m_pGold;
    engine::ui::ImageView* m_apIcons[kSlots];
    engine::ui::ImageView* m_apPlus[kSlots];

    HeroDynamicData* m_pHero;
    const FIELD* m_pHeroRow;
    bloodline::AwakeLevel m_caps;
    engine::extension::CCArmature* m_pLight;
    engine::CCParticleSystemQuad* m_pEffect;
    int m_nHpTotal;
    int m_nAttackTotal;
    float m_fSpeedTotal;
    int m_nGoldTotal;
    ReplyWait m_request;
};

#endif
