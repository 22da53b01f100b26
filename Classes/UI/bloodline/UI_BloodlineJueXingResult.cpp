/*
 * Fills the popup that follows a successful awakening. init binds the layout's widgets, finds the
 * hero picked on the awakening screen through UI_BloodlineJueXing::s_SelectHero, and hands him to
 * initData. initData rebuilds the hero as he was one level earlier by taking the reached level's
 * gains off his bonuses, then shows that copy beside the hero as he is. A tap on the root closes
 * the popup. The bring-up guide is put in progress once the enter animation ends, and onExit then
 * shows its next step.
 */
#include "Classes/UI/bloodline/UI_BloodlineJueXingResult.h"

#include <cstdio>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using namespace bloodline;

namespace {

const char* const kLayout = "ui_god_4.ExportJson";
// Scale given to ShowWing for the wing of the level reached.
const float kWingScale = 2;
// Guide step shown on exit while the bring-up guide is in progress; the bloodline list waits for
// this same step to point at a row's bring-up button.
const int kGuideToBringUp = 1150;
const int kClose = -1;

// Index 0 is HP, 1 attack and 2 speed, the same order as the two label arrays and the three stat
// pairs in initData.
const char* const kStatsBefore[] = {"Label_hp_a", "Label_aks_a", "Label_speed_a"};
const char* const kStatsAfter[] = {"Label_hp_a2", "Label_aks_a2", "Label_speed_a2"};

BeginnerData* guide()
{
    return Game::sharedGame()->GetDataCenter()->getBeginnerData();
}

// Any int fits: "%d" gives at most 11 characters plus the terminator.
std::string Number(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

UI_BloodlineJueXingResult* UI_BloodlineJueXingResult::create()
{
    auto* screen = new UI_BloodlineJueXingResult();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_BloodlineJueXingResult::UI_BloodlineJueXingResult()
    : m_pPicture(nullptr),
      m_pStars(nullptr),
      m_pWing(nullptr),
      m_pNameBefore(nullptr),
      m_pNameAfter(nullptr),
      m_apStatsBefore(),
      m_apStatsAfter(),
      m_pScoreBefore(nullptr),
      m_pScoreAfter(nullptr),
      m_pHero(nullptr),
      m_pHeroRow(nullptr)
{
}

bool UI_BloodlineJueXingResult::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // star1 must be in the layout for init to succeed, but the pointer is not kept.
    engine::ui::ImageView* star = nullptr;
    // The binds are chained with &=, so every one is tried and a single miss fails init.
    bool bound = BindWidget(m_pRootWidget, kLayout, "hero_b", m_pPicture);
    bound &= BindWidget(m_pRootWidget, kLayout, "star1", star);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename", m_pNameBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename_2", m_pNameAfter);
    for (int i = 0; i < 3; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, kStatsBefore[i], m_apStatsBefore[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, kStatsAfter[i], m_apStatsAfter[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pScoreBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num_2", m_pScoreAfter);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_star_2", m_pStars);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_b", m_pWing);
    if (!bound) {
        return false;
    }
    m_pRootWidget->setTouchEnabled(true);
    // The listener is on the root itself, so a tap anywhere on the popup closes it.
    m_pRootWidget->addTouchEventListener(
        this, toucheventselector(UI_BloodlineJueXingResult::buttonEvent));
    // Null when the player no longer owns the hero; initData is then skipped and onEnter closes
    // the popup.
    m_pHero = OwnedHero(UI_BloodlineJueXing::s_SelectHero);
    if (m_pHero != nullptr) {
        m_pHeroRow = HeroRow(m_pHero->m_nHeroId);
        LoadHeroAssets(TableCellText(TABLE_HERO, m_pHeroRow, kHeroPicture), "role/");
        initData();
    }
    return true;
}

// Without the hero there is nothing to compare: the popup closes as it opens.
void UI_BloodlineJueXingResult::onEnter()
{
    UI_MainCCSLayer::onEnter();
    if (m_pHero == nullptr) {
        SDK_Log("bloodline result: hero %d is no longer owned, the popup closes",
                static_cast<int>(UI_BloodlineJueXing::s_SelectHero.m_nSerial));
        Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, kClose, 0, 0);
    }
}

void UI_BloodlineJueXingResult::initData()
{
    const HeroDynamicData& hero = *m_pHero;
    const auto* row = reinterpret_cast<const _DBC_T_HERO*>(m_pHeroRow);
    // m_nAwakeLevel already holds the level just reached, so reached is that level's row and
    // before is the row one below it. For level 3, reached comes from level 3 and before from
    // level 2. With 1LL, level - 1 is worked out in long long and cannot overflow at the bottom of
    // the int range.
    const int level = hero.m_nAwakeLevel;
    const int quality = HeroCell(m_pHeroRow, kHeroQuality);
    const AwakeLevel reached = AwakeLevelOf(quality, level);
    const AwakeLevel before = AwakeLevelOf(quality, level - 1LL);
    m_pPicture->loadTexture(TableCellText(TABLE_HERO, m_pHeroRow, kHeroHeadPicture),
                            engine::ui::UI_TEX_TYPE_PLIST);
    ShowStars(m_pStars, HeroCell(m_pHeroRow, kHeroStars), HeroCell(m_pHeroRow, kHeroStarSlots));
    ShowWing(m_pWing, m_pPicture, WingName(level), kWingScale);

    // A copy, so the hero's own data stays as the server sent it while the earlier side is worked
    // out.
    HeroDynamicData earlier = hero;
    // The level and bonuses are the server's: the differences saturate rather than wrap.
    earlier.m_nAwakeLevel = ClampToInt(level - 1LL);
    // Example: an HP bonus of 500 after a level that gave 120 shows 380 on the before side.
    earlier.m_nHpBonus = ClampToInt(static_cast<long long>(earlier.m_nHpBonus) - reached.hpGain);
    earlier.m_nAttackBonus =
        ClampToInt(static_cast<long long>(earlier.m_nAttackBonus) - reached.attackGain);
    // Speed is a float and is subtracted without clamping.
    earlier.m_fSpeedBonus -= reached.speedGain;
    const std::string capWord = Word("IDS_20150107_awake_plus");
    m_pNameBefore->setText(gGetHeroName(&earlier, row));
    // The score comes from the copy, so it reflects the lower level and the lower bonuses.
    m_pScoreBefore->setStringValue(Number(gGetHeroBattleScore(earlier)));
    // The before side shows the total bonuses against the previous level's caps. The after side
    // shows only what the reached level added, against that level's own caps.
    m_apStatsBefore[0]->setText(PlusWithCap(earlier.m_nHpBonus, capWord, before.hpCap));
    m_apStatsBefore[1]->setText(PlusWithCap(earlier.m_nAttackBonus, capWord, before.attackCap));
    m_apStatsBefore[2]->setText(PlusWithCap(earlier.m_fSpeedBonus, capWord, before.speedCap));
    m_pNameAfter->setText(gGetHeroName(&hero, row));
    m_pScoreAfter->setStringValue(Number(gGetHeroBattleScore(hero)));
    m_apStatsAfter[0]->setText(PlusWithCap(reached.hpGain, capWord, reached.hpCap));
    m_apStatsAfter[1]->setText(PlusWithCap(reached.attackGain, capWord, reached.attackCap));
    m_apStatsAfter[2]->setText(PlusWithCap(reached.speedGain, capWord, reached.speedCap));
}

void UI_BloodlineJueXingResult::buttonEvent(engine::CCObject* /*sender*/,
                                            engine::ui::TouchEventType type)
{
    // Only the end of a touch counts, so a press, a move or a cancelled touch leaves the popup
    // open.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, kClose, 0, 0);
}

void UI_BloodlineJueXingResult::onEnterAnimationCompleted()
{
    PlayTimeline(m_pRootWidget, "enter_2");
    // The guide is put in progress only when bring-up has not been guided yet; onExit reads that
    // state.
    if (!guide()->isHeroBloodBringupGuided()) {
        guide()->SetGuidingHeroBloodBringup();
    }
}

void UI_BloodlineJueXingResult::onExit()
{
    // Paired with onEnterAnimationCompleted: closing before the enter animation ends shows no
    // guide, unless one was already in progress.
    if (guide()->isGuidingHeroBloodBringup()) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideToBringUp, nullptr);
    }
    UI_MainCCSLayer::onExit();
}
