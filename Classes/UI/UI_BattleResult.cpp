/*
 * Runs the victory screen's fixed sequence from the end of its enter timeline to the touch that
 * leaves it. onEnterAnimationCompleted reads the battle result and schedules the star, particle,
 * gold and experience timers. The last of these calls beginShowDropItems, which builds
 * m_vDropItems, plays "enter2", lays out one box per tick and then opens the boxes one by one. A
 * first-time hero pauses the opening until HandlerEvent hears the reveal closed. m_nBoxIndex
 * serves first as the laying cursor and then, reset to 0, as the opening cursor, so laying must
 * finish before opening starts.
 */
#include "Classes/UI/UI_BattleResult.h"

#include <algorithm>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/engine_ex/CCValueTo.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_zdjl_2.ExportJson";
const char* const kBoxLayout = "ui/ui_tou_gift.ExportJson";
const char* const kStarArmatureFile = "anim/anim_starlx.ExportJson";
const char* const kStarArmature = "anim_starlx";
const char* const kStarParticles = "ui/ui_threestar.plist";
const char* const kCountSound = "sound/shuzi.wav";
const char* const kBoxOpenSound = "sound/jianglidakai.wav";
const int kMaxStars = 3;
// Timings in seconds; the star and particle timers share kStarInterval, so each particle lands
// 0.1s after its star.
const float kFirstStar = 0.1f;
const float kFirstParticle = 0.2f;
const float kStarInterval = 0.2f;
const float kGoldAfterStars = 0.7f;
const float kStepSeconds = 0.3f;
const float kHalfStep = 0.15f;
const float kBoxInterval = 0.1f;
const float kNoLightOpenSeconds = 0.5f;
const float kFirstHeroShare = 0.3f;
// Box grid geometry: five boxes per row, kBoxSpacing apart, with kBoxHalf added because boxes are
// placed by their middle.
const int kBoxesPerRow = 5;
const float kBoxRowTop = 128;
const float kBoxLeft = 30;
const float kBoxHalf = 54;
const float kBoxPicture = 108;
const float kCardScale = 0.9f;
const engine::CCPoint kLuckyMarkAt(102, 10);
// Column indices passed to TableCellText and TableCellInt for the stage row and its chapter row.
const int kStageCategory = 1;
const int kStageName = 2;
const int kCategoryFirstName = 1;
const int kCategorySecondName = 2;
// Guide steps the go phase continues: (current, next).
const int kGuideSteps[][2] = {{1611, 1607}, {62, 1626}, {1632, 1634}};

Game* game()
{
    return Game::sharedGame();
}

// The game setting data is what plays and stops the sound effects on this screen.
GameSettingData* sound()
{
    return game()->GetDataCenter()->getGameSettingData();
}

// Table text passes through the word dictionary's ToUTF8 before any label shows it.
std::string utf8(const std::string& gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk.c_str());
}

}  // namespace

UI_BattleResult* UI_BattleResult::create()
{
    auto* screen = new UI_BattleResult();
    return engine::autoreleasedIf(screen, screen->init());
}

// Every widget pointer stays null until init binds it; m_apStars{} zeroes the star slots.
UI_BattleResult::UI_BattleResult()
    : m_pWordImage(nullptr),
      m_pGoldNumber(nullptr),
      m_pExpNumber(nullptr),
      m_pExpFraction(nullptr),
      m_pScrollView(nullptr),
      m_apStars{},
      m_pWordGold(nullptr),
      m_pWordExp(nullptr),
      m_pGoLayer(nullptr),
      m_pExpBar(nullptr),
      m_nNeedExp(0),
      m_nCurExp(0),
      m_pResult(nullptr),
      m_nBoxIndex(0),
      m_nBoxCount(0),
      m_nStarIndex(0),
      m_nParticleIndex(0),
      m_nStars(0),
      m_nBarTarget(0),
      m_bGoPhase(false),
      m_bLeaving(false)
{
}

UI_BattleResult::~UI_BattleResult() = default;

