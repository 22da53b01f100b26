/*
 * Builds the treasure bag screen. init binds the back button, slider and scroll view, then
 * buildGrid reads the grid layout into the scroll view and places a card with the held count in
 * every cell whose tag matches an item id. Each cell with a card sends its touches to itemTouched,
 * which reads the item from the cell's tag. The screen handles events only while it is on stage.
 */
#include "Classes/UI/UI_TreasureBag.h"

#include <algorithm>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kLayout = "ui_itembag.ExportJson";
const char* const kGridLayout = "ui/ui_itembag_ys.ExportJson";
const float kSliderRotation = 90;
const int kSliderTop = 6;
const int kGuideStep = 141;
const int kGuideShown = 142;

}  // namespace

UI_TreasureBag* UI_TreasureBag::create()
{
    auto* screen = new UI_TreasureBag();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_TreasureBag::UI_TreasureBag() : m_pScrollView(nullptr), m_pSlider(nullptr) {}

bool UI_TreasureBag::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_TreasureBag::buttonBackTouched));
    m_pSlider->setPercent(kSliderTop);
    m_pSlider->setRotation(kSliderRotation);
    // A grid that cannot be read fails init, so the bag is never shown without it.
    return buildGrid();
}

bool UI_TreasureBag::buildGrid()
{
    engine::ui::Widget* grid =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kGridLayout);
    if (grid == nullptr) {
        SDK_Log("the bag's grid %s cannot be read: no bag", kGridLayout);
        return false;
    }
    const engine::CCSize inner = m_pScrollView->getInnerContainerSize();
    // The scroll area is at least as tall as the grid. Example: an inner height of 400 and a grid
    // of 300 give a height of 400, and the grid sits at y 100.
    const float height = std::max(inner.height, grid->getSize().height);
    m_pScrollView->setInnerContainerSize(engine::CCSize(inner.width, height));
    // The first row at the top of the view however short the grid.
    grid->setPosition(engine::CCPoint(0, height - grid->getSize().height));
    m_pScrollView->addChild(grid);
    // Bouncing is on only when the content is taller than the view, so a grid that fits stays
    // still.
    m_pScrollView->setBounceEnabled(height > m_pScrollView->getSize().height);
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    for (int id : UITreasureCardHelper::getAllTreasureId()) {
        // Items with no cell in this grid, or with no card, are left out.
        engine::ui::Widget* cell = engine::ui::UIHelper::seekWidgetByTag(grid, id);
        if (cell == nullptr) {
            continue;
        }
        UITreasureCard* card = UITreasureCardHelper::createCard(id);
        if (card == nullptr) {
            continue;
        }
        // The card is drawn from its lower-left corner: its middle goes to the cell's.
        const engine::CCSize& cellSize = cell->getSize();
        // Scaled by width alone. Example: a 100x120 cell and a 200x200 card give scale 0.5, a
        // 100x100 card placed at (0, 10).
        const float scale = cellSize.width / card->getSize().width;
        card->setScale(scale);
        card->setPosition(engine::CCPoint((cellSize.width - card->getSize().width * scale) / 2,
                                          (cellSize.height - card->getSize().height * scale) / 2));
        card->setCount(data->getItemCountById(id));
        card->setNameVisible(true, true);
        cell->addChild(card);
        cell->setTouchEnabled(true);
        // The cell, tagged with the item id, is the sender itemTouched receives.
        cell->addTouchEventListener(this, toucheventselector(UI_TreasureBag::itemTouched));
    }
    return true;
}

void UI_TreasureBag::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Handling starts once on stage and ends on leaving. HandlerEvent ignores every event and
    // returns 0.
    beginHandler();
}

void UI_TreasureBag::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

void UI_TreasureBag::onEnterAnimationCompleted()
{
    // The guide moves on only when the player is at that step as the entry animation ends.
    if (BeginnerGuideLayer::getCurStepId() == kGuideStep) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideShown, nullptr);
    }
}

int UI_TreasureBag::HandlerEvent(EventDefine const& /*event*/)
{
    return 0;
}

void UI_TreasureBag::buttonBackTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    // Asks the game to pop the top panel.
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_TreasureBag::itemTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    const int id = static_cast<engine::ui::Widget*>(sender)->getTag();
    // Other items only click.
    if (gCanItemDropFromSceneOrSynthesized(id)) {
        // The synthesis panel reads its target from this static, so it is set before the push.
        UI_ItemSynthesize::s_nTargetItem = id;
        Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_ITEM_SYNTHESIZE, 0, 0);
    }
}
