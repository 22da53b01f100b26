/*
 * Plays out the result of an enhancement. On entering, it takes the before record from the shared
 * selection and the after record from the data center, writes the after record back as both of the
 * selection's records, and draws the before figures. beginAddExp fills the experience bar once for
 * each level gained. Each full bar raises the level, recomputes the gains and plays the level-up
 * timeline, whose end calls beginAddExp again. At the after level a last fill shows the leftover
 * experience. Skip cuts the chain short, and back clears the materials and returns to the enhance
 * panel.
 */
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"

#include <cmath>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroEnhanceParts.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/engine_ex/CCValueTo.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"

using engine::ui::Widget;
// Same alias as on the enhance screen, for the shared selection statics.
typedef UI_HeroListForEnhance Selection;

namespace {

const char* const kLayout = "ui_qhjm_2.ExportJson";
const char* const kLevelUpTimeline = "lvup";
// Scale passed to ShowLevelOrMax for the big level label.
const float kBigMaxScale = 2.0f;
// A speed gain below this in absolute value counts as none, so float noise such as 0.00003 shows
// +0 in white.
const float kNoSpeedGain = 0.0001f;
const engine::ccColor3B kGainColour = {0, 255, 255};
// The bonuses after enhancing are not this screen's to show.
const char* const kHiddenBonuses[] = {"word_hp_y", "word_attack_y", "word_speed_y"};

// Guide steps: the enhance guide ends here, and a step that follows it starts evolution's.
const int kGuideEnhanceDone = 90;
// The same step the enhance screen shows over the rare-material box.
const int kGuideAfterRare = 109;
const int kGuideEvolutionStart = 600;

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_HeroEnhanceResult* UI_HeroEnhanceResult::create()
{
    auto* screen = new UI_HeroEnhanceResult();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroEnhanceResult::UI_HeroEnhanceResult()
    : m_pBtnBack(nullptr),
      m_pBtnSkip(nullptr),
      m_pHero(nullptr),
      m_pElement(nullptr),
      m_pName(nullptr),
      m_pLuck(nullptr),
      m_pLuckAdd(nullptr),
      m_pLevelBig(nullptr),
      m_pExpBar(nullptr),
      m_pHp(nullptr),
      m_pAttack(nullptr),
      m_pSpeed(nullptr),
      m_pHpGain(nullptr),
      m_pAttackGain(nullptr),
      m_pSpeedGain(nullptr),
      m_pLevels(nullptr),
      m_pLevelSmall(nullptr),
      m_pMaxLevel(nullptr),
      m_nCurLevel(0),
      m_nMaxLevel(0),
      m_nBaseHp(0),
      m_nBaseAttack(0),
      m_fBaseSpeed(0)
{
}

UI_HeroEnhanceResult::~UI_HeroEnhanceResult() = default;

bool UI_HeroEnhanceResult::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "Button_back", m_pBtnBack);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_add", m_pBtnSkip);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero", m_pHero);
    bound &= BindWidget(m_pRootWidget, kLayout, "element", m_pElement);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_luck", m_pLuck);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_luck_add", m_pLuckAdd);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvup_num", m_pLevelBig);
    bound &= BindWidget(m_pRootWidget, kLayout, "player_exp_line", m_pExpBar);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_hp", m_pHp);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_attack", m_pAttack);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_speed", m_pSpeed);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_hp_add", m_pHpGain);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_attack_add", m_pAttackGain);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_speed_add", m_pSpeedGain);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lv", m_pLevels);
    bound &= BindWidget(m_pRootWidget, kLayout, "label_lvup_1", m_pLevelSmall);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvup_2", m_pMaxLevel);
    if (!bound) {
        return false;
    }
    // Back starts disabled and only finish() enables it.
    m_pBtnBack->setEnabled(false);
    m_pBtnBack->addTouchEventListener(this,
                                      toucheventselector(UI_HeroEnhanceResult::buttonBackTouched));
    m_pBtnSkip->addTouchEventListener(this,
                                      toucheventselector(UI_HeroEnhanceResult::buttonCalcTouched));
    // The level-up timeline is set to its first frame so it stays at rest until a level is gained.
    if (engine::extension::ActionObject* levelUp = FindTimeline(m_pRootWidget, kLevelUpTimeline)) {
        levelUp->updateToFrameByTime(0);
    }
    for (const char* name : kHiddenBonuses) {
        ShowWidget(FindWidget<Widget>(m_pRootWidget, name), false);
    }
    return true;
}