bool UI_BattleResult::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // The whole root is the leave button; it is switched off while boxes open and on again in
    // playGoAnimation.
    m_pRootWidget->addTouchEventListener(this, toucheventselector(UI_BattleResult::buttonTouched));
    // bound is combined with &=, so every lookup is still tried and a single missing widget makes
    // init fail.
    bool bound = BindWidget(m_pRootWidget, kLayout, "player_exp_line", m_pExpBar);
    for (int i = 0; i < kMaxStars; ++i) {
        bound &=
            BindWidget(m_pRootWidget, kLayout, FormatText("star%d", {i + 1}).c_str(), m_apStars[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "word_gold", m_pWordGold);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_exp", m_pWordExp);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_go", m_pGoLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_word_r", m_pWordImage);
    bound &= BindWidget(m_pRootWidget, kLayout, "lable_gold", m_pGoldNumber);
    bound &= BindWidget(m_pRootWidget, kLayout, "lable_exp", m_pExpNumber);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_exp", m_pExpFraction);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    if (!bound) {
        return false;
    }
    // Each word stays hidden until its own count-up starts.
    m_pWordGold->setVisible(false);
    m_pWordExp->setVisible(false);
    m_nBoxCount = 0;
    return true;
}

void UI_BattleResult::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // beginHandler here is paired with endHandler in onExit, covering the time HandlerEvent must
    // resume opening after a hero reveal.
    beginHandler();
}

void UI_BattleResult::onExit()
{
    endHandler();
    // Releases the armature data that onEnterAnimationCompleted added, and stops "go" so its
    // timeline does not outlive the screen.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(
        kStarArmatureFile);
    if (engine::extension::ActionObject* go = FindTimeline(m_pRootWidget, "go")) {
        go->stop();
    }
    UI_MainCCSLayer::onExit();
}

