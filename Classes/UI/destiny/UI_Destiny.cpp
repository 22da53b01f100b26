/*
 * Runs the destiny screen: a page view of hero teams, a page view of destiny chain cells, and a
 * stack of fate lines for the selected member. `onEnter` rebuilds all pages and shows the
 * remembered team or the active one. `updateTeamPageUI` then makes the shown page the selected
 * team and reloads that team's cell records from the table and player data. `updateUI` fills the
 * fate lines, the score and the partner marks of the member picked in the team item. Requests go
 * through `sendOnce`, one at a time, and `HandlerEvent` refreshes everything when the chain
 * changes or a cell unlocks. Touching a locked cell offers the next cell by gold, then VIP, then
 * level.
 */
#include "Classes/UI/destiny/UI_Destiny.h"

#include <cstdio>
#include <map>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_DestinyHeroList.h"
#include "Classes/UI/destiny/UI_DestinyHeroUnit.h"
#include "Classes/UI/destiny/UI_DestinyInfo.h"
#include "Classes/UI/destiny/UI_DestinyItem.h"
#include "Classes/UI/destiny/UI_DestinyTeamItem.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

// Widgets are found by name in this layout; a missing one fails `init`.
const char* const kLayout = "ui_mysl_1.ExportJson";
// The gold offer's message box; its confirm sends the unlock request.
const char* const kGoldBox = "ui_tishijm_4.ExportJson";
// The VIP offer's message box; its confirm opens the VIP panel.
const char* const kVipBox = "ui_tishijm_6.ExportJson";
// Lifts the fate-line layer above the page views.
const int kLinesZ = 100;
const int kBoxZ = 99999;
// The tag every team item gets; its touches go to `heroSelectEvent`, not `buttonEvent`.
const int kTeamPageTag = 9556;
// Team t's members sit under keys t*4 to t*4+3 in the player's hero-team map, so team 2, position
// 1 is key 9.
const int kPositions = 4;
// The tag a message box reports for its confirm button; any other tag is a cancel.
const int kConfirmTag = 2;

// Tags run 1 to 7 in this order and are given to the buttons in `init`.
enum ButtonTag {
    kBackTag = 1,
    kHeroTag,
    kEmptyChainTag,
    kTeamLeftTag,
    kTeamRightTag,
    kChainLeftTag,
    kChainRightTag,
};

// The cells bought with gold, then those a VIP level opens, then those of the player's level.
const int kGoldCells[] = {4, 5};
// Scanned in this order by `offerLockedCell`; cell 0 is in no list.
const int kVipCells[] = {6, 7, 8, 9};
// These cells open with the player's level, so they get only a message.
const int kLevelCells[] = {1, 2, 3};

// Guide steps: the chain screen's entry continues the destiny guide.
const int kGuideEntered = 1201;
// Both a step this screen checks and the step it shows next.
const int kGuideCells = 1202;
const int kGuideCellShown = 1203;
const int kGuidePicked = 1205;
// The step shown when the screen is entered at step 1205.
const int kGuideReturned = 1206;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

std::string Word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

}  // namespace

UI_Destiny* UI_Destiny::create()
{
    auto* screen = new UI_Destiny();
    return engine::autoreleasedIf(screen, screen->init());
}

// `m_nCellToBuy` stays -1 until a gold offer names a cell.
UI_Destiny::UI_Destiny()
    : m_pTeamPages(nullptr),
      m_pChainPages(nullptr),
      m_pTeamLeft(nullptr),
      m_pTeamRight(nullptr),
      m_pChainLeft(nullptr),
      m_pChainRight(nullptr),
      m_pSay(nullptr),
      m_pLines(nullptr),
      m_pScore(nullptr),
      m_apTeams(),
      m_apChains(),
      m_apLines(),
      m_nCellToBuy(-1)
{
}

UI_Destiny::~UI_Destiny() = default;

