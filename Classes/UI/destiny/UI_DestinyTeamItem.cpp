/*
 * Shows one hero team of the destiny screen as a row of cards and tracks which member is selected.
 * setTeamIndex fills the row from the team map, keyed by team * kPositions + position. Each card
 * is tagged with its position, so getCard, selectItem and getSelectHero can map a card back to its
 * slot. A card tap reaches buttonEvent, which selects that slot and calls the stored listener.
 * getSelectHero returns a copy of the chosen member and writes the slot to
 * UI_Destiny::nSelectMemberIndex.
 */
#include "Classes/UI/destiny/UI_DestinyTeamItem.h"

#include <cstdio>
#include <map>

#include "Classes/Game/Game.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"

namespace {

const char* const kLayout = "ui_mysl_1_ys.ExportJson";
// The total shown in the team counter text.
const int kTeams = 5;
const engine::CCPoint kRedPointOffset(60, 60);

PersonalBaseData* Base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

// Returns a fresh copy on each call, keyed by team * kPositions + position.
std::map<int, HeroDynamicData> HeroTeams()
{
    std::map<int, HeroDynamicData> teams;
    Base()->getHeroTeam(teams);
    return teams;
}

// Binds the widget named by format and number: role%d with 1 gives role1.
template <typename W>
bool BindNumbered(engine::ui::Widget* root, const char* format, int number, W*& widget)
{
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return BindWidget(root, kLayout, name, widget);
}

}  // namespace

UI_DestinyTeamItem* UI_DestinyTeamItem::create()
{
    auto* item = new UI_DestinyTeamItem();
    return engine::autoreleasedIf(item, item->init());
}

UI_DestinyTeamItem::UI_DestinyTeamItem()
    : m_pNumber(nullptr),
      m_pLeader(nullptr),
      m_apHolders(),
      m_apMarkers(),
      m_apNames(),
      m_nTeam(0),
      m_nSelected(-1)
{
}

bool UI_DestinyTeamItem::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "word_nom", m_pNumber);
    bound &= BindWidget(m_pRootWidget, kLayout, "leader", m_pLeader);
    // Names are 1-based, so position 0 binds role1, Button_page_1 and name_1.
    for (int p = 0; p < kPositions; ++p) {
        bound &= BindNumbered(m_pRootWidget, "role%d", p + 1, m_apHolders[p]);
        bound &= BindNumbered(m_pRootWidget, "Button_page_%d", p + 1, m_apMarkers[p]);
        bound &= BindNumbered(m_pRootWidget, "name_%d", p + 1, m_apNames[p]);
    }
    if (!bound) {
        return false;
    }
    // The markers start hidden, and selectItem shows at most one.
    for (engine::ui::Button* marker : m_apMarkers) {
        marker->setVisible(false);
    }
    return true;
}

void UI_DestinyTeamItem::setTeamIndex(int team)
{
    m_nTeam = team;
    char number[16];
    // Team 0 shows 1/5.
    std::snprintf(number, sizeof number, "%d/%d", team + 1, kTeams);
    m_pNumber->setText(number);
    const PersonalBaseInfo* info = Base()->getPersonalBaseData();
    // In 64 bits: the leader's key is the server's, anywhere in 32 bits.
    const long long leader =
        static_cast<long long>(info->m_anTeamLeaders[team]) - team * kPositions;
    // A key from another team, or out of range, leaves the leader mark where it was. If kPositions
    // is 5, team 2 with key 11 gives position 1.
    if (leader >= 0 && leader < kPositions) {
        // Only x changes, to the x of the leader's holder; y stays.
        m_pLeader->setPosition(
            engine::CCPoint(m_apHolders[leader]->getPosition().x, m_pLeader->getPosition().y));
    }
    const std::map<int, HeroDynamicData> teams = HeroTeams();
    for (int p = 0; p < kPositions; ++p) {
        // Old cards are removed before refilling, so an empty slot shows no card and a blank name.
        m_apHolders[p]->removeAllChildrenWithCleanup(true);
        const auto member = teams.find(team * kPositions + p);
        if (member == teams.end()) {
            m_apNames[p]->setText("");
            continue;
        }
        UIHeroListCard* card = UIHeroListCard::create();
        if (card == nullptr) {
            continue;
        }
        // An image's children stand on its centre, and so does a card.
        m_apHolders[p]->addChild(card, 0, p);
        card->initWithHeroData(member->second);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setNewMarkVisible(false);
        card->setLongtouchEnabled(false);
        card->setCardTouchEnabled(true);
        // Card taps reach buttonEvent with the card as sender, and its tag p gives the slot.
        card->addTouchEventListener(
            this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_DestinyTeamItem::buttonEvent));
        m_apNames[p]->setText(
            gGetHeroName(&member->second, GetHeroStaticData(member->second.m_nHeroId)));
        // The red point shows when the call returns nonzero for this team and slot.
        UIUtil::setRedPointVisible(card, Base()->isHeroTeamMemeberHavingDestinyHero(team, p) != 0,
                                   kRedPointOffset);
    }
}

