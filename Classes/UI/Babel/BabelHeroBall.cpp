/*
 * Builds one tower-floor token: a touch group holding a grade ring, wings when the hero record has
 * a wing level, and the hero figure dressed from its hero-table row, plus an optional health bar
 * whose maximum is the score. `create` stores its arguments before `initBall` reads them. After a
 * random delay from a shared, reseedable generator, the idle animations start unless the result
 * flag is set. `setHPPercent` sets the bar at once or schedules `onSetHPPercentProgress` to walk
 * it in `kProgressSteps` steps, and greys the figure once the fraction drops below `kFallen`.
 * `onExit` unregisters the grade armature file that `initBall` registered.
 */
#include "Classes/UI/Babel/BabelHeroBall.h"

#include <cstdio>
#include <random>

#include "Classes/Battle/BattleTables.h"
#include "Classes/UI/Babel/BabelTokenParts.h"
#include "Classes/engine_ex/CCQvValueBar.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/TouchGroup.h"

using engine::extension::CCArmature;
using engine::extension::CCArmatureDataManager;
using engine::extension::CCQvValueBar;

namespace {

// Column of the hero row that holds the grade, which picks the grade ring's file and armature.
const int kGradeColumn = 101;
const int kFigureColumn = 4;
const float kFigureScale = 0.5f;
const char* const kFigureFile = "anim/anim_npc_hero.ExportJson";
const char* const kBarBack = "ui/other/ui_bar_monster_b.png";
const char* const kBarFront = "ui/other/ui_bar_monster_a.png";
// Bar offsets from the node's origin; `initBall` picks one by `m_bBarAbove`.
const engine::CCPoint kBarAbove(-45, 40);
const engine::CCPoint kBarBelow(-45, -60);
const engine::CCPoint kRestrictMark(30, -20);

// A function-local static, built on first use and shared by every token, so the idle delays follow
// one sequence that `seedDelays` can restart.
std::minstd_rand& delaySource()
{
    static std::minstd_rand source(20141206u);
    return source;
}

}  // namespace

// The fields must be set before `initBall`, which reads all of them to build the children;
// `autoreleasedIf` is handed the result of `initBall`.
BabelHeroBall* BabelHeroBall::create(const HeroDynamicData* record, int heroId, int score,
                                     float fraction, bool barAbove, bool showBar)
{
    auto* ball = new BabelHeroBall();
    ball->m_pRecord = record;
    ball->m_nHeroId = heroId;
    ball->m_nScore = score;
    ball->m_fFraction = fraction;
    ball->m_bBarAbove = barAbove;
    ball->m_bShowBar = showBar;
    return engine::autoreleasedIf(ball, ball->initBall());
}

void BabelHeroBall::seedDelays(uint32_t seed)
{
    delaySource().seed(seed);
}

BabelHeroBall::BabelHeroBall()
    : m_nHeroId(0),
      m_nScore(0),
      m_fFraction(1),
      m_bBarAbove(false),
      m_bShowBar(false),
      m_bResult(false),
      m_pRecord(nullptr),
      m_nProgress(0)
{
}

BabelHeroBall::~BabelHeroBall()
{
    // Cancels the pending start-delay and bar-progress callbacks so none of them runs on a token
    // that is being destroyed.
    unscheduleAllSelectors();
}

void BabelHeroBall::onExit()
{
    engine::CCNode::onExit();
    // The name is set only once `initBall` has got past the hero lookup, so an empty name means no
    // grade file was registered for this token.
    if (!m_strGradeFile.empty()) {
        CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(
            m_strGradeFile.c_str());
    }
}

