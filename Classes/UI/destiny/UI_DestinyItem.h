#ifndef CLASSES_UI_DESTINY_UI_DESTINYITEM_H
#define CLASSES_UI_DESTINY_UI_DESTINYITEM_H

#include <string>

#include "Classes/UI/UIBase.h"

struct HeroDynamicData;
struct _DBC_T_DESTINY_CHAIN;
struct _DBC_T_HERO;

namespace engine {
namespace ui {
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// One fate line: the fate's name, the other heroes it needs and its bonus, as the flat HP,
// attack and speed a hero gains while the fate is complete, or as the fate's percentages.
class UI_DestinyItem : public UIBase {
public:
    static UI_DestinyItem* create();
    // Empties the holder and stacks `count` fresh lines down from its top into `lines`; a line
    // whose layout does not load is null.
    static void stackLines(engine::ui::Layout* holder, UI_DestinyItem** lines, int count);

    UI_DestinyItem();

    bool init() override;

    // For an owned hero: the fate is complete when every other hero of it is a member or a
    // chain hero of the hero team shown on the destiny screen. False without the fate's row.
    bool initData(int fateId, HeroDynamicData* hero);
    // For a hero table id: the percentages only; the star, colours and bonuses stay as they were.
    bool initData(int fateId, int heroId);

    int getATK() const { return m_nAttack; }
    int getHP() const { return m_nHp; }
    float getSpeed() const { return m_fSpeed; }
    bool getIsGet() const { return m_bActive; }
    engine::CCSize getSize() const;

private:
    // The names of the fate's heroes outside the hero's family, one space between them; counts
    // those present in the hero team's list and whether the hero himself is listed.
    std::string partnerNames(int heroId, int* present, bool* self) const;
    void showTexts(const std::string& names, const std::string& bonus);

    engine::ui::ImageView* m_pStar;
    engine::ui::Label* m_pName;
    engine::ui::Label* m_pText;
    const _DBC_T_DESTINY_CHAIN* m_pFate;
    const _DBC_T_HERO* m_pHero;
    int m_nAttack;
    int m_nHp;
    float m_fSpeed;
    bool m_bActive;
};

#endif
