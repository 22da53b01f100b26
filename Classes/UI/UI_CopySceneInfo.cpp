/*
 * Builds the details panel for one stage and acts on its buttons. After init binds the layout,
 * initData takes a stage id: collectDrops reads the stage's enemy rows and keeps the boss row,
 * then the sweep area, the counts, the boss with its skills and the drop cards are filled in. The
 * fight, sweep-once, sweep-many and buy buttons run their checks in a fixed order and end in a
 * game event, a message box or a sweep request. The m_bSweepWaiting flag keeps to one request at a
 * time; HandlerEvent clears it. HandlerEvent and DataUpdate refresh the counts after sweep results
 * or player data changes.
 */
#include "Classes/UI/UI_CopySceneInfo.h"

#include <algorithm>
#include <set>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/DataConfigs.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::Widget;

namespace {

// The layout files loaded, the message box buttons' tags, the buy dialog kinds sent as the event's
// first parameter, and column indexes into the stage, enemy, hero and skill tables, with the
// placement values for skill icons and drop cards.
const char* const kLayout = "ui_sdgk.ExportJson";
const char* const kVipBox = "ui_tishijm_6.ExportJson";
const char* const kConfirmBox = "ui_tishijm_4.ExportJson";
const char* const kFullHeroBox = "ui_tishijm_2.ExportJson";
const int kBoxZOrder = 10000;
const int kBoxConfirmTag = 2;
const int kFullHeroEnhanceTag = 1;
const int kFullHeroBuySlotsTag = 2;
const int kFullHeroResolveTag = 3;
const int kBuyEnergy = 0;
const int kBuyHeroSlots = 1;
const int kBuyEntries = 2;
const int kFullStars = 3;
const int kStageDailyLimit = 9;
const int kStageEnergy = 10;
const int kEnemyHero = 3;
const int kEnemyKind = 5;
const int kBossKind = 2;
const int kEnemyDropChance = 10;
const int kEnemyDropHero = 11;
const int kEnemyDropItem = 16;
const int kEnemyDropPart = 18;
const int kHeroPicture = 3;
const int kHeroSkillColumns[] = {46, 51, 56, 61, 66, 71};
const int kSkillIcon = 3;
const int kSkillsPerRow = 3;
const float kSkillScale = 0.5f;
const float kSkillLeft = 20;
const float kSkillTop = 90;
const float kSkillGap = 10;
const float kCardScale = 0.7f;
const float kCardLift = 5;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

PlayerInfo& player()
{
    return game()->GetDataCenter()->getPlayerData()->m_playerInfo;
}

const GameConfig* config()
{
    return GameConfig::GetInstancePtr();
}

std::string dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// Reads an integer cell of one enemy row.
int enemyCell(const FIELD* row, int column)
{
    return TableCellInt(TABLE_COPYSCENEENEMY, row, column);
}

// A linear search keeps each id only once, in the order first seen; collectDrops sorts the lists
// afterwards.
void addOnce(std::vector<int>& ids, int id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
    }
}

// Shows the value as its decimal digits, so a negative count also gets its minus sign.
void setAtlas(engine::ui::LabelAtlas* atlas, int value)
{
    atlas->setStringValue(std::to_string(value));
}

}  // namespace

UI_CopySceneInfo::UI_CopySceneInfo()
    : m_pStageRow(nullptr),
      m_pBossRow(nullptr),
      m_pSurplusLabel(nullptr),
      m_pSurplusNumber(nullptr),
      m_pBuyButton(nullptr),
      m_pBoss(nullptr),
      m_pSkillLayer(nullptr),
      m_pSweepOnceButton(nullptr),
      m_pSweepManyButton(nullptr),
      m_pSweepCountAtlas(nullptr),
      m_pTicketAtlas(nullptr),
      m_pFightButton(nullptr),
      m_pDrops(nullptr),
      m_pSweepArea(nullptr),
      m_pPowerLabel(nullptr),
      m_pPowerNumber(nullptr),
      m_pSweepLockedNote(nullptr),
      m_pSweepLevelNote(nullptr),
      m_nSweepCount(0),
      m_nRemaining(0),
      m_bSweepWaiting(false)
{
}

