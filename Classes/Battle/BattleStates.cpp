// The battle's state machine and turn loop: one entry routine per state, timed exits through
// one-shot callbacks named after their state, the choice of the next hero, the end-of-turn
// checks, the rest detection, the enemies' phase and the step change.

#include <cstdio>
#include <cstring>
#include <string>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleLayouts.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/SpecialWall.h"
#include "Classes/Battle/b2Sprite.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/TableDefine.h"
#include "Public/DataConfigs.h"
#include "Public/GameConfig.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/TouchGroup.h"

namespace {

// A hero resting moves slower than this, in metres per second.
constexpr float kRestSpeed = 0.01f;
// Still frames that must pass before the next one ends the launch.
constexpr int kStillFramesBeforeEnd = 30;
// Gap between enemy skills in ENEMY_BATTLING; four queued skills fire at 0, 0.3, 0.6 and 0.9 s.
constexpr float kEnemySkillInterval = 0.3f;

// The guided battle's intro cartoon: a layout whose timelines are its pages.
const char* const kIntroLayout = "titles/ui_piantou_1.json";
const char* const kIntroMusic = "sound/piantou1.wav";
// Pages are looked up as timelines anim_01 to anim_10, and any that are absent are skipped.
constexpr int kIntroPages = 10;
constexpr int kIntroZOrder = 1000;

// Builds the timeline name for a page, for example 3 gives "anim_03".
std::string introPage(int page)
{
    char name[16];
    std::snprintf(name, sizeof name, "anim_%02d", page);
    return name;
}

}  // namespace

bool BattleScene::hasStory(int stageId, int step)
{
    StoryConfig* stories = StoryConfig::getSingleton();
    // True only when the story singleton exists and has an entry for this stage and step.
    return stories != nullptr && stories->getCfg(stageId, step) != nullptr;
}

// The entry routine runs inside this call, so an entry that calls setState runs the next entry
// before this call returns.
void BattleScene::setState(BATTLE_STATE state)
{
    m_eNowBattleState = state;
    onStateStart();
}

