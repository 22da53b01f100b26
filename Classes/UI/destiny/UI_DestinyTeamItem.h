#ifndef CLASSES_UI_DESTINY_UI_DESTINYTEAMITEM_H
#define CLASSES_UI_DESTINY_UI_DESTINYTEAMITEM_H

#include "Classes/UI/UIBase.h"
#include "Public/Packets/HeroDynamicData.h"

class UIHeroListCard;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

// One hero team's page on the destiny screen: its number, leader mark and four members, one of
// them chosen. Choosing a member calls the page's widget touch listener with (page, 0).
class UI_DestinyTeamItem : public UIBase {
public:
    static const int kPositions = 4;

    static UI_DestinyTeamItem* create();

    UI_DestinyTeamItem();

    bool init() override;

    // The one listener of the widget's touches, replacing the widget's own.
    void addTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);

    void setTeamIndex(int team);
    int getTeamIndex() const { return m_nTeam; }
    // A position, or -1 for the first that holds a member.
    void selectItem(int position);
    int getSelectedPosition() const { return m_nSelected; }
    // The chosen member, or an empty record; also tells the destiny screen his position.
    HeroDynamicData getSelectHero() const;
    void setAbout(int position, bool mark);
    void buttonEvent(engine::CCObject* card, int unused);

    UIHeroListCard* getCard(int position) const;
    engine::ui::Button* getMarker(int position) const { return m_apMarkers[position]; }

private:
    engine::CCObject* m_pListener = nullptr;
    engine::ui::SEL_TouchEvent m_pfnListener = nullptr;
    engine::ui::Label* m_pNumber;
    engine::ui::ImageView* m_pLeader;
    engine::ui::ImageView* m_apHolders[kPositions];
    engine::ui::Button* m_apMarkers[kPositions];
    engine::ui::Label* m_apNames[kPositions];
    int m_nTeam;
    int m_nSelected;
};

#endif