void UI_BattleResult::onQuitAnimationStart()
{
    if (engine::extension::ActionObject* go = FindTimeline(m_pRootWidget, "go")) {
        go->stop();
    }
    // Removes any guide step that playGoAnimation may have shown.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

// ---- The count-up

void UI_BattleResult::onEnterAnimationCompleted()
{
    // Must come before the first onTimerAddStar, 0.1s later, which creates armatures from this
    // file.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        kStarArmatureFile);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    DataCenter* data = game()->GetDataCenter();
    // The result is kept by pointer and read again in every later phase, up to the opening of the
    // last box.
    m_pResult = &data->getCopysceneData()->getBattleResultData();
    m_pGoldNumber->setStringValue("0");
    m_pExpNumber->setStringValue("0");
    const PlayerData* player = data->getPlayerData();
    m_nNeedExp = player->getNextNeedExp();
    m_nCurExp = player->m_playerInfo.m_nExp;
    // A level without a next one fills the bar and shows no fraction.
    if (m_nNeedExp > 0) {
        // The bar starts at the old experience and moves to m_nBarTarget in cbfunShowExpNum; the
        // fraction already shows the new value.
        m_pExpBar->setPercent(BarPercent(s_nOldExp, m_nNeedExp));
        m_pExpFraction->setStringValue(FormatText("%d/%d", {m_nCurExp, m_nNeedExp}));
        m_nBarTarget = BarPercent(m_nCurExp, m_nNeedExp);
    } else {
        m_pExpBar->setPercent(100);
        m_pExpFraction->setStringValue("");
        m_nBarTarget = 100;
    }
    showTitle();
    // A result of 0 stars still lights one, and one above 3 lights three. With repeat count stars
    // - 1 each timer fires once per star; for 2 stars, stars come at 0.1s and 0.3s and particles
    // at 0.2s and 0.4s.
    m_nStars = std::clamp(m_pResult->m_nStars, 1, kMaxStars);
    const unsigned int repeats = static_cast<unsigned int>(m_nStars - 1);
    schedule(schedule_selector(UI_BattleResult::onTimerAddStar), kStarInterval, repeats,
             kFirstStar);
    schedule(schedule_selector(UI_BattleResult::onTimerAddParticle), kStarInterval, repeats,
             kFirstParticle);
    // For 3 stars, gold counts at 0.2*3 + 0.7 = 1.3s, experience at 1.6s and the boxes begin at
    // 1.9s.
    const float gold = kStarInterval * static_cast<float>(m_nStars) + kGoldAfterStars;
    scheduleOnce(schedule_selector(UI_BattleResult::cbfunShowGoldNum), gold);
    scheduleOnce(schedule_selector(UI_BattleResult::cbfunShowExpNum), gold + kStepSeconds);
    scheduleOnce(schedule_selector(UI_BattleResult::cbfuncShowGeneralInfoCompleted),
                 gold + 2 * kStepSeconds);
}

void UI_BattleResult::showTitle()
{
    // Without a table row for the stage, both labels keep their layout text.
    const int stage = game()->GetDataCenter()->getCopysceneData()->getCopysceneData().m_nStageId;
    const FIELD* row = GetCopySceneItemCfg(stage);
    if (row == nullptr) {
        return;
    }
    if (auto* name = FindWidget<engine::ui::Label>(m_pRootWidget, "Label_Checkpointname_l")) {
        name->setText(utf8(TableCellText(TABLE_COPYSCENEITEM, row, kStageName)));
    }
    // The chapter row comes from the stage row's category column.
    const FIELD* chapter =
        GetCopySceneCategoryCfg(TableCellInt(TABLE_COPYSCENEITEM, row, kStageCategory));
    if (auto* title = FindWidget<engine::ui::Label>(m_pRootWidget, "Label_Checkpointname_b")) {
        title->setText(
            FormatText("\xE2\x80\x94 %s %s \xE2\x80\x94",
                       {utf8(TableCellText(TABLE_COPYSCENE, chapter, kCategoryFirstName)),
                        utf8(TableCellText(TABLE_COPYSCENE, chapter, kCategorySecondName))}));
    }
}

void UI_BattleResult::onTimerAddStar(float /*elapsed*/)
{
    // The bound keeps a stray tick from indexing past the three star slots.
    if (m_nStarIndex >= kMaxStars) {
        return;
    }
    engine::extension::CCArmature* star = engine::extension::CCArmature::create(kStarArmature);
    if (star != nullptr) {
        // The tag lets onTimerAddParticle find this armature later.
        m_apStars[m_nStarIndex]->addNode(star, 0, kStarArmatureTag);
        star->getAnimation()->playWithIndex(0);
    }
    // The index advances even when creation fails, so the particle timer stays on the same star.
    ++m_nStarIndex;
}

void UI_BattleResult::onTimerAddParticle(float /*elapsed*/)
{
    if (m_nParticleIndex >= kMaxStars) {
        return;
    }
    // The particles go on the star armature and are skipped when that star was not created.
    engine::CCNode* star = m_apStars[m_nParticleIndex]->getNodeByTag(kStarArmatureTag);
    engine::CCParticleSystemQuad* particles = engine::CCParticleSystemQuad::create(kStarParticles);
    if (star != nullptr && particles != nullptr) {
        star->addChild(particles);
    }
    ++m_nParticleIndex;
}

void UI_BattleResult::cbfunShowGoldNum(float /*elapsed*/)
{
    // This count sound keeps going until cbfuncShowGeneralInfoCompleted calls stopEffect(-1).
    sound()->playEffect(kCountSound, true);
    // A negative gold value counts to 0 instead of wrapping in the unsigned cast.
    m_pGoldNumber->runAction(engine::CCValueTo::create(
        kStepSeconds, static_cast<unsigned int>(std::max(m_pResult->m_nGold, 0))));
    m_pWordGold->setVisible(true);
}

void UI_BattleResult::cbfunShowExpNum(float /*elapsed*/)
{
    m_pWordExp->setVisible(true);
    m_pExpNumber->runAction(engine::CCValueTo::create(
        kStepSeconds, static_cast<unsigned int>(std::max(m_pResult->m_nExp, 0))));
    const unsigned int target = static_cast<unsigned int>(m_nBarTarget);
    // After a level-up the bar fills, resets and fills again in the same 0.3s. For example, with a
    // target of 30 it runs to 100 in 0.15s, barToZero drops it, and it runs to 30 in 0.15s.
    if (s_nOldLevel < game()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel) {
        m_pExpBar->runAction(engine::CCSequence::create(
            engine::CCValueTo::create(kHalfStep, 100),
            engine::CCCallFunc::create(this, callfunc_selector(UI_BattleResult::barToZero)),
            engine::CCValueTo::create(kHalfStep, target), nullptr));
    } else {
        m_pExpBar->runAction(engine::CCValueTo::create(kStepSeconds, target));
    }
}

void UI_BattleResult::barToZero()
{
    m_pExpBar->setPercent(0);
}

void UI_BattleResult::cbfuncShowGeneralInfoCompleted(float /*elapsed*/)
{
    sound()->stopEffect(-1);
    beginShowDropItems();
}

// ---- The boxes

void UI_BattleResult::FillTreasureList()
{
    // Box order follows the order of filling: map treasures, then treasure prizes, then heroes,
    // hero parts and a hero lucky drop.
    for (const auto& [item, count] : m_pResult->m_mapTreasures) {
        m_vDropItems.push_back({eRes_Treasure, item, count, 0});
    }
    // The prizes: bonus drop, first prize, lucky drop, second prize.
    const ExtraPrize* prizes = m_pResult->m_aPrizes;
    // Slot 1 is never read; slot 2 is the only prize marked lucky, which later gets the lucky mark
    // when opened.
    for (int prize : {2, 0, 3}) {
        if (prizes[prize].m_nKind == eRes_Treasure) {
            m_vDropItems.push_back({eRes_Treasure, prizes[prize].m_nValue, 1, prize == 2 ? 1 : 0});
        }
    }
}

void UI_BattleResult::FillHeroAndHeroPartList()
{
    for (const HeroDynamicData& hero : m_pResult->m_vecHeroes) {
        // A hero's box carries its level in the count field.
        m_vDropItems.push_back({eRes_Hero, hero.m_nHeroId, hero.m_nLevel, 0});
    }
    for (const auto& [part, count] : m_pResult->m_mapHeroParts) {
        m_vDropItems.push_back({eRes_HeroPart, part, count, 0});
    }
    const ExtraPrize& lucky = m_pResult->m_aPrizes[2];
    // The lucky slot falls into exactly one list by its kind; a kind other than treasure, hero or
    // hero part gets no box.
    if (lucky.m_nKind == eRes_Hero || lucky.m_nKind == eRes_HeroPart) {
        m_vDropItems.push_back({lucky.m_nKind, lucky.m_nValue, 1, 1});
    }
}

void UI_BattleResult::beginShowDropItems()
{
    FillTreasureList();
    FillHeroAndHeroPartList();
    m_nBoxCount = static_cast<int>(m_vDropItems.size());
    // With nothing dropped, "enter2" is skipped and the go phase comes at once.
    if (m_vDropItems.empty()) {
        playGoAnimation();
        return;
    }
    m_pGoLayer->setVisible(false);
    // Touch stays off while boxes open, so a leave cannot cut the sequence short.
    m_pRootWidget->setTouchEnabled(false);
    playEnter2Animation();
}

void UI_BattleResult::playEnter2Animation()
{
    // Without its timeline the boxes come at once, so the go phase is always reached.
    engine::extension::ActionObject* enter2 = PlayTimeline(m_pRootWidget, "enter2");
    if (enter2 == nullptr) {
        funcEnter2AnimationCompleted();
        return;
    }
    // Waits the timeline's full length before laying boxes.
    runAction(engine::CCSequence::createWithTwoActions(
        engine::CCDelayTime::create(enter2->getTotalTime()),
        engine::CCCallFunc::create(
            this, callfunc_selector(UI_BattleResult::funcEnter2AnimationCompleted))));
}

void UI_BattleResult::funcEnter2AnimationCompleted()
{
    m_nBoxIndex = 0;
    // m_nBoxCount is at least 1 here, since empty lists never reach this point. Repeat count - 1
    // gives one tick per box, the first after 0.1s.
    schedule(schedule_selector(UI_BattleResult::onTimerAddDrop), kBoxInterval,
             static_cast<unsigned int>(m_nBoxCount - 1), kBoxInterval);
}

void UI_BattleResult::onTimerAddDrop(float /*elapsed*/)
{
    if (m_nBoxIndex >= m_nBoxCount) {
        return;
    }
    const int i = m_nBoxIndex;
    // Rows round up; for 7 boxes, (7 - 1) / 5 + 1 = 2 rows, so the inner height is max(236, view
    // height).
    const int rows = (m_nBoxCount - 1) / kBoxesPerRow + 1;
    const engine::CCSize view = m_pScrollView->getSize();
    const float inner = std::max(static_cast<float>(rows) * kBoxSpacing, view.height);
    m_pScrollView->setInnerContainerSize(engine::CCSize(view.width, inner));
    Widget* box = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kBoxLayout);
    if (box != nullptr) {
        if (engine::extension::ActionObject* light = FindTimeline(box, "light")) {
            // Frame 0 of "light" shows the box closed until it is opened.
            light->updateToFrameByTime(0);
        }
        // For box 6 of 7: column 1, row 1, so x = 118 + 30 + 54 = 202 and y = inner - 128 - 118 +
        // 54 = inner - 192.
        box->setPosition(engine::CCPoint(
            static_cast<float>(i % kBoxesPerRow) * kBoxSpacing + kBoxLeft + kBoxHalf,
            inner - kBoxRowTop - static_cast<float>(i / kBoxesPerRow) * kBoxSpacing + kBoxHalf));
        // The index tag is how onTimerToOpenOneDropItem finds this box.
        m_pScrollView->addChild(box, 0, i);
        fillBox(box, m_vDropItems[i]);
    }
    m_pScrollView->setTouchEnabled(true);
    // Scrolls the inner container so its top row is in view.
    m_pScrollView->getInnerContainer()->setPosition(engine::CCPoint(0, view.height - inner));
    ++m_nBoxIndex;
    if (m_nBoxIndex == m_nBoxCount) {
        // Resets the cursor so the opening pass starts from the first box.
        m_nBoxIndex = 0;
        scheduleOnce(schedule_selector(UI_BattleResult::onTimerToOpenOneDropItem), kBoxInterval);
    }
}