UI_CopySceneInfo::~UI_CopySceneInfo() = default;

bool UI_CopySceneInfo::init()
{
    // The root widget must exist before the size is copied and any child is bound, so a failed
    // load stops here.
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setContentSize(m_pRootWidget->getContentSize());
    setSize(m_pRootWidget->getSize());
    // Each bind result is combined with &=, so every name is still tried after one fails, but init
    // reports false if any single widget is missing.
    bool bound = BindWidget(m_pRootWidget, kLayout, "Label_Surplus", m_pSurplusLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_Surplus_nom", m_pSurplusNumber);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_buy", m_pBuyButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "boss", m_pBoss);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_skill", m_pSkillLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_cao_1", m_pSweepOnceButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_cao_2", m_pSweepManyButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "nom_time", m_pSweepCountAtlas);
    bound &= BindWidget(m_pRootWidget, kLayout, "nom_cdq", m_pTicketAtlas);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_fight", m_pFightButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView_gift", m_pDrops);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_saodang", m_pSweepArea);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_power", m_pPowerLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_power_nom", m_pPowerNumber);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_name_cdq_1", m_pSweepLockedNote);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_name_cdq_2", m_pSweepLevelNote);
    if (!bound) {
        return false;
    }
    // Gives the fight, sweep-once, sweep-many and buy buttons the tags 1 to 4 in that order;
    // buttonEvent tells them apart only by comparing the sender's tag with these.
    int tag = 1;
    for (engine::ui::Button* button :
         {m_pFightButton, m_pSweepOnceButton, m_pSweepManyButton, m_pBuyButton}) {
        ListenByTag(button, tag++, this, toucheventselector(UI_CopySceneInfo::buttonEvent));
    }
    m_pSweepLockedNote->setVisible(false);
    m_pSweepLevelNote->setVisible(false);
    return true;
}

// Without a stage row this uses id 0, which kindOfStage counts as a normal stage.
int UI_CopySceneInfo::kind() const
{
    return UI_CopySceneCategoryList::kindOfStage(m_pStageRow != nullptr ? m_pStageRow[0].iValue
                                                                        : 0);
}

// A missing ticket entry counts as zero, and a negative stored count is raised to zero.
int UI_CopySceneInfo::ticketsHeld()
{
    const std::map<int32_t, int32_t>& items = base()->getTreasuresRef();
    const auto found = items.find(kSweepTicket);
    return found != items.end() ? std::max(0, found->second) : 0;
}

// ---- Filling

void UI_CopySceneInfo::initData(int stage)
{
    // The row must be set first, because kind(), showSweepArea and updateMaxNum all read it.
    m_pStageRow = GetCopySceneItemCfg(stage);
    // collectDrops also sets m_pBossRow, which showBoss and the null check below depend on.
    const Drops drops = collectDrops(stage);
    showSweepArea(stage);
    // Runs before the sweep count atlas is written, so the atlas shows the fresh m_nSweepCount.
    updateMaxNum();
    m_pPowerLabel->setVisible(true);
    m_pPowerNumber->setVisible(true);
    m_pPowerNumber->setText(
        std::to_string(TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageEnergy)));
    // Normal stages hide the entries-left label and number; elite and activity stages show them.
    if (kind() == UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL) {
        m_pSurplusNumber->setVisible(false);
        m_pSurplusLabel->setVisible(false);
    }
    if (kind() != UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE) {
        m_pBuyButton->setVisible(false);
        m_pBuyButton->setTouchEnabled(false);
    }
    setAtlas(m_pSweepCountAtlas, m_nSweepCount);
    if (m_pBossRow == nullptr) {
        // A table fault, not the player's business: the panel goes on without boss and drops.
        SDK_Log("stage %d: no boss data", stage);
        return;
    }
    showBoss();
    setAtlas(m_pTicketAtlas, ticketsHeld());
    showDrops(drops);
}