bool BabelHeroBall::initBall()
{
    if (!engine::CCNode::init()) {
        return false;
    }
    engine::ui::TouchGroup* tokenGroup = babeltokens::AddPartsGroup(this, kTagGroup);
    if (tokenGroup == nullptr) {
        return false;
    }
    // A missing row is logged and not fatal; the same row pointer is still handed to the table
    // readers below.
    const FIELD* hero = FindTableRow(TABLE_HERO, m_nHeroId);
    if (hero == nullptr) {
        SDK_Log("tower token: no hero row %d, drawn without a figure", m_nHeroId);
    }
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    const int grade = TableCellInt(TABLE_HERO, hero, kGradeColumn);
    char name[64];
    // For grade 3 this gives "ui/anim_eff_blv_3.ExportJson". The file name is kept for `onExit`,
    // and the buffer is then reused for the armature name.
    std::snprintf(name, sizeof name, "ui/anim_eff_blv_%d.ExportJson", grade);
    m_strGradeFile = name;
    armatures->addArmatureFileInfo(name);
    std::snprintf(name, sizeof name, "anim_eff_blv_%d", grade);
    if (CCArmature* ring = battlefx::armature(name)) {
        tokenGroup->addChild(ring, 0, kTagGrade);
    }
    // A null record means no wings. The "0%d" format turns level 2 into "anim_wingeff_02".
    const int wing = m_pRecord != nullptr ? m_pRecord->GetWingLevel() : 0;
    if (wing >= 1) {
        std::snprintf(name, sizeof name, "anim_wingeff_0%d", wing);
        if (CCArmature* wings = battlefx::armature(name)) {
            tokenGroup->addChild(wings, 0, kTagWing);
        }
    }
    armatures->addArmatureFileInfo(kFigureFile);
    if (CCArmature* figure = battlefx::armature("anim_npc_hero")) {
        figure->setScale(kFigureScale);
        // The callback chains "lose" into "lose_all" once "lose" completes.
        figure->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(BabelHeroBall::onCorpsAnimCallback));
        dressFigure(figure);
        tokenGroup->addChild(figure, 0, kTagFigure);
    }
    // Each token waits a different time, between 0 and 1 second, before its idle animations start,
    // so the tokens do not all move in step.
    std::uniform_real_distribution<float> delay(0.0f, 1.0f);
    scheduleOnce(schedule_selector(BabelHeroBall::onBeginPlayWingAnim), delay(delaySource()));
    if (m_bShowBar) {
        CCQvValueBar* bar =
            CCQvValueBar::create(kBarBack, kBarFront, CCQvValueBar::BAR_TYPE_HIDDEN);
        // When the bar pictures fail to load, `m_bShowBar` is cleared, and later `setHPPercent`
        // calls then only store the fraction.
        if (bar == nullptr) {
            SDK_Log("tower token: the health bar's pictures cannot be read, no bar");
            m_bShowBar = false;
        } else {
            bar->setPosition(m_bBarAbove ? kBarAbove : kBarBelow);
            addChild(bar, 0, kTagBar);
            // Health is counted in score units: with score 2000 and fraction 0.5, the bar shows
            // 1000 of 2000.
            bar->setMaximumValue(static_cast<float>(m_nScore));
            bar->setValue(m_fFraction * static_cast<float>(m_nScore));
        }
    }
    return true;
}

void BabelHeroBall::dressFigure(CCArmature* figure) const
{
    const FIELD* hero = FindTableRow(TABLE_HERO, m_nHeroId);
    babeltokens::DressBone(figure, "hero", TableCellText(TABLE_HERO, hero, kFigureColumn));
}

engine::ui::TouchGroup* BabelHeroBall::group()
{
    // Null when the group is absent or the child with that tag is not a `TouchGroup`.
    return dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagGroup));
}

CCArmature* BabelHeroBall::getFigure()
{
    engine::ui::TouchGroup* parts = group();
    return parts != nullptr ? dynamic_cast<CCArmature*>(parts->getChildByTag(kTagFigure)) : nullptr;
}

CCQvValueBar* BabelHeroBall::getBar()
{
    return dynamic_cast<CCQvValueBar*>(getChildByTag(kTagBar));
}

bool BabelHeroBall::isGrey()
{
    return babeltokens::IsGrey(getFigure());
}

void BabelHeroBall::onBeginPlayWingAnim(float /*elapsed*/)
{
    engine::ui::TouchGroup* parts = group();
    // Tokens flagged as showing a result, and tokens without their group, skip the idle
    // animations.
    if (m_bResult || parts == nullptr) {
        return;
    }
    if (auto* wings = dynamic_cast<CCArmature*>(parts->getChildByTag(kTagWing))) {
        wings->getAnimation()->playByIndex(0);
    }
    if (auto* ring = dynamic_cast<CCArmature*>(parts->getChildByTag(kTagGrade))) {
        ring->getAnimation()->play("anim", -1, -1, 1);
    }
    if (CCArmature* figure = getFigure()) {
        figure->getAnimation()->play("wait", -1, -1, 1);
    }
}