bool UI_Destiny::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    engine::ui::Button* hero = nullptr;
    engine::ui::Button* empty = nullptr;
    // `&=` tries every binding before failing, so one missing widget fails `init`.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_hero", hero);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_white", empty);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_l", m_pTeamLeft);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_r", m_pTeamRight);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_l_1", m_pChainLeft);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_r_1", m_pChainRight);
    bound &= BindWidget(m_pRootWidget, kLayout, "say", m_pSay);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_xinxi", m_pLines);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "Page_1", m_pTeamPages);
    bound &= BindWidget(m_pRootWidget, kLayout, "Page_2", m_pChainPages);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_Destiny::buttonEvent);
    ListenByTag(back, kBackTag, this, listener);
    ListenByTag(hero, kHeroTag, this, listener);
    ListenByTag(empty, kEmptyChainTag, this, listener);
    ListenByTag(m_pTeamLeft, kTeamLeftTag, this, listener);
    ListenByTag(m_pTeamRight, kTeamRightTag, this, listener);
    ListenByTag(m_pChainLeft, kChainLeftTag, this, listener);
    ListenByTag(m_pChainRight, kChainRightTag, this, listener);
    m_pLines->setZOrder(kLinesZ);
    m_pScore->setStringValue("0");
    m_pTeamPages->setVisible(true);
    // Pads the team view to `kTeams` pages, keeping pages the layout already has and removing
    // none.
    for (int page = m_pTeamPages->getPages()->count(); page < kTeams; ++page) {
        auto* layout = engine::ui::Layout::create();
        layout->setSize(m_pTeamPages->getSize());
        m_pTeamPages->addPage(layout);
    }
    // Pads the chain view to `kChainPages` pages the same way.
    for (int page = m_pChainPages->getPages()->count(); page < kChainPages; ++page) {
        auto* layout = engine::ui::Layout::create();
        layout->setSize(m_pChainPages->getSize());
        m_pChainPages->addPage(layout);
    }
    m_pTeamPages->addEventListenerPageView(this, pagevieweventselector(UI_Destiny::teamPageChange));
    m_pChainPages->addEventListenerPageView(this,
                                            pagevieweventselector(UI_Destiny::destinyPageChange));
    return true;
}

void UI_Destiny::onEnter()
{
    beginHandler();
    UI_MainCCSLayer::onEnter();
    // The pages must be filled before the view jumps and the items are read.
    buildPages();
    // With no remembered team, the member selection is cleared too, so the team items show no
    // picked member.
    if (nSelectTeamIndex == -1) {
        nSelectMemberIndex = -1;
    }
    // The remembered team wins; otherwise the player's active team is shown.
    const int shown =
        nSelectTeamIndex != -1 ? nSelectTeamIndex : base()->getPersonalBaseData()->m_nActiveTeam;
    m_pTeamPages->jumpToPage(shown);
    updateGoBattleList();
    // Reads the page just jumped to, makes it the selected team, and reloads the cell records and
    // the look.
    updateTeamPageUI();
    updateChainArrows();
}

void UI_Destiny::onExit()
{
    endHandler();
    UI_MainCCSLayer::onExit();
}

// The hero-team pages, the chain pages and the fate lines, made afresh on each entry.
void UI_Destiny::buildPages()
{
    for (int team = 0; team < kTeams; ++team) {
        engine::ui::Layout* page = m_pTeamPages->getPage(team);
        // Each entry replaces the old team item. A failed create leaves the slot null, which the
        // getters and loops check.
        page->removeAllChildrenWithCleanup(true);
        m_apTeams[team] = nullptr;
        auto* item = UI_DestinyTeamItem::create();
        if (item == nullptr) {
            continue;
        }
        item->setTeamIndex(team);
        item->setTag(kTeamPageTag);
        item->addTouchEventListener(this, toucheventselector(UI_Destiny::heroSelectEvent));
        page->addChild(item);
        // Only the remembered team restores its picked member; every other team starts with none.
        item->selectItem(team == nSelectTeamIndex ? nSelectMemberIndex : -1);
        m_apTeams[team] = item;
    }
    // Fills the chain view and `m_apChains`; only non-null units get the touch handler.
    UI_DestinyHeroUnit::fillPages(m_pChainPages, m_apChains, kChainPages);
    for (UI_DestinyHeroUnit* chain : m_apChains) {
        if (chain != nullptr) {
            chain->addTouchEventListener(this,
                                         toucheventselector(UI_Destiny::destinyHeroSelectEvent));
        }
    }
    UI_DestinyItem::stackLines(m_pLines, m_apLines, kLines);
}