// Clears the boss row first, so a stage with no enemy config returns empty lists with no boss, and
// initData then stops before showBoss.
UI_CopySceneInfo::Drops UI_CopySceneInfo::collectDrops(int stage)
{
    Drops drops;
    m_pBossRow = nullptr;
    const CopySceneEnemiesConfig::Enemies* enemies =
        CopySceneEnemiesConfig::getSingleton()->getCfg(stage);
    if (enemies == nullptr) {
        return drops;
    }
    for (const auto& entry : *enemies) {
        // A hero is listed only with an id of at least 1 and a drop chance above zero; a part or
        // item is listed for any nonzero id.
        const FIELD* row = reinterpret_cast<const FIELD*>(entry.second);
        const int hero = enemyCell(row, kEnemyDropHero);
        if (hero >= 1 && row[kEnemyDropChance].fValue > 0) {
            addOnce(drops.heroes, hero);
        }
        if (const int part = enemyCell(row, kEnemyDropPart)) {
            addOnce(drops.parts, part);
        }
        if (const int item = enemyCell(row, kEnemyDropItem)) {
            addOnce(drops.items, item);
        }
        // When several rows have the boss kind, the last one read is kept.
        if (enemyCell(row, kEnemyKind) == kBossKind) {
            m_pBossRow = row;
        }
    }
    // Each list is sorted by ascending id, so the cards appear in id order and not in enemy order.
    for (std::vector<int>* ids : {&drops.heroes, &drops.parts, &drops.items}) {
        std::sort(ids->begin(), ids->end());
    }
    return drops;
}

void UI_CopySceneInfo::showSweepArea(int stage)
{
    // The level that unlocks sweeping comes from the unlock table row for UNLOCK_SAODANG.
    const int unlockLevel = TableCellInt(
        TABLE_UNLOCKLEVEL, FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_SAODANG), kUnlockLevelColumn);
    bool available = true;
    // Activity stages never sweep, and normal stages need the stage to be cleared and the level
    // reached. Elite stages fall to the default branch and keep the area. For example, with a
    // highest cleared normal stage of 10305, stage 10306 hides the area even at a high level.
    switch (kind()) {
        case UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY:
            available = false;
            break;
        case UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL:
            available = stage <= player().m_nMaxNormalStage && player().m_nLevel >= unlockLevel;
            break;
        default:
            break;
    }
    if (available) {
        return;
    }
    m_pSweepArea->setVisible(false);
    m_pSweepOnceButton->setTouchEnabled(false);
    m_pSweepManyButton->setTouchEnabled(false);
    m_pSweepLockedNote->setVisible(true);
    // The level note shows only when the level is the reason; a stage not yet cleared shows the
    // locked note alone.
    m_pSweepLevelNote->setVisible(player().m_nLevel < unlockLevel);
}

void UI_CopySceneInfo::showBoss()
{
    const FIELD* hero = FindTableRow(TABLE_HERO, enemyCell(m_pBossRow, kEnemyHero));
    const char* picture = TableCellText(TABLE_HERO, hero, kHeroPicture);
    // An empty picture name leaves the boss image untouched.
    if (picture[0] != '\0') {
        LoadHeroAssets(picture, "role/");
        m_pBoss->loadTexture(picture, engine::ui::UI_TEX_TYPE_PLIST);
    }
    // Counts only the skills actually shown, so empty skill columns leave no gaps in the grid.
    int placed = 0;
    for (int column : kHeroSkillColumns) {
        const int skill = TableCellInt(TABLE_HERO, hero, column);
        if (skill == 0) {
            continue;
        }
        auto* icon = engine::ui::ImageView::create();
        icon->loadTexture(TableCellText(TABLE_SKILLDATA, GetSkillData(skill), kSkillIcon));
        icon->setScale(kSkillScale);
        const engine::CCSize size = icon->getSize();
        // Icons go three to a row, each column one full icon width apart and each row half an icon
        // height plus 10 lower. With an 80 by 80 icon, the fifth one (placed 4) is in column 1,
        // row 1: x = 20 + 80 = 100, y = 90 - (40 + 10) = 50.
        icon->setPosition(engine::CCPoint(
            kSkillLeft + 2 * kSkillScale * size.width * (placed % kSkillsPerRow),
            kSkillTop - (kSkillScale * size.height + kSkillGap) * (placed / kSkillsPerRow)));
        m_pSkillLayer->addChild(icon);
        ++placed;
    }
}

