#ifndef CLASSES_UI_HERO_UIHEROLISTCARD_H
#define CLASSES_UI_HERO_UIHEROLISTCARD_H

#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/SortedHeroList.h"
#include "Public/Packets/HeroGuid.h"
#include "extensions/editor/GUI/Widget.h"

struct _DBC_T_HERO;

namespace engine {
class CCNodeRGBA;
namespace extension {
class CCArmature;
}
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The card of every hero list: head icon in its grade frame, element, stars, name and one value.
// A tap reaches the owner's listener; a press of 0.3 s opens the hero's details instead.
class UIHeroListCard : public UIHeroCardBase {
public:
    static const int kHeadIconTag = 5;
    static const int kNewMarkTag = 6;
    static const int kMaxLevelTag = 7;
    static const int kMaxStars = 7;

    // An autoreleased card showing no hero yet, or null when its layout cannot be loaded.
    static UIHeroListCard* create();

    UIHeroListCard();
    ~UIHeroListCard() override;

    bool init() override;
    void onExit() override;

    // A record whose guid is invalid shows its table id only; a new hero gets the new mark.
    bool initWithHeroData(const HeroDynamicData& hero);
    // False, and nothing of a hero shown, for an id without a hero row.
    bool initWithHeroData(int heroId);
    void initState(const HeroDynamicData& hero);
    // Also marks the card as the hero now in the slot when both are the same hero.
    void initState(const HeroDynamicData& hero, const HeroDynamicData& current);
    void changeBottomShow(HeroListCardForSelectProperty property);

    void setNewMarkVisible(bool visible);
    void setCardVisited();
    void setEquiped();
    void setDestinyMarkVisible(bool visible);
    void showBadge(int number, int show);
    void hideBadge();
    // A disabled card still opens the details on a long press but sends no tap.
    void setDisabled(bool disabled);
    void setCardBright(bool bright);
    void setHeadIconDark(bool dark);
    void setCardTouchEnabled(bool enabled);
    void showAtlasNo();
    void setHideNature(bool hide);
    void setHideStar(bool hide);
    void setHideName(bool hide);
    void setHideLv(bool hide);
    void setAboutShow(bool show);
    void setNameFontSize(int size);
    // 0x00BBGGRR.
    void setNameColor(unsigned int rgb);

    const HeroGuid& getHeroGuid() const { return m_heroGuid; }
    bool isDisabled() const { return m_bDisabled; }
    // The star images: element 0 the layout's own, then one per further star slot.
    engine::ui::ImageView* getStarImage(int index) const;

    // The touch listener of the head; public so that tests and owners can drive it.
    void headTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

protected:
    const char* getCcsFilePath() const override;
    bool assignCcsMemberVariable() override;

private:
    void longTouchTick(float dt);
    void addHeadIcon(const char* picture);
    void tintHead(const engine::ccColor3B& colour);
    void showMaxLevel();
    engine::ui::Widget* headIcon() const;
    engine::extension::CCArmature* maxLevelArmature();

    HeroGuid m_heroGuid;
    bool m_bDisabled;
    bool m_bLongTouched;
    engine::ui::ImageView* m_hElementImage;
    engine::ui::ImageView* m_hIsEquipedImage;
    engine::ui::ImageView* m_hIsLockImage;
    engine::ui::ImageView* m_hIsSelfImage;
    engine::ui::ImageView* m_hBackGroundImage;
    engine::ui::Layout* m_hImage;
    engine::ui::Layout* m_hLevelLayer;
    engine::ui::LabelAtlas* m_hLevelLabel;
    engine::ui::LabelAtlas* m_hOtherLabel;
    engine::ui::Label* m_hNameLabel;
    engine::ui::Layout* m_pStar;
    engine::ui::ImageView* m_pLucky;
    engine::ui::LabelAtlas* m_pLuckyData;
    engine::ui::LabelAtlas* m_lblBattleScore;
    engine::ui::ImageView* m_pLvMax;
    engine::ui::Label* m_pSelectIndex;
    engine::ui::ImageView* m_pSelectBg;
    engine::ui::ImageView* m_pIsMyFriend;
    engine::ui::ImageView* m_aStarImage[kMaxStars];
    engine::ui::ImageView* m_pAtalsImg;
    engine::ui::LabelAtlas* m_pAtalsNo;
    engine::ui::ImageView* m_pAboutImg;
    const _DBC_T_HERO* m_pHeroStaticData;
};

class UIHeroCardHelper {
public:
    // The size of a hero team card, by which the team screens lay out.
    static engine::CCSize getHeroTeamCardSize();
};

// Hides the view's children outside the band it shows, with a margin for cards half in view.
void UIScrollViewHerocardChildrenCulling(engine::ui::ScrollView* view);
// The star row of a hero card: element 0 is the layout's own star, full stars are copies of it up
// to the hero's count, empty ones fill the slots, each the star's width less 2 further on.
void LayHeroStarRow(engine::ui::ImageView* row[], int capacity, int stars, int slots);
// The name label's size of (size, size), and its colour from 0x00BBGGRR, as every card sets them.
void SetHeroCardNameSize(engine::ui::Label* name, int size);
void SetHeroCardNameColour(engine::ui::Label* name, unsigned int rgb);
// A colour flash on a skill label or icon that switched to another skill.
void PlaySkillLabelSwitchAction(engine::CCNodeRGBA* node);
void PlaySkillIconSwitchAction(engine::ui::ImageView* image);

#endif
