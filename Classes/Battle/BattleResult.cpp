// The end of a battle: the result state with its victory, chapter-complete and defeat shows,
// the defeat menu, the report that sends the battle for settlement, the give-up and the way
// home from the guided first battle.
//
// ---- the result state
// ---- chapter complete
// ---- defeat menu
// ---- leaving the battle

#include <cstdio>
#include <cstring>
#include <string>

#include "Classes/Battle/BattleLayouts.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/DataConfigs.h"
#include "Public/PublicFunc.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

// Tag of the result layout in the HUD. The victory show and the chapter-complete show both carry
// it, so removing by this tag clears whichever one is on screen.
constexpr int kTagResultLayout = 21103;
// The guide title's skip widget gets this tag, and buttonEvent acts only on a sender that carries
// it.
constexpr int kTagGuideTitleSkip = 21102;
// Tag of the touch group that holds the guide title under the scene itself, not under the HUD.
constexpr int kTagGuideTitle = 3;
// The defeat menu's destinations, which are also its buttons' tags.
constexpr int kToEnhanceList = 12;
constexpr int kToEvolutionList = 13;
constexpr int kToWarTree = 14;
// Player level the third destination needs. The other two destinations read their level from the
// unlock table instead.
constexpr int kWarTreeLevel = 20;

// Null when no game exists, so every caller checks the result before using it.
DataCenter* dataCenter()
{
    Game* game = Game::sharedGame();
    return game != nullptr ? game->GetDataCenter() : nullptr;
}

// Null when either the game or its data center is missing.
CopySceneData* stageData()
{
    DataCenter* data = dataCenter();
    return data != nullptr ? data->getCopysceneData() : nullptr;
}

// Decimal text of an id. Sixteen bytes hold any int, including "-2147483648" with its terminator.
std::string stageText(int stageId)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", stageId);
    return text;
}

}  // namespace

// ---- the result state

void BattleScene::StateStart_CalcResule()
{
    const BATTLE_RESULT result = m_bWin ? BATTLE_RESULT_WIN : BATTLE_RESULT_LOSE;
    // The result and step are stored in the stage data so that StateEnd_CalcResule can read them
    // back later for the settlement report.
    if (CopySceneData* stage = stageData()) {
        stage->setBattleResult(result, m_nNowStep);
    }
    const std::string stageId = stageText(m_nCopySceneId);
    StatisticsBridge* analytics = StatisticsBridge::sharedStatisticsBridge();
    analytics->EndBattle(stageId.c_str(), m_bWin);
    if (!m_bWin) {
        // A defeat is also logged with the step reached, as text.
        analytics->TriggerEvent("battlefail", "index", stageId.c_str(), "nowstep",
                                stageText(m_nNowStep).c_str());
    }
    // Hero tags run from kTagFirstHero to 24. The dynamic_cast skips missing children and children
    // of other types under those tags.
    for (int tag = kTagFirstHero; tag <= 24; ++tag) {
        if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
            hero->onBattleEnd(result);
        }
    }
    for (int tag = kTagFirstEnemy; tag <= kTagLastEnemy; ++tag) {
        if (EnemyBall* enemy = dynamic_cast<EnemyBall*>(getChildByTag(tag))) {
            enemy->clear();
            enemy->destoryself();
        }
    }
    // Music stops only when the setting data exists.
    if (DataCenter* data = dataCenter(); data != nullptr && data->getGameSettingData() != nullptr) {
        data->getGameSettingData()->stopMusic();
    }
    engine::CCNode* hud = getChildByTag(kTagHud);
    if (m_bWin) {
        if (hud != nullptr) {
            // Any earlier result layout is removed first, so only one child of the HUD carries
            // kTagResultLayout.
            hud->removeChildByTag(kTagResultLayout, true);
            if (engine::ui::Widget* victory = battle::LoadLayout("ui/ui_win.ExportJson")) {
                hud->addChild(victory, 25, kTagResultLayout);
                PlayTimeline(victory, "win_1");
                // "win_1" plays now; after 0.45 s, onBeginPlayWinLoopAnim plays "win_2" on the
                // same layout.
                scheduleOnce(schedule_selector(BattleScene::onBeginPlayWinLoopAnim), 0.45f);
            }
        }
        if (engine::CCParticleSystemQuad* stars =
                battlefx::particle("effects/effect_stage_clear.plist")) {
            stars->setPosition(engine::CCPoint(320, 960));
            addChild(stars);
        }
        PlayUIEffect("sound/win.wav");
        // After 6 s, showResultWin replaces the victory layout with either the chapter show or the
        // end of the state.
        scheduleOnce(schedule_selector(BattleScene::showResultWin), 6.0f);
        // Victory returns here so the defeat animation, menu and timeout below never run.
        return;
    }
    if (engine::extension::CCArmature* lose = battlefx::armature("anim_lose")) {
        lose->setPosition(engine::CCPoint(320, 600));
        lose->getAnimation()->play("lose_in", -1, -1, 0);
        addChild(lose, 21);
    }
    PlayUIEffect("sound/lose.wav");
    // The defeat menu appears 0.5 s after the defeat animation starts.
    scheduleOnce(schedule_selector(BattleScene::onDisplayCopysceneFail), 0.5f);
    setTouchEnabled(true);
    // If no menu button is pressed, the state ends after 60 s anyway. A button either ends it at
    // once or swaps this timer for a 2 s one.
    scheduleOnce(schedule_selector(BattleScene::StateEnd_CalcResule), 60.0f);
}