// The cards stand side by side at 0.7 of their size, heroes, then hero parts, then items, each
// beginning where the one before it ends and all on one line, whatever their own widths.
void UI_CopySceneInfo::showDrops(const Drops& drops)
{
    // Each card with its size (the item card keeps its own).
    std::vector<std::pair<Widget*, engine::CCSize>> cards;
    for (int id : drops.heroes) {
        UIHeroListCard* card = UIHeroListCard::create();
        if (card == nullptr) {
            continue;
        }
        HeroDynamicData hero;
        hero.m_nHeroId = id;
        card->initWithHeroData(id);
        card->initState(hero);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setHideLv(true);
        card->setHideNature(true);
        card->ignoreContentAdaptWithSize(false);
        cards.emplace_back(card, card->getSize());
    }
    for (int id : drops.parts) {
        // The part card is built by hand; on failed init it is released at once, and only after
        // success is it handed to autorelease.
        auto* card = new UI_HeroPartCard();
        if (!card->init()) {
            card->release();
            continue;
        }
        card->autorelease();
        card->initDataById(id, true);
        card->setNumVisible(false);
        // The explicitly qualified getSize calls use the card class's own size, and the widget
        // size is set to it so the layout below matches.
        card->setSize(card->UI_HeroPartCard::getSize());
        cards.emplace_back(card, card->UI_HeroPartCard::getSize());
    }
    for (int id : drops.items) {
        UITreasureCard* card = UITreasureCardHelper::createCard(id);
        if (card == nullptr) {
            continue;
        }
        card->setCountVisible(false);
        card->setNameVisible(false, true);
        card->setSize(card->UITreasureCard::getSize());
        cards.emplace_back(card, card->UITreasureCard::getSize());
    }
    // Worked through: cards 100 and 120 wide are centred at x = 35 and x = 70 + 42 = 112, and the
    // container ends 154 wide. The running width is cut to an int after each card, so fractions
    // are dropped card by card.
    int width = 0;
    for (const auto& [card, size] : cards) {
        card->setScale(kCardScale);
        CentreRewardCard(card,
                         engine::CCPoint(static_cast<float>(width) + kCardScale * size.width * 0.5f,
                                         kCardScale * size.height * 0.5f + kCardLift));
        m_pDrops->addChild(card);
        width = static_cast<int>(static_cast<float>(width) + kCardScale * size.width);
    }
    // Only the width changes; the scroll view keeps its height, so the drops scroll sideways.
    m_pDrops->setInnerContainerSize(
        engine::CCSize(static_cast<float>(width), m_pDrops->getInnerContainerSize().height));
    m_pDrops->setTouchEnabled(true);
}

// ---- Counts

// A stage without a daily limit sweeps as often as one request may ask, entered today or not.
void UI_CopySceneInfo::updateMaxNum()
{
    // Worked through: a limit of 3 with 1 entry today gives 2 remaining and 2 sweeps, then capped
    // at the configured most. With a limit of 0 the remaining value is zero or negative, and the
    // sweep count becomes that most.
    const int stage = m_pStageRow != nullptr ? m_pStageRow[0].iValue : 0;
    const int limit = TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageDailyLimit);
    m_nRemaining = limit - base()->getCopysceneTodayEnterNum(stage);
    m_nSweepCount = m_nRemaining;
    // The label shows the raw remaining value, before the sweep count is capped.
    m_pSurplusNumber->setText(FormatText("%d%s", {m_nRemaining, dictionary("IDS_20150228_times")}));
    const int most = config()->m_nMopupMaxRepeatCount;
    if (limit == 0) {
        m_nSweepCount = most;
    }
    m_nSweepCount = std::min(m_nSweepCount, most);
    // The buy button appears only on elite stages whose entries are used up; any other kind hides
    // it here.
    const bool buy = kind() == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE && m_nRemaining <= 0;
    m_pBuyButton->setVisible(buy);
    m_pBuyButton->setTouchEnabled(buy);
}