void BattleScene::onStateStart()
{
    switch (m_eNowBattleState) {
        case BATTLE_STATE_PLAY_BEGINNER_CG:
            StateStart_PlayBeginnerCG();
            break;
        case BATTLE_STATE_STORY:
            getMapBaseLayer();
            // m_bStoryShowing lets storyUIClose accept exactly one close for this story.
            m_bStoryShowing = true;
            if (Game* game = Game::sharedGame()) {
                game->TransformEvent(EVENT_SHOW_STORY, m_nCopySceneId, m_nNowStep, 0);
            }
            break;
        case BATTLE_STATE_OPEN_MAP:
            PlayTimeline(hudLayout(), "enter");
            PlayUIEffect("sound/jiaobu.wav");
            initCorps();
            initOperateArrow();
            if (engine::CCNode* map = getMapBaseLayer()) {
                // The map scrolls down 640 over 1.5 s, and the state leaves at 5 s through
                // leaveOpenMap.
                map->runAction(engine::CCEaseInOut::create(
                    engine::CCMoveBy::create(1.5f, engine::CCPoint(0, -640)), 2));
            }
            scheduleOnce(schedule_selector(BattleScene::StateEnd_OpenMap), 5.0f);
            break;
        case BATTLE_STATE_OPEN_MAP_BORDER:
            playBorder("enter");
            scheduleOnce(schedule_selector(BattleScene::StateEnd_OpenMapBorder), 0.6f);
            break;
        case BATTLE_STATE_ENEMY_ENTER:
            initEnemys();
            // The fight-start banner plays at 0.6 s, and at 1.0 s the state moves to
            // OPEN_MAP_BORDER, then to CORPS_READY.
            scheduleOnce(schedule_selector(BattleScene::onPlayFightStart), 0.6f);
            scheduleOnce(schedule_selector(BattleScene::StateEnd_EnemyEnter), 1.0f);
            break;
        case BATTLE_STATE_CORPS_READY:
            StateStart_CorpsReady();
            break;
        case BATTLE_STATE_CORPS_CAN_OPERATE:
            StateStart_CorpsCanOperate();
            break;
        case BATTLE_STATE_ACTIVE_SKILL_PLAYING:
            StateStart_ActiveSkillPlaying();
            break;
        case BATTLE_STATE_ACTIVE_SKILL:
            StateStart_ActiveSkill();
            break;
        case BATTLE_STATE_SUPER_SKILL_PLAYING:
            StateStart_SuperSkillPlaying();
            break;
        case BATTLE_STATE_CORPS_BATTLING:
            StateStart_CorpsBattling();
            break;
        case BATTLE_STATE_CONNECT_ALL_CORPS:
            StateStart_ConnectAllCorps();
            break;
        case BATTLE_STATE_AFFECT_ALL_OTHERS:
            StateStart_AffectAllOthers();
            break;
        case BATTLE_STATE_ENEMY_READY:
            playBanner("enemyround");
            scheduleOnce(schedule_selector(BattleScene::StateEnd_EnemyReady), 1.0f);
            break;
        case BATTLE_STATE_ENEMY_BATTLING: {
            m_bEnemyTurn = true;
            // The total is taken over every enemy's queued list, so EnemySendSkill runs once per
            // queued skill.
            unsigned int count = 0;
            for (const auto& entry : m_mEnemySkills) {
                count += static_cast<unsigned int>(entry.second.size());
            }
            if (count > 0) {
                schedule(schedule_selector(BattleScene::EnemySendSkill), kEnemySkillInterval,
                         count - 1, 0);
            }
            // The end leaves 2.5 s after the last skill; four skills end at 4 * 0.3 + 2.5 = 3.7 s,
            // and none end at 2.5 s.
            scheduleOnce(schedule_selector(BattleScene::StateEnd_EnemyBattling),
                         count * kEnemySkillInterval + 2.5f);
            break;
        }
        case BATTLE_STATE_CLOSE_MAP_BORDER:
            for (int tag = kTagFirstPickup; tag <= kTagLastPickup; ++tag) {
                if (b2Sprite* pickup = dynamic_cast<b2Sprite*>(getChildByTag(tag))) {
                    pickup->destoryself();
                }
            }
            // A pickup made with every tag taken shares another's tag; it goes too.
            for (const MovingChild& entry : m_lAdditionalBalls) {
                b2Sprite* pickup = entry.sprite.get();
                if (pickup != nullptr && pickup->getParent() == this) {
                    pickup->destoryself();
                }
            }
            // Cleared only after the loop, so every listed pickup is checked before the list
            // empties.
            m_lAdditionalBalls.clear();
            clearAllSpecialWall();
            playBorder("quit");
            scheduleOnce(schedule_selector(BattleScene::StateEnd_CloseMapBorder), 1.0f);
            break;
        case BATTLE_STATE_ENTER_NEXT_STEP:
            // The step is raised before onEnterNextStep, which reads m_nNowStep to pick the step's
            // kind.
            m_nNowStep += 1;
            onEnterNextStep();
            // A boss step shows its warning only once per battle; the map then scrolls in
            // onBossLayerEnterAnimEnd at 0.5 s, and the state leaves at 2.8 s, while other steps
            // scroll now and leave at 1.6 s.
            if (m_nStepKind == 2 && !m_bBossWarningShown) {
                showBossWarning();
                scheduleOnce(schedule_selector(BattleScene::onBossLayerEnterAnimEnd), 0.5f);
                m_bBossWarningShown = true;
                scheduleOnce(schedule_selector(BattleScene::StateEnd_EnterNextStep), 2.8f);
            } else {
                if (engine::CCNode* map = getMapBaseLayer()) {
                    map->runAction(engine::CCEaseInOut::create(
                        engine::CCMoveBy::create(1.5f, engine::CCPoint(0, -640)), 2));
                }
                scheduleOnce(schedule_selector(BattleScene::StateEnd_EnterNextStep), 1.6f);
            }
            break;
        case BATTLE_STATE_CORPS_HP_RECOVER: {
            // Heals half of the maximum HP, truncated: a maximum of 1001 heals 500.
            onRecoverCorpsHP(static_cast<int>(m_nMaxHP * 0.5));
            for (int tag = kTagFirstHero; tag <= 24; ++tag) {
                if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
                    hero->showAddHPEffect();
                }
            }
            // After 3 s the next step's enemies enter.
            scheduleOnce(schedule_selector(BattleScene::StateEnd_CorpsHpRecover), 3.0f);
            break;
        }
        case BATTLE_STATE_CALC_RESULE:
            StateStart_CalcResule();
            break;
        case BATTLE_STATE_NONE:
        default:
            break;
    }
}

