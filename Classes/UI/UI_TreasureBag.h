#ifndef CLASSES_UI_UI_TREASUREBAG_H
#define CLASSES_UI_UI_TREASUREBAG_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
namespace ui {
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The treasure bag: every item of the item table that has a cell in the bag's grid, with the
// count the player holds. The grid is a layout of its own whose cells are tagged with the item
// they show. Tapping an item that a stage drops or that can be synthesised opens its synthesis.
class UI_TreasureBag : public UI_MainCCSLayer, public EventHandler {
public:
    static UI_TreasureBag* create();

    UI_TreasureBag();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The sender is the item's cell.
    void itemTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::ScrollView* getScrollView() const { return m_pScrollView; }

private:
    bool buildGrid();

    engine::ui::ScrollView* m_pScrollView;
    engine::ui::Slider* m_pSlider;
};

#endif