void UI_BattleResult::fillBox(Widget* box, const DropItemData& drop)
{
    auto* head = FindWidget<engine::ui::ImageView>(box, "head");
    auto* back = FindWidget<engine::ui::ImageView>(box, "head_b");
    if (Widget* card = CreateDropCard(drop)) {
        card->setScale(kCardScale);
        if (head != nullptr) {
            // The head sets out what it holds from its middle.
            CentreRewardCard(card, engine::CCPoint(0, 0));
            head->addChild(card);
        }
    }
    if (back == nullptr) {
        return;
    }
    std::string picture;
    // A hero shows its egg picture and a hero part its hero's chip; any other drop keeps the
    // layout's picture.
    if (drop.kind == eRes_Hero) {
        picture = HeroEggPicture(drop.id);
    } else if (drop.kind == eRes_HeroPart && HeroOfPart(drop.id) != 0) {
        picture = HeroChipPicture(HeroOfPart(drop.id));
    }
    if (!picture.empty()) {
        back->loadTexture(picture.c_str(), engine::ui::UI_TEX_TYPE_LOCAL);
    }
    // Scales the picture to 108 wide; a 216-wide picture gets 0.5. A zero width is skipped rather
    // than divided by.
    const float width = back->getSize().width;
    if (width > 0) {
        back->setScale(kBoxPicture / width);
    }
}

