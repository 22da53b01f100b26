// The battle layer's skill shows: the active skill's close-up and its firing, the start of a
// super skill, the super-skill intro, the linking and the affect-others super skills, the
// heads' countdown numbers and the once-per-turn rule of friend skills.
//
// ---- active skill
// ---- super skills
// ---- linking super skill
// ---- affect-others super skill
// ---- countdowns and friend skills

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "Classes/Battle/BattleLayouts.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/draw_nodes/CCDrawNode.h"
#include "engine/misc_nodes/CCClippingNode.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

// Super-skill kinds, t_SuperSkill column 3.
enum SuperSkillKind { kAllLaunch = 0, kConnectAll = 1, kAffectOthers = 2 };

// Nodes of the shows.
constexpr int kTagCloseUpFirst = 48;
// Tags 48 to 50 are removed together from the parent when the close-up ends, so anything added
// under one of them lasts only until StateEnd_ActiveSkillPlaying.
constexpr int kTagCloseUpParticles = 49;
constexpr int kTagCloseUpSecond = 50;
constexpr int kTagIntro = 56;
// Each blow adds two beams and two fires under one shared tag apiece and one band, so
// onSuperSkillConnectCalc removes the beam and fire tags twice each and the band tag once.
constexpr int kTagLinkBeams = 57;
constexpr int kTagLinkFire = 58;
constexpr int kTagLinkBand = 59;

// The link's four beats within each blow and the blow's period, in seconds.
constexpr float kLinkPeriod = 2.1f;
// Each beat is the delay of its own repeating schedule with period kLinkPeriod, so blow n's beat
// fires at its offset plus (n-1)*2.1 s; for example, the second blow's calculation runs at 2.0 +
// 2.1 = 4.1 s.
constexpr float kLinkStart = 0.5f;
constexpr float kLinkMid = 0.8f;
constexpr float kLinkEnd = 1.2f;
constexpr float kLinkCalc = 2.0f;
constexpr float kConnectReveal = 1.2f;

// Loaded with a "ui/" prefix added in StateStart_SuperSkillPlaying.
const char* const kIntroLayout = "ui_sskill_1.ExportJson";
const char* const kHeadLayout = "ui_tou_zhandou.ExportJson";
// Index into GameSettingData::AllSoundEffect for the intro's sound.
const int kIntroSound = 39;

// Does nothing when the named ImageView is missing or the picture name is empty, so picture must
// be non-null; the texture is read from a plist sheet when m_nUsePvrFile is above zero, otherwise
// from a local file.
void showHeroPicture(Widget* root, const char* name, const char* picture)
{
    auto* image = FindWidget<engine::ui::ImageView>(root, name);
    if (image != nullptr && picture[0] != '\0') {
        image->loadTexture(picture, GameConfig::GetInstancePtr()->m_nUsePvrFile > 0
                                        ? engine::ui::UI_TEX_TYPE_PLIST
                                        : engine::ui::UI_TEX_TYPE_LOCAL);
    }
}

}  // namespace

// ---- active skill