void UI_CopySceneInfo::refreshCounts()
{
    updateMaxNum();
    setAtlas(m_pSweepCountAtlas, m_nSweepCount);
    setAtlas(m_pTicketAtlas, ticketsHeld());
}

// ---- Buttons

void UI_CopySceneInfo::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Acts only on a completed touch, so press and move events do nothing.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    const int tag = static_cast<Widget*>(sender)->getTag();
    const int stage = m_pStageRow != nullptr ? m_pStageRow[0].iValue : 0;
    if (tag == m_pFightButton->getTag()) {
        fight();
    } else if (tag == m_pSweepOnceButton->getTag()) {
        sweepOnce();
    } else if (tag == m_pSweepManyButton->getTag()) {
        sweepMany();
    } else if (tag == m_pBuyButton->getTag()) {
        // The buy button opens the entries dialog for this stage directly, without the checks
        // fight and sweeps run.
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEntries, stage, 0);
    }
}

// The checks run in order: full hero bag, then elite entries, then energy. Only when all pass does
// the event to open the stage go out.
void UI_CopySceneInfo::fight()
{
    if (checkFullHero()) {
        return;
    }
    const int stage = m_pStageRow[0].iValue;
    const int limit = TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageDailyLimit);
    // Only elite stages with a daily limit are stopped for used-up entries here; a normal stage
    // with a limit is not.
    if (kind() == UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE && limit >= 1 &&
        m_nRemaining <= 0) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEntries, stage, 0);
        return;
    }
    if (player().m_nEnergy < TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageEnergy)) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEnergy, 0, 0);
        return;
    }
    game()->TransformEvent(EVENT_OPEN_LIST_ITEM, 0, 0, 0);
}

void UI_CopySceneInfo::sweepOnce()
{
    if (checkFullHero()) {
        return;
    }
    const int stage = m_pStageRow[0].iValue;
    // Sweeping needs the full three stars on the stage, whatever its kind.
    if (base()->getCopysceneStar(stage) < kFullStars) {
        game()->PopupSystemMsgBox(dictionary("IDS_20141117_Saodang_1").c_str());
        return;
    }
    // Unlike fight, this entry check applies to any kind of stage with a daily limit.
    if (TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageDailyLimit) >= 1 &&
        m_nRemaining <= 0) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEntries, stage, 0);
        return;
    }
    if (player().m_nEnergy < TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageEnergy)) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEnergy, 0, 0);
        return;
    }
    // A held ticket pays for the sweep, and the request goes out without a confirmation box.
    if (ticketsHeld() >= 1) {
        askSweep(1);
        return;
    }
    // Without tickets the player pays another way, which needs the configured VIP level; below it
    // the box offers the VIP panel instead.
    if (player().m_nVipLevel < config()->m_nMopupVipLevelForGem) {
        showBox(kVipBox, dictionary("IDS_20141115_4"), this,
                static_cast<SEL_MsgBoxButton>(&UI_CopySceneInfo::onGetVip));
        return;
    }
    showBox(kConfirmBox, FormatText(dictionary("IDS_20141115_2"), {1}), this,
            static_cast<SEL_MsgBoxButton>(&UI_CopySceneInfo::onSaoDangOne));
}