UI_DestinyTeamItem* UI_Destiny::getTeamItem(int team) const
{
    // Out-of-range teams give null, as do slots whose item failed to create.
    return team >= 0 && team < kTeams ? m_apTeams[team] : nullptr;
}

UI_DestinyHeroUnit* UI_Destiny::getChainPage(int page) const
{
    return page >= 0 && page < kChainPages ? m_apChains[page] : nullptr;
}

UI_DestinyItem* UI_Destiny::getLine(int line) const
{
    return line >= 0 && line < kLines ? m_apLines[line] : nullptr;
}

void UI_Destiny::updateTeamPageUI()
{
    const int page = m_pTeamPages->getCurPageIndex();
    // Arrows hide at the ends, so a tap never asks for a page before 0 or past the last.
    m_pTeamLeft->setVisible(page != 0);
    m_pTeamRight->setVisible(page != kTeams - 1);
    // The shown page becomes the selected team that every other method reads.
    nSelectTeamIndex = page;
    updateGoBattleList();
    updateTeamDestinyData();
}

void UI_Destiny::updateGoBattleList()
{
    // Rebuilt from scratch. It holds the team's members in position order, then its chain heroes
    // in cell order (keys team*kCells+cell); empty keys are skipped.
    pGoBattleList.clear();
    const int team = nSelectTeamIndex;
    std::map<int, HeroDynamicData> members;
    base()->getHeroTeam(members);
    for (int p = 0; p < kPositions; ++p) {
        const auto member = members.find(team * kPositions + p);
        if (member != members.end()) {
            pGoBattleList.push_back(member->second.m_nHeroId);
        }
    }
    std::map<int, HeroDynamicData> chains;
    base()->getHeroDestinyChain(chains);
    for (int cell = 0; cell < kCells; ++cell) {
        const auto placed = chains.find(team * kCells + cell);
        if (placed != chains.end()) {
            pGoBattleList.push_back(placed->second.m_nHeroId);
        }
    }
}

void UI_Destiny::updateTeamDestinyData()
{
    const PersonalBaseInfo* info = base()->getPersonalBaseData();
    std::map<int, HeroDynamicData> chains;
    base()->getHeroDestinyChain(chains);
    for (int cell = 0; cell < kCells; ++cell) {
        DestinyUnitItemData& record = m_aRecords[cell];
        // Reset first so nothing carries over from the previous team.
        record = DestinyUnitItemData();
        record.cellId = cell;
        // Table columns 1, 2 and 3 give the level, gold price and VIP level. A cell with no row is
        // logged and keeps the default values.
        if (const FIELD* row = GetDestinyCellCfg(cell)) {
            record.level = row[1].iValue;
            record.goldPrice = row[2].iValue;
            record.vipLevel = row[3].iValue;
        } else {
            SDK_Log("destiny cell %d has no row", cell);
        }
        const auto placed = chains.find(nSelectTeamIndex * kCells + cell);
        if (placed != chains.end()) {
            record.hero = placed->second;
        }
        // Only a flag of exactly 1 counts as unlocked.
        record.unlocked = info->m_aucDestinyCells[cell] == 1;
    }
    updateUI();
}

