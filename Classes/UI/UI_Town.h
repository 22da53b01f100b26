#ifndef CLASSES_UI_UI_TOWN_H
#define CLASSES_UI_UI_TOWN_H

#include <map>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"

class BuildingObj;

namespace engine {
namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The town tab: the player's buildings on one scrolling picture, each in the container of its
// base row. Once a second every building shows its padlock, level, production marks, level-up
// hint, moon-well particles and red point. A tap opens a locked building, collects a production
// building's store, opens the resource building screen over the town (tag 13) or pushes the war
// tree.
class UI_Town : public UI_MainCCSLayer, public EventHandler {
public:
    // The tag of the resource building screen while it is open over the town.
    static const int kBuildingScreenTag = 13;
    // The padlock's tag in a building's "layer_lock".
    static const int kPadlockTag = 10;

    static UI_Town* create();

    UI_Town();
    ~UI_Town() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    int HandlerEvent(EventDefine const& event) override;

    void onTimerUpdateBuildingStatus(float elapsed);
    void buildingTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The root widget of a building's own layout; null for a building not shown.
    engine::ui::Widget* getBuildingWidget(int buildingId) const;

private:
    void addBuildings();
    // Every mark of one building as its record stands now.
    void refreshBuilding(const BuildingObj& building, engine::ui::Widget* root);
    void updateCropMark(const BuildingObj& building, engine::ui::Widget* root);
    void updateLockMark(const BuildingObj& building, engine::ui::Widget* root);
    void updateLvupTipAnimation(const BuildingObj& building, engine::ui::Widget* root);
    void openBuilding(const BuildingObj& building);
    void stopBuildingTimelines();

    engine::ui::ImageView* m_pBack;
    engine::ui::ScrollView* m_pScrollView;
    // Building id -> the root of its own layout.
    std::map<int, engine::ui::Widget*> m_buildingWidgets;
};

#endif
