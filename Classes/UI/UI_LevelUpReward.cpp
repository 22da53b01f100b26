/*
 * Builds the level-up popup and paces it. initForData fills the level, the limit texts and the
 * reward rows, then plays "go". After the entry animation, chained scheduleOnce calls play
 * "lvlup_1", "lvlup_2" and "lvlup_3", then this level's reward icons, then the next reward level's
 * icons. Touch stays disabled until that last step, so buttonEvent can only fire after every step
 * has run. A tap then opens the notice for the lowest unannounced feature unlocked at this level,
 * or sends the guide data and dispatches the follow-up events.
 */
#include "Classes/UI/UI_LevelUpReward.h"

#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_RewardItem.h"
#include "Classes/UI/UI_UnlockInfo.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_shengjijiangli.ExportJson";
// These are the timelines onExit stops, so none of them keeps running after the popup leaves.
const char* const kTimelines[] = {"go", "lvlup_1", "lvlup_2", "lvlup_3"};
const char* const kLevelUpSound = "sound/lvup.wav";

// t_PlayerLevelUpRewards: five rewards of three columns from column 1.
const int kRewardColumns = 1;
// Reward k of a row starts at column 1 + 3k: kind, then two values. So the five rewards use
// columns 1, 4, 7, 10 and 13.
const int kRewardsPerRow = 5;
// t_PlayerLevelConfig: the energy granted on reaching the level.
const int kEnergyGrantedColumn = 11;

// The guide step a player who reaches level 12 is shown.
const int kGuideLevel = 12;
const int kGuideStep = 130;

// The steps, from the end of the entry animation.
const float kSecondStep = 0.4f;
const float kThirdStep = 0.4f;
const float kIconStep = 0.5f;

// The first row, in file order, of a level above the given one; null when there is none.
const FIELD* nextRewardRow(int level)
{
    const FIELD* next = nullptr;
    ForEachTableRow(TABLE_PLAYERLEVELUPREWARDS, [&](const FIELD* row) {
        // The `next == nullptr` test keeps the first match, so later rows, even of lower levels,
        // cannot replace it.
        if (next == nullptr && TableCellInt(TABLE_PLAYERLEVELUPREWARDS, row, 0) > level) {
            next = row;
        }
    });
    return next;
}

std::string dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

}  // namespace

UI_LevelUpReward* UI_LevelUpReward::create()
{
    auto* screen = new UI_LevelUpReward();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_LevelUpReward::UI_LevelUpReward()
    : m_pNextBlock(nullptr),
      m_pNextLevel(nullptr),
      m_pGiftBlock(nullptr),
      m_pTexts{},
      m_pLevel(nullptr),
      m_nLevel(0),
      m_pThisRow(nullptr),
      m_pNextRow(nullptr)
{
}

UI_LevelUpReward::~UI_LevelUpReward() = default;

bool UI_LevelUpReward::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "Panel_next", m_pNextBlock);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_num", m_pNextLevel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_gift", m_pGiftBlock);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvup_1", m_pTexts[0]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvup_2", m_pTexts[1]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvup_3", m_pTexts[2]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvup_4", m_pTexts[3]);
    bound &= BindWidget(m_pRootWidget, kLayout, "num_lv", m_pLevel);
    if (!bound) {
        return false;
    }
    // Touch stays off until showNextReward, so the player cannot dismiss the popup while its steps
    // are still playing.
    m_pRootWidget->setTouchEnabled(false);
    m_pRootWidget->addTouchEventListener(this, toucheventselector(UI_LevelUpReward::buttonEvent));
    PlayUIEffect(kLevelUpSound);
    initForData();
    return true;
}

void UI_LevelUpReward::initForData()
{
    PlayerData* player = Game::sharedGame()->GetDataCenter()->getPlayerData();
    m_nLevel = player->m_playerInfo.m_nLevel;
    const std::string level = std::to_string(m_nLevel);
    // The level is reported to statistics each time the popup is built.
    StatisticsBridge::sharedStatisticsBridge()->UserLevelUp(level.c_str());
    m_pLevel->setStringValue(level);

    m_pThisRow = FindTableRow(TABLE_PLAYERLEVELUPREWARDS, m_nLevel);
    m_pGiftBlock->setZOrder(2);
    // The gift block shows only when this exact level has a reward row.
    m_pGiftBlock->setVisible(m_pThisRow != nullptr);
    m_pNextRow = nextRewardRow(m_nLevel);
    if (m_pNextRow != nullptr) {
        m_pNextLevel->setStringValue(
            std::to_string(TableCellInt(TABLE_PLAYERLEVELUPREWARDS, m_pNextRow, 0)));
    } else {
        // With no higher reward level left, the whole next-level block is hidden.
        m_pNextBlock->setVisible(false);
    }

    m_pTexts[0]->setText(
        FormatText(dictionary("IDS_PlayerLvupTo"), {player->m_playerInfo.GetNickName(), m_nLevel}));
    m_pTexts[2]->setText(FormatText(dictionary("IDS_VitAddTo"), {player->getMaxVit()}));
    const FIELD* levelRow = GetPlayerLevelCfg(m_nLevel);
    m_pTexts[3]->setText(
        FormatText(dictionary("IDS_Lv_Tiliadd_1"),
                   {TableCellInt(TABLE_PLAYERLEVELCONFIG, levelRow, kEnergyGrantedColumn)}));
    m_pTexts[1]->setText(
        FormatText(dictionary("IDS_FriendCellAddTo"), {player->maxFriendLimitNum()}));
    PlayTimeline(m_pRootWidget, "go");
}