// Looks the victory layout up again by its tag instead of holding a pointer. When the HUD is gone,
// null is passed on.
void BattleScene::onBeginPlayWinLoopAnim(float /*dt*/)
{
    engine::CCNode* hud = getChildByTag(kTagHud);
    PlayTimeline(hud != nullptr
                     ? dynamic_cast<engine::ui::Widget*>(hud->getChildByTag(kTagResultLayout))
                     : nullptr,
                 "win_2");
}

// ---- chapter complete

bool BattleScene::chapterShowDue()
{
    // True only for a normal-category stage with no row for the next id, outside the guided
    // battle, whose show has not yet been given. Example: stage 305 with no row 306 is due once.
    Game* game = Game::sharedGame();
    return UI_CopySceneCategoryList::s_eCopySceneTypeSelected ==
               UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL &&
           !BattleRow(TABLE_COPYSCENEITEM, m_nCopySceneId + 1) && !m_bBattleGuiding &&
           game != nullptr && !game->getShowPassBattleById(m_nCopySceneId);
}

void BattleScene::showResultWin(float /*dt*/)
{
    engine::CCNode* hud = getChildByTag(kTagHud);
    if (hud != nullptr) {
        hud->removeChildByTag(kTagResultLayout, true);
    }
    // When no show is due, the state ends at once, on the next scheduler tick.
    if (!chapterShowDue()) {
        scheduleOnce(schedule_selector(BattleScene::StateEnd_CalcResule), 0);
        return;
    }
    // The show is marked as given before the layout loads, so it is marked even when loading
    // fails.
    Game::sharedGame()->setShowPassBattleById(m_nCopySceneId);
    engine::ui::Widget* show = battle::LoadLayout("ui/ui_zjdh.ExportJson");
    // Without a layout or HUD there is no show, but the state still ends after 14 s.
    if (show != nullptr && hud != nullptr) {
        fillChapterShow(show);
        hud->addChild(show, 25, kTagResultLayout);
        PlayTimeline(show, "anim");
        scheduleOnce(schedule_selector(BattleScene::onShowLastPartical), 0.5f);
    }
    scheduleOnce(schedule_selector(BattleScene::StateEnd_CalcResule), 14.0f);
}

