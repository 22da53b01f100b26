/*
 * A row widget of the bloodline list. init loads its layout, binds the head area, the name label
 * and two buttons, and routes both buttons to buttonEvent; initData then fills the row from its
 * own copy of the hero and rebuilds his card. buttonEvent hands that copy's guid to the awakening
 * or bring-up screen through their static selections before pushing the panel, so it acts on the
 * hero as he was at the last initData.
 */
#include "Classes/UI/bloodline/UI_BloodlineItem.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableLookups.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_god_1_ys.ExportJson";
// Tags that buttonEvent reads back to tell the two buttons apart.
const int kAwakenTag = 1;
const int kBringUpTag = 2;
const float kCardScale = 0.8f;

}  // namespace

UI_BloodlineItem* UI_BloodlineItem::create()
{
    auto* row = new UI_BloodlineItem();
    return engine::autoreleasedIf(row, row->init());
}

UI_BloodlineItem::UI_BloodlineItem()
    : m_pHead(nullptr),
      m_pName(nullptr),
      m_pAwaken(nullptr),
      m_pBringUp(nullptr),
      m_pHeroRow(nullptr),
      m_pCard(nullptr)
{
}

bool UI_BloodlineItem::init()
{
    // Every BindWidget runs even after one fails, since &= does not short-circuit; any missing
    // widget fails init.
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "head", m_pHead);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_sh", m_pAwaken);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_sh_Copy0", m_pBringUp);
    if (!bound) {
        return false;
    }
    ListenByTag(m_pAwaken, kAwakenTag, this, toucheventselector(UI_BloodlineItem::buttonEvent));
    ListenByTag(m_pBringUp, kBringUpTag, this, toucheventselector(UI_BloodlineItem::buttonEvent));
    return true;
}

void UI_BloodlineItem::initData(const HeroDynamicData& hero)
{
    m_hero = hero;
    m_pHeroRow = bloodline::HeroRow(hero.m_nHeroId);
    m_pName->setText(gGetHeroName(&m_hero, reinterpret_cast<const _DBC_T_HERO*>(m_pHeroRow)));
    // The old card is removed before a new one is made, and m_pCard is cleared first so that
    // changeBottomShow does nothing if creation fails.
    m_pHead->removeAllChildrenWithCleanup(true);
    m_pCard = nullptr;
    if (UIHeroListCard* card = UIHeroListCard::create()) {
        card->setScale(kCardScale);
        card->initWithHeroData(hero);
        card->initState(hero);
        if (bloodline::Base()->isHeroInTeam(hero.m_Guid)) {
            card->setEquiped();
        }
        const engine::CCSize size = m_pHead->getSize();
        card->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
        m_pHead->addChild(card);
        m_pCard = card;
    }
    // Dimmed below awake level 1; buttonEvent repeats the same test and answers a tap with a tip
    // instead of opening the screen.
    m_pBringUp->setBright(hero.m_nAwakeLevel > 0);
    UIUtil::setRedPointVisible(m_pAwaken, bloodline::Base()->heroHasEnoughAwakeSrc(hero) != 0,
                               engine::CCPoint(0, 0));
}

void UI_BloodlineItem::changeBottomShow(HeroListCardForSelectProperty property)
{
    if (m_pCard != nullptr) {
        m_pCard->changeBottomShow(property);
    }
}

void UI_BloodlineItem::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    Game* game = Game::sharedGame();
    PlayClick();
    const int tag = static_cast<engine::ui::Widget*>(sender)->getTag();
    if (tag == kAwakenTag) {
        // The awakening screen reads this selection when it enters, so it has to be set before the
        // push.
        UI_BloodlineJueXing::s_SelectHero = m_hero.m_Guid;
        game->TransformEvent(EVENT_PUSH_PANEL, PANEL_BLOODLINE_JUEXING, 0, 0);
        return;
    }
    if (tag != kBringUpTag) {
        return;
    }
    if (m_hero.m_nAwakeLevel <= 0) {
        PopupTipByKey("IDS_20141127_juexing_weijuexing");
        return;
    }
    UI_BloodlineYangCheng::s_SelectHero = m_hero.m_Guid;
    // Sources picked for an earlier hero are dropped before the bring-up screen opens.
    UI_BloodlineYangCheng::s_vSrcHeroes.clear();
    game->TransformEvent(EVENT_PUSH_PANEL, PANEL_BLOODLINE_YANGCHENG, 0, 0);
}