// The fraction is stored before the bar check, so `getHPPercent` follows every call even when no
// bar is shown.
void BabelHeroBall::setHPPercent(float fraction, bool animate)
{
    m_fFraction = fraction;
    CCQvValueBar* bar = getBar();
    if (!m_bShowBar || bar == nullptr) {
        return;
    }
    // Cancels a walk already in progress so it cannot overwrite the new target. The step counter
    // is reset for the next walk.
    unschedule(schedule_selector(BabelHeroBall::onSetHPPercentProgress));
    const float target = fraction * static_cast<float>(m_nScore);
    bar->setValue(target);
    m_nProgress = 0;
    // A fallen fighter, or a caller that asks for no animation, gets the final value at once.
    // Otherwise the selector runs `kProgressSteps` times, `kProgressInterval` apart.
    if (fraction < kFallen || !animate) {
        bar->setValue(target);
    } else {
        schedule(schedule_selector(BabelHeroBall::onSetHPPercentProgress), kProgressInterval,
                 kProgressSteps - 1, 0);
    }
    // Greying happens only here; this method never restores the figure's colour.
    if (fraction < kFallen) {
        babeltokens::MakeGrey(getFigure());
    }
}

void BabelHeroBall::onSetHPPercentProgress(float /*elapsed*/)
{
    CCQvValueBar* bar = getBar();
    if (bar == nullptr) {
        return;
    }
    ++m_nProgress;
    const float score = static_cast<float>(m_nScore);
    // On the last step the bar is set exactly to the target and the walk is cancelled.
    if (m_nProgress >= kProgressSteps) {
        bar->setValue(m_fFraction * score);
        unschedule(schedule_selector(BabelHeroBall::onSetHPPercentProgress));
        return;
    }
    // Whole steps of health; a score at the top of int's range fills a bar past what int holds.
    const int current = ClampToInt(static_cast<double>(bar->getValue()));
    // Each step covers 1/remaining of the gap, truncated to whole units. For example, with a
    // current value of 400, a target of 1000 and step 1, the bar goes to 400 + 600/9 = 466.
    const float remaining = static_cast<float>(kProgressSteps - m_nProgress);
    bar->setValue(static_cast<float>(ClampToInt(
        static_cast<double>(static_cast<float>(current) +
                            (score * m_fFraction - static_cast<float>(current)) / remaining))));
}

void BabelHeroBall::setRestrict(kNatureRestrictType relation)
{
    engine::ui::TouchGroup* parts = group();
    // Only `kNatureRestrictTypeRestrained` gets "eff_vs_bkz_s"; every other relation gets
    // "eff_vs_kz_s".
    const char* name = relation == kNatureRestrictTypeRestrained ? "eff_vs_bkz_s" : "eff_vs_kz_s";
    CCArmature* mark = parts != nullptr ? battlefx::armature(name) : nullptr;
    if (mark == nullptr) {
        return;
    }
    mark->setPosition(kRestrictMark);
    mark->getAnimation()->playByIndex(0);
    parts->addChild(mark, 0, kTagRestrict);
}

void BabelHeroBall::beginShake()
{
    if (CCArmature* figure = getFigure()) {
        // Starts the fight movement, which runs until `endShake` stops it.
        figure->getAnimation()->play("zhandou", -1, -1, 1);
    }
}

void BabelHeroBall::endShake()
{
    if (CCArmature* figure = getFigure()) {
        figure->getAnimation()->stop();
    }
}

void BabelHeroBall::playcalcanim(bool win)
{
    CCArmature* figure = getFigure();
    if (figure == nullptr) {
        return;
    }
    // A win returns the figure to its idle "wait". A loss plays "lose", and `onCorpsAnimCallback`
    // follows it with "lose_all".
    if (win) {
        figure->getAnimation()->play("wait", -1, -1, 1);
    } else {
        figure->getAnimation()->play("lose");
    }
}

void BabelHeroBall::onCorpsAnimCallback(CCArmature* armature,
                                        engine::extension::MovementEventType type,
                                        const char* movement)
{
    // Only the completion of "lose" triggers a follow-up; all other movements and events are
    // ignored.
    if (type == engine::extension::COMPLETE && std::string(movement) == "lose") {
        armature->getAnimation()->play("lose_all");
    }
}