void BattleScene::StateEnd_PlayBeginnerCG(float /*dt*/)
{
    if (m_eNowBattleState != BATTLE_STATE_PLAY_BEGINNER_CG) {
        return;  // ended already (a skip and the last page's end may both arrive)
    }
    // Cancels a timed end still pending from the last page before the cartoon is torn down.
    unschedule(schedule_selector(BattleScene::StateEnd_PlayBeginnerCG));
    if (auto* hud = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud))) {
        if (engine::ui::Widget* intro = hud->getWidgetByTag(kTagGuidedIntro)) {
            hud->removeWidget(intro);
        }
    }
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    // Sheets ui_piantou0 to ui_piantou5 that exist are unloaded with their textures, since the
    // cartoon does not play again in this battle.
    for (int i = 0; i <= 5; ++i) {
        char sheet[48];
        std::snprintf(sheet, sizeof sheet, "titles/ui_piantou%d.plist", i);
        if (files->isFileExist(files->fullPathForFilename(sheet))) {
            char texture[48];
            std::snprintf(texture, sizeof texture, "titles/ui_piantou%d.png", i);
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(sheet);
            engine::CCTextureCache::sharedTextureCache()->removeTextureForKey(texture);
        }
    }
    playStageMusic();
    // Music starts before OPEN_MAP, whose entry plays the HUD "enter" timeline.
    setState(BATTLE_STATE_OPEN_MAP);
}

void BattleScene::StateStart_PlayBeginnerCG()
{
    battlefx::playMusic(kIntroMusic, false);
    auto* hud = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    engine::ui::Widget* intro = battle::LoadLayout(kIntroLayout);
    if (hud == nullptr || intro == nullptr) {
        // The state is still PLAY_BEGINNER_CG here, so the guard in StateEnd_PlayBeginnerCG lets
        // this early end through.
        StateEnd_PlayBeginnerCG(0);
        return;
    }
    intro->setTag(kTagGuidedIntro);
    intro->setZOrder(kIntroZOrder);
    hud->addWidget(intro);
    // Each page starts when the pages before it have played out.
    float start = 0;
    // Counts only pages whose timeline exists; onTimerPlayBeginnerCGAnimation compares its index
    // against this count to find the last page.
    m_nCGPages = 0;
    for (int page = 1; page <= kIntroPages; ++page) {
        engine::extension::ActionObject* action = FindTimeline(intro, introPage(page).c_str());
        if (action == nullptr) {
            continue;
        }
        ++m_nCGPages;
        runAction(engine::CCSequence::createWithTwoActions(
            engine::CCDelayTime::create(start),
            engine::CCCallFunc::create(
                this, callfunc_selector(BattleScene::onTimerPlayBeginnerCGAnimation))));
        // Pages of 3 s and 4 s get callbacks at 0 s and 3 s.
        start += action->getTotalTime();
    }
    if (m_nCGPages == 0) {
        StateEnd_PlayBeginnerCG(0);
    }
}