bool UI_BattleResult::firstTimeHero(const DropItemData& drop) const
{
    // The id is erased from this set once its reveal is shown, so each hero triggers the reveal
    // only once.
    return drop.kind == eRes_Hero && game()->firstTimeHeroes().count(drop.id) > 0;
}

void UI_BattleResult::onTimerToOpenOneDropItem(float /*elapsed*/)
{
    if (m_nBoxIndex >= m_nBoxCount) {
        return;
    }
    const DropItemData& drop = m_vDropItems[m_nBoxIndex];
    auto* box = dynamic_cast<Widget*>(m_pScrollView->getChildByTag(m_nBoxIndex));
    engine::extension::ActionObject* light = box != nullptr ? PlayTimeline(box, "light") : nullptr;
    PlayUIEffect(kBoxOpenSound);
    if (drop.lucky == 1 && box != nullptr) {
        AddLuckyMark(box, kLuckyMarkAt);
    }
    // The cursor moves on before the wait, so onTimerOneDropItemOpened reads the previous entry.
    ++m_nBoxIndex;
    // The wait is the light timeline's length, or 0.5s without one. A first-time hero waits only
    // 30%, so a 1.0s light gives 0.3s before the reveal.
    const float opening = light != nullptr ? light->getTotalTime() : kNoLightOpenSeconds;
    scheduleOnce(schedule_selector(UI_BattleResult::onTimerOneDropItemOpened),
                 opening * (firstTimeHero(drop) ? kFirstHeroShare : 1.0f));
}