void BattleScene::StateStart_ActiveSkillPlaying()
{
    CorpsBall* hero = currentHero();
    // Without a hero, the zoom centres on (320, 480), the middle of the 640x960 layout.
    const engine::CCPoint at = hero != nullptr ? hero->getPosition() : engine::CCPoint(320, 480);
    // The anchor is the hero's position as a fraction of 640x960, so the scale grows around the
    // hero; a hero at (160, 240) gives anchor (0.25, 0.25).
    setAnchorPoint(engine::CCPoint(at.x / 640, at.y / 960));
    // The 0.2 s move and the 0.3 s zoom end together at 0.5 s, which is when onShowActiveSkillAnim
    // is scheduled to add the close-up.
    runAction(engine::CCSequence::createWithTwoActions(
        engine::CCMoveBy::create(0.2f, engine::CCPoint(320, 480) - at),
        engine::CCScaleTo::create(0.3f, 3)));
    if (hero != nullptr && hero->isActiveSkillSelected()) {
        hero->onActiveSkillAffact();
    }
    // Each active-skill launch adds 20 to the anger gauge.
    onAddAngerValue(20);
    scheduleOnce(schedule_selector(BattleScene::onShowActiveSkillAnim), 0.5f);
    // At 2.3 s the exit undoes the zoom and removes the close-up nodes, whether or not
    // onShowActiveSkillAnim managed to add them.
    scheduleOnce(schedule_selector(BattleScene::StateEnd_ActiveSkillPlaying), 2.3f);
    if (m_bBattleGuiding) {
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
    hideOperateArrow();
    if (hero != nullptr) {
        hero->onSelectEnd(true);
    }
}

void BattleScene::onShowActiveSkillAnim(float /*dt*/)
{
    CorpsBall* hero = currentHero();
    engine::CCNode* stage = getParent();
    if (hero == nullptr || stage == nullptr) {
        return;
    }
    // Without an active-skill row nothing is shown, and the exit still runs on its own timer.
    const BattleRow skill(TABLE_ACTIVESKILLDATA, hero->getActiveSkillID());
    if (!skill) {
        return;
    }
    const BattleRow heroRow(TABLE_HERO, hero->getheroindex());
    // An empty file name or a failed load adds nothing; otherwise the layout is hosted on the
    // parent at z 0 under the given tag and its "skill" timeline starts.
    auto addLayout = [stage](const char* file, int tag) -> Widget* {
        Widget* layout = file[0] != '\0' ? battle::LoadLayout(file) : nullptr;
        if (layout == nullptr) {
            return nullptr;
        }
        battle::HostInTouchGroup(stage, layout, 0, tag);
        PlayTimeline(layout, "skill");
        return layout;
    };
    // Skill columns 28 and 29 name the two layouts, column 30 the particles, column 1 the name
    // key, and hero column 3 the picture shown in both "hero" and "hero_1".
    addLayout(skill.s(28), kTagCloseUpFirst);
    if (engine::CCParticleSystemQuad* particles = battlefx::particle(skill.s(30))) {
        particles->setPosition(engine::CCPoint(320, 480));
        stage->addChild(particles, 0, kTagCloseUpParticles);
    }
    if (Widget* layout = addLayout(skill.s(29), kTagCloseUpSecond)) {
        showHeroPicture(layout, "hero", heroRow.s(3));
        showHeroPicture(layout, "hero_1", heroRow.s(3));
        if (auto* name = FindWidget<engine::ui::Label>(layout, "Label_name")) {
            name->setText(WordDictory::sharedWordDictory()->ToUTF8(skill.s(1)));
        }
    }
    // An empty or one-character entry in hero column 45 plays no effect.
    if (std::string(heroRow.s(45)).size() >= 2) {
        PlayUIEffect(heroRow.s(45));
    }
}

void BattleScene::StateEnd_ActiveSkillPlaying(float /*dt*/)
{
    m_bActiveSkillChosen = false;
    // Stops the zoom sequence if it is still running, before the anchor, position and scale are
    // reset to their resting values.
    stopAllActions();
    setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    setPosition(engine::CCPoint(0, 0));
    setScale(1);
    if (engine::CCNode* stage = getParent()) {
        for (int tag : {kTagCloseUpFirst, kTagCloseUpParticles, kTagCloseUpSecond}) {
            stage->removeChildByTag(tag, true);
        }
    }
    CorpsBall* hero = currentHero();
    // A hero with a no-move trigger skill fires it at once in ACTIVE_SKILL; otherwise the hero is
    // launched and the turn continues in CORPS_BATTLING.
    setState(hero != nullptr && hero->getActiveTriggerSkillNoMove() >= 1
                 ? BATTLE_STATE_ACTIVE_SKILL
                 : BATTLE_STATE_CORPS_BATTLING);
}

// Reached both after the close-up and from StateEnd_CorpsBattling; the no-move trigger skill wins
// over the after-move one when both are set.
void BattleScene::StateStart_ActiveSkill()
{
    CorpsBall* hero = currentHero();
    int skill = 0;
    if (hero != nullptr) {
        skill = hero->getActiveTriggerSkillNoMove() >= 1 ? hero->getActiveTriggerSkillNoMove()
                                                         : hero->getActiveTriggerSkillAftMove();
    }
    // skill stays 0 when hero is null, so hero is non-null inside; the friend skill uses the level
    // of the hero's first active-skill entry, and the turn ends 2 s later.
    if (skill >= 1) {
        hero->SendFriendSkill(skill, hero->getActiveSkillInfo(0).nSkillLevel);
        scheduleOnce(schedule_selector(BattleScene::StateEnd_ActiveSkill), 2.0f);
        return;
    }
    // Without a trigger skill the turn ends at once, in the same way as StateEnd_ActiveSkill.
    updateCorpsActiveSkillNums();
    CheckNextStateAfterBattle();
}

void BattleScene::StateEnd_ActiveSkill(float /*dt*/)
{
    updateCorpsActiveSkillNums();
    CheckNextStateAfterBattle();
}

// ---- super skills

void BattleScene::onBeginSuperSkill(int code)
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
    // The previous speed line is removed first, so repeated calls leave at most one under
    // kTagSpeedLine.
    removeChildByTag(kTagSpeedLine, true);
    const BattleRow skill(TABLE_SUPERSKILL, code);
    // A missing row returns after the speed line is removed but before any flag or m_nSuperSkillId
    // changes.
    if (!skill) {
        return;
    }
    if (engine::extension::CCArmature* lines = battlefx::armature("anim_sskill_speedline")) {
        lines->setPosition(engine::CCPoint(320, 564));
        addChild(lines, 11, kTagSpeedLine);
        lines->getAnimation()->playWithIndex(0);
    }
    CorpsBall* current = currentHero();
    // Column 3 is the kind: all-launch starts every hero now, while linking and affect-others
    // start only the current hero; linking starts the rest in StateStart_ConnectAllCorps.
    switch (skill.i(3)) {
        case kAllLaunch:
            m_bSuperAllLaunch = true;
            forEachHero([code](CorpsBall* hero) { hero->OnSuperSkillBegin(code); });
            break;
        case kConnectAll:
        case kAffectOthers:
            (skill.i(3) == kConnectAll ? m_bSuperConnectAll : m_bSuperAffectOthers) = true;
            if (current != nullptr) {
                current->OnSuperSkillBegin(code);
            }
            break;
        // An unknown kind leaves m_nSuperSkillId and all flags as they were.
        default:
            updateAngerUI();
            return;
    }
    // Read later by the intro, linking and affect-others states, and reset to -1 by
    // spendSuperSkill.
    m_nSuperSkillId = code;
    updateAngerUI();
}

