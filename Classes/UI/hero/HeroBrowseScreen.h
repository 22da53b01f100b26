#ifndef CLASSES_UI_HERO_HEROBROWSESCREEN_H
#define CLASSES_UI_HERO_HEROBROWSESCREEN_H

#include <memory>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/SortedHeroList.h"

class HeroCardGrid;

namespace engine {
namespace ui {
class Button;
class ImageView;
class LabelAtlas;
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// What the hero palace, the handbook and the evolution list share: their layout with its title,
// count, sort button and back button, and a grid of cards made a few per frame in the chosen order.
// Each screen keeps its sort in a static of its own, so that it survives closing and reopening the
// screen.
class HeroBrowseScreen : public UI_MainCCSLayer {
public:
    HeroBrowseScreen();
    ~HeroBrowseScreen() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The sort's caption and the count.
    void UpdateUI();
    void buttonChangeProperty(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    HeroCardGrid* getGrid() const { return m_pGrid.get(); }
    engine::ui::ScrollView* getHeroGrid() const { return m_pHeroGrid; }

protected:
    // Loads the layout and binds its widgets; false, with a log line, when it lacks one.
    bool initLayout(const char* title, bool titleTakesTouches);
    // The same with a layout of the list's own, which names its widgets as the shared one does.
    bool initLayout(const char* layout, const char* title, bool titleTakesTouches);
    void setGrid(HeroCardGrid* grid);

    // The screen's static sort.
    virtual HeroListCardForSelectProperty& sortProperty() = 0;
    // The property after this one on the sort button.
    virtual HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty) const = 0;
    virtual void sortBy(HeroListCardForSelectProperty property) = 0;
    // Fills the count label.
    virtual void showCount(engine::ui::LabelAtlas* count) = 0;

    engine::ui::ScrollView* m_pHeroGrid;
    engine::ui::LabelAtlas* m_pHeroCount;
    engine::ui::Slider* m_pSlider;
    engine::ui::Button* m_pSortButton;

private:
    engine::ui::ImageView* m_pSortName;
    std::unique_ptr<HeroCardGrid> m_pGrid;
};

#endif
