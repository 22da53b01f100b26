/*
 * Shows the player's own heroes as a scrollable grid of cards to choose from, either as the
 * assistant for a copy scene or, after setSelectForBabel, as a member of the tower team.
 * ListedHeroes adapts the filtered, sorted heroes to HeroCardGrid and hands out cards one at a
 * time through a callback into the screen. changeForMy rebuilds the filter, the card source and
 * the grid together, and runs whenever the mode, the sort property or the switch button changes. A
 * chosen card either sets the tower team and closes the panel, or stores the hero as the assistant
 * and opens team choice.
 */
#include "Classes/UI/friend/UI_InviteFriendsForAttack.h"

#include <cmath>
#include <functional>
#include <utility>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_guanka_dy_a.ExportJson";
const float kSliderRotation = 90;
// Guide steps: the first shown when the picker opens on the second.
const int kGuideSteps[][2] = {{64, 65}, {1405, 1406}};

Game* game()
{
    return Game::sharedGame();
}

DataCenter* center()
{
    return game()->GetDataCenter();
}

int Rows(int cards)
{
    // Rounds up: with 4 columns, 9 cards take 3 rows and 0 cards take 0.
    return static_cast<int>(std::ceil(cards / static_cast<float>(HeroGridMetrics().columns)));
}

}  // namespace

// ---- The heroes listed

class UI_InviteFriendsForAttack::ListedHeroes : public HeroGridEntries {
public:
    typedef std::function<UIHeroListCard*(const HeroDynamicData&)> MakeCard;

    ListedHeroes(SortedHeroList& sorted, MakeCard make) : m_sorted(sorted), m_make(std::move(make))
    {
    }

    // Takes the list by value and rewinds the cursor, so a grid built after this call loads from
    // the first hero.
    void assign(std::vector<HeroDynamicData> heroes)
    {
        m_heroes = std::move(heroes);
        m_next = 0;
    }

    int count() const override { return static_cast<int>(m_heroes.size()); }
    // Tags come from the shared SortedHeroList and match those makeNextCard hands out, so tagAt(i)
    // finds the child made for hero i.
    int tagAt(int index) override { return m_sorted.getHeroTag(m_heroes[index].m_Guid); }
    bool hasEntryToLoad() const override { return m_next < m_heroes.size(); }
    Widget* makeNextCard(int& tag) override
    {
        // Callers must check hasEntryToLoad first; the cursor only moves forward until assign
        // resets it.
        const HeroDynamicData& hero = m_heroes[m_next++];
        tag = m_sorted.getHeroTag(hero.m_Guid);
        return m_make(hero);
    }

private:
    // Held by reference; the screen owns both this list and the SortedHeroList it refers to.
    SortedHeroList& m_sorted;
    MakeCard m_make;
    std::vector<HeroDynamicData> m_heroes;
    size_t m_next = 0;
};

// ---- The screen

