/*
 * Shows one hero's destiny details and the partners his fates need. onEnter reads the static
 * o_selectHero, looks up his hero row and draws his card and stats. It then builds the fate lines
 * and the chain pages before updateUI fills them; the order matters because updateUI reads
 * m_pHeroRow, m_apLines and m_apChains. updateUI runs again on every page turn. It sets the
 * arrows, fills one line per fate, gathers the partners those fates name, and fills the chain
 * cells with owned partners first, then missing ones, then blanks.
 */
#include "Classes/UI/destiny/UI_DestinyInfo.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"
#include "Classes/UI/destiny/UI_DestinyItem.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_mysl_3.ExportJson";
const float kCardScale = 0.8f;
// Guide step ids: when the guide waits at the first one, onEnterAnimationCompleted shows the
// second.
const int kGuideDetails = 1207;
const int kGuideDetailsShown = 1208;
// Index i of each array binds m_apStats[i] and m_apAdded[i]. showHero writes HP to slot 0, attack
// to slot 1 and speed to slot 2.
const char* const kStatNames[] = {"Label_hp_a1", "Label_aks_a1", "Label_speed_a1"};
const char* const kAddedNames[] = {"Label_hp_a2", "Label_aks_a2", "Label_speed_a2"};

// Formats one number with printf rules into a fixed buffer; snprintf cuts off longer output
// instead of overflowing.
std::string Formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

UI_DestinyInfo* UI_DestinyInfo::create()
{
    auto* screen = new UI_DestinyInfo();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_DestinyInfo::UI_DestinyInfo()
    : m_pLeft(nullptr),
      m_pRight(nullptr),
      m_pHeroHolder(nullptr),
      m_pName(nullptr),
      m_pSay(nullptr),
      m_apStats(),
      m_apAdded(),
      m_pScore(nullptr),
      m_pLines(nullptr),
      m_pPages(nullptr),
      m_pHeroRow(nullptr),
      m_apLines(),
      m_apChains()
{
}

bool UI_DestinyInfo::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    // back stays local because it is needed only to attach buttonEvent.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_l_1", m_pLeft);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_r_1", m_pRight);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero_1", m_pHeroHolder);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "say", m_pSay);
    // Three stat rows, matching the sizes of kStatNames, kAddedNames, m_apStats and m_apAdded.
    for (int i = 0; i < 3; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, kStatNames[i], m_apStats[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, kAddedNames[i], m_apAdded[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_xinxi", m_pLines);
    bound &= BindWidget(m_pRootWidget, kLayout, "Page_2", m_pPages);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_DestinyInfo::buttonEvent));
    // Adds blank pages until the page view has kChainPages pages. Pages the layout already has are
    // kept, and none are removed if it has more.
    for (int page = m_pPages->getPages()->count(); page < kChainPages; ++page) {
        auto* layout = engine::ui::Layout::create();
        layout->setSize(m_pPages->getSize());
        m_pPages->addPage(layout);
    }
    // Page turns rerun updateUI, so the arrows follow the current page.
    m_pPages->addEventListenerPageView(this,
                                       pagevieweventselector(UI_DestinyInfo::destinyPageChange));
    return true;
}

void UI_DestinyInfo::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Must come before showHero and updateUI, which both read m_pHeroRow; it is null for an id
    // with no hero row.
    m_pHeroRow = GetHeroStaticData(o_selectHero.m_nHeroId);
    showHero();
    // Builds the lines and chain pages before updateUI indexes m_apLines and m_apChains.
    buildPages();
    // Starts each entry on the first page, so updateUI hides the left arrow.
    m_pPages->jumpToPage(0);
    updateUI();
}

void UI_DestinyInfo::showHero()
{
    // Removes the previous hero's card. If create fails the holder stays empty, but the score,
    // name and additions are still written.
    m_pHeroHolder->removeAllChildrenWithCleanup(true);
    if (UIHeroListCard* card = UIHeroListCard::create()) {
        card->setScale(kCardScale);
        card->initWithHeroData(o_selectHero);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setNewMarkVisible(false);
        card->setVisible(true);
        const engine::CCSize size = m_pHeroHolder->getSize();
        card->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
        m_pHeroHolder->addChild(card);
    }
    m_pHeroHolder->setVisible(true);
    m_pScore->setStringValue(Formatted("%d", gGetHeroBattleScore(o_selectHero)));
    m_pName->setText(gGetHeroName(&o_selectHero, m_pHeroRow));
    // Without a hero row, the three stat labels keep their old text.
    if (m_pHeroRow != nullptr) {
        const _DBC_T_HERO& row = *m_pHeroRow;
        const int level = o_selectHero.m_nLevel;
        m_apStats[0]->setText(Formatted(
            "%d", gGetHeroWholeAttribValue(static_cast<float>(row.col23), row.col24, level)));
        m_apStats[1]->setText(Formatted(
            "%d", gGetHeroWholeAttribValue(static_cast<float>(row.col25), row.col26, level)));
        m_apStats[2]->setText(Formatted(
            "%.2f", static_cast<double>(gGetHeroAttribValue(row.col27, row.col28, level))));
    }
    // The additions come from the hero record, not the table, so they are written even without a
    // row.
    m_apAdded[0]->setText(Formatted("+%d", o_selectHero.m_nHpBonus));
    m_apAdded[1]->setText(Formatted("+%d", o_selectHero.m_nAttackBonus));
    m_apAdded[2]->setText(Formatted("+%.2f", static_cast<double>(o_selectHero.m_fSpeedBonus)));
}