void UI_CopySceneInfo::sweepMany()
{
    if (checkFullHero()) {
        return;
    }
    const int stage = m_pStageRow[0].iValue;
    if (base()->getCopysceneStar(stage) < kFullStars) {
        game()->PopupSystemMsgBox(dictionary("IDS_20141117_Saodang_1").c_str());
        return;
    }
    // Sweeping many times has its own VIP level, checked before any counts.
    const int vipForMany = config()->m_nMopupVipLevelForMulti;
    if (player().m_nVipLevel < vipForMany) {
        showBox(kVipBox, FormatText(dictionary("IDS_20141115_3"), {vipForMany}), this,
                static_cast<SEL_MsgBoxButton>(&UI_CopySceneInfo::onGetVip));
        return;
    }
    // Recomputes the count from today's entries so the checks below use current numbers, not those
    // from when the panel opened.
    updateMaxNum();
    if (TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageDailyLimit) >= 1 &&
        m_nSweepCount <= 0) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEntries, stage, 0);
        return;
    }
    // Energy for every sweep is needed up front: 5 sweeps of a 6-energy stage need 30.
    const int cost = m_nSweepCount * TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageEnergy);
    if (player().m_nEnergy < cost) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuyEnergy, 0, 0);
        return;
    }
    const int tickets = ticketsHeld();
    if (tickets >= m_nSweepCount) {
        askSweep(m_nSweepCount);
        return;
    }
    // The prompt names only the shortfall (5 sweeps with 3 tickets say 2), but confirming asks for
    // all m_nSweepCount sweeps.
    showBox(kConfirmBox, FormatText(dictionary("IDS_20141115_2"), {m_nSweepCount - tickets}), this,
            static_cast<SEL_MsgBoxButton>(&UI_CopySceneInfo::onSaoDangSame));
}

void UI_CopySceneInfo::askSweep(int times)
{
    // A second tap while a request is out, or a count below one, sends nothing.
    if (m_bSweepWaiting || times < 1) {
        return;
    }
    // The flag is set before the request goes out; HandlerEvent clears it when the results panel
    // opens or the waiting ends.
    m_bSweepWaiting = true;
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->askSweepPVE(m_pStageRow[0].iValue, times);
}

UIMsgBox* UI_CopySceneInfo::showBox(const char* layout, const std::string& prompt,
                                    engine::CCObject* target, SEL_MsgBoxButton listener)
{
    return showBoxOn(m_pRootWidget, layout, prompt, target, listener, kBoxZOrder);
}

UIMsgBox* UI_CopySceneInfo::showBoxOn(engine::ui::Widget* parent, const char* layout,
                                      const std::string& prompt, engine::CCObject* target,
                                      SEL_MsgBoxButton listener, int zOrder)
{
    // A box that fails to init or to load its layout is released, and the caller gets null and
    // shows nothing.
    auto* box = new UIMsgBox();
    if (!box->init() || !box->loadModel(layout)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    box->setPrompt(prompt.c_str());
    box->addButtonTouchEventListener(target, listener);
    // The details hang in the chapter list, away from the screen's corner.
    box->showOn(parent, zOrder);
    return box;
}

void UI_CopySceneInfo::onGetVip(engine::CCObject* /*sender*/, int tag)
{
    // Only the confirm button acts; any other tag just lets the box close.
    if (tag == kBoxConfirmTag) {
        game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_VIP, 0, 0);
    }
}

void UI_CopySceneInfo::onSaoDangOne(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kBoxConfirmTag) {
        askSweep(1);
    }
}

void UI_CopySceneInfo::onSaoDangSame(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kBoxConfirmTag) {
        askSweep(m_nSweepCount);
    }
}

// True when the bag is full and the box is up, which tells fight and both sweeps to stop.
bool UI_CopySceneInfo::checkFullHero()
{
    return offerWaysOutOfFullBag(m_pRootWidget, this,
                                 static_cast<SEL_MsgBoxButton>(&UI_CopySceneInfo::msgBoxEvent));
}

