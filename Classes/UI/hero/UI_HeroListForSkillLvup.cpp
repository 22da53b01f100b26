#include "Classes/UI/hero/UI_HeroListForSkillLvup.h"

#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroSkill.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_jueseliebiao.ExportJson";
const char* const kTitle = "ui_all/ui_title_w_8.png";
const float kSliderRotation = 90;
const engine::CCPoint kRedPointOffset(60, 60);
// Guide steps: the list points at a hero to raise the skills of.
const int kGuideStep = 1001;
const int kGuideShown = 1002;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

UI_HeroListForSkillLvup* UI_HeroListForSkillLvup::create()
{
    auto* screen = new UI_HeroListForSkillLvup();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroListForSkillLvup::UI_HeroListForSkillLvup()
    : m_pHeroGrid(nullptr), m_pHeroCount(nullptr), m_pSlider(nullptr), m_pSortName(nullptr)
{
}

UI_HeroListForSkillLvup::~UI_HeroListForSkillLvup() = default;

bool UI_HeroListForSkillLvup::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_sortedHeroes.init(nullptr);
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* title = nullptr;
    engine::ui::Button* sort = nullptr;
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_word_q", title);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", sort);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pHeroCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pHeroGrid);
    if (!bound) {
        return false;
    }
    title->loadTexture(kTitle, engine::ui::UI_TEX_TYPE_PLIST);
    sort->addTouchEventListener(this,
                                toucheventselector(UI_HeroListForSkillLvup::buttonChangeProperty));
    back->addTouchEventListener(this,
                                toucheventselector(UI_HeroListForSkillLvup::buttonBackTouched));
    m_pSlider->setPercent(HeroGridMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    m_sortedHeroes.sortHero(s_dChangePropertyFlag);
    m_pGrid.reset(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [this](UIHeroListCard* card) { refreshCard(card); }));
    return true;
}

void UI_HeroListForSkillLvup::onEnter()
{
    UI_MainCCSLayer::onEnter();
    UpdateUI();
    m_pGrid->build();
    m_pGrid->relayout();
    scheduleUpdate();
}

void UI_HeroListForSkillLvup::onExit()
{
    unscheduleUpdate();
    UI_MainCCSLayer::onExit();
}

void UI_HeroListForSkillLvup::update(float /*dt*/)
{
    if (!m_pGrid->loadMore()) {
        unscheduleUpdate();
    }
}

UIHeroListCard* UI_HeroListForSkillLvup::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->addTouchEventListener(this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(
                                          &UI_HeroListForSkillLvup::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    return card;
}

void UI_HeroListForSkillLvup::refreshCard(UIHeroListCard* card)
{
    card->changeBottomShow(s_dChangePropertyFlag);
    UIUtil::setRedPointVisible(card, base()->hasCanUpgradeSkill(card->getHeroData()) != 0,
                               kRedPointOffset);
}

UIHeroListCard* UI_HeroListForSkillLvup::getCard(const HeroGuid& guid)
{
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

void UI_HeroListForSkillLvup::UpdateUI()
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

void UI_HeroListForSkillLvup::buttonChangeProperty(engine::CCObject* /*sender*/,
                                                   engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    s_dChangePropertyFlag = static_cast<HeroListCardForSelectProperty>(
        HeroSortWithAcquisitionAfter(s_dChangePropertyFlag));
    m_sortedHeroes.sortHero(s_dChangePropertyFlag);
    UpdateUI();
    m_pGrid->relayout();
}

// The back button answers as the finger comes down, as the hero menu's buttons do.
void UI_HeroListForSkillLvup::buttonBackTouched(engine::CCObject* /*sender*/,
                                                engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_HeroListForSkillLvup::selectEvent(engine::CCObject* card, int /*unused*/)
{
    PlayClick();
    UI_HeroSkill::s_heroguid = static_cast<UIHeroListCard*>(card)->getHeroGuid();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_SKILL, 0, 0);
}

void UI_HeroListForSkillLvup::onEnterAnimationCompleted()
{
    if (BeginnerGuideLayer::getCurStepId() != kGuideStep) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(kGuideShown, nullptr);
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        if (entry.second.m_nLevel < 1) {
            continue;
        }
        if (UIHeroListCard* card = getCard(entry.first)) {
            m_pGrid->bringIntoView(card);
            BeginnerGuideLayer::AddGuideArrowForPos(
                card->getParent()->convertToWorldSpace(card->getPosition()));
        }
        return;
    }
}

void UI_HeroListForSkillLvup::onQuitAnimationStart()
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