// Fills the chapter-complete layout: one hero image per stage of the chapter, the remaining images
// hidden, and a title naming the next chapter.
void BattleScene::fillChapterShow(engine::ui::Widget* show)
{
    const int chapter = m_nCopySceneId / 100;
    int filled = 0;
    const CopySceneEnemiesConfig* stages = CopySceneEnemiesConfig::getSingleton();
    // Stage 305 gives chapter 3, so the walk starts at 300 and climbs until the first number with
    // no config. A chapter with no stage 300 config fills nothing.
    for (int stage = chapter * 100; stages->getCfg(stage) != nullptr; ++stage) {
        for (const auto& entry : *stages->getCfg(stage)) {
            // Each entry's key is an enemy row id; that row's column 3 names a hero row.
            const BattleRow enemy(TABLE_COPYSCENEENEMY, entry.first);
            const BattleRow hero(TABLE_HERO, enemy.i(3));
            // Entries whose hero row is missing, or whose enemy column 5 is not 2, are skipped.
            if (!hero || enemy.i(5) != 2) {
                continue;
            }
            char name[24];
            // The pre-increment numbers the images from hero_1 upward.
            std::snprintf(name, sizeof(name), "hero_%d", ++filled);
            if (auto* image = FindWidget<engine::ui::ImageView>(show, name)) {
                image->loadTexture(hero.s(3));
            }
            // At most one image is filled per stage, by the first entry that passes.
            break;
        }
    }
    // Hides the unused images. With 4 filled, hero_5, hero_6 and so on are hidden until a name is
    // not found.
    for (int next = filled + 1;; ++next) {
        char name[24];
        std::snprintf(name, sizeof(name), "hero_%d", next);
        engine::ui::Widget* unused = FindWidget<engine::ui::Widget>(show, name);
        if (unused == nullptr) {
            break;
        }
        unused->setVisible(false);
    }
    auto* title = FindWidget<engine::ui::Label>(show, "wenzi_xzj");
    if (title == nullptr) {
        return;
    }
    // The category of the next chapter. When there is none, this chapter was the last and the
    // title shows fixed text.
    const FIELD* category = GetCopySceneCategoryCfg(chapter + 1);
    if (category == nullptr) {
        title->setText("Last One");
        return;
    }
    const BattleRow row(TABLE_COPYSCENE, chapter + 1);
    WordDictory* words = WordDictory::sharedWordDictory();
    // The next chapter's row columns 1 and 2 are converted to UTF-8 and joined by two spaces.
    title->setText(words->ToUTF8(row.s(1)) + "  " + words->ToUTF8(row.s(2)));
}

void BattleScene::onShowLastPartical(float /*dt*/)
{
    engine::CCNode* hud = getChildByTag(kTagHud);
    auto* show = hud != nullptr
                     ? dynamic_cast<engine::ui::Widget*>(hud->getChildByTag(kTagResultLayout))
                     : nullptr;
    engine::ui::Widget* panel =
        show != nullptr ? FindWidget<engine::ui::Widget>(show, "lizi") : nullptr;
    if (panel == nullptr) {
        return;
    }
    // The panel's own tag is reused as the particle's tag, so removing by it takes out the earlier
    // particle before the new one is added.
    const int tag = panel->getTag();
    panel->removeNodeByTag(tag);
    if (engine::CCParticleSystemQuad* sparks = battlefx::particle("effects/eff_zjdh.plist")) {
        sparks->setTag(tag);
        panel->addNode(sparks);
    }
    // The particle is removed 3 s later, whether or not it was created.
    scheduleOnce(schedule_selector(BattleScene::onShowLastParticalOver), 3.0f);
}

// Removes the node carrying the "lizi" panel's tag, if the chapter show is still in the HUD.
void BattleScene::onShowLastParticalOver(float /*dt*/)
{
    engine::CCNode* hud = getChildByTag(kTagHud);
    auto* show = hud != nullptr
                     ? dynamic_cast<engine::ui::Widget*>(hud->getChildByTag(kTagResultLayout))
                     : nullptr;
    if (engine::ui::Widget* panel =
            show != nullptr ? FindWidget<engine::ui::Widget>(show, "lizi") : nullptr) {
        panel->removeNodeByTag(panel->getTag());
    }
}

// ---- defeat menu