void BattleScene::forEachHero(const std::function<void(CorpsBall*)>& call)
{
    // Covers tags kTagFirstHero through 24 inclusive; children that are not CorpsBall are skipped.
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
            call(hero);
        }
    }
}

void BattleScene::StateStart_SuperSkillPlaying()
{
    engine::CCNode* stage = getParent();
    // With no parent, no intro is loaded, but the sound and the timed exit still run.
    Widget* intro =
        stage != nullptr ? battle::LoadLayout(std::string("ui/") + kIntroLayout) : nullptr;
    if (intro != nullptr) {
        battle::HostInTouchGroup(stage, intro, 0, kTagIntro);
        // The first four slots; a fifth hero is not shown.
        for (int slot = 0; slot < 4; ++slot) {
            auto* hero = dynamic_cast<CorpsBall*>(getChildByTag(kTagFirstHero + slot));
            char name[16];
            std::snprintf(name, sizeof name, "hero_%d", slot + 1);
            if (hero != nullptr) {
                showHeroPicture(intro, name, BattleRow(TABLE_HERO, hero->getheroindex()).s(3));
            }
        }
        const BattleRow skill(TABLE_SUPERSKILL, m_nSuperSkillId);
        auto* picture = FindWidget<engine::ui::ImageView>(intro, "sskill_s_01");
        if (skill && picture != nullptr) {
            // Superskill column 7 names the picture, which is read from a plist sheet.
            picture->loadTexture(skill.s(7), engine::ui::UI_TEX_TYPE_PLIST);
        }
        PlayTimeline(intro, "anim");
    }
    hideOperateArrow();
    if (CorpsBall* hero = currentHero()) {
        hero->onSelectEnd(true);
    }
    PlayUIEffect(GameSettingData::AllSoundEffect[kIntroSound]);
    // After 2.5 s the intro is removed and the heroes are launched in CORPS_BATTLING.
    scheduleOnce(schedule_selector(BattleScene::StateEnd_SuperSkillPlaying), 2.5f);
}