void UI_DestinyInfo::buildPages()
{
    // Fills m_apChains with kChainPages chain units inside m_pPages and m_apLines with kLines
    // lines inside m_pLines. Any entry may be null, which updateUI checks.
    UI_DestinyHeroUnit::fillPages(m_pPages, m_apChains, kChainPages);
    UI_DestinyItem::stackLines(m_pLines, m_apLines, kLines);
    // The lines stay hidden until updateUI knows how many fates the hero has.
    for (UI_DestinyItem* line : m_apLines) {
        if (line != nullptr) {
            line->setVisible(false);
        }
    }
}

UI_DestinyHeroUnit* UI_DestinyInfo::getChainPage(int page) const
{
    // Null for a page outside 0 to kChainPages - 1, for example page 2.
    return page >= 0 && page < kChainPages ? m_apChains[page] : nullptr;
}

UI_DestinyItem* UI_DestinyInfo::getLine(int line) const
{
    return line >= 0 && line < kLines ? m_apLines[line] : nullptr;
}

void UI_DestinyInfo::updateUI()
{
    const int page = m_pPages->getCurPageIndex();
    // Page 0 hides the left arrow, and page kChainPages - 1, here 1, hides the right one.
    m_pLeft->setVisible(page != 0);
    m_pRight->setVisible(page != kChainPages - 1);

    const int heroId = o_selectHero.m_nHeroId;
    std::vector<int> fates;
    gGetDestinyChainsOfHero(m_pHeroRow, fates);
    const std::vector<int> self = {heroId};
    std::vector<int> missing;
    bool filled = false;
    for (int i = 0; i < kLines; ++i) {
        UI_DestinyItem* line = m_apLines[i];
        const bool shown = i < static_cast<int>(fates.size());
        if (line != nullptr) {
            line->setVisible(shown);
        }
        if (!shown) {
            continue;
        }
        if (line != nullptr) {
            line->initData(fates[i], heroId);
        }
        // Set when any fate is shown, so the say label appears only for a hero with no fates.
        filled = true;
        std::vector<int> partners;
        gGetHeroTblIdInDestinyChain(GetDestinyChainCfg(fates[i]), partners);
        for (int partner : partners) {
            // Keeps partners unique and leaves out the hero himself: two fates naming the same
            // partner add him once.
            if (!gIsHeroOneOfThem(partner, self) && !gIsHeroOneOfThem(partner, missing)) {
                missing.push_back(partner);
            }
        }
    }
    m_pSay->setVisible(!filled);

    // Only ten cells exist: the first ten partner families get them.
    if (missing.size() > kCells) {
        missing.resize(kCells);
    }
    // Each missing family is matched by the first owned hero of it, in the owned-map order.
    std::vector<HeroDynamicData> owned;
    for (const auto& entry :
         Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->getHeroesRef()) {
        // found is the id in missing that gIsHeroOneOfThemGetId matched, or -1. Erasing it means
        // later owned heroes matching that id are skipped.
        const int found = gIsHeroOneOfThemGetId(entry.second.m_nHeroId, missing);
        if (found != -1) {
            owned.push_back(entry.second);
            missing.erase(std::find(missing.begin(), missing.end(), found));
        }
    }
    // Both pages must exist before any cell is filled; the fate lines above are already drawn when
    // this returns early.
    if (m_apChains[0] == nullptr || m_apChains[1] == nullptr) {
        return;
    }
    // Cell c goes to page c / slots, slot c % slots; if kSlots is 5, cell 7 lands on page 1, slot
    // 2.
    const int slots = UI_DestinyHeroUnit::kSlots;
    int cell = 0;
    // Owned partners take the first cells and missing ones follow, greyed. Their total never
    // exceeds kCells, because missing was cut to kCells before any entry was moved to owned.
    for (HeroDynamicData& hero : owned) {
        m_apChains[cell / slots]->updateItemUI(cell % slots, &hero);
        ++cell;
    }
    for (int id : missing) {
        m_apChains[cell / slots]->updateItemUI(cell % slots, id);
        ++cell;
    }
    // Blanks the remaining cells, so cells filled on an earlier call do not keep stale heroes.
    for (; cell < kCells; ++cell) {
        m_apChains[cell / slots]->updateItemUI(cell % slots);
    }
}

void UI_DestinyInfo::buttonEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // On release, plays the back sound and asks the game to pop this panel.
    PlayBack();
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_DestinyInfo::destinyPageChange(engine::CCObject* /*sender*/,
                                       engine::ui::PageViewEventType type)
{
    // Only the turning event refreshes, and updateUI then reads the new current page.
    if (type == engine::ui::PAGEVIEW_EVENT_TURNING) {
        updateUI();
    }
}

void UI_DestinyInfo::onExit()
{
    UI_MainCCSLayer::onExit();
    // Resets the static hero, so a later entry shows the empty record unless a hero is copied in
    // again.
    o_selectHero = HeroDynamicData();
}

void UI_DestinyInfo::onEnterAnimationCompleted()
{
    // Advances the beginner guide only when it is waiting at kGuideDetails.
    if (BeginnerGuideLayer::getCurStepId() == kGuideDetails) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideDetailsShown, nullptr);
    }
}

void UI_DestinyInfo::onQuitAnimationStart() {}
