#ifndef CLASSES_UI_HERO_UI_HEROPARTCARD_H
#define CLASSES_UI_HERO_UI_HEROPARTCARD_H

#include "Classes/UI/UIBase.h"

struct _DBC_T_HERO;
struct _DBC_T_HEROPART;

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The card of one kind of hero part: the hero's head in its grade frame, the part's name, the
// hero's stars, and the parts owned against the parts that compound the hero. The owned count
// pulses while there are enough.
class UI_HeroPartCard : public UIBase {
public:
    static const int kMaxStars = 7;

    UI_HeroPartCard();
    ~UI_HeroPartCard() override;

    bool init() override;
    // An unknown part leaves the card empty. The flag changes nothing.
    void initDataById(int partId, bool unused = false);
    // Reads the owned count again, after a compound.
    void reSetNum();
    // Shows or hides (disables) both counts; shown again, the owned count pulses when enough.
    void setNumVisible(bool visible);

    int getNowNum() const { return m_nNowNum; }
    const _DBC_T_HEROPART* getHeroPartData() const { return m_pHeroPartData; }
    const _DBC_T_HERO* getHeroData() const { return m_pHeroData; }

    virtual engine::CCSize getCustomSize();
    // Touches of the head, with "layer_head" (tagged with the part id) as the sender.
    virtual void addTouchEventListener(engine::CCObject* target,
                                       engine::ui::SEL_TouchEvent selector);
    virtual engine::CCSize getSize();

    void setCardTouchEnabled(bool enabled);
    void setHideName(bool hide);
    void setNameFontSize(int size);
    void setNameColor(unsigned int rgb);

private:
    int neededCount() const;
    // Green and pulsing with enough parts, red and still without.
    void showOwnedState();
    void addHeadIcon(const char* picture);

    engine::ui::LabelAtlas* m_pNowNum;
    engine::ui::LabelAtlas* m_pNeedNum;
    engine::ui::Layout* m_pHead;
    engine::ui::ImageView* m_pHeadFrame;
    engine::ui::Label* m_pName;
    engine::ui::Layout* m_pStars;
    engine::ui::ImageView* m_aStarImage[kMaxStars];
    int m_nPartId;
    int m_nNowNum;
    const _DBC_T_HEROPART* m_pHeroPartData;
    const _DBC_T_HERO* m_pHeroData;
};

#endif
