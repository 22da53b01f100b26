#ifndef CLASSES_UI_TOWN_UI_GOLDMINE_H
#define CLASSES_UI_TOWN_UI_GOLDMINE_H

#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"

class BuildingObj;
struct Building;

namespace engine {
class CCCallFunc;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The resource building screen: the city hall, gold mine or moon well the town marked as
// selected, with its level, output and store, what the next level costs and needs (red where
// the player falls short), the level-up cooldown, the level-up button and, for the two
// production buildings, collecting by a tap on the building's picture. The town allocates it,
// runs init and keeps it as its child with tag 13 until the back button's quit animation ends.
class UI_GoldMine : public UI_MainCCSLayer, public EventHandler {
public:
    UI_GoldMine();
    ~UI_GoldMine() override;

    // False, with a log line, without a selected building or when its layout lacks a widget.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    void onTimerUpdateUI(float elapsed);
    void updateLvupRequirementUI();

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonLevelupTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBuildingTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void realQuit();

    bool canLevelUp() const { return m_bCanLevelUp; }

private:
    bool attach();
    bool bindMembers(const char* layout);
    bool isProducer() const;
    bool isTopLevel() const;

    engine::ui::ImageView* m_pBack;
    engine::ui::LabelAtlas* m_pLevelLabel;
    engine::ui::LabelAtlas* m_pSpeedLabel;
    engine::ui::LabelAtlas* m_pResNumLabel;
    engine::ui::LabelAtlas* m_pLvupCostGoldLabel;
    engine::ui::LabelAtlas* m_pLvupCostEnergyLabel;
    engine::ui::Label* m_pLevelRequirement;
    engine::ui::Button* m_pBtnLvup;
    engine::ui::Widget* m_pUpgradeLabel;
    engine::ui::Label* m_pCDLabel;
    engine::ui::Button* m_pBackButton;
    engine::ui::Widget* m_pBuildingHost;
    int m_nBuildingId;
    BuildingObj* m_pBuilding;
    Building* m_pRecord;
    bool m_bCanLevelUp;
    bool m_bShowTip;
    std::string m_strRefusal;
    engine::ui::Widget* m_pBuildingWidget;
    engine::ui::Widget* m_pClickMark;
    engine::CCCallFunc* m_pQuitCallback;
};

#endif