UIHeroListCard* UI_DestinyTeamItem::getCard(int position) const
{
    if (position < 0 || position >= kPositions) {
        return nullptr;
    }
    // setTeamIndex tags each card with its position, so this finds that slot's card, or null for
    // an empty slot.
    return dynamic_cast<UIHeroListCard*>(m_apHolders[position]->getChildByTag(position));
}

void UI_DestinyTeamItem::selectItem(int position)
{
    UIHeroListCard* card = nullptr;
    if (position == -1) {
        // -1 picks the first position that holds a card; a team with no cards selects nothing.
        for (int p = 0; p < kPositions && card == nullptr; ++p) {
            card = getCard(p);
        }
    } else {
        card = getCard(position);
    }
    for (engine::ui::Button* marker : m_apMarkers) {
        marker->setVisible(false);
    }
    // The card's tag is its position, so the marker shown matches the card's slot.
    m_nSelected = card != nullptr ? card->getTag() : -1;
    if (card != nullptr) {
        m_apMarkers[m_nSelected]->setVisible(true);
    }
}

void UI_DestinyTeamItem::buttonEvent(engine::CCObject* card, int /*unused*/)
{
    auto* chosen = dynamic_cast<UIHeroListCard*>(card);
    if (chosen == nullptr) {
        return;
    }
    // Selects the tapped card's slot before the listener runs, so a getSelectHero call inside the
    // listener sees it.
    selectItem(chosen->getTag());
    // Passes the team item itself with TOUCH_EVENT_BEGAN; without a stored listener, only the
    // selection changes.
    if (m_pListener != nullptr && m_pfnListener != nullptr) {
        (m_pListener->*m_pfnListener)(this, engine::ui::TOUCH_EVENT_BEGAN);
    }
}

HeroDynamicData UI_DestinyTeamItem::getSelectHero() const
{
    // Writes the selection, -1 included, to UI_Destiny::nSelectMemberIndex on every call, even
    // though the method is const.
    UI_Destiny::nSelectMemberIndex = m_nSelected;
    if (m_nSelected < 0) {
        return HeroDynamicData();
    }
    const std::map<int, HeroDynamicData> teams = HeroTeams();
    const auto member = teams.find(m_nTeam * kPositions + m_nSelected);
    // Returns the empty record when nothing is selected or the slot has no member.
    return member != teams.end() ? member->second : HeroDynamicData();
}

void UI_DestinyTeamItem::setAbout(int position, bool mark)
{
    // Does nothing for an empty slot or a position out of range.
    if (UIHeroListCard* card = getCard(position)) {
        card->setAboutShow(mark);
    }
}

void UI_DestinyTeamItem::addTouchEventListener(engine::CCObject* target,
                                               engine::ui::SEL_TouchEvent selector)
{
    // Each item keeps one listener, and a later call replaces it.
    m_pListener = target;
    m_pfnListener = selector;
}