void BattleScene::onTimerPlayBeginnerCGAnimation()
{
    auto* hud = dynamic_cast<engine::ui::TouchGroup*>(getChildByTag(kTagHud));
    // After a skip the delayed callbacks still arrive and are ignored here.
    if (m_bCGSkipped || hud == nullptr) {
        return;
    }
    ++m_nCGIndex;
    // Every page plays on a fresh copy, so the page before leaves nothing behind.
    if (engine::ui::Widget* old = hud->getWidgetByTag(kTagGuidedIntro)) {
        hud->removeWidget(old);
    }
    engine::ui::Widget* intro = battle::LoadLayout(kIntroLayout);
    if (intro == nullptr) {
        StateEnd_PlayBeginnerCG(0);
        return;
    }
    intro->setTag(kTagGuidedIntro);
    intro->setZOrder(kIntroZOrder);
    // Only the skip layer takes touches on the fresh copy.
    intro->setTouchEnabled(false);
    hud->addWidget(intro);
    if (auto* skip = FindWidget<engine::ui::Widget>(intro, "layer_skip")) {
        skip->setTouchEnabled(true);
        skip->addTouchEventListener(this, toucheventselector(BattleScene::onBeginnerCGSkip));
    }
    engine::extension::ActionObject* page = PlayTimeline(intro, introPage(m_nCGIndex).c_str());
    if (page == nullptr) {
        StateEnd_PlayBeginnerCG(0);
    } else if (m_nCGIndex >= m_nCGPages) {
        // The last page ends the cartoon when it has played, whatever its number.
        scheduleOnce(schedule_selector(BattleScene::StateEnd_PlayBeginnerCG), page->getTotalTime());
    }
}

void BattleScene::onBeginnerCGSkip(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Only a finished touch skips, so a press alone does nothing.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    m_bCGSkipped = true;
    StateEnd_PlayBeginnerCG(0);
}

void BattleScene::leaveOpenMap()
{
    // Shared by OPEN_MAP and ENTER_NEXT_STEP: a story comes first, the first step goes straight to
    // the enemies, and later steps heal before the enemies enter.
    if (hasStory(m_nCopySceneId, m_nNowStep)) {
        setState(BATTLE_STATE_STORY);
    } else if (m_nNowStep < 2) {
        setState(BATTLE_STATE_ENEMY_ENTER);
    } else {
        setState(BATTLE_STATE_CORPS_HP_RECOVER);
    }
}

void BattleScene::StateEnd_OpenMap(float /*dt*/)
{
    leaveOpenMap();
}

void BattleScene::storyUIClose(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Acts on the first touch start only, and mirrors leaveOpenMap's choice without the story
    // check.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || !m_bStoryShowing) {
        return;
    }
    setTouchEnabled(false);
    m_bStoryShowing = false;
    setState(m_nNowStep < 2 ? BATTLE_STATE_ENEMY_ENTER : BATTLE_STATE_CORPS_HP_RECOVER);
}

void BattleScene::playBorder(const char* movement)
{
    auto* border = dynamic_cast<engine::extension::CCArmature*>(getChildByTag(kTagBorder));
    if (border == nullptr && m_pCopySceneRow != nullptr) {
        // The border is made on first use from copy-scene column 6, when that name has at least
        // two characters, and is centred on the window at z 1.
        const char* name = BattleRow(TABLE_COPYSCENEITEM, m_nCopySceneId).s(6);
        if (std::strlen(name) >= 2 && (border = battlefx::armature(name)) != nullptr) {
            const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
            border->setPosition(
                convertToNodeSpace(engine::CCPoint(window.width / 2, window.height / 2)));
            addChild(border, 1, kTagBorder);
        }
    }
    if (border != nullptr) {
        // Loop -1 uses the movement's own loop setting, while the banners pass 0 and play once.
        border->getAnimation()->play(movement, -1, -1, -1, 10000);
    }
}

