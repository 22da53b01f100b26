#ifndef CLASSES_UI_DESTINY_UI_DESTINYHEROUNIT_H
#define CLASSES_UI_DESTINY_UI_DESTINYHEROUNIT_H

#include <vector>

#include "Classes/UI/UIBase.h"

class UI_DestinyHeroUnitItem;
struct DestinyUnitItemData;
namespace engine {
namespace ui {
class PageView;
}  // namespace ui
}  // namespace engine
struct HeroDynamicData;

// One page of five destiny cells. The page's tag is its number (0 or 1) and its cells carry the
// tags page x 5 + 0 to 4; a touch on an open cell reaches the page's listener as (cell, 2).
class UI_DestinyHeroUnit : public UIBase {
public:
    static const int kSlots = 5;
    static const int kCells = 10;

    static UI_DestinyHeroUnit* create();
    // Puts a fresh unit on each of the first `count` pages, tagged with its page's number, into
    // `units`; a unit whose layout does not load is null.
    static void fillPages(engine::ui::PageView* pages, UI_DestinyHeroUnit** units, int count);

    UI_DestinyHeroUnit();

    bool init() override;

    // The one listener of the widget's touches, replacing the widget's own.
    void addTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);
    void onEnter() override;

    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The ten cells of the hero team, ranked: those with a hero, then the open empty ones, then
    // the locked ones, each group in cell order; this page draws its five of the ranks. A hero
    // of a partner's family is marked.
    void updateUI(DestinyUnitItemData* records, std::vector<int>* partners);
    void updateItemUI(int slot, int heroId);
    void updateItemUI(int slot, HeroDynamicData* hero);
    void updateItemUI(int slot);

    UI_DestinyHeroUnitItem* getCell(int slot) const;
    int getLastTouched() const { return m_nLastTouched; }

private:
    engine::CCObject* m_pListener = nullptr;
    engine::ui::SEL_TouchEvent m_pfnListener = nullptr;
    engine::ui::Widget* m_apHolders[kSlots];
    UI_DestinyHeroUnitItem* m_apCells[kSlots];
    int m_nLastTouched;
};

#endif
