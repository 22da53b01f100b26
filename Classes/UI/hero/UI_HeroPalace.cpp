/*
 * Lists every owned hero as a card in a HeroCardGrid, in the order of the sort property shared by
 * all visits. init builds the sorted list and the layout, sorts, takes a snapshot of the
 * destiny-chain guids, and then gives the grid a card factory (makeCard) and a refresher. The
 * refresher redraws each card's bottom line for the current property. Each card is marked when its
 * hero is in the team or in a destiny chain. A tap goes to selectEvent, which queues the hero-info
 * event with the hero's guid.
 */
#include "Classes/UI/hero/UI_HeroPalace.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kTitle = "ui_all/ui_head_title_herohome.png";

PersonalBaseData* base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

UI_HeroPalace* UI_HeroPalace::create()
{
    auto* screen = new UI_HeroPalace();
    return engine::autoreleasedIf(screen, screen->init());
}

bool UI_HeroPalace::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The list is set up before initLayout and sortBy, because both may read it.
    m_sortedHeroes.init(nullptr);
    if (!initLayout(kTitle, false)) {
        return false;
    }
    // Sorting happens before the grid is made, so the grid reads the heroes in the order they are
    // shown.
    sortBy(s_dChangePropertyFlag);
    // makeCard reads this snapshot; it is not read again while the screen lives.
    m_destinyHeroes = base()->getDestinyChainGuids();
    // The refresher reads the static property each time it runs, so a sort changed later also
    // relabels cards that already exist.
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [](UIHeroListCard* card) { card->changeBottomShow(s_dChangePropertyFlag); }));
    return true;
}

// The order of acquisition is offered, the handbook's is not.
HeroListCardForSelectProperty UI_HeroPalace::nextProperty(
    HeroListCardForSelectProperty property) const
{
    return static_cast<HeroListCardForSelectProperty>(HeroSortWithAcquisitionAfter(property));
}

void UI_HeroPalace::sortBy(HeroListCardForSelectProperty property)
{
    m_sortedHeroes.sortHero(property);
}

void UI_HeroPalace::showCount(engine::ui::LabelAtlas* count)
{
    ShowHeroCount(count, OwnedHeroCount());
}

UIHeroListCard* UI_HeroPalace::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    // A failed create returns null to the grid without touching the hero's data.
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroPalace::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    // Team membership is checked once, when the card is made; it is not kept up to date
    // afterwards.
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    if (m_destinyHeroes.count(hero.m_Guid) > 0) {
        card->setDestinyMarkVisible(true);
    }
    return card;
}

UIHeroListCard* UI_HeroPalace::getCard(const HeroGuid& guid)
{
    // getChildByTag finds nothing for a hero whose card is not built yet, and dynamic_cast turns a
    // child of another kind into null, so callers must check the result.
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

void UI_HeroPalace::selectEvent(engine::CCObject* card, int /*unused*/)
{
    PlayClick();
    const HeroGuid& guid = static_cast<UIHeroListCard*>(card)->getHeroGuid();
    // The guid is passed as its serial and tag parts, because the event carries only integer
    // parameters.
    Game::sharedGame()->TransformEvent(EVENT_SHOW_HERO_INFO, guid.m_nSerial, guid.m_ucTag, 0);
}