void BattleScene::onDisplayCopysceneFail(float /*dt*/)
{
    engine::CCNode* hud = getChildByTag(kTagHud);
    engine::ui::Widget* menu =
        hud != nullptr ? battle::LoadLayout("ui/ui_zhandou_die.ExportJson") : nullptr;
    if (menu == nullptr) {
        return;
    }
    // Added without a tag, so removals by kTagResultLayout leave the menu alone.
    hud->addChild(menu, 23);
    PlayTimeline(menu, "enter");
    const struct {
        const char* name;
        int tag;
    } buttons[] = {{"Button_qh_1", kToEnhanceList},
                   {"Button_jh_2", kToEvolutionList},
                   {"Button_gs_3", kToWarTree}};
    for (const auto& button : buttons) {
        if (engine::ui::Widget* widget = FindWidget<engine::ui::Widget>(menu, button.name)) {
            // The destination is stored as the button's tag, which buttonTouchedInFailExitUI reads
            // back.
            widget->setTag(button.tag);
            widget->setTouchEnabled(true);
            widget->addTouchEventListener(
                this, toucheventselector(BattleScene::buttonTouchedInFailExitUI));
        }
    }
}

// Acts on touch began. The war tree needs kWarTreeLevel with a fixed name; enhance and evolution
// read their level and name from the unlock table. Example: at level 15, the war tree button (20)
// shows a tip, and the state ends 2 s later.
void BattleScene::buttonTouchedInFailExitUI(engine::CCObject* sender,
                                            engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    const int destination = button->getTag();
    DataCenter* data = dataCenter();
    // With no data center, the level counts as 0, so every destination is refused.
    const int level = data != nullptr ? data->getPlayerData()->m_playerInfo.m_nLevel : 0;
    int needed = kWarTreeLevel;
    std::string feature = "知识古树";
    if (destination == kToEnhanceList || destination == kToEvolutionList) {
        const BattleRow unlock(TABLE_UNLOCKLEVEL, destination == kToEnhanceList
                                                      ? UNLOCK_HERO_ENHANCE
                                                      : UNLOCK_HERO_EVOLUTION);
        needed = unlock.i(kUnlockLevelColumn);
        feature = WordDictory::sharedWordDictory()->ToUTF8(unlock.s(2));
    }
    // A level equal to the one needed is enough.
    if (level >= needed) {
        if (data != nullptr) {
            // The destination is recorded in the personal base data before the state ends.
            data->getPersonalBaseData()->m_nHomeReturnCode = destination;
        }
        // Ends at once. The teardown cancels the pending 60 s end and removes this menu.
        StateEnd_CalcResule(0);
        return;
    }
    const std::string format =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_2014_0901_UnlockAction");
    Game::sharedGame()->PopupSystemTips(FormatText(format, {feature, needed}).c_str());
    // The pending end is cancelled first, so only the 2 s one remains.
    unschedule(schedule_selector(BattleScene::StateEnd_CalcResule));
    scheduleOnce(schedule_selector(BattleScene::StateEnd_CalcResule), 2.0f);
}

// ---- leaving the battle

void BattleScene::tearDownLayer()
{
    // Each hero head's actions, "ok" timeline and scheduled selectors are stopped before the
    // children are removed.
    for (engine::ui::Widget* head : m_vHeroHeads) {
        if (head == nullptr) {
            continue;
        }
        head->stopAllActions();
        if (engine::extension::ActionObject* ok = FindTimeline(head, "ok")) {
            ok->stop();
        }
        head->unscheduleAllSelectors();
    }
    m_vHeroHeads.clear();
    // These point at nodes that removeAllChildrenWithCleanup is about to drop, so they are
    // cleared.
    m_pHeroHeadPanel = nullptr;
    m_pOperateArrow = nullptr;
    // Cancels every pending state timer, such as the 60 s and 14 s ends.
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    audio::SimpleAudioEngine::end();
}

// Sends the settlement request with the stage's battle key, the result, the step, m_nBossRound and
// the assistant player.
void BattleScene::sendReport(BATTLE_RESULT result, int step)
{
    // One battle is settled once, however many ways its end is reached.
    if (m_bReportSent) {
        return;
    }
    m_bReportSent = true;
    CopySceneData* stage = stageData();
    Game* game = Game::sharedGame();
    // The flag is already set, so a battle without stage data or network is logged and never
    // reported later.
    if (stage == nullptr || game == nullptr || game->GetNetworkManager() == nullptr) {
        SDK_Log("battle: no stage data or network; the battle of stage %d is not reported",
                m_nCopySceneId);
        return;
    }
    const char* key = stage->getCopysceneData().m_szBattleKey;
    // strnlen bounds the copy by KEY_SIZE, so a key filling the whole buffer is read without a
    // terminator.
    const std::string battleKey(key, strnlen(key, COPYSCENE_DATA::KEY_SIZE));
    // The wait for the server begins before the request is sent.
    game->beginWaitingSeverResponse();
    game->GetNetworkManager()->AskCalcBattleResult(battleKey, {}, result, step, m_nBossRound,
                                                   stage->getAssistantPlayerGuid());
}

