#ifndef CLASSES_UI_UI_LOGINREWARD_H
#define CLASSES_UI_UI_LOGINREWARD_H

#include "Classes/UI/UIBase.h"

namespace engine {
namespace ui {
class LabelAtlas;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The monthly login calendar, laid over everything: a cell per day of the month with its reward,
// the days granted ticked, the login day framed. A tap anywhere closes it for good (until the
// server announces another grant); a drag over the grid only scrolls it.
class UI_LoginReward : public UIBase {
public:
    // The calendar to show as month x 100 + login day; 0 for none.
    inline static int RewardID = 0;
    // The calendar opens on a reward just granted, which it shows being taken.
    inline static bool IsGet = false;

    // The grid: four columns of cells, rows from the top.
    static const int kColumns = 4;
    static constexpr float kCellWidth = 136;
    static constexpr float kCellHeight = 156;

    // Null while RewardID is 0.
    static UI_LoginReward* create();

    UI_LoginReward();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initList();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::ScrollView* grid() const { return m_pGrid; }

private:
    void close();

    engine::ui::LabelAtlas* m_pDay;
    engine::ui::ScrollView* m_pGrid;
    // A touch began on the grid and has not moved: its end is a tap.
    bool m_bTapOnGrid;
    // The login day's row lies low in the month: the grid opens at its foot.
    bool m_bOpenAtFoot;
};

#endif
