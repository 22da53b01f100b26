#ifndef CLASSES_UI_DESTINY_UI_DESTINYHEROUNITITEM_H
#define CLASSES_UI_DESTINY_UI_DESTINYHEROUNITITEM_H

#include "Classes/UI/UIBase.h"
#include "Public/Packets/HeroDynamicData.h"

class UIHeroListCard;

namespace engine {
namespace ui {
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// One destiny cell of the shown hero team: its t_DestinyCell row, its hero (an empty record
// when it holds none) and whether it is unlocked.
struct DestinyUnitItemData {
    int cellId = -1;
    int level = 0;
    int goldPrice = 0;
    int vipLevel = 0;
    HeroDynamicData hero;
    bool unlocked = false;
};

// A destiny cell: the hero in it, a plus sign for an open empty cell, or the padlock and what
// opens it. Only the plus sign takes a touch, which reaches the cell's listener as (cell, 2).
class UI_DestinyHeroUnitItem : public UIBase {
public:
    static const int kCardTag = 9999;

    UI_DestinyHeroUnitItem();

    bool init() override;

    // The one listener of the widget's touches, replacing the widget's own.
    void addTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);

    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The cell as the record says; null: an open empty cell.
    void updateUI(DestinyUnitItemData* record);
    // A hero the player lacks, greyed.
    void updateUI(int heroId);
    // An owned hero, his head only.
    void updateUI(HeroDynamicData* hero);
    // Blank.
    void updateUI();
    // The cell id of the record last drawn.
    int getIndex() const { return m_nIndex; }
    void setAboutShow(bool show);

    UIHeroListCard* getCard() const;

private:
    engine::CCObject* m_pListener = nullptr;
    engine::ui::SEL_TouchEvent m_pfnListener = nullptr;
    void hideMarks();
    UIHeroListCard* putCard();
    void lockText(const DestinyUnitItemData& record);

    engine::ui::Layout* m_pHolder;
    engine::ui::Label* m_pText;
    engine::ui::ImageView* m_pPlus;
    engine::ui::ImageView* m_pLock;
    int m_nIndex;
};

#endif