// Tears the scene down first. An ordinary battle then sends its report; the guided battle instead
// plays the title and goes home.
void BattleScene::StateEnd_CalcResule(float /*dt*/)
{
    tearDownLayer();
    if (!m_bBattleGuiding) {
        CopySceneData* stage = stageData();
        // The stored result and round are used, or a defeat at m_nNowStep when no stage data
        // exists.
        sendReport(stage != nullptr ? stage->getBattleResult() : BATTLE_RESULT_LOSE,
                   stage != nullptr ? stage->getNowRound() : m_nNowStep);
        return;
    }
    // In the guided battle, m_bReportSent guards the title, so the title is only ever built once.
    if (m_bReportSent) {
        return;  // the title is showing already
    }
    m_bReportSent = true;
    DataCenter* data = dataCenter();
    if (data != nullptr) {
        // The guided battle is marked done and auto fight is turned off.
        data->getBeginnerData()->SetBattleGuided();
        data->getGameSettingData()->setAutoFight(false);
    }
    // Unused frames and textures are dropped after the teardown so the title has room.
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    engine::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    setTouchEnabled(false);
    float length = 0;
    if (engine::ui::Widget* title = battle::LoadLayout("titles3/ui_piantou_3.ExportJson")) {
        engine::ui::TouchGroup* holder = engine::ui::TouchGroup::create();
        title->setZOrder(1000);
        holder->addWidget(title);
        addChild(holder, 14, kTagGuideTitle);
        if (engine::ui::Widget* skip = FindWidget<engine::ui::Widget>(title, "layer_taoguo")) {
            skip->setTag(kTagGuideTitleSkip);
            skip->setTouchEnabled(true);
            skip->addTouchEventListener(this, toucheventselector(BattleScene::buttonEvent));
        }
        if (engine::extension::ActionObject* cartoon = FindTimeline(title, "Animation0")) {
            cartoon->play();
            length = cartoon->getTotalTime();
        }
    }
    // Goes home when the title's "Animation0" timeline ends, or on the next tick when that
    // timeline or the title is missing.
    scheduleOnce(schedule_selector(BattleScene::BackToHome), length);
}

// On touch end of the skip widget, the pending BackToHome is cancelled and home is reached at
// once, so the switch happens only once.
void BattleScene::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type == engine::ui::TOUCH_EVENT_ENDED && button != nullptr &&
        button->getTag() == kTagGuideTitleSkip) {
        unscheduleAllSelectors();
        BackToHome(0);
    }
}

// Sets the transition state's next state to the homestead, then switches to the transition.
// Nothing happens without a state manager.
void BattleScene::BackToHome(float /*dt*/)
{
    Game* game = Game::sharedGame();
    StateManager* states = game != nullptr ? game->GetStateManager() : nullptr;
    if (states == nullptr) {
        return;
    }
    if (auto* transition =
            dynamic_cast<GameStateTransition*>(states->GetState(kGameStateTransition))) {
        transition->SetNextState(kGameStateHomestead);
    }
    states->SwitchState(kGameStateTransition);
}

void BattleScene::onGiveUpBattle()
{
    engine::CCDirector::sharedDirector()->resume();
    // Teardown comes first. The report below then sets m_bReportSent, so a later end of the state
    // sends nothing more.
    tearDownLayer();
    // The stage data holds the step of the last battle settled, not of this one: the step
    // reached is the battle's own.
    sendReport(BATTLE_RESULT_GIVE_UP, m_nNowStep);
    const std::string stageId = stageText(m_nCopySceneId);
    StatisticsBridge::sharedStatisticsBridge()->TriggerEvent("giveupbattle", stageId.c_str());
    StatisticsBridge::sharedStatisticsBridge()->EndBattle(stageId.c_str(), false);
}
