#include "Classes/UI/hero/HeroCardGrid.h"

#include <cmath>
#include <iterator>

#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/SortedHeroList.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/Slider.h"

namespace {

const char* const g_aHeroSortImgPaths[] = {
    "ui_all/ui_order_quality.png", "ui_all/ui_order_life.png", "ui_all/ui_order_ack.png",
    "ui_all/ui_order_speed.png",   "ui_all/ui_order_time.png", "ui_all/ui_order_time.png",
    "ui_all/ui_order_zl.png",
};

}  // namespace

const char* HeroSortPicture(int sort)
{
    const int count = static_cast<int>(std::size(g_aHeroSortImgPaths));
    return g_aHeroSortImgPaths[sort >= 0 && sort < count ? sort : 0];
}

HeroCardGrid::HeroCardGrid(engine::ui::ScrollView* view, engine::ui::Slider* slider,
                           SortedHeroList& heroes, const HeroGridMetrics& metrics, MakeCard make,
                           RefreshCard refresh)
    : m_pView(view),
      m_pSlider(slider),
      m_heroes(heroes),
      m_metrics(metrics),
      m_make(std::move(make)),
      m_refresh(std::move(refresh)),
      m_nLoaded(0),
      m_nInnerHeight(0)
{
}

void HeroCardGrid::build()
{
    m_pView->removeAllChildrenWithCleanup(true);
    m_nLoaded = 0;
    const int heroes = static_cast<int>(m_heroes.getHeroes().size());
    const float rows = std::ceil(heroes / static_cast<float>(kColumns));
    m_pView->setInnerContainerSize(
        engine::CCSize(m_pView->getSize().width, rows * m_metrics.rowHeight));
    m_nInnerHeight = static_cast<int>(m_pView->getInnerContainer()->getSize().height);
    loadCards(m_metrics.allAtOnce ? heroes : m_metrics.firstBatch);
    const bool scrolls = m_pView->getSize().height < m_nInnerHeight;
    m_pSlider->setVisible(scrolls);
    m_pSlider->setPercent(m_metrics.sliderTop);
    if (scrolls) {
        m_pView->addEventListenerScrollView(
            this, static_cast<engine::ui::SEL_ScrollViewEvent>(&HeroCardGrid::scrollEvent));
    } else {
        m_pView->addEventListenerScrollView(nullptr, nullptr);
    }
    m_pView->setBounceEnabled(scrolls);
}

bool HeroCardGrid::isComplete() const
{
    return m_nLoaded >= static_cast<int>(m_heroes.getHeroes().size());
}

bool HeroCardGrid::loadMore()
{
    if (isComplete()) {
        return false;
    }
    loadCards(m_metrics.perFrame);
    relayout();
    return !isComplete();
}

void HeroCardGrid::loadCards(int count)
{
    for (int made = 0; made < count && m_heroes.hasHeroToLoad(); ++made) {
        const HeroDynamicData hero = m_heroes.popHeroToLoad();
        UIHeroListCard* card = m_make(hero);
        if (card == nullptr) {
            continue;
        }
        card->setScale(m_metrics.cardScale);
        m_pView->addChild(card, 0, m_heroes.getHeroTag(hero.m_Guid));
        ++m_nLoaded;
    }
}

void HeroCardGrid::relayout()
{
    const auto& heroes = m_heroes.getHeroes();
    for (size_t i = 0; i < heroes.size(); ++i) {
        auto* card = dynamic_cast<UIHeroListCard*>(
            m_pView->getChildByTag(m_heroes.getHeroTag(heroes[i].first)));
        if (card == nullptr) {
            continue;
        }
        const float w = card->getCustomSize().width * m_metrics.cardScale;
        const float h = card->getCustomSize().height * m_metrics.cardScale;
        const int column = static_cast<int>(i % kColumns);
        const int row = static_cast<int>(i / kColumns);
        card->setPosition(engine::CCPoint(
            w * 0.7f + column * (w + m_metrics.columnGap),
            m_nInnerHeight - (h * 0.5f + row * (h + m_metrics.rowGap) + m_metrics.topMargin)));
        m_refresh(card);
    }
    UIScrollViewHerocardChildrenCulling(m_pView);
}

void HeroCardGrid::scrollEvent(engine::CCObject* /*sender*/, engine::ui::ScrollviewEventType type)
{
    if (type != engine::ui::SCROLLVIEW_EVENT_SCROLLING) {
        return;
    }
    const int viewHeight = static_cast<int>(m_pView->getSize().height);
    const int y = static_cast<int>(m_pView->getInnerContainer()->getPosition().y);
    if (y > 0) {
        return;
    }
    const int range = m_nInnerHeight - viewHeight;
    if (range <= 0 || range < -y) {
        return;
    }
    m_pSlider->setPercent((range + y) * m_metrics.sliderSpan / range + m_metrics.sliderTop);
    relayout();
}