void BattleScene::playBanner(const char* movement)
{
    // Does nothing until onPlayFightStart has created the banner.
    if (auto* banner = dynamic_cast<engine::extension::CCArmature*>(getChildByTag(kTagBanner))) {
        banner->getAnimation()->play(movement, -1, -1, 0, 10000);
    }
}

void BattleScene::StateEnd_OpenMapBorder(float /*dt*/)
{
    stopHudVibrating();
    setState(BATTLE_STATE_CORPS_READY);
}

void BattleScene::onPlayFightStart(float /*dt*/)
{
    // Step kind 2 is the boss step, which also shakes the window.
    if (m_nStepKind == 2) {
        shakeWindow();
    }
    auto* banner = dynamic_cast<engine::extension::CCArmature*>(getChildByTag(kTagBanner));
    if (banner == nullptr) {
        banner = battlefx::armature("anim_fight_interlude");
        if (banner == nullptr) {
            return;
        }
        const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
        // The banner sits at three-fifths of the window's height, at z 11.
        banner->setPosition(
            convertToNodeSpace(engine::CCPoint(window.width * 0.5f, window.height * 3 / 5)));
        addChild(banner, 11, kTagBanner);
    }
    banner->getAnimation()->play("fightstart", -1, -1, 0, 10000);
}

void BattleScene::StateStart_CorpsReady()
{
    // Picks the hero after the current one before anything reads m_nNowOperateHeroTag.
    goNextOperateHeroTag();
    CorpsBall* hero = currentHero();
    if (hero != nullptr) {
        hero->onCanOperate();
    }
    playBanner("fightround");
    const int slot = m_nNowOperateHeroTag - kTagFirstHero;
    if (engine::ui::Widget* head = heroHead(slot)) {
        // The head is raised by one and its slot recorded in m_nRaisedHeadSlot; a hero whose
        // countdown has reached zero also lights its head.
        head->setZOrder(head->getZOrder() + 1);
        m_nRaisedHeadSlot = slot;
        if (hero != nullptr && hero->getActiveSkillCountDown() <= 0) {
            PlayTimeline(head, "light");
            updateCorpsActiveInfo(slot, "light", true);
        }
    }
    // The box decides every turn: unticking it hands the next hero back to the player.
    if (m_pAutoCheckBox != nullptr) {
        // The checkbox is read every turn and saved to the settings.
        m_bAutoFight = m_pAutoCheckBox->getSelectedState();
        Game::sharedGame()->GetDataCenter()->getGameSettingData()->setAutoFight(m_bAutoFight);
    }
    scheduleOnce(schedule_selector(BattleScene::StateEnd_CorpsReady), 0.5f);
    // Reset each turn, so the largest hit is tracked per turn.
    m_nMaxHitDamage = 0;
    showCorpsReadyGuide(slot);
}

void BattleScene::showCorpsReadyGuide(int slot)
{
    const int current = BeginnerGuideLayer::getCurStepId();
    if (m_bBattleGuiding) {
        // Each hero's first turn teaches its own lesson.
        static const int kTurnLessons[][3] = {{0, 0, 1}, {1, 7, 8}, {2, 10, 11}, {3, 13, 14}};
        for (const auto& lesson : kTurnLessons) {
            if (slot == lesson[0] && m_nGuideStep == lesson[1]) {
                showGuideStep(lesson[2]);
            }
        }
        // Step 16 is shown only once, after StateEnd_EnterNextStep sets the flag on the guided
        // battle's second step.
        if (BeginnerGuideLayer::getCurStepId() == 15 && m_bGuideStep16Pending) {
            showGuideStep(16);
            m_bGuideStep16Pending = false;
        } else if (BeginnerGuideLayer::getCurStepId() == 18) {
            showGuideStep(19);
        }
        return;
    }
    // Outside the guided battle, the guide steps depend on which BeginnerData guide is running.
    Game* game = Game::sharedGame();
    BeginnerData* beginner = game->GetDataCenter()->getBeginnerData();
    if (beginner == nullptr) {
        return;
    }
    if (beginner->isGuidingEnterBattle()) {
        if (current == 42) {
            showGuideStep(44);
        } else if (current == 1600) {
            showGuideStep(1601);
        } else if (current == 1601 && m_nStepKind == 2) {
            showGuideStep(45);
        }
    } else if (beginner->isGuidingEnterBattle_2() && m_nStepKind == 2 && current != 62) {
        showGuideStep(62);
    }
}