bool UI_CopySceneInfo::offerWaysOutOfFullBag(Widget* parent, engine::CCObject* target,
                                             SEL_MsgBoxButton listener, int arriving,
                                             const char* promptKey, int zOrder)
{
    // Worked through: 100 places holding 100 heroes with 1 arriving gives 101 > 100, so the box
    // opens. An exact fit still counts as room.
    if (static_cast<int>(base()->getHeroesRef().size()) + arriving <=
        game()->GetDataCenter()->getPlayerData()->getHeroCellNum()) {
        return false;
    }
    // Resets the enhance list's statics before the box shows, so the enhance panel opened from it
    // starts in target-choosing mode with nothing chosen.
    UI_HeroListForEnhance::s_bChooseTarget = true;
    UI_HeroListForEnhance::s_vMainHero.clear();
    UI_HeroListForEnhance::s_vSrcHeroes.clear();
    UIMsgBox* box =
        showBoxOn(parent, kFullHeroBox, dictionary(promptKey), target, listener, zOrder);
    if (box != nullptr) {
        // The buy-places and break-down buttons send their game events straight from the box; only
        // the enhance button goes through the listener.
        EventDefine buySlots;
        buySlots.index = EVENT_SHOW_BUY_DIALOG;
        buySlots.nParam1 = kBuyHeroSlots;
        box->setBtnGameEvent(kFullHeroBuySlotsTag, buySlots);
        EventDefine resolve;
        resolve.index = EVENT_PUSH_PANEL;
        resolve.nParam1 = PANEL_HERO_RESOLVE;
        box->setBtnGameEvent(kFullHeroResolveTag, resolve);
    }
    return true;
}

void UI_CopySceneInfo::msgBoxEvent(engine::CCObject* /*sender*/, int tag)
{
    openEnhanceFromFullBag(tag);
}

void UI_CopySceneInfo::openEnhanceFromFullBag(int tag)
{
    // Only the enhance button's tag opens anything.
    if (tag != kFullHeroEnhanceTag) {
        return;
    }
    // While enhancing is locked, a tip with the unlock condition shows instead of the panel.
    if (gIsLock(UNLOCK_HERO_ENHANCE)) {
        game()->PopupSystemTips(
            UnlockActionText(FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_HERO_ENHANCE)).c_str());
        return;
    }
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_LIST_FOR_ENHANCE, 0, 0);
}

// ---- Refreshes

void UI_CopySceneInfo::onEnter()
{
    UIBase::onEnter();
    // Registers for game events and player data changes here and drops both in onExit, so a panel
    // off screen gets neither.
    beginHandler();
    BeginObserver(SUBJECT_PLAYER_DATA);
    showGuideStep();
}

void UI_CopySceneInfo::onExit()
{
    endHandler();
    EndObserver(SUBJECT_PLAYER_DATA);
    UIBase::onExit();
}

void UI_CopySceneInfo::showGuideStep()
{
    // Picks the next guide step from the current one. The first matching test wins, so the two
    // guide checks apply only when the current step is neither 41 nor 504, and step 1700 only when
    // neither guide check matches.
    const int current = BeginnerGuideLayer::getCurStepId();
    const BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    int next = -1;
    if (current == 41) {
        next = 503;
    } else if (current == 504) {
        next = 95;
    } else if (guide != nullptr && guide->isGuidingEnterBattle_2()) {
        next = 1621;
    } else if (guide != nullptr && guide->isGuidingEnterBattle_3()) {
        next = 1631;
    } else if (current == 1700) {
        next = 1701;
    }
    if (next >= 0) {
        BeginnerGuideLayer::ShowBeginnerGuide(next, nullptr);
    }
}

int UI_CopySceneInfo::HandlerEvent(EventDefine const& event)
{
    // Opening the sweep result panel ends a request, as does a waiting event whose first parameter
    // is zero. Only the result panel also refreshes the counts.
    const bool resultsOpen =
        event.index == EVENT_SHOW_POPUP_PANEL && event.nParam1 == PANEL_SAODANG;
    if (resultsOpen || (event.index == EVENT_WAITING && event.nParam1 == 0)) {
        m_bSweepWaiting = false;
    }
    if (resultsOpen) {
        refreshCounts();
    }
    // Always returns 0, whatever the event.
    return 0;
}

// Any player data change refreshes the counts and ticket number, whatever its subject or kind.
void UI_CopySceneInfo::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*kind*/)
{
    refreshCounts();
}
