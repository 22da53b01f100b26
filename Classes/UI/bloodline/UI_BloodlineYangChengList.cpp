/*
 * Builds the bring-up item picker as a scroll grid of the bring-up materials the player holds,
 * leaving out any item whose held pieces are all already in the bring-up screen's slots, and shows
 * a count of the pieces still free. init binds the back button, the count label and the list, then
 * calls initList to lay out the cards. A tap on a card writes its item id into
 * UI_BloodlineYangCheng::s_vSrcHeroes at the slot held in selectIndex and pops the panel, so
 * selectIndex must name the slot before this picker opens. The back button pops without touching
 * any slot.
 */
#include "Classes/UI/bloodline/UI_BloodlineYangChengList.h"

#include <algorithm>
#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kLayout = "ui_god_5.ExportJson";
// Column of the treasure table that holds an item's kind; only rows whose kind equals
// kBringUpMaterial are offered.
const int kItemKind = 15;
const int kBringUpMaterial = 3;
// Guide steps: when the entry animation ends on the slots step, the guide moves on to the pick
// step.
const int kGuideSlots = 1152;
const int kGuidePick = 1153;

}  // namespace

UI_BloodlineYangChengList* UI_BloodlineYangChengList::create()
{
    auto* screen = new UI_BloodlineYangChengList();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_BloodlineYangChengList::UI_BloodlineYangChengList() : m_pCount(nullptr), m_pList(nullptr) {}

bool UI_BloodlineYangChengList::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    // The &= does not short-circuit, so every binding is tried even after one fails. Any failure
    // makes init fail, so back is used only after all three bound.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pList);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_BloodlineYangChengList::buttonEvent));
    initList();
    return true;
}

// Pieces already in slots are not offered again: an item shows with what is held beyond them.
void UI_BloodlineYangChengList::initList()
{
    // Clearing first lets initList rebuild the grid without doubling the cards.
    m_pList->removeAllChildrenWithCleanup(true);
    std::vector<UITreasureCard*> cards;
    int available = 0;
    for (const auto& held : bloodline::Base()->getTreasuresRef()) {
        const FIELD* row = FindTableRow(TABLE_TREASURE, held.first);
        if (row == nullptr || TableCellInt(TABLE_TREASURE, row, kItemKind) != kBringUpMaterial) {
            continue;
        }
        int used = 0;
        // Counts the slots that already hold this item. With 3 pieces held and 2 in slots, 1 is
        // free and the card shows; with 2 held and 2 in slots, the item is skipped.
        for (const auto& slot : UI_BloodlineYangCheng::s_vSrcHeroes) {
            used += slot.second == held.first ? 1 : 0;
        }
        if (held.second <= used) {
            continue;
        }
        UITreasureCard* card = UITreasureCardHelper::createCard(held.first);
        if (card == nullptr) {
            continue;
        }
        card->setCount(held.second);
        card->setCountVisible(true);
        card->setNameVisible(false, true);
        card->setCardTouchEnabled(true);
        // The tag is the card's index in cards, which the layout loop below relies on. selectEvent
        // reads the item id from the card itself, not from the tag.
        card->setTag(static_cast<int>(cards.size()));
        card->addCardTouchEventListener(this,
                                        toucheventselector(UI_BloodlineYangChengList::selectEvent));
        m_pList->addChild(card);
        cards.push_back(card);
        // Counts are the server's: their total saturates rather than wraps.
        available = ClampToInt(static_cast<long long>(available) + held.second - used);
    }
    const int count = static_cast<int>(cards.size());
    // Rows round up: 7 cards in 5 columns make 2 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    // The content is never shorter than the view, so a short grid starts at the top. For example,
    // 2 rows × 120 = 240 in a view 400 high gives 400.
    const float height = std::max(static_cast<float>(rows * kRowHeight), m_pList->getSize().height);
    for (int k = 0; k < count; ++k) {
        // The width is truncated to whole units and also serves as the row step. With width 100,
        // card 6 falls in column 1, row 1, and its middle is (150, height − 150).
        const float width = static_cast<float>(static_cast<int>(cards[k]->getSize().width));
        const engine::CCPoint middle((k % kColumns) * width + width / 2,
                                     height - (k / kColumns) * width - width / 2);
        // The grid sets out the cards' middles; an item card is drawn up and right of where it
        // stands.
        cards[k]->setPosition(middle - engine::CCPoint(cards[k]->getSize().width / 2,
                                                       cards[k]->getSize().height / 2));
    }
    // Only the height changes; the inner width stays as the layout set it.
    m_pList->setInnerContainerSize(engine::CCSize(m_pList->getInnerContainerSize().width, height));
    char text[32];
    // 32 bytes hold the decimal form of any int.
    std::snprintf(text, sizeof text, "%d", available);
    m_pCount->setStringValue(text);
}

void UI_BloodlineYangChengList::selectEvent(engine::CCObject* sender,
                                            engine::ui::TouchEventType type)
{
    // Only a finished touch counts.
    if (type != engine::ui::TOUCH_EVENT_ENDED || sender == nullptr) {
        return;
    }
    auto* card = dynamic_cast<UITreasureCard*>(sender);
    if (card == nullptr) {
        return;
    }
    PlayClick();
    // operator[] fills the slot or replaces whatever item was there before.
    UI_BloodlineYangCheng::s_vSrcHeroes[UI_BloodlineYangCheng::selectIndex] = card->getTreasureId();
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_BloodlineYangChengList::buttonEvent(engine::CCObject* /*sender*/,
                                            engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_BloodlineYangChengList::onEnterAnimationCompleted()
{
    if (BeginnerGuideLayer::getCurStepId() == kGuideSlots) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuidePick, nullptr);
    }
}