void BattleScene::StateEnd_SuperSkillPlaying(float /*dt*/)
{
    if (engine::CCNode* stage = getParent()) {
        stage->removeChildByTag(kTagIntro, true);
    }
    setState(BATTLE_STATE_CORPS_BATTLING);
}

// Shared ending of the linking and affect-others skills: it empties the gauge, clears the id, then
// runs the end-of-turn checks.
void BattleScene::spendSuperSkill()
{
    m_nAnger = 0;
    m_nSuperSkillId = -1;
    updateAngerUI();
    CheckNextStateAfterBattle();
}

// ---- linking super skill

void BattleScene::StateStart_ConnectAllCorps()
{
    const BattleRow skill(TABLE_SUPERSKILL, m_nSuperSkillId);
    // Without a row, the state ends at once, as StateEnd_ConnectAllCorps would.
    if (!skill) {
        forEachHero([](CorpsBall* hero) { hero->OnUnSuperSkillEnd(); });
        m_bSuperConnectAll = false;
        spendSuperSkill();
        return;
    }
    const int code = m_nSuperSkillId;
    const int current = m_nNowOperateHeroTag;
    // The current hero is skipped because onBeginSuperSkill already started it.
    forEachHero([code, current](CorpsBall* hero) {
        if (hero->getTag() != current) {
            hero->OnSuperSkillBegin(code);
        }
    });
    engine::CCPoint top;
    engine::CCPoint bottom;
    getTopAndBottomCorpsPosition(top, bottom);
    // Both armature files are registered before sskill_die_01 and sskill_die_02 are made by the
    // beats.
    addArmatureInfo("effects/sskill_die_01.ExportJson");
    addArmatureInfo("effects/sskill_die_02.ExportJson");
    // Column 8 sets both the lifetime of the two glow particles and the number of blows.
    const float life = skill.f(8);
    for (const engine::CCPoint& at : {top, bottom}) {
        onAddParticleTimeLimit("effects/ui_eff_role_sele_1.plist", b2Vec2(at.x, at.y), life);
    }
    const int blows = ClampToInt(life);
    // schedule's repeat count is the number of calls after the first, so life 3 gives blows 3 and
    // repeats 2; each beat fires three times, and the last calculation lands at 2.0 + 4.2 = 6.2 s,
    // before the end at 3 * 2.1 = 6.3 s.
    const unsigned int repeats = blows > 0 ? static_cast<unsigned int>(blows - 1) : 0;
    if (blows > 0) {
        schedule(schedule_selector(BattleScene::onSuperSkillConnectLineStart), kLinkPeriod, repeats,
                 kLinkStart);
        schedule(schedule_selector(BattleScene::onSuperSkillConnectLineMid), kLinkPeriod, repeats,
                 kLinkMid);
        schedule(schedule_selector(BattleScene::onSuperSkillConnectLineEnd), kLinkPeriod, repeats,
                 kLinkEnd);
        schedule(schedule_selector(BattleScene::onSuperSkillConnectCalc), kLinkPeriod, repeats,
                 kLinkCalc);
    }
    // Scheduled even when there are no blows, so the state always ends after life * kLinkPeriod
    // seconds.
    scheduleOnce(schedule_selector(BattleScene::StateEnd_ConnectAllCorps), life * kLinkPeriod);
}