void UI_Destiny::updateUI()
{
    UI_DestinyTeamItem* team = getTeamItem(nSelectTeamIndex);
    // Ids below 1 mean no member is picked, including when the team item is missing.
    HeroDynamicData member = team != nullptr ? team->getSelectHero() : HeroDynamicData();
    m_vPartners.clear();
    // With no member, every line is hidden, the score shows 0 and the partner list stays empty, so
    // no chain cell is marked as a partner.
    if (member.m_nHeroId < 1) {
        for (UI_DestinyItem* line : m_apLines) {
            if (line != nullptr) {
                line->setVisible(false);
            }
        }
        m_pScore->setStringValue("0");
    } else {
        std::vector<int> fates;
        gGetDestinyChainsOfHero(GetHeroStaticData(member.m_nHeroId), fates);
        bool filled = false;
        for (int i = 0; i < kLines; ++i) {
            UI_DestinyItem* line = m_apLines[i];
            if (line == nullptr) {
                continue;
            }
            // Line i shows fate i. Fates beyond `kLines` are not shown, and lines beyond the fates
            // are hidden.
            const bool shown = i < static_cast<int>(fates.size());
            line->setVisible(shown);
            if (shown) {
                line->initData(fates[i], &member);
                filled = true;
            }
        }
        // The hint shows only when no line was filled.
        m_pSay->setVisible(!filled);
        // Runs after the lines are filled, because `getBattleScore` sums only visible lines.
        getBattleScore(gGetHeroBattleScore(member));
        // Gathers the heroes of every fate of the member; a hero in two fates is listed twice.
        for (int fate : fates) {
            std::vector<int> heroes;
            gGetHeroTblIdInDestinyChain(GetDestinyChainCfg(fate), heroes);
            m_vPartners.insert(m_vPartners.end(), heroes.begin(), heroes.end());
        }
        std::map<int, HeroDynamicData> members;
        base()->getHeroTeam(members);
        for (int p = 0; p < kPositions; ++p) {
            const auto at = members.find(nSelectTeamIndex * kPositions + p);
            // An empty position passes -1 to the partner check.
            const int id = at != members.end() ? at->second.m_nHeroId : -1;
            team->setAbout(p, gIsHeroOneOfThem(id, m_vPartners));
        }
    }
    for (UI_DestinyHeroUnit* chain : m_apChains) {
        if (chain != nullptr) {
            // Each chain unit marks its cells from the fresh records and the partner list.
            chain->updateUI(m_aRecords, &m_vPartners);
        }
    }
    m_pChainPages->jumpToPage(0);
}

void UI_Destiny::getBattleScore(int ownScore)
{
    // Only lines that are shown and report `getIsGet` add their stats.
    float hp = 0;
    float attack = 0;
    float speed = 0;
    for (UI_DestinyItem* line : m_apLines) {
        if (line != nullptr && line->isVisible() && line->getIsGet()) {
            hp += static_cast<float>(line->getHP());
            attack += static_cast<float>(line->getATK());
            speed += line->getSpeed();
        }
    }
    const GameConfig& config = *GameConfig::GetInstancePtr();
    // Cut to a whole number after each stat, as the server counts it; the member's own score may
    // stand at the top of the range, and the sum stops there.
    int bonus = ClampToInt(static_cast<double>(hp * config.m_fScoreMyslHpRate));
    // Example with rates 0.5, 2 and 1 and sums hp 101, attack 10, speed 3.5: 50.5 cuts to 50, then
    // 70, then 73.5 cuts to 73.
    bonus = ClampToInt(
        static_cast<double>(static_cast<float>(bonus) + attack * config.m_fScoreMyslAtkRate));
    bonus = ClampToInt(
        static_cast<double>(static_cast<float>(bonus) + speed * config.m_fScoreMyslSpeedRate));
    char text[32];
    // The sum is done in `long long` so a top-of-range own score plus the bonus clamps instead of
    // overflowing.
    std::snprintf(text, sizeof text, "%d", ClampToInt(static_cast<long long>(ownScore) + bonus));
    m_pScore->setStringValue(text);
}

