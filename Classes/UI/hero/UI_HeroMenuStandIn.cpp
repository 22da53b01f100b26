/*
 * Builds a small menu of buttons made in code. initWithButtons sets the title and adds a hero
 * parts button, then adds an item synthesis button only when the player holds an item that
 * qualifies. Each button is a solid-coloured layout with a centred label, placed one row apart. A
 * touch start dispatches on the button's name: parts pushes its panel, and synthesis first stores
 * the found item in UI_ItemSynthesize's static and then pushes its panel.
 */
#include "Classes/UI/hero/UI_HeroMenuStandIn.h"

#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Named as the screen it stands in for.
const char* const kTitle = "UI_HeroMgrEntrance";
const char* const kPartsButton = "Button_sp";
const char* const kBagButton = "Button_dj";
const int kItemGold = 8;
const engine::CCSize kButtonSize(400, 80);
const engine::ccColor3B kButtonColour = {70, 110, 160};
const float kFirstButtonY = 380;
const float kButtonSpacing = 100;
const int kButtonFontSize = 28;

// The first item held, in id order, that a synthesis makes.
int firstSynthesisable()
{
    for (const auto& [item, count] :
         Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getTreasuresRef()) {
        const FIELD* row = FindTableRow(TABLE_TREASURE, item);
        // An item qualifies when its count is above 0 and its treasure row's kItemGold cell
        // differs from -1, the default passed to TableCellInt.
        if (count > 0 && TableCellInt(TABLE_TREASURE, row, kItemGold, -1) != -1) {
            return item;
        }
    }
    // With no such item the result is -1, and initWithButtons leaves out the synthesis button.
    return -1;
}

}  // namespace

UI_HeroMenuStandIn* UI_HeroMenuStandIn::create()
{
    auto* screen = new UI_HeroMenuStandIn();
    return engine::autoreleasedIf(screen, screen->initWithButtons());
}

bool UI_HeroMenuStandIn::initWithButtons()
{
    if (!initWithTitle(kTitle)) {
        return false;
    }
    addButton(kPartsButton, "Hero parts", 0);
    // The item is kept so the touch handler can pass it on without searching again.
    m_nSynthesisItem = firstSynthesisable();
    if (m_nSynthesisItem != -1) {
        // Row 1 puts this button at y 480, one spacing above the parts button at 380.
        addButton(kBagButton, "Item synthesis", 1);
    }
    return true;
}

void UI_HeroMenuStandIn::addButton(const char* name, const char* caption, int row)
{
    engine::ui::Layout* button = engine::ui::Layout::create();
    button->setName(name);
    button->setSize(kButtonSize);
    button->setBackGroundColorType(engine::ui::BG_COLOR_SOLID);
    button->setBackGroundColor(kButtonColour);
    button->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    // The x is the root's horizontal centre, and the y is 380 + 100 × row.
    button->setPosition(engine::CCPoint(getRootWidget()->getSize().width / 2,
                                        kFirstButtonY + kButtonSpacing * row));
    // Without touch enabled the layout would get no events for onButtonTouched.
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, toucheventselector(UI_HeroMenuStandIn::onButtonTouched));
    engine::ui::Label* label = engine::ui::Label::create();
    label->setFontSize(kButtonFontSize);
    label->setText(caption);
    // The label sits at the button's centre, (200, 40) in its own space.
    label->setPosition(engine::CCPoint(kButtonSize.width / 2, kButtonSize.height / 2));
    button->addChild(label);
    getRootWidget()->addChild(button);
}

// As the menu's buttons, on the touch's start.
void UI_HeroMenuStandIn::onButtonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Buttons react when the touch begins, not when it ends.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    // The name is copied into a std::string so == compares text rather than pointers.
    const std::string name = static_cast<engine::ui::Widget*>(sender)->getName();
    if (name == kPartsButton) {
        Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_PARTS, 0, 0);
    } else if (name == kBagButton) {
        // The static must be set before the push, because the synthesis panel reads it from there.
        UI_ItemSynthesize::s_nTargetItem = m_nSynthesisItem;
        Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_ITEM_SYNTHESIZE, 0, 0);
    }
}