UI_InviteFriendsForAttack* UI_InviteFriendsForAttack::create()
{
    auto* screen = new UI_InviteFriendsForAttack();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_InviteFriendsForAttack::UI_InviteFriendsForAttack()
    : m_pScrollView(nullptr),
      m_pSlider(nullptr),
      m_pPropertyButton(nullptr),
      m_pSortName(nullptr),
      m_pSwitchButton(nullptr),
      m_eProperty(PROPERTY_BATTLE_SCORE),
      m_nContentHeight(0),
      m_bForBabel(false)
{
}

UI_InviteFriendsForAttack::~UI_InviteFriendsForAttack() = default;

bool UI_InviteFriendsForAttack::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_eProperty = PROPERTY_BATTLE_SCORE;
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Layout* titlePanel = nullptr;
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", m_pPropertyButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_xz", m_pSwitchButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    if (!bound) {
        return false;
    }
    // The sorted heroes are initialised before changeForMy below reads them.
    m_sortedHeroes.init(nullptr);
    titlePanel->setTouchEnabled(false);
    heroPanel->setTouchEnabled(false);
    m_pPropertyButton->addTouchEventListener(
        this, toucheventselector(UI_InviteFriendsForAttack::buttonChangeProperty));
    m_pSwitchButton->addTouchEventListener(
        this, toucheventselector(UI_InviteFriendsForAttack::buttonEvent));
    back->addTouchEventListener(this,
                                toucheventselector(UI_InviteFriendsForAttack::buttonBackTouched));
    m_pSlider->setPercent(HeroGridMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    // The card source is created before changeForMy, which assigns to it and builds the grid over
    // it; its callback reaches makeCard on this screen.
    m_pListed.reset(new ListedHeroes(
        m_sortedHeroes, [this](const HeroDynamicData& hero) { return makeCard(hero); }));
    changeForMy();
    return true;
}

void UI_InviteFriendsForAttack::setSelectForBabel()
{
    m_bForBabel = true;
    // Rebuilds the grid with the tower filter, replacing the assistant-mode grid built by init,
    // and hides the switch because the mode is then fixed.
    changeForMy();
    m_pSwitchButton->setVisible(false);
    m_pSwitchButton->setTouchEnabled(false);
}

void UI_InviteFriendsForAttack::onEnter()
{
    UI_MainCCSLayer::onEnter();
    const int current = BeginnerGuideLayer::getCurStepId();
    for (const auto& steps : kGuideSteps) {
        if (current == steps[0]) {
            BeginnerGuideLayer::ShowBeginnerGuide(steps[1], nullptr);
        }
    }
}

void UI_InviteFriendsForAttack::onQuitAnimationStart()
{
    // Removes any guide step that onEnter may have shown, as the panel starts to leave.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

// Assistant mode offers the heroes in no hero team; the tower the heroes outside its team that
// still have HP for it.
bool UI_InviteFriendsForAttack::isListed(const HeroDynamicData& hero)
{
    PersonalBaseData* base = center()->getPersonalBaseData();
    if (!m_bForBabel) {
        return !base->isHeroInTeam(hero.m_Guid);
    }
    // Tower candidates also need GetBabelHeroHpPercent of at least kLeastTowerHp.
    return !base->isHeroInBabelTeam(hero.m_Guid) &&
           base->GetBabelHeroHpPercent(hero.m_Guid) >= kLeastTowerHp;
}

// The grid is as high as the rows every owned hero would take, listed or not.
void UI_InviteFriendsForAttack::changeForMy()
{
    m_pSortName->loadTexture(HeroSortPicture(m_eProperty), engine::ui::UI_TEX_TYPE_PLIST);
    std::vector<HeroDynamicData> listed;
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        if (isListed(entry.second)) {
            listed.push_back(entry.second);
        }
    }
    const int owned = static_cast<int>(m_sortedHeroes.getHeroes().size());
    HeroGridMetrics metrics;
    metrics.allAtOnce = true;
    metrics.topMargin = 0;
    // The padding fills the rows the hidden heroes would take: 9 owned and 5 listed with 4 columns
    // give 3 − 2 = 1 row of extra height.
    metrics.extraHeight = (Rows(owned) - Rows(static_cast<int>(listed.size()))) * metrics.rowHeight;
    // The list is assigned before the grid is made so the grid loads from its first hero; reset
    // destroys the previous grid.
    m_pListed->assign(std::move(listed));
    m_pGrid.reset(
        new HeroCardGrid(m_pScrollView, m_pSlider, *m_pListed, metrics,
                         [this](UIHeroListCard* card) { card->changeBottomShow(m_eProperty); }));
    m_pGrid->build();
    m_pGrid->relayout();
    // Read after build and relayout so the height includes the padding rows.
    m_nContentHeight = m_pGrid->getInnerHeight();
}

UIHeroListCard* UI_InviteFriendsForAttack::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->setCardTouchEnabled(true);
    // The listener is cast to the card's touch selector type; selectEvent receives the card as its
    // sender.
    card->addTouchEventListener(this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(
                                          &UI_InviteFriendsForAttack::selectEvent));
    return card;
}

UIHeroListCard* UI_InviteFriendsForAttack::getCard(const HeroGuid& guid)
{
    // A linear scan over the listed heroes' tags; a tag with no matching child is skipped.
    for (int i = 0; i < m_pListed->count(); ++i) {
        auto* card =
            dynamic_cast<UIHeroListCard*>(m_pScrollView->getChildByTag(m_pListed->tagAt(i)));
        if (card != nullptr && card->getHeroGuid() == guid) {
            return card;
        }
    }
    return nullptr;
}

void UI_InviteFriendsForAttack::buttonChangeProperty(engine::CCObject* /*sender*/,
                                                     engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    m_eProperty =
        static_cast<HeroListCardForSelectProperty>(HeroSortWithAcquisitionAfter(m_eProperty));
    changeForMy();
}

void UI_InviteFriendsForAttack::buttonEvent(engine::CCObject* sender,
                                            engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Widget*>(sender);
    // Only the switch button's own tag passes.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr ||
        button->getTag() != m_pSwitchButton->getTag()) {
        return;
    }
    changeForMy();
}

void UI_InviteFriendsForAttack::buttonBackTouched(engine::CCObject* /*sender*/,
                                                  engine::ui::TouchEventType type)
{
    // Acts when the touch begins, not when it ends, unlike this screen's other buttons.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    UI_CopySceneCategoryList::s_bAutoOpen = true;
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_InviteFriendsForAttack::selectEvent(engine::CCObject* card, int /*unused*/)
{
    auto* chosen = dynamic_cast<UIHeroListCard*>(card);
    if (chosen == nullptr || isClosing()) {
        return;
    }
    PlayClick();
    PersonalBaseData* base = center()->getPersonalBaseData();
    // In tower mode the chosen hero goes straight into the tower team and the panel closes.
    if (m_bForBabel) {
        base->SetBabelTeam(chosen->getHeroGuid());
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    // Assistant mode looks the hero up among the owned heroes and drops the tap if the hero is not
    // there.
    const auto hero = base->getHeroesRef().find(chosen->getHeroGuid());
    if (hero == base->getHeroesRef().end()) {
        return;
    }
    PlayerData* player = center()->getPlayerData();
    // The assistant is stored with the player's own nickname, level and VIP level before the team
    // choice panel is pushed over this one.
    center()->getCopysceneData()->setAssistantHero(hero->second, -1, player->GetNickName().c_str(),
                                                   player->m_playerInfo.m_nLevel,
                                                   player->m_playerInfo.m_nVipLevel, 0, true);
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_TEAM_CHOICE, 0, 0);
}
