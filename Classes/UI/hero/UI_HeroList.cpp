#include "Classes/UI/hero/UI_HeroList.h"

#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_jueseliebiao.ExportJson";
const char* const kTitle = "ui_all/ui_head_title_hero.png";
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
const float kSliderRotation = 90;
const int kTeamsReplaced = 12;
const int kPositions = 4;
// Guide steps: the arrow goes to a hero free to take the position at the first.
const int kGuidePickStep = 34;
const int kGuidePickShown = 35;
const int kGuideLaterStep = 36;
const int kGuideLaterShown = 37;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// The property after this one on the sort button: the orders of acquisition and of the
// handbook are skipped.
HeroListCardForSelectProperty nextProperty(HeroListCardForSelectProperty property)
{
    switch (property) {
        case PROPERTY_LEVEL:
            return PROPERTY_HP;
        case PROPERTY_HP:
            return PROPERTY_ATTACK;
        case PROPERTY_ATTACK:
            return PROPERTY_SPEED;
        case PROPERTY_SPEED:
            return PROPERTY_BATTLE_SCORE;
        default:
            return PROPERTY_LEVEL;
    }
}

}  // namespace

UI_HeroList* UI_HeroList::create()
{
    auto* screen = new UI_HeroList();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroList::UI_HeroList()
    : m_pHeroGrid(nullptr),
      m_pHeroCount(nullptr),
      m_pSlider(nullptr),
      m_pSortButton(nullptr),
      m_pSortName(nullptr)
{
}

UI_HeroList::~UI_HeroList() = default;

bool UI_HeroList::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_sortedHeroes.init(nullptr);
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* title = nullptr;
    engine::ui::Layout* titlePanel = nullptr;
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_word_q", title);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", m_pSortButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pHeroCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pHeroGrid);
    if (!bound) {
        return false;
    }
    title->loadTexture(kTitle, engine::ui::UI_TEX_TYPE_PLIST);
    titlePanel->setTouchEnabled(false);
    heroPanel->setTouchEnabled(false);
    m_pSortButton->addTouchEventListener(this,
                                         toucheventselector(UI_HeroList::buttonChangeProperty));
    back->addTouchEventListener(this, toucheventselector(UI_HeroList::buttonBackTouched));
    m_pSlider->setPercent(HeroGridMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    m_sortedHeroes.sortHero(s_dChangePropertyFlag);
    std::map<int, HeroDynamicData> chains;
    base()->getHeroDestinyChain(chains);
    for (const auto& cell : chains) {
        m_destinyHeroes[cell.second.m_Guid] = cell.second;
    }
    m_pGrid.reset(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [](UIHeroListCard* card) { card->changeBottomShow(s_dChangePropertyFlag); }));
    return true;
}

void UI_HeroList::onEnter()
{
    UI_MainCCSLayer::onEnter();
    UpdateUI();
    m_pGrid->build();
    m_pGrid->relayout();
    scheduleUpdate();
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
}

void UI_HeroList::onExit()
{
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    unscheduleUpdate();
    UI_MainCCSLayer::onExit();
}

void UI_HeroList::update(float /*dt*/)
{
    if (!m_pGrid->loadMore()) {
        unscheduleUpdate();
    }
}

int UI_HeroList::targetSlot() const
{
    return base()->getPersonalBaseData()->m_nActiveTeam * kPositions + s_nTeamMemberIndex;
}

UIHeroListCard* UI_HeroList::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    std::map<int, HeroDynamicData> slots;
    base()->getHeroTeam(slots);
    const auto inSlot = slots.find(targetSlot());
    if (inSlot != slots.end() && inSlot->second.m_Guid == hero.m_Guid) {
        card->initState(hero, inSlot->second);
    }
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroList::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    if (m_destinyHeroes.count(hero.m_Guid) > 0) {
        card->setDestinyMarkVisible(true);
    }
    return card;
}

UIHeroListCard* UI_HeroList::getCard(const HeroGuid& guid)
{
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

void UI_HeroList::UpdateUI()
{
    m_pSortName->loadTexture(HeroSortPicture(s_dChangePropertyFlag), engine::ui::UI_TEX_TYPE_PLIST);
    const int owned = static_cast<int>(base()->getHeroesRef().size());
    const int places = game()->GetDataCenter()->getPlayerData()->getHeroCellNum();
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", owned, places);
    m_pHeroCount->setStringValue(count);
    if (owned >= places) {
        m_pHeroCount->setColor(engine::ccRED);
    }
}

void UI_HeroList::DataUpdate(DATA_SUBJECT_TYPE subject, int code)
{
    if (subject == SUBJECT_PERSONAL_BASE_DATA && code == kTeamsReplaced) {
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
}

void UI_HeroList::buttonChangeProperty(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    s_dChangePropertyFlag = nextProperty(s_dChangePropertyFlag);
    m_sortedHeroes.sortHero(s_dChangePropertyFlag);
    UpdateUI();
    m_pGrid->relayout();
}

void UI_HeroList::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_HeroList::selectEvent(engine::CCObject* card, int /*unused*/)
{
    const HeroDynamicData& hero = static_cast<UIHeroListCard*>(card)->getHeroData();
    if (m_destinyHeroes.count(hero.m_Guid) > 0) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kOnDestiny).c_str());
        return;
    }
    std::map<int, HeroDynamicData> slots;
    base()->getHeroTeam(slots);
    const int team = targetSlot() / kPositions;
    for (int position = 0; position < kPositions; ++position) {
        const auto member = slots.find(team * kPositions + position);
        if (member != slots.end() && member->second.m_Guid == hero.m_Guid) {
            return;
        }
    }
    PlayClick();
    game()->GetNetworkManager()->AddHeroToTeam(targetSlot(), hero.m_Guid);
}

void UI_HeroList::onEnterAnimationCompleted()
{
    const int step = BeginnerGuideLayer::getCurStepId();
    if (step == kGuideLaterStep) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideLaterShown, nullptr);
        return;
    }
    if (step != kGuidePickStep) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickShown, nullptr);
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        if (base()->isHeroInTeam(entry.first)) {
            continue;
        }
        if (UIHeroListCard* free = getCard(entry.first)) {
            BeginnerGuideLayer::AddGuideArrowForPos(
                free->getParent()->convertToWorldSpace(free->getPosition()));
        }
        return;
    }
}

void UI_HeroList::onQuitAnimationStart()
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
