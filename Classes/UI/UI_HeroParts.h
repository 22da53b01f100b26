#ifndef CLASSES_UI_UI_HEROPARTS_H
#define CLASSES_UI_UI_HEROPARTS_H

#include <utility>
#include <vector>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "extensions/editor/GUI/ScrollView.h"

class UI_HeroPartCard;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Slider;
}  // namespace ui
}  // namespace engine

// Every kind of hero part the player owns, as part cards five a row with the owned and needed
// counts, in one of three orders that the sort button cycles (star level, compound readiness,
// element); a card opens the compound screen of its part, a button the hero decomposition.
class UI_HeroParts : public UI_MainCCSLayer {
public:
    // The orders of the sort button, in the order it cycles them.
    enum SortOrder {
        SORT_STAR_LEVEL = 1,
        SORT_COMPOUND = 2,
        SORT_NATURE = 3,
    };
    typedef std::pair<int, UI_HeroPartCard*> PartCard;

    static UI_HeroParts* create();

    UI_HeroParts();
    ~UI_HeroParts() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;

    void initList();
    void resetPostion();
    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectEvent(engine::CCObject* card, engine::ui::TouchEventType type);
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);

    // Whether a goes before b, by the part's hero's stars, then complete before incomplete, then
    // more owned.
    static bool starLvForHeroPart(const PartCard& a, const PartCard& b);
    // Complete before incomplete, then more owned, then more stars.
    static bool compoundForHeroPart(const PartCard& a, const PartCard& b);
    // The lower element of the part's hero first, then as starLvForHeroPart.
    static bool naturePropertyForHeroPart(const PartCard& a, const PartCard& b);

    const std::vector<PartCard>& getCards() const { return m_vCards; }
    int getSortOrder() const { return m_nSortOrder; }
    int getLayoutHeight() const { return m_nLayoutHeight; }

private:
    void sortBy(bool (*order)(const PartCard&, const PartCard&));

    engine::ui::ScrollView* m_pList;
    engine::ui::Label* m_pKindCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_pSortButton;
    engine::ui::Button* m_pResolveButton;
    engine::ui::ImageView* m_pSortName;
    int m_nLayoutHeight;
    const char* m_aSortPictures[3];
    std::vector<PartCard> m_vCards;
    engine::ui::LabelAtlas* m_pPoints;
    int m_nSortOrder;
};

#endif
