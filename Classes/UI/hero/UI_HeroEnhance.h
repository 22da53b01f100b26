#ifndef CLASSES_UI_HERO_UI_HEROENHANCE_H
#define CLASSES_UI_HERO_UI_HEROENHANCE_H

#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/hero/HeroEnhanceParts.h"
#include "Classes/data/SortedHeroList.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The enhance screen: the main hero of the enhance selection with up to five materials to feed
// it, the preview of what they give (stats, levels, gold and experience), a one-key choice of
// materials and the request to the server. A successful reply plays the enhancement and hands
// over to its result.
class UI_HeroEnhance : public UI_MainCCSLayer, public EventHandler {
public:
    static const int kSlots = 5;
    // The layout's widget that stands between the levels before and after.
    static const int kNewLevelMarkTag = 6519;

    static UI_HeroEnhance* create();
    // Sends the enhancement of the main hero with the chosen materials, under the waiting
    // indicator.
    static void SendEnhanceRequestToServer();

    UI_HeroEnhance();
    ~UI_HeroEnhance() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    int HandlerEvent(const EventDefine& event) override;

    void InitUI();
    void UpdateEnhanceInfo();
    void UpdateToolBarInfo();

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void srcBgTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void mainHeroTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonCleanupTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonConfirmTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    // "Button_change" and "Button_one", told apart by their tags.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onMsgBoxConfirmSelectFullLevelHeroButtonTouch(engine::CCObject* box, int tag);

    void beginEnhance();
    void onTimerSendEnhanceRequest(float dt);

    engine::ui::Widget* getToolBar() const { return m_pToolBar; }

private:
    bool bindWidgets();
    bool bindToolBar();
    void clearSlots();
    void chooseTargetAgain();
    void chooseOneKey();
    // The first material of four stars or more, or null.
    const _DBC_T_HERO* firstRareMaterial() const;

    engine::ui::ImageView* m_pHeroImage;
    engine::ui::ImageView* m_pSrcSlots[kSlots];
    engine::ui::Layout* m_pLayerHero;
    engine::ui::Layout* m_pLayerNum;
    engine::ui::Widget* m_pLayerTitle;
    engine::ui::LabelAtlas* m_pOldLevel;
    engine::ui::LabelAtlas* m_pNewLevel;
    engine::ui::Label* m_pHp;
    engine::ui::Label* m_pAttack;
    engine::ui::Label* m_pSpeed;
    engine::ui::Label* m_pHpBonus;
    engine::ui::Label* m_pAttackBonus;
    engine::ui::Label* m_pSpeedBonus;
    engine::ui::Label* m_pHpGain;
    engine::ui::Label* m_pAttackGain;
    engine::ui::Label* m_pSpeedGain;
    engine::ui::Widget* m_pToolBar;
    EnhanceToolBar m_toolBar;
    engine::ui::LabelAtlas* m_pBattleScore;
    engine::ui::Button* m_pBtnChange;
    engine::ui::Button* m_pBtnOne;
    std::vector<SortedHeroList::Entry> m_pHeroSnapshot;
};

#endif