void BattleScene::StateEnd_EnemyEnter(float /*dt*/)
{
    setState(BATTLE_STATE_OPEN_MAP_BORDER);
}

void BattleScene::StateEnd_CorpsReady(float /*dt*/)
{
    setState(BATTLE_STATE_CORPS_CAN_OPERATE);
}

void BattleScene::StateEnd_EnemyReady(float /*dt*/)
{
    setState(BATTLE_STATE_ENEMY_BATTLING);
}

void BattleScene::StateEnd_CloseMapBorder(float /*dt*/)
{
    setState(BATTLE_STATE_ENTER_NEXT_STEP);
}

void BattleScene::StateEnd_EnterNextStep(float /*dt*/)
{
    // leaveOpenMap runs the next state's entry before the gauge is filled below.
    leaveOpenMap();
    if (m_bBattleGuiding && m_nNowStep == 2) {
        // The guided battle's second step opens with a full gauge to teach the super skills.
        onAddAngerValue(kMaxAnger);
        UpdateAllProgress();
        m_bGuideStep16Pending = true;
    }
}

void BattleScene::StateEnd_CorpsHpRecover(float /*dt*/)
{
    setState(BATTLE_STATE_ENEMY_ENTER);
}

void BattleScene::onBossLayerEnterAnimEnd(float /*dt*/)
{
    playBossWarning("bossapp");
    if (engine::CCNode* map = getMapBaseLayer()) {
        map->runAction(engine::CCEaseInOut::create(
            engine::CCMoveBy::create(1.5f, engine::CCPoint(0, -640)), 2));
    }
    // The vibration is scheduled at most once per battle, 1.6 s after the map starts scrolling.
    if (!m_bBossVibrateScheduled) {
        scheduleOnce(schedule_selector(BattleScene::showBossVibrate), 1.6f);
        m_bBossVibrateScheduled = true;
    }
}

void BattleScene::onEnterNextStep()
{
    const CopySceneEnemiesConfig::Enemies* enemies =
        CopySceneEnemiesConfig::getSingleton()->getCfg(m_nCopySceneId);
    if (enemies == nullptr) {
        return;
    }
    for (const auto& entry : *enemies) {
        const FIELD* row = reinterpret_cast<const FIELD*>(entry.second);
        // A row belongs to the step after its column 2 value, so a row with 1 applies to step 2.
        if (row[2].iValue + 1 != m_nNowStep) {
            continue;
        }
        // Column 5 values 2 and 1 set the kind, other values leave it unchanged, and the last
        // matching row wins.
        if (row[5].iValue == 2) {
            m_nStepKind = 2;
        } else if (row[5].iValue == 1) {
            m_nStepKind = 1;
        }
    }
}

void BattleScene::goNextOperateHeroTag()
{
    // Searches from the tag after the current one to kTagLastHero, then wraps to the first; with
    // no current hero, or past the last tag, it starts from the first.
    int start = m_nNowOperateHeroTag < 1 ? kTagFirstHero : m_nNowOperateHeroTag + 1;
    if (start > kTagLastHero) {
        start = kTagFirstHero;
    }
    engine::CCNode* found = nullptr;
    for (int tag = start; tag <= kTagLastHero && found == nullptr; ++tag) {
        found = getChildByTag(tag);
    }
    for (int tag = kTagFirstHero; tag < start && found == nullptr; ++tag) {
        found = getChildByTag(tag);
    }
    Ball* ball = dynamic_cast<Ball*>(found);
    // With no hero found, the tag becomes -1, and currentHero-based calls then find nothing.
    m_nNowOperateHeroTag = ball != nullptr ? ball->getTag() : -1;
}