// The screen starts from the selection's record before the enhancement and the data center's
// record after it, which then becomes the selection's starting point for the next enhancement.
void UI_HeroEnhanceResult::onEnter()
{
    UI_MainCCSLayer::onEnter();
    m_OldData = Selection::s_oldHeroData;
    // m_NewData starts as a copy of the old record, so with no main hero chosen the before and
    // after records are equal.
    m_NewData = m_OldData;
    if (!Selection::s_vMainHero.empty()) {
        game()->GetDataCenter()->getPersonalBaseData()->getHeroDataByGuid(
            Selection::s_vMainHero.front(), m_NewData);
    }
    Selection::s_oldHeroData = m_NewData;
    Selection::s_newHeroData = m_NewData;
    const _DBC_T_HERO* row = GetHeroStaticData(m_OldData.m_nHeroId);
    // Without a table row nothing is drawn, and the screen goes straight to its end state with
    // back enabled.
    if (row == nullptr) {
        finish();
        return;
    }
    ShowHeroFigure(m_pHero, row->szAssetName);
    m_pHero->setVisible(true);
    m_pElement->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(row->nNature),
                            engine::ui::UI_TEX_TYPE_PLIST);
    m_pName->setText(gGetHeroName(&m_OldData, row));
    m_pLuck->setStringValue(FormatText("%d", {m_OldData.m_nGrowth}));
    m_pLuckAdd->setStringValue(FormatText("%d", {m_NewData.m_nGrowth}));
    m_pExpBar->setPercent(0);
    m_nCurLevel = m_OldData.m_nLevel;
    m_nMaxLevel = row->nMaxLevel;
    // Base stats at the starting level; every later gain is measured from these.
    const HeroLevelStats base = HeroStatsAtLevel(*row, m_nCurLevel);
    m_nBaseHp = base.hp;
    m_nBaseAttack = base.attack;
    m_fBaseSpeed = base.speed;
    m_pLevelBig->setStringValue(FormatText("%d", {m_nCurLevel}));
    m_pMaxLevel->setText(FormatText("%d", {m_nMaxLevel}));
    m_pLevels->setText(FormatText("%d/%d", {m_nCurLevel, m_nMaxLevel}));
    m_pHp->setText(FormatText("%d", {m_nBaseHp}));
    m_pAttack->setText(FormatText("%d", {m_nBaseAttack}));
    m_pSpeed->setText(FormatText("%.2f", {static_cast<double>(m_fBaseSpeed)}));
    // Draws the starting level with zero gains, then starts the fill chain.
    updateHeroInfoByLevel(0);
    beginAddExp();
}

// A zero gain shows +0 in white whatever text is passed; a non-zero gain shows the text in
// kGainColour.
void UI_HeroEnhanceResult::showGain(engine::ui::Label* label, const char* text, bool gained)
{
    label->setText(gained ? text : "+0");
    label->setColor(gained ? kGainColour : engine::ccWHITE);
}

// The parameter is ignored; everything is read from m_nCurLevel. Gains are measured from the
// starting level, so base speed 1.20 and 1.35 now shows +0.15.
void UI_HeroEnhanceResult::updateHeroInfoByLevel(int /*unused*/)
{
    ShowLevelOrMax(m_pLevelBig, m_nCurLevel, m_nMaxLevel, kBigMaxScale);
    ShowLevelOrMax(m_pLevelSmall, m_nCurLevel, m_nMaxLevel);
    const _DBC_T_HERO* row = GetHeroStaticData(m_OldData.m_nHeroId);
    if (row == nullptr) {
        return;
    }
    const HeroLevelStats now = HeroStatsAtLevel(*row, m_nCurLevel);
    const int hp = StatGain(m_nBaseHp, now.hp);
    const int attack = StatGain(m_nBaseAttack, now.attack);
    const float speed = now.speed - m_fBaseSpeed;
    showGain(m_pHpGain, FormatText("+%d", {hp}).c_str(), hp != 0);
    showGain(m_pAttackGain, FormatText("+%d", {attack}).c_str(), attack != 0);
    showGain(m_pSpeedGain, FormatText("+%.2f", {static_cast<double>(speed)}).c_str(),
             std::fabs(speed) >= kNoSpeedGain);
}