void UI_BattleResult::onTimerOneDropItemOpened(float /*elapsed*/)
{
    // Reads the entry just opened, which is the one before the cursor.
    const DropItemData& opened = m_vDropItems[m_nBoxIndex - 1];
    if (firstTimeHero(opened)) {
        game()->firstTimeHeroes().erase(opened.id);
        UI_HeroReveal::s_nHeroTblIndex = opened.id;
        game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_HERO_REVEAL, 0, 0);
        // The chain stops here and resumes only in HandlerEvent when the reveal closes.
        return;
    }
    if (m_nBoxIndex < static_cast<int>(m_vDropItems.size())) {
        scheduleOnce(schedule_selector(UI_BattleResult::onTimerToOpenOneDropItem), kBoxInterval);
    } else {
        playGoAnimation();
    }
}

int UI_BattleResult::HandlerEvent(EventDefine const& event)
{
    // Every other event is ignored. Both paths return 1.
    if (event.index != EVENT_HERO_REVEAL_CLOSED) {
        return 1;
    }
    // Resumes exactly as onTimerOneDropItemOpened would have: the next box after 0.1s, or the go
    // phase after the last one.
    if (m_nBoxIndex >= static_cast<int>(m_vDropItems.size())) {
        playGoAnimation();
    } else {
        scheduleOnce(schedule_selector(UI_BattleResult::onTimerToOpenOneDropItem), kBoxInterval);
    }
    return 1;
}

// ---- The go phase

void UI_BattleResult::playGoAnimation()
{
    // m_bGoPhase is what inGoPhase reports.
    m_bGoPhase = true;
    m_pGoLayer->setVisible(true);
    ContinueTimeline(m_pRootWidget, "go");
    m_pRootWidget->setTouchEnabled(true);
    // Only the first pair whose current step matches is used, and it shows that pair's next step.
    const int current = BeginnerGuideLayer::getCurStepId();
    for (const auto& step : kGuideSteps) {
        if (step[0] == current) {
            BeginnerGuideLayer::ShowBeginnerGuide(step[1], nullptr);
            return;
        }
    }
}

void UI_BattleResult::buttonTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // One leave only: a second touch before the page goes would open the list twice.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || m_bLeaving) {
        return;
    }
    m_bLeaving = true;
    PlayClick();
    // This screen is popped before the chapter list is pushed.
    game()->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
}
