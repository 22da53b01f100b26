/*
 * Draws five of a hero team's ten destiny cells on one page and passes their touches on. init
 * binds five holder layouts; onEnter fills them with cells tagged slot + 5 x the page's tag.
 * updateUI ranks all ten records and each page draws only the ranks its cells' tags match, so both
 * pages share one ranking. touchEvent records the touched cell's index and calls the single
 * listener stored by addTouchEventListener.
 */
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"

#include <cstdio>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnitItem.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/PageView.h"

namespace {

const char* const kLayout = "ui_mysl_2.ExportJson";

bool HoldsHero(const DestinyUnitItemData& record)
{
    // A hero id of 1 or more marks a filled cell.
    return record.hero.m_nHeroId >= 1;
}

}  // namespace

UI_DestinyHeroUnit* UI_DestinyHeroUnit::create()
{
    auto* unit = new UI_DestinyHeroUnit();
    return engine::autoreleasedIf(unit, unit->init());
}

void UI_DestinyHeroUnit::fillPages(engine::ui::PageView* pages, UI_DestinyHeroUnit** units,
                                   int count)
{
    for (int p = 0; p < count; ++p) {
        engine::ui::Layout* page = pages->getPage(p);
        // The page is emptied first, and the tag is set before addChild because onEnter tags the
        // cells by it.
        page->removeAllChildrenWithCleanup(true);
        units[p] = create();
        if (units[p] != nullptr) {
            units[p]->setTag(p);
            page->addChild(units[p]);
        }
    }
}

UI_DestinyHeroUnit::UI_DestinyHeroUnit() : m_apHolders(), m_apCells(), m_nLastTouched(-1) {}

bool UI_DestinyHeroUnit::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        char name[16];
        // Binds layer_1 to layer_5; a missing one leaves its holder null and fails init.
        std::snprintf(name, sizeof name, "layer_%d", slot + 1);
        engine::ui::Layout* holder = nullptr;
        bound &= BindWidget(m_pRootWidget, kLayout, name, holder);
        m_apHolders[slot] = holder;
    }
    return bound;
}

// The cells take their tags from the page's, which its owner sets after making it.
void UI_DestinyHeroUnit::onEnter()
{
    UIBase::onEnter();
    for (int slot = 0; slot < kSlots; ++slot) {
        // Made cells are kept, so entering again adds none twice; a cell whose init fails is
        // released and tried again on the next entry. Page 1's slot 2 gets tag 7.
        if (m_apCells[slot] != nullptr) {
            continue;
        }
        auto* cell = new UI_DestinyHeroUnitItem();
        if (!cell->init()) {
            cell->release();
            continue;
        }
        cell->autorelease();
        m_apHolders[slot]->addChild(cell, 0, slot + kSlots * getTag());
        cell->addTouchEventListener(this, toucheventselector(UI_DestinyHeroUnit::touchEvent));
        m_apCells[slot] = cell;
    }
}

UI_DestinyHeroUnitItem* UI_DestinyHeroUnit::getCell(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_apCells[slot] : nullptr;
}

void UI_DestinyHeroUnit::touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* cell = dynamic_cast<UI_DestinyHeroUnitItem*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || cell == nullptr) {
        return;
    }
    // Only a finished touch counts; the listener gets the cell with TOUCH_EVENT_ENDED.
    m_nLastTouched = cell->getIndex();
    if (m_pListener != nullptr && m_pfnListener != nullptr) {
        (m_pListener->*m_pfnListener)(cell, engine::ui::TOUCH_EVENT_ENDED);
    }
}

void UI_DestinyHeroUnit::updateUI(DestinyUnitItemData* records, std::vector<int>* partners)
{
    // The three tests cover each record exactly once, so the ten records take ranks 0 to 9.
    bool (*const passes[])(const DestinyUnitItemData&) = {
        [](const DestinyUnitItemData& r) { return HoldsHero(r); },
        [](const DestinyUnitItemData& r) { return r.unlocked && !HoldsHero(r); },
        [](const DestinyUnitItemData& r) { return !r.unlocked && !HoldsHero(r); },
    };
    int rank = 0;
    for (auto* belongs : passes) {
        for (int cell = 0; cell < kCells; ++cell) {
            DestinyUnitItemData& record = records[cell];
            if (!belongs(record)) {
                continue;
            }
            // rank % kSlots picks the slot and the tag check skips the other page's ranks.
            // Example: heroes in cells 4 and 8, cells 0 to 6 open: ranks go 4, 8, then 0, 1, 2, 3,
            // 5, 6, then 7, 9, so page 1 draws cells 3, 5, 6, 7 and 9.
            UI_DestinyHeroUnitItem* item = m_apCells[rank % kSlots];
            if (item != nullptr && item->getTag() == rank) {
                item->updateUI(&record);
                if (HoldsHero(record)) {
                    // The partner mark is set only on filled cells; a null list marks none.
                    item->setAboutShow(partners != nullptr &&
                                       gIsHeroOneOfThem(record.hero.m_nHeroId, *partners));
                }
            }
            ++rank;
        }
    }
}

void UI_DestinyHeroUnit::updateItemUI(int slot, int heroId)
{
    // These overloads address a slot directly, without ranking; a slot outside 0 to 4 is ignored.
    if (UI_DestinyHeroUnitItem* cell = getCell(slot)) {
        cell->updateUI(heroId);
    }
}

void UI_DestinyHeroUnit::updateItemUI(int slot, HeroDynamicData* hero)
{
    if (UI_DestinyHeroUnitItem* cell = getCell(slot)) {
        cell->updateUI(hero);
    }
}

void UI_DestinyHeroUnit::updateItemUI(int slot)
{
    if (UI_DestinyHeroUnitItem* cell = getCell(slot)) {
        cell->updateUI();
    }
}

void UI_DestinyHeroUnit::addTouchEventListener(engine::CCObject* target,
                                               engine::ui::SEL_TouchEvent selector)
{
    m_pListener = target;
    m_pfnListener = selector;
}