void BattleScene::StateUpdate_CorpsBattling(float /*dt*/)
{
    bool moving = false;
    // Any hero moving faster than kRestSpeed resets the still count.
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        Ball* hero = dynamic_cast<Ball*>(getChildByTag(tag));
        if (hero != nullptr && hero->getBody() != nullptr &&
            hero->getBody()->GetLinearVelocity().Length() > kRestSpeed) {
            moving = true;
        }
    }
    if (moving) {
        m_nStillFrames = 0;
        return;
    }
    // The post-increment ends the launch on the frame the count has already reached 30, which is
    // the 31st still frame in a row.
    if (m_nStillFrames++ >= kStillFramesBeforeEnd) {
        StateEnd_CorpsBattling();
    }
}

void BattleScene::StateEnd_CorpsBattling()
{
    updateCorpsActiveSkillNums();
    // An all-launch super skill ends here: the gauge empties and every hero ends its super skill.
    if (m_bSuperAllLaunch) {
        m_bSuperAllLaunch = false;
        m_nAnger = 0;
        m_nSuperSkillId = -1;
        updateAngerUI();
        for (int tag = kTagFirstHero; tag <= 24; ++tag) {
            if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
                hero->OnUnSuperSkillEnd();
            }
        }
    }
    CheckCorpsBallsPostions();
    CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(m_nNowOperateHeroTag));
    // The order of choice is linking, then affect-others, then an after-move trigger skill, and
    // only then the end-of-turn checks.
    if (m_bSuperConnectAll) {
        setState(BATTLE_STATE_CONNECT_ALL_CORPS);
    } else if (m_bSuperAffectOthers) {
        setState(BATTLE_STATE_AFFECT_ALL_OTHERS);
    } else if (hero != nullptr && hero->getActiveTriggerSkillAftMove() >= 1) {
        setState(BATTLE_STATE_ACTIVE_SKILL);
    } else {
        CheckNextStateAfterBattle();
    }
}

void BattleScene::CheckNextStateAfterBattle()
{
    if (m_eNowBattleState != BATTLE_STATE_ENEMY_BATTLING) {
        // The top hit number is reset only after the heroes' turn.
        onShowTopBehitNum(0);
    }
    onOneBattleStep();
    // 1 and 3 end the battle, 2 moves on to the next step, and 0 lets the turn pass to the enemies
    // or the next hero.
    switch (checkOneStepFinish()) {
        case 1:
        case 3:
            setState(BATTLE_STATE_CALC_RESULE);
            return;
        case 2:
            setState(BATTLE_STATE_CLOSE_MAP_BORDER);
            return;
        default:
            break;
    }
    m_mEnemySkills.clear();
    for (int tag = kTagFirstEnemy; tag <= kTagLastEnemy; ++tag) {
        EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag));
        // Enemies with no HP are skipped; living enemies with no usable skill are left out of the
        // map.
        if (enemy == nullptr || enemy->gethp() < 1) {
            continue;
        }
        std::list<int> skills;
        enemy->getCanUseSkills(skills);
        if (!skills.empty()) {
            m_mEnemySkills[tag] = skills;
        }
        if (enemy->hasKeyHarm()) {
            enemy->showKeyHarm();
        }
    }
    // With no enemy skills queued, the enemies' phase is skipped and the next hero is up.
    setState(m_mEnemySkills.empty() ? BATTLE_STATE_CORPS_READY : BATTLE_STATE_ENEMY_READY);
}