void BattleScene::StateUpdate_ConnectAllCorps(float dt)
{
    m_fConnectTimer += dt;
    const float share = std::min(m_fConnectTimer / kConnectReveal, 1.0f);
    const int shown = static_cast<int>(share * m_lConnectTags.size());
    int index = 0;
    for (engine::CCNode* node : m_lConnectTags) {
        if (index++ < shown) {
            node->setVisible(true);
        }
    }
    // Once every node is shown, the list is emptied so that later frames do nothing.
    if (share >= 1) {
        m_lConnectTags.clear();
    }
}

void BattleScene::onSuperSkillConnectLineStart(float /*dt*/)
{
    engine::CCPoint top;
    engine::CCPoint bottom;
    getTopAndBottomCorpsPosition(top, bottom);
    for (int end = 0; end < 2; ++end) {
        engine::extension::CCArmature* beam = battlefx::armature("sskill_die_02");
        if (beam == nullptr) {
            continue;
        }
        // The bottom beam sits unrotated at the lower hero's height and the top beam is turned 180
        // degrees at the upper hero's height, both centred at x 320; a beam that fails to load is
        // skipped.
        beam->setPosition(engine::CCPoint(320, end == 0 ? bottom.y : top.y));
        beam->setRotation(end == 0 ? 0 : 180);
        beam->getAnimation()->playWithIndex(0);
        addChild(beam, 8, kTagLinkBeams);
    }
}

void BattleScene::onSuperSkillConnectLineMid(float /*dt*/)
{
    engine::CCPoint top;
    engine::CCPoint bottom;
    getTopAndBottomCorpsPosition(top, bottom);
    for (float y : {top.y, bottom.y}) {
        if (engine::CCParticleSystemQuad* fire =
                battlefx::particle("effects/sskill_die_fire.plist")) {
            fire->setPosition(engine::CCPoint(320, y));
            addChild(fire, 6, kTagLinkFire);
        }
    }
}

void BattleScene::onSuperSkillConnectLineEnd(float /*dt*/)
{
    engine::CCPoint top;
    engine::CCPoint bottom;
    getTopAndBottomCorpsPosition(top, bottom);
    // The stencil is a 640-wide band as tall as the gap between the top and bottom heroes, placed
    // at bottom.y, so the fire armature shows only between them.
    const float height = top.y - bottom.y;
    engine::CCDrawNode* stencil = engine::CCDrawNode::create();
    const engine::CCPoint band[4] = {engine::CCPoint(0, 0), engine::CCPoint(640, 0),
                                     engine::CCPoint(640, height), engine::CCPoint(0, height)};
    const engine::ccColor4F white = {1, 1, 1, 1};
    stencil->drawPolygon(band, 4, white, 0, white);
    engine::CCClippingNode* clip = engine::CCClippingNode::create(stencil);
    clip->setPosition(engine::CCPoint(0, bottom.y));
    clip->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    if (engine::extension::CCArmature* fire = battlefx::armature("sskill_die_01")) {
        fire->setPosition(engine::CCPoint(320, 396));
        fire->getAnimation()->playWithIndex(0);
        clip->addChild(fire);
    }
    addChild(clip, 7, kTagLinkBand);
}

