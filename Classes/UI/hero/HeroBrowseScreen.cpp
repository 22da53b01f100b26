/*
 * Sets up the layout that the hero browse screens share and runs their card grid. initLayout binds
 * the widgets and wires the sort and back buttons. A subclass must then hand its grid to setGrid
 * before onEnter, because onEnter builds and lays out that grid and starts the per-frame update
 * that makes the remaining cards. The sort button moves the subclass's sort on and sets the
 * existing cards out again in the new order.
 */
#include "Classes/UI/hero/HeroBrowseScreen.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"

namespace {

const char* const kSharedLayout = "ui_jueseliebiao.ExportJson";
const float kSliderRotation = 90;

}  // namespace

HeroBrowseScreen::HeroBrowseScreen()
    : m_pHeroGrid(nullptr),
      m_pHeroCount(nullptr),
      m_pSlider(nullptr),
      m_pSortButton(nullptr),
      m_pSortName(nullptr)
{
}

HeroBrowseScreen::~HeroBrowseScreen() = default;

bool HeroBrowseScreen::initLayout(const char* title, bool titleTakesTouches)
{
    // Delegates with the shared layout, so a list with no layout of its own binds the same widget
    // names.
    return initLayout(kSharedLayout, title, titleTakesTouches);
}

bool HeroBrowseScreen::initLayout(const char* layout, const char* title, bool titleTakesTouches)
{
    if (!loadLayout(layout)) {
        return false;
    }
    engine::ui::ImageView* titleImage = nullptr;
    engine::ui::Layout* titlePanel = nullptr;
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    // The binds are joined with &= rather than &&, so every one is tried even after one has
    // failed.
    bool bound = BindWidget(m_pRootWidget, layout, "pic_word_q", titleImage);
    bound &= BindWidget(m_pRootWidget, layout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, layout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, layout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, layout, "Button_show", m_pSortButton);
    bound &= BindWidget(m_pRootWidget, layout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, layout, "word_nom", m_pHeroCount);
    bound &= BindWidget(m_pRootWidget, layout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, layout, "hero_list", m_pHeroGrid);
    if (!bound) {
        return false;
    }
    titleImage->loadTexture(title, engine::ui::UI_TEX_TYPE_PLIST);
    if (!titleTakesTouches) {
        titlePanel->setTouchEnabled(false);
    }
    heroPanel->setTouchEnabled(false);
    // The layout's one-key button belongs to the lists that pick materials.
    ShowWidget(FindWidget<engine::ui::Widget>(m_pRootWidget, "Button_one"), false);
    m_pSortButton->addTouchEventListener(
        this, toucheventselector(HeroBrowseScreen::buttonChangeProperty));
    back->addTouchEventListener(this, toucheventselector(HeroBrowseScreen::buttonBackTouched));
    // A default HeroGridMetrics gives the indicator its top percent before any grid exists; build
    // sets it again from the grid's own metrics.
    m_pSlider->setPercent(HeroGridMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    return true;
}

void HeroBrowseScreen::setGrid(HeroCardGrid* grid)
{
    // The screen owns the grid, and a second call deletes the grid set before it.
    m_pGrid.reset(grid);
}

void HeroBrowseScreen::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The order matters. build drops the old cards and makes the first batch, relayout places
    // them, and only then does the update start making the rest.
    UpdateUI();
    m_pGrid->build();
    m_pGrid->relayout();
    scheduleUpdate();
}

void HeroBrowseScreen::onExit()
{
    unscheduleUpdate();
    UI_MainCCSLayer::onExit();
}

void HeroBrowseScreen::update(float /*dt*/)
{
    // loadMore returns false once no entry is left to load, so the update stops itself after the
    // last batch.
    if (!m_pGrid->loadMore()) {
        unscheduleUpdate();
    }
}

void HeroBrowseScreen::UpdateUI()
{
    m_pSortName->loadTexture(HeroSortPicture(sortProperty()), engine::ui::UI_TEX_TYPE_PLIST);
    showCount(m_pHeroCount);
}

void HeroBrowseScreen::buttonChangeProperty(engine::CCObject* /*sender*/,
                                            engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // sortProperty returns a reference to the screen's static, so this assignment keeps the sort
    // for the next opening. The cards are not rebuilt: relayout finds each one by its tag in the
    // new order.
    sortProperty() = nextProperty(sortProperty());
    sortBy(sortProperty());
    UpdateUI();
    m_pGrid->relayout();
}

void HeroBrowseScreen::buttonBackTouched(engine::CCObject* /*sender*/,
                                         engine::ui::TouchEventType type)
{
    // Acts when the touch starts, unlike the sort button, which waits for the touch to end.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}