int BattleScene::checkOneStepFinish()
{
    int living = 0;
    for (int tag = kTagFirstEnemy; tag <= kTagLastEnemy; ++tag) {
        Ball* enemy = dynamic_cast<Ball*>(getChildByTag(tag));
        if (enemy != nullptr && enemy->gethp() > 0) {
            ++living;
        }
    }
    // A loss is checked before the enemies, so it wins even when the last enemy also fell.
    if (m_nHP < 1) {
        m_bWin = false;
        return 1;
    }
    if (living > 0) {
        return 0;
    }
    // Step 3 of 3 with no living enemies returns 3 and sets m_bWin.
    if (m_nNowStep < m_nTotalSteps) {
        return 2;
    }
    m_bWin = true;
    return 3;
}

void BattleScene::onOneBattleStep()
{
    // Covers every tag from the first hero to the last enemy, with m_bEnemyTurn telling each ball
    // whose turn ended.
    for (int tag = kTagFirstHero; tag <= kTagLastEnemy; ++tag) {
        if (Ball* ball = dynamic_cast<Ball*>(getChildByTag(tag))) {
            ball->OnBattleStateEnd(m_bEnemyTurn);
        }
    }
    // Pickups advance only after the heroes' turn.
    for (int tag = kTagFirstPickup; tag <= kTagLastPickup && !m_bEnemyTurn; ++tag) {
        if (AdditionalBall* pickup = dynamic_cast<AdditionalBall*>(getChildByTag(tag))) {
            pickup->onCorpsBattleStep();
        }
    }
    for (int tag = kTagFirstWall; tag <= kTagLastWall; ++tag) {
        if (SpecialWall* wall = dynamic_cast<SpecialWall*>(getChildByTag(tag))) {
            wall->onOneStep();
        }
    }
    // Removes the floating hit numbers, which sit at kTagHitNumberBase plus the ball's tag.
    for (int tag = kTagHitNumberBase + kTagFirstHero; tag <= kTagHitNumberBase + 38; ++tag) {
        removeChildByTag(tag, true);
    }
    // Under all-launch every hero ends its operation; otherwise only the current hero does.
    if (m_bSuperAllLaunch) {
        for (int tag = kTagFirstHero; tag <= 24; ++tag) {
            if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
                hero->onOperateEnd();
            }
        }
    } else if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(m_nNowOperateHeroTag))) {
        hero->onOperateEnd();
    }
    checkCorpsActiveSkillNums(true);
    UpdateAllProgress();
    // m_sFriendSkillHeroes is emptied once per battle step.
    m_sFriendSkillHeroes.clear();
}

void BattleScene::EnemySendSkill(float /*dt*/)
{
    // Each call sends exactly one skill: empty or missing enemies are dropped on the way, and one
    // enemy's list is drained before the next is reached.
    for (auto it = m_mEnemySkills.begin(); it != m_mEnemySkills.end();) {
        EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(it->first));
        if (it->second.empty() || enemy == nullptr) {
            it = m_mEnemySkills.erase(it);
            continue;
        }
        const int skill = it->second.front();
        it->second.pop_front();
        enemy->SendEnemyActiveSkill(skill);
        return;
    }
}

void BattleScene::StateEnd_EnemyBattling(float /*dt*/)
{
    // Stops any sends left when the timer ends, before the map is emptied.
    unschedule(schedule_selector(BattleScene::EnemySendSkill));
    m_mEnemySkills.clear();
    CheckNextStateAfterBattle();
}

void BattleScene::CheckStateWhenRemoveEnemy()
{
    // Only while the player is aiming; an enemy removed then can end the step or the battle early,
    // and code 0 changes nothing.
    if (m_eNowBattleState != BATTLE_STATE_CORPS_CAN_OPERATE) {
        return;
    }
    switch (checkOneStepFinish()) {
        case 1:
        case 3:
            setState(BATTLE_STATE_CALC_RESULE);
            break;
        case 2:
            setState(BATTLE_STATE_CLOSE_MAP_BORDER);
            break;
        default:
            break;
    }
}