int UI_HeroEnhanceResult::needOf(int level, const HeroDynamicData& hero) const
{
    const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
    // A missing row, or kUnknownCost from the level table, turns into 0.
    const int need = row != nullptr ? GetHeroLevelupNeedExp(level, row->nStarRank) : kUnknownCost;
    return need == kUnknownCost ? 0 : need;
}

void UI_HeroEnhanceResult::finish()
{
    m_pBtnBack->setEnabled(true);
    m_pBtnSkip->setEnabled(false);
}

// At max level it finishes with no fill. Below the after level it fills to 100 over
// kLevelFillSeconds and then calls onExpFull. At the after level it enables back and fills to the
// leftover experience as a percent of that level's need. From level 3 to 5 this runs: fill, level
// 4, fill, level 5, last fill.
void UI_HeroEnhanceResult::beginAddExp()
{
    if (m_nCurLevel == m_nMaxLevel) {
        finish();
        return;
    }
    m_pExpBar->setPercent(0);
    if (m_nCurLevel < m_NewData.m_nLevel) {
        m_pExpBar->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCValueTo::create(kLevelFillSeconds, 100),
            engine::CCCallFunc::create(this, callfunc_selector(UI_HeroEnhanceResult::onExpFull))));
        return;
    }
    if (m_nCurLevel != m_NewData.m_nLevel) {
        return;
    }
    const int need = needOf(m_nCurLevel, m_OldData);
    if (need < 1) {
        return;
    }
    finish();
    m_pExpBar->runAction(engine::CCValueTo::create(
        kLastFillSeconds, static_cast<unsigned int>(BarPercent(m_NewData.m_nExp, need))));
}

void UI_HeroEnhanceResult::onExpFull()
{
    // Each full bar is one level. The next fill waits for the level-up timeline's total time, or
    // is scheduled with no delay when that timeline is not found.
    ++m_nCurLevel;
    updateHeroInfoByLevel(0);
    engine::extension::ActionObject* levelUp = PlayTimeline(m_pRootWidget, kLevelUpTimeline);
    scheduleOnce(schedule_selector(UI_HeroEnhanceResult::onTimerLvupAnimationCompleted),
                 levelUp != nullptr ? levelUp->getTotalTime() : 0);
}

void UI_HeroEnhanceResult::onTimerLvupAnimationCompleted(float /*dt*/)
{
    // The timeline is rewound only when more levels follow, so the final level-up stays on its
    // last frame.
    if (m_nCurLevel < m_NewData.m_nLevel) {
        if (engine::extension::ActionObject* levelUp =
                FindTimeline(m_pRootWidget, kLevelUpTimeline)) {
            levelUp->updateToFrameByTime(0);
        }
    }
    beginAddExp();
}

// Jumps to the end. Stopping the bar's actions and every scheduled selector cancels any pending
// onExpFull or timer, so the level cannot rise again. It then shows the gains at the after level
// and the bar at that level's leftover experience.
void UI_HeroEnhanceResult::calcNow()
{
    m_nCurLevel = m_NewData.m_nLevel;
    m_pExpBar->stopAllActions();
    unscheduleAllSelectors();
    updateHeroInfoByLevel(0);
    const int need = needOf(m_nCurLevel, m_NewData);
    if (need > 0) {
        m_pExpBar->setPercent(BarPercent(m_NewData.m_nExp, need));
    }
}

void UI_HeroEnhanceResult::buttonCalcTouched(engine::CCObject* /*sender*/,
                                             engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // finish runs before calcNow, so back is enabled and skip disabled even when calcNow finds no
    // need to draw.
    finish();
    calcNow();
}

void UI_HeroEnhanceResult::buttonBackTouched(engine::CCObject* /*sender*/,
                                             engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    // Sends 0 to the top and bottom bar events that beginEnhance sent -1 to. Materials are cleared
    // so the enhance panel opens with only the main hero.
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    Selection::s_vSrcHeroes.clear();
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_HERO_ENHANCE, 0, 0);
}

void UI_HeroEnhanceResult::onEnterAnimationCompleted()
{
    // A running enhance guide is marked done and kGuideEnhanceDone is shown. Otherwise, at step
    // kGuideAfterRare the evolution guide is started at kGuideEvolutionStart.
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    if (guide->isGuidingEnhance()) {
        guide->SetEnhanceGuided();
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEnhanceDone, nullptr);
    } else if (BeginnerGuideLayer::getCurStepId() == kGuideAfterRare) {
        guide->SetEvolutionGuiding();
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEvolutionStart, nullptr);
    }
}