void BattleScene::onSuperSkillConnectCalc(float /*dt*/)
{
    engine::CCPoint top;
    engine::CCPoint bottom;
    getTopAndBottomCorpsPosition(top, bottom);
    if (CorpsBall* hero = currentHero()) {
        // At 2.0 s in each blow the current hero sends the bomb with the current top and bottom
        // positions; the blow's nodes are then removed before the next blow's start beat at 2.6 s.
        hero->SendSuperBombSkill(m_nSuperSkillId, top, bottom);
    }
    for (int tag : {kTagLinkBeams, kTagLinkBeams, kTagLinkFire, kTagLinkFire, kTagLinkBand}) {
        removeChildByTag(tag, true);
    }
}

void BattleScene::StateEnd_ConnectAllCorps(float /*dt*/)
{
    // Every hero, not just the current one, ends its super skill, matching the others started in
    // StateStart_ConnectAllCorps.
    forEachHero([](CorpsBall* hero) { hero->OnUnSuperSkillEnd(); });
    m_bSuperConnectAll = false;
    spendSuperSkill();
}

// ---- affect-others super skill

void BattleScene::StateStart_AffectAllOthers()
{
    CorpsBall* hero = currentHero();
    if (hero == nullptr) {
        // Without a current hero, the skill is spent at once.
        StateEnd_AffectAllOthers(0);
        return;
    }
    hero->onAffectOthersBegin(m_nSuperSkillId);
    scheduleOnce(schedule_selector(BattleScene::StateEnd_AffectAllOthers), 3.0f);
}

void BattleScene::StateEnd_AffectAllOthers(float /*dt*/)
{
    if (CorpsBall* hero = currentHero()) {
        // The current hero's affect-others end runs before its super-skill end.
        hero->onAffectOthersEnd();
        hero->OnUnSuperSkillEnd();
    }
    m_bSuperAffectOthers = false;
    spendSuperSkill();
}

// ---- countdowns and friend skills

void BattleScene::checkCorpsActiveSkillNums(bool announce)
{
    // The ready list is rebuilt on every call, even when announce is false.
    m_lActiveReadyTags.clear();
    // Slots 0 to 4 inclusive map to the five tags from kTagFirstHero, and each label is named
    // "skill_num_<slot>".
    for (int slot = 0; slot <= 4; ++slot) {
        auto* hero = dynamic_cast<CorpsBall*>(getChildByTag(kTagFirstHero + slot));
        if (hero == nullptr) {
            continue;
        }
        char name[16];
        std::snprintf(name, sizeof name, "skill_num_%d", slot);
        auto* number = FindWidget<engine::ui::LabelAtlas>(hudLayout(), name);
        if (number != nullptr) {
            number->setStringValue(std::to_string(hero->getActiveSkillCountDown()));
        }
        // Without announce only the numbers change, and no head timeline or ready animation is
        // started.
        if (!announce) {
            continue;
        }
        // A running countdown plays the head's "skill_time" timeline; a countdown of zero or less
        // queues the slot for the ready animation.
        if (hero->getActiveSkillCountDown() >= 1) {
            if (slot < static_cast<int>(m_vHeroHeads.size()) && m_vHeroHeads[slot] != nullptr) {
                PlayTimeline(m_vHeroHeads[slot], "skill_time");
            }
            updateCorpsActiveInfo(slot, "skill_time", true);
        } else {
            m_lActiveReadyTags.push_back(slot);
        }
    }
    // A count still running from an earlier call would keep its own number of repeats.
    unschedule(schedule_selector(BattleScene::onShowActiveOkAnim));
    if (!m_lActiveReadyTags.empty()) {
        // onShowActiveOkAnim fires once per ready slot, starting at once and 0.11 s apart; with 3
        // ready slots it runs at 0, 0.11 and 0.22 s.
        schedule(schedule_selector(BattleScene::onShowActiveOkAnim), 0.11f,
                 static_cast<unsigned int>(m_lActiveReadyTags.size() - 1), 0);
    }
}