void UI_Destiny::updateChainArrows()
{
    const int page = m_pChainPages->getCurPageIndex();
    m_pChainLeft->setVisible(page != 0);
    m_pChainRight->setVisible(page != kChainPages - 1);
}

template <typename Send>
void UI_Destiny::sendOnce(Send send)
{
    // While a reply is awaited, further requests are dropped, not queued.
    if (m_reply.waiting()) {
        return;
    }
    // Marks the wait before sending; `HandlerEvent` clears it on the answer or on `EVENT_WAITING`
    // with 0.
    m_reply.begin(1);
    game()->beginWaitingSeverResponse();
    send(game()->GetNetworkManager());
}

void UI_Destiny::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    const int tag = button->getTag();
    // Back plays its own sound; every other tag plays the click.
    if (tag == kBackTag) {
        PlayBack();
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    PlayClick();
    switch (tag) {
        case kHeroTag: {
            UI_DestinyTeamItem* team = getTeamItem(nSelectTeamIndex);
            const HeroDynamicData member =
                team != nullptr ? team->getSelectHero() : HeroDynamicData();
            // Needs a picked member; otherwise it only logs.
            if (member.m_nHeroId < 1) {
                SDK_Log("please select hero!");
                return;
            }
            // The info panel reads the member from this static, so it is set before the push.
            UI_DestinyInfo::o_selectHero = member;
            game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_DESTINY_INFO, 0, 0);
            return;
        }
        case kEmptyChainTag: {
            const int team = nSelectTeamIndex;
            // The team is captured by value, so the request names the team selected at the tap.
            sendOnce([team](NetWorkManager* network) { network->RemoveAllFromDestinyChain(team); });
            return;
        }
        case kTeamLeftTag:
        case kTeamRightTag: {
            // One page left or right. The team reloads only if the jump changed the shown page
            // away from the selected team.
            const int page = m_pTeamPages->getCurPageIndex() + (tag == kTeamLeftTag ? -1 : 1);
            m_pTeamPages->jumpToPage(page);
            if (m_pTeamPages->getCurPageIndex() != nSelectTeamIndex) {
                updateTeamPageUI();
            }
            return;
        }
        case kChainLeftTag:
        case kChainRightTag:
            m_pChainPages->jumpToPage(m_pChainPages->getCurPageIndex() +
                                      (tag == kChainLeftTag ? -1 : 1));
            // The chain page's records don't depend on the page, so only the arrows change.
            updateChainArrows();
            return;
        default:
            return;
    }
}

void UI_Destiny::teamPageChange(engine::CCObject* /*sender*/, engine::ui::PageViewEventType type)
{
    // Swiping reloads only when the page really differs from the selected team.
    if (type == engine::ui::PAGEVIEW_EVENT_TURNING &&
        m_pTeamPages->getCurPageIndex() != nSelectTeamIndex) {
        updateTeamPageUI();
    }
}

void UI_Destiny::destinyPageChange(engine::CCObject* /*sender*/, engine::ui::PageViewEventType type)
{
    if (type == engine::ui::PAGEVIEW_EVENT_TURNING) {
        updateChainArrows();
    }
}

void UI_Destiny::heroSelectEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType /*type*/)
{
    // Any touch on a team item, whatever its type, redraws the lines, score and chain cells for
    // its picked member.
    updateUI();
}

void UI_Destiny::destinyHeroSelectEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* cell = dynamic_cast<UI_DestinyHeroUnitItem*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || cell == nullptr) {
        return;
    }
    const int id = cell->getIndex();
    // An in-range unlocked cell opens the hero list for that cell, passed through the static
    // index. Anything else falls to the offer.
    if (id >= 0 && id < kCells && m_aRecords[id].unlocked) {
        UI_DestinyHeroList::s_nHeroIndex = id;
        game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_DESTINY_HERO_LIST, 0, 0);
        return;
    }
    offerLockedCell();
}

