/*
 * Draws one destiny cell and passes taps on its plus sign to a listener. init binds the holder,
 * text, plus and padlock widgets from the layout and makes the plus sign touchable. touchEvent
 * plays the click sound and calls the target and selector that addTouchEventListener stored, with
 * the cell itself as sender. Each updateUI overload first clears the marks or the holder. It then
 * shows the plus sign, the padlock with lockText's requirement, or a fresh card that putCard
 * places under kCardTag, where getCard and setAboutShow look it up later.
 */
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_mysl_2_ys.ExportJson";
const float kCardScale = 0.8f;
// Cells 1 to 3 open with the player's level, 4 and 5 are bought, 6 to 9 come with VIP levels.
const int kLastLevelCell = 3;
const int kLastGoldCell = 5;
const int kLastVipCell = 9;

// Looks up the dictionary text under key and fills its placeholder with value; lockText uses it
// for the level, the gold price or the VIP level.
std::string Requirement(const char* key, int value)
{
    return FormatText(WordDictory::sharedWordDictory()->GetWordDictoryByKey(key), {value});
}

}  // namespace

UI_DestinyHeroUnitItem::UI_DestinyHeroUnitItem()
    : m_pHolder(nullptr), m_pText(nullptr), m_pPlus(nullptr), m_pLock(nullptr), m_nIndex(-1)
{
}

bool UI_DestinyHeroUnitItem::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // Every bind runs even after one fails, because &= does not short-circuit; any failed bind
    // makes init return false.
    bool bound = BindWidget(m_pRootWidget, kLayout, "tou", m_pHolder);
    bound &= BindWidget(m_pRootWidget, kLayout, "lab_1", m_pText);
    bound &= BindWidget(m_pRootWidget, kLayout, "jiahao_1", m_pPlus);
    bound &= BindWidget(m_pRootWidget, kLayout, "lock", m_pLock);
    if (!bound) {
        return false;
    }
    // The plus sign is the only widget this file makes touchable.
    m_pPlus->setTouchEnabled(true);
    m_pPlus->addTouchEventListener(this, toucheventselector(UI_DestinyHeroUnitItem::touchEvent));
    return true;
}

void UI_DestinyHeroUnitItem::touchEvent(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    // Acts once per tap, on release; began, moved and cancelled events are dropped.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Without a stored listener, a tap only plays the click sound.
    if (m_pListener != nullptr && m_pfnListener != nullptr) {
        (m_pListener->*m_pfnListener)(this, engine::ui::TOUCH_EVENT_ENDED);
    }
}

void UI_DestinyHeroUnitItem::hideMarks()
{
    m_pLock->setVisible(false);
    m_pText->setVisible(false);
    m_pPlus->setVisible(false);
}

UIHeroListCard* UI_DestinyHeroUnitItem::getCard() const
{
    // Null when the holder has no child under kCardTag or that child is not a UIHeroListCard, as
    // after updateUI() blanks the cell.
    return dynamic_cast<UIHeroListCard*>(m_pHolder->getChildByTag(kCardTag));
}

// A fresh card in the holder, in place of the one before.
UIHeroListCard* UI_DestinyHeroUnitItem::putCard()
{
    // Clearing first keeps at most one child in the holder, so getCard finds the new card under
    // kCardTag.
    m_pHolder->removeAllChildrenWithCleanup(true);
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->setScale(kCardScale);
    const engine::CCSize size = m_pHolder->getSize();
    // Centred in the holder: a 200 by 100 holder puts the card at (100, 50).
    card->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
    m_pHolder->addChild(card, 0, kCardTag);
    return card;
}

void UI_DestinyHeroUnitItem::lockText(const DestinyUnitItemData& record)
{
    const int cell = record.cellId;
    // Cell 2 shows the level requirement, cell 4 the gold price and cell 7 the VIP level. A cell
    // id outside 1 to 9, such as the default -1, leaves the text as it was.
    if (cell >= 1 && cell <= kLastLevelCell) {
        m_pText->setText(Requirement("IDS_20141206_destiny_lv", record.level));
    } else if (cell > kLastLevelCell && cell <= kLastGoldCell) {
        m_pText->setText(Requirement("IDS_20141206_destiny_money", record.goldPrice));
    } else if (cell > kLastGoldCell && cell <= kLastVipCell) {
        m_pText->setText(Requirement("IDS_20141206_destiny_vip", record.vipLevel));
    }
}

void UI_DestinyHeroUnitItem::updateUI(DestinyUnitItemData* record)
{
    if (record == nullptr) {
        hideMarks();
        m_pPlus->setVisible(true);
        return;
    }
    // Stored before any branch, so getIndex reports this cell whether it is locked, empty or
    // filled.
    m_nIndex = record->cellId;
    // The old card is removed even for a locked cell, which shows only the plus sign, the padlock
    // and the text.
    m_pHolder->removeAllChildrenWithCleanup(true);
    if (!record->unlocked) {
        m_pPlus->setVisible(true);
        m_pText->setVisible(true);
        m_pLock->setVisible(true);
        lockText(*record);
        return;
    }
    hideMarks();
    // A hero id below 1 marks an unlocked cell with no hero, which shows only the plus sign.
    if (record->hero.m_nHeroId < 1) {
        m_pPlus->setVisible(true);
        return;
    }
    UIHeroListCard* card = putCard();
    if (card == nullptr) {
        return;
    }
    card->initWithHeroData(record->hero);
    card->setCardTouchEnabled(false);
    card->changeBottomShow(PROPERTY_LEVEL);
    card->setHideLv(true);
}

void UI_DestinyHeroUnitItem::updateUI(int heroId)
{
    hideMarks();
    UIHeroListCard* card = putCard();
    if (card == nullptr) {
        return;
    }
    card->initWithHeroData(heroId);
    card->setCardTouchEnabled(false);
    card->changeBottomShow(PROPERTY_LEVEL);
    // Disabled marks a hero the player lacks; the owned-hero overloads leave the card enabled.
    card->setDisabled(true);
    card->setHideLv(true);
    card->setNewMarkVisible(false);
}

void UI_DestinyHeroUnitItem::updateUI(HeroDynamicData* hero)
{
    if (hero == nullptr) {
        // A null hero draws the blank cell.
        updateUI();
        return;
    }
    hideMarks();
    UIHeroListCard* card = putCard();
    if (card == nullptr) {
        return;
    }
    card->initWithHeroData(*hero);
    card->setCardTouchEnabled(false);
    card->changeBottomShow(PROPERTY_LEVEL);
    card->setHideLv(true);
    // With nature and stars hidden, only the head shows, unlike the record overload.
    card->setHideNature(true);
    card->setHideStar(true);
}

void UI_DestinyHeroUnitItem::updateUI()
{
    hideMarks();
    m_pHolder->removeAllChildrenWithCleanup(true);
}

void UI_DestinyHeroUnitItem::setAboutShow(bool show)
{
    // Does nothing when the cell holds no card.
    if (UIHeroListCard* card = getCard()) {
        card->setAboutShow(show);
    }
}

void UI_DestinyHeroUnitItem::addTouchEventListener(engine::CCObject* target,
                                                   engine::ui::SEL_TouchEvent selector)
{
    // Replaces any earlier pair, so each cell has a single listener.
    m_pListener = target;
    m_pfnListener = selector;
}
