#ifndef CLASSES_UI_BLOODLINE_UI_BLOODLINEITEM_H
#define CLASSES_UI_BLOODLINE_UI_BLOODLINEITEM_H

#include "Classes/UI/UIBase.h"
#include "Classes/data/SortedHeroList.h"
#include "Public/Packets/HeroDynamicData.h"
#include "base/DataTable.h"

class UIHeroListCard;

namespace engine {
namespace ui {
class Button;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// A row of the bloodline list: the hero's card and name, the awaken button (with its red point
// while a material waits for it) and the bring-up button, dimmed until the hero is awakened.
class UI_BloodlineItem : public UIBase {
public:
    static UI_BloodlineItem* create();

    UI_BloodlineItem();

    bool init() override;
    void initData(const HeroDynamicData& hero);
    void changeBottomShow(HeroListCardForSelectProperty property);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::Button* getJueXingButton() const { return m_pAwaken; }
    engine::ui::Button* getYangChengButton() const { return m_pBringUp; }
    UIHeroListCard* getCard() const { return m_pCard; }
    const HeroDynamicData& getHero() const { return m_hero; }

private:
    engine::ui::Layout* m_pHead;
    engine::ui::Label* m_pName;
    engine::ui::Button* m_pAwaken;
    engine::ui::Button* m_pBringUp;
    HeroDynamicData m_hero;
    const FIELD* m_pHeroRow;
    UIHeroListCard* m_pCard;
};

#endif