// Whichever cell was touched, the offer is the next cell that can be opened, in the order gold,
// VIP, level; cell 0 is never offered.
void UI_Destiny::offerLockedCell()
{
    // With cell 4 unlocked and 5 locked, any locked-cell touch offers cell 5 for gold. A failed
    // box shows no offer at all.
    for (int cell : kGoldCells) {
        if (m_aRecords[cell].unlocked) {
            continue;
        }
        UIMsgBox* box = UIMsgBox::create(kGoldBox);
        if (box == nullptr) {
            return;
        }
        // Remembered for `sendBuy`, since the box's confirm carries only a tag.
        m_nCellToBuy = cell;
        box->setPrompt(
            FormatText(Word("IDS_20141206_destiny_money_2"), {m_aRecords[cell].goldPrice}).c_str());
        box->addButtonTouchEventListener(this, msgboxbuttonselector(UI_Destiny::sendBuy));
        box->showOn(m_pRootWidget, kBoxZ);
        return;
    }
    // Reached only when both gold cells are open; it offers the first locked VIP cell and its VIP
    // level.
    for (int cell : kVipCells) {
        if (m_aRecords[cell].unlocked) {
            continue;
        }
        UIMsgBox* box = UIMsgBox::create(kVipBox);
        if (box == nullptr) {
            return;
        }
        box->setPrompt(
            FormatText(Word("IDS_20141206_destiny_vip_2"), {m_aRecords[cell].vipLevel}).c_str());
        box->addButtonTouchEventListener(this, msgboxbuttonselector(UI_Destiny::onGetVip));
        box->showOn(m_pRootWidget, kBoxZ);
        return;
    }
    // With every gold and VIP cell open, the first locked level cell gets a plain message. When
    // all are open, nothing is shown.
    for (int cell : kLevelCells) {
        if (!m_aRecords[cell].unlocked) {
            game()->PopupSystemMsgBox(
                FormatText(Word("IDS_20141206_destiny_lv_2"), {m_aRecords[cell].level}).c_str());
            return;
        }
    }
}

void UI_Destiny::sendBuy(engine::CCObject* /*sender*/, int tag)
{
    // Buys the cell named by the last gold offer, through `sendOnce`, so a pending request drops
    // it.
    if (tag != kConfirmTag) {
        return;
    }
    const int cell = m_nCellToBuy;
    sendOnce([cell](NetWorkManager* network) { network->askUnlockDestinyCell(cell); });
}

void UI_Destiny::onGetVip(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kConfirmTag) {
        // The VIP box's confirm opens the VIP panel; cancel does nothing.
        game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_VIP, 0, 0);
    }
}

int UI_Destiny::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_DESTINY_CHAIN_CHANGED:
        case EVENT_DESTINY_CELL_UNLOCKED:
            // The hero-change reply does not end the waiting indicator; its answer here does.
            if (m_reply.waiting()) {
                m_reply.replied();
                game()->endWaitingSeverResponse();
            }
            // Both answers reload the battle list, the records and the look for the selected team.
            updateGoBattleList();
            updateTeamDestinyData();
            break;
        case EVENT_WAITING:
            // A finished wait, with `nParam1` 0, clears the pending reply so the next `sendOnce`
            // can go out.
            if (event.nParam1 == 0) {
                m_reply.replied();
            }
            break;
        default:
            break;
    }
    // Returns 1 for every event, handled or not.
    return 1;
}

void UI_Destiny::onEnterAnimationCompleted()
{
    // Continues the guide only at the three steps this screen owns; other steps leave it as is.
    switch (BeginnerGuideLayer::getCurStepId()) {
        case kGuideEntered:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideCells, nullptr);
            break;
        case kGuideCells:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideCellShown, nullptr);
            break;
        case kGuidePicked:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideReturned, nullptr);
            break;
        default:
            break;
    }
}