void UI_LevelUpReward::onEnterAnimationCompleted()
{
    PlayTimeline(m_pRootWidget, "lvlup_1");
    // The guide is triggered only when the new level equals 12. The popup's steps carry on beside
    // it.
    if (m_nLevel == kGuideLevel) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideStep, nullptr);
    }
    // Timeline from here: 0.4 s to "lvlup_2", 0.4 s more to "lvlup_3", then 0.5 s to this level's
    // icons and 0.5 s more to the next level's icons and touch.
    scheduleOnce(schedule_selector(UI_LevelUpReward::showNextAnimation1), kSecondStep);
}

void UI_LevelUpReward::showNextAnimation1(float /*elapsed*/)
{
    PlayTimeline(m_pRootWidget, "lvlup_2");
    scheduleOnce(schedule_selector(UI_LevelUpReward::showNextAnimation2), kThirdStep);
}

void UI_LevelUpReward::showNextAnimation2(float /*elapsed*/)
{
    PlayTimeline(m_pRootWidget, "lvlup_3");
    scheduleOnce(schedule_selector(UI_LevelUpReward::showNextAnimation3), kIconStep);
}

void UI_LevelUpReward::showNextAnimation3(float elapsed)
{
    // A level with no reward row goes straight to the next-level step. This skips the extra 0.5 s
    // icon wait.
    if (m_pThisRow == nullptr) {
        showNextReward(elapsed);
        return;
    }
    placeRewardIcons(m_pThisRow, kThisLevelScale, kThisLevelPlaceholder, kThisLevelFirstTag);
    scheduleOnce(schedule_selector(UI_LevelUpReward::showNextReward), kIconStep);
}

void UI_LevelUpReward::showNextReward(float /*elapsed*/)
{
    if (m_pNextRow != nullptr) {
        placeRewardIcons(m_pNextRow, kNextLevelScale, kNextLevelPlaceholder, kNextLevelFirstTag);
    }
    m_pRootWidget->setTouchEnabled(true);
}

void UI_LevelUpReward::placeRewardIcons(const FIELD* row, float scale, int placeholder,
                                        int firstTag)
{
    const std::string name = "item" + std::to_string(placeholder);
    auto* place = FindWidget<engine::ui::Widget>(m_pRootWidget, name.c_str());
    // The icons are added to the placeholder's parent, so a placeholder without a parent is
    // treated like a missing one.
    if (place == nullptr || place->getParent() == nullptr) {
        SDK_Log("layout %s has no %s: its rewards not shown", kLayout, name.c_str());
        return;
    }
    std::vector<UI_RewardItem*> icons;
    for (int reward = 0; reward < kRewardsPerRow; ++reward) {
        const int column = kRewardColumns + reward * 3;
        const int kind = TableCellInt(TABLE_PLAYERLEVELUPREWARDS, row, column, -1);
        // A missing kind cell reads as -1. That reward slot is skipped and the rest are still
        // placed.
        if (kind == -1) {
            continue;
        }
        auto* icon = new UI_RewardItem();
        if (!icon->init()) {
            delete icon;
            continue;
        }
        icon->autorelease();
        icon->setData(kind, TableCellInt(TABLE_PLAYERLEVELUPREWARDS, row, column + 1),
                      TableCellInt(TABLE_PLAYERLEVELUPREWARDS, row, column + 2));
        // Tags count only the icons actually placed, so skipped slots leave no gaps. This level's
        // three icons get tags 9, 10 and 11.
        icon->setTag(firstTag + static_cast<int>(icons.size()));
        icon->setScale(scale);
        place->getParent()->addChild(icon);
        icons.push_back(icon);
    }
    const float step = place->getSize().width * scale + kIconGap;
    // Positions are centred on x 0. For three icons, a placeholder width of 100 and scale 0.8:
    // step = 80 + 30 = 110, middle = 110, so x = -110, 0, 110.
    const float middle = (static_cast<float>(icons.size()) - 1) * step / 2;
    for (size_t k = 0; k < icons.size(); ++k) {
        icons[k]->setPositionX(static_cast<float>(k) * step - middle);
    }
}

void UI_LevelUpReward::buttonEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    Game* game = Game::sharedGame();
    game->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
    // The lowest feature this level opens that has not been announced; every row is looked at,
    // so that a gap in the ids hides none.
    int opened = 0;
    ForEachTableRow(TABLE_UNLOCKLEVEL, [&](const FIELD* row) {
        const int id = TableCellInt(TABLE_UNLOCKLEVEL, row, 0);
        // Example: rows 4 and 7 both unlock at level 12 and id 4 is already announced. Then
        // `opened` ends as 7.
        if (TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn) == m_nLevel &&
            (opened == 0 || id < opened) && id >= 1 && !game->getUnlockById(id)) {
            opened = id;
        }
    });
    if (opened != 0) {
        // The chosen id is passed through UI_UnlockInfo's static before the unlock notice panel is
        // requested.
        UI_UnlockInfo::UnlockId = opened;
        game->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_UNLOCK_INFO, 0, 0);
        return;
    }
    // When no feature needs announcing, the guide data is sent, then popup panel -1 and an unlock
    // check are requested.
    game->GetDataCenter()->getBeginnerData()->SendToGuide();
    game->TransformEvent(EVENT_SHOW_POPUP_PANEL, -1, 0, 0);
    game->TransformEvent(EVENT_CHECK_UNLOCK, 0, 0, 0);
}

void UI_LevelUpReward::onExit()
{
    for (const char* name : kTimelines) {
        engine::extension::ActionObject* timeline = FindTimeline(m_pRootWidget, name);
        if (timeline != nullptr && timeline->isPlaying()) {
            timeline->stop();
        }
    }
    // The base onExit also stops "enter" and "quit" and lifts the touch block.
    UI_MainCCSLayer::onExit();
    // Lowering the flag here means the hub will not open the popup again until the level rises
    // again.
    Is_LevelUp = false;
}
