// The tower screen.
//
// ---- Building and the floor view
// ---- Fight, reset and the team's slots
// ---- Rewards and restraint popups
// ---- Gift and the walk to the next floor
// ---- The report's answer
#include "Classes/UI/Babel/UI_BabelBattle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/Babel/BabelHeroBall.h"
#include "Classes/UI/Babel/BabelItem.h"
#include "Classes/UI/Babel/BabelShowSim.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_ttt_2.ExportJson";
const char* const kMapLayout = "ui/ui_ttt_map.ExportJson";
const char* const kSlotLayout = "ui/ui_ttt_2_ys.ExportJson";
const char* const kRewardsLayout = "ui/ui_ttt_gift.ExportJson";
const char* const kRewardRowLayout = "ui/ui_ttt_gift_ys1.ExportJson";
const char* const kRestrictLayout = "ui/ui_ttt_e.ExportJson";
const char* const kGiftLayout = "ui/ui_ttt_3.ExportJson";
const char* const kNoticeBox = "ui_tishijm_5.ExportJson";
const char* const kConfirmBox = "ui_tishijm_4.ExportJson";
const char* const kTakenDaily = "ui_all/ui_batton_ylq.png";
const char* const kUnreachedFloor = "ui_all/ui_mail_lingqu.png";
// Each file is registered in init through addArmatureInfo, which records it in m_setArmatures so
// that onExit unregisters exactly these files again.
const char* const kScreenArmatures[] = {
    "anim/anim_npc_hero.ExportJson",   "effects/anim_gh_lan.ExportJson",
    "anim/anim_wingeff_01.ExportJson", "anim/anim_wingeff_02.ExportJson",
    "anim/anim_wingeff_03.ExportJson", "anim/anim_wingeff_04.ExportJson",
    "anim/anim_wingeff_05.ExportJson", "anim/anim_wingeff_06.ExportJson",
};

// The reward and restraint popups sit at kPopupZ above the screen; message boxes go far above them
// at kBoxZ.
const int kPopupZ = 100;
const int kBoxZ = 99999;
// The tag a message box hands its listener for the confirming button; the two reset listeners send
// a request only for this tag.
const int kConfirmTag = 2;
const int kPreviewItems = 5;
const int kRewardItems = 4;
const int kRestrictItems = 5;
const int kGiftItems = 5;
// Tower-table column holding the restraint column's index; showRestrict adds one to it before
// reading the restraint table.
const int kRestrictColumn = 1;
// Read in fightChecksPass: a floor's row here gives the player level the floor needs, compared
// against the player's level.
const int kLevelNeedColumn = 15;
// VIP-table column holding the number of resets a day allowed at that VIP level, compared in
// buttonResetBattle with today's count.
const int kResetsColumn = 8;
// An enemy's bar never shows less than this while it stands.
const int kLeastEnemyBar = 10;
// Delays in seconds: 0.2 from the quit timeline to the rebuilt floor, 0.3 for the reward popup's
// quit timeline, 2.0 and then 2.5 for the two legs of the walk, and 1.0 between red-point checks.
const float kNextLevelDelay = 0.2f;
const float kRewardsCloseDelay = 0.3f;
const float kWalkDoorTime = 2.0f;
const float kWalkFloorTime = 2.5f;
const float kRedPointInterval = 1.0f;
// Guide step ids used in onEnterAnimationCompleted: kGuideEntered leads on to kGuideFloor, and
// kGuideReturned leads on to kGuideDone after the tower is marked as guided.
const int kGuideEntered = 1401;
const int kGuideFloor = 1402;
const int kGuideReturned = 1407;
const int kGuideDone = 1408;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

const PlayerInfo& player()
{
    return game()->GetDataCenter()->getPlayerData()->m_playerInfo;
}

std::string word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

std::string number(int value)
{
    return std::to_string(value);
}

const char* numbered(const char* format, int position)
{
    // One static buffer serves every call, so a name holds only until the next call; callers hand
    // it straight to FindWidget. For example, ("layer_i_%d", 3) gives "layer_i_3".
    static char name[32];
    std::snprintf(name, sizeof name, format, position);
    return name;
}

// Writes a number into a label or label atlas of that name; a layout without it shows nothing.
void showNumber(Widget* root, const char* name, int value)
{
    Widget* widget = FindWidget<Widget>(root, name);
    if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
        label->setText(number(value));
    } else if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
        atlas->setStringValue(number(value));
    }
}

// A holder of item icons emptied: the icons are plain nodes, which a widget keeps apart.
void emptyHolder(Widget* holder)
{
    holder->removeAllChildren();
    holder->removeAllNodes();
}

// A remembered fraction in whole percent, the product taken in float as the bars always were
// (0.7f shows 70, where the exact product in double would truncate to 69). The server's fraction
// may be anything a float holds: a product past int's range reads as its nearer end.
int wholePercent(float fraction)
{
    return ClampToInt(static_cast<double>(fraction * 100.0f));
}

void setBarPercent(Widget* root, const char* name, int percent)
{
    if (auto* bar = FindWidget<engine::ui::LoadingBar>(root, name)) {
        bar->setPercent(percent);
    }
}

// A button that cannot be pressed (yet, or any more): dimmed, deaf, its caption swapped.
void dimButton(Button* button, const char* caption)
{
    button->setBright(false);
    button->setTouchEnabled(false);
    if (auto* label = FindWidget<ImageView>(button, "lq")) {
        label->loadTexture(caption, engine::ui::UI_TEX_TYPE_PLIST);
        label->setVisible(true);
    }
}

Widget* loadPopup(const char* path)
{
    Widget* popup = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path);
    if (popup == nullptr) {
        SDK_Log("tower popup %s cannot be read", path);
    }
    return popup;
}

}  // namespace

// ---- Building and the floor view

UI_BabelBattle* UI_BabelBattle::create()
{
    auto* screen = new UI_BabelBattle();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_BabelBattle::UI_BabelBattle()
    : m_nBattleLevel(0),
      m_pMapRoot(nullptr),
      m_pShowLayer(nullptr),
      m_pEnemyScore(nullptr),
      m_pTeamScore(nullptr),
      m_pLevel(nullptr),
      m_pName(nullptr),
      m_pGold(nullptr),
      m_pGems(nullptr),
      m_pEnemyLayer(nullptr),
      m_pHeroLayer(nullptr),
      m_pRewardButton(nullptr),
      m_pDailyButton(nullptr),
      m_bShowing(false),
      m_bAwaitingReport(false)
{
}

UI_BabelBattle::~UI_BabelBattle() = default;

bool UI_BabelBattle::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The map is added first and the show layer second, both at z 0, so gifts and results on the
    // show layer draw over the map. A map or layout that cannot be read fails init.
    m_pMapRoot = loadPopup(kMapLayout);
    if (m_pMapRoot == nullptr) {
        return false;
    }
    addChild(m_pMapRoot, 0, kTagMap);
    m_pShowLayer = engine::ui::Layout::create();
    addChild(m_pShowLayer, 0, kTagShow);
    if (!loadLayout(kLayout)) {
        return false;
    }
    m_pRootWidget->setTag(kTagScreen);
    for (const char* file : kScreenArmatures) {
        addArmatureInfo(file);
    }
    if (!bindScreen()) {
        return false;
    }
    updateUI();
    // The red point is rechecked every second until unscheduleAllSelectors in onExit stops it.
    schedule(schedule_selector(UI_BabelBattle::updateRedPoint), kRedPointInterval);
    return true;
}

bool UI_BabelBattle::bindScreen()
{
    Button* back = nullptr;
    Button* fight = nullptr;
    Button* reset = nullptr;
    Button* restrain = nullptr;
    // Each bind runs even after one fails, because &= does not short-circuit; init fails if any
    // widget is missing, before any listener is attached.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_fight", fight);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_cz", reset);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_f", m_pRewardButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_sx", restrain);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num_e", m_pEnemyScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num_i", m_pTeamScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "cengnum", m_pLevel);
    bound &= BindWidget(m_pRootWidget, kLayout, "player_name", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "player_gold_number", m_pGold);
    bound &= BindWidget(m_pRootWidget, kLayout, "player_gem_number", m_pGems);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_enemy", m_pEnemyLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_heros", m_pHeroLayer);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonBackTouched));
    fight->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonStartBattle));
    reset->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonResetBattle));
    m_pRewardButton->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonReward));
    restrain->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonRestrict));
    return true;
}

void UI_BabelBattle::onEnter()
{
    UI_MainCCSLayer::onEnter();
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    beginHandler();
}

void UI_BabelBattle::onExit()
{
    unscheduleAllSelectors();
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    auto* armatures = engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    // Only files this screen registered are unregistered, and the set is emptied so none is
    // removed twice.
    for (const std::string& file : m_setArmatures) {
        armatures->removeArmatureFileInfo(file.c_str());
    }
    m_setArmatures.clear();
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_BabelBattle::onEnterAnimationCompleted()
{
    switch (BeginnerGuideLayer::getCurStepId()) {
        case kGuideEntered:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideFloor, nullptr);
            break;
        case kGuideReturned:
            game()->GetDataCenter()->getBeginnerData()->SetBabelGuided();
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideDone, nullptr);
            break;
        default:
            break;
    }
}

void UI_BabelBattle::onQuitAnimationStart() {}

int UI_BabelBattle::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_BABEL_NEXT_LEVEL:
            // The report is settled, the quit timeline plays, and 0.2 s later onGotoNextLevel
            // rebuilds the floor.
            reportAnswered();
            PlayTimeline(m_pRootWidget, "quit");
            scheduleOnce(schedule_selector(UI_BabelBattle::onGotoNextLevel), kNextLevelDelay);
            break;
        case EVENT_BABEL_LEVEL_GIFT:
            reportAnswered();
            // The gift popup's button starts the walk that ends in onGotoNextLevel.
            showNowLevelBabelGift();
            break;
        case EVENT_WAITING:
            if (event.nParam1 == 0) {
                // refreshDailyButton returns at once unless the reward popup is open, since
                // m_pDailyButton is null otherwise.
                refreshDailyButton();
            }
            break;
        case EVENT_SERVER_REFUSAL:
            // Nothing else is asked while the report is out, so the error reply is its refusal.
            if (m_bAwaitingReport) {
                reportRefused(event.nParam1);
            }
            break;
        case EVENT_PUSH_PANEL:
            // The tower-information reply of the plain kind asks for this screen: the server
            // stated the tower without settling the report.
            if (event.nParam1 == PANEL_BABEL_BATTLE && m_bAwaitingReport) {
                reportStated();
            }
            break;
        default:
            break;
    }
    // Every event is answered with 1, handled or not.
    return 1;
}

void UI_BabelBattle::addArmatureInfo(const char* file)
{
    // A null name or one shorter than two characters is skipped. A file already in the set is
    // unregistered before being added again, so it is registered once and recorded once.
    if (file == nullptr || std::string(file).size() < 2) {
        return;
    }
    auto* armatures = engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    if (!m_setArmatures.insert(file).second) {
        armatures->removeArmatureFileInfo(file);
    }
    armatures->addArmatureFileInfo(file);
}

void UI_BabelBattle::updateUI()
{
    // m_floor is reset before the lookup fills it, so anything the lookup leaves untouched does
    // not carry over from the previous floor.
    m_floor = _Babel_Info_();
    GetBabelInfo(base()->GetNowBabelLevel(), m_floor);
    if (auto* map = FindWidget<ImageView>(m_pMapRoot, "map");
        map != nullptr && !m_floor.m_strText.empty()) {
        map->loadTexture(m_floor.m_strText.c_str());
    }
    showFloorLabels();
    showDropPreview();
    showEnemies();
    showTeam();
}

void UI_BabelBattle::showFloorLabels()
{
    // Scores are summed in long long and clamped, so a team of large scores cannot overflow the
    // label's int.
    long long enemyScore = 0;
    for (const _Babel_Targethero_Info_& enemy : m_floor.m_vecTargetHeroes) {
        enemyScore += enemy.m_nSecond;
    }
    m_pEnemyScore->setStringValue(number(ClampToInt(enemyScore)));
    m_pLevel->setStringValue(number(m_floor.m_nFloor));
    m_pName->setText(PeerText(player().m_szNickName, sizeof player().m_szNickName));
    const PersonalBaseSimpleInfo& purse = base()->getPersonalBaseData()->m_SimpleInfo;
    m_pGold->setText(number(purse.m_nGold));
    m_pGems->setText(number(purse.m_nGems));
}

void UI_BabelBattle::putItem(Widget* root, const char* format, int position, int kind, int id,
                             int count)
{
    auto* holder = FindWidget<Widget>(root, numbered(format, position));
    if (holder == nullptr) {
        return;
    }
    // The holder is emptied first, so a refill replaces older icons; the new icon is centred in
    // the holder.
    emptyHolder(holder);
    if (BabelItem* item = BabelItem::create(kind, id, count)) {
        const engine::CCSize size = holder->getSize();
        item->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
        holder->addChild(item);
    }
}

void UI_BabelBattle::showDropPreview()
{
    // Holders past the floor's drops are emptied so a previous floor's icons do not linger: two
    // drops fill layer_i_1 and layer_i_2 and empty layer_i_3 to layer_i_5.
    const int shown = std::min<int>(m_floor.m_vecDropItems.size(), kPreviewItems);
    for (int i = 1; i <= kPreviewItems; ++i) {
        if (i > shown) {
            if (auto* holder = FindWidget<Widget>(m_pRootWidget, numbered("layer_i_%d", i))) {
                emptyHolder(holder);
            }
            continue;
        }
        const _Babel_DropItem_Info_& drop = m_floor.m_vecDropItems[i - 1];
        putItem(m_pRootWidget, "layer_i_%d", i, drop.m_anValue[0], drop.m_anValue[1],
                drop.m_anValue[2]);
    }
}

Widget* UI_BabelBattle::loadSlot(engine::ui::Layout* holder, int slot)
{
    Widget* widget = CloneLayoutTemplate(kSlotLayout);
    if (widget == nullptr) {
        return nullptr;
    }
    // Slots are spaced across the enemy layer's width in kSlots equal steps from slot 0 at the
    // left; the hero layer uses the same spacing.
    widget->setPosition(engine::CCPoint(slot * m_pEnemyLayer->getSize().width / kSlots, 0));
    holder->addChild(widget);
    ShowWidget(FindWidget<Widget>(widget, "hero"), false);
    return widget;
}

void UI_BabelBattle::showEnemies()
{
    m_pEnemyLayer->removeAllChildren();
    std::vector<float> fractions;
    // Bars are set only when the server gave exactly one fraction per enemy; otherwise each bar
    // keeps the layout's value.
    base()->GetBabelTargetHpPercent(fractions);
    const std::vector<_Babel_Targethero_Info_>& enemies = m_floor.m_vecTargetHeroes;
    for (size_t i = 0; i < enemies.size(); ++i) {
        Widget* widget = loadSlot(m_pEnemyLayer, static_cast<int>(i));
        if (widget == nullptr) {
            return;
        }
        ShowWidget(FindWidget<Widget>(widget, "hero_add"), false);
        const int score = enemies[i].m_nSecond;
        if (BabelHeroBall* ball =
                BabelHeroBall::create(nullptr, enemies[i].m_nFirst, score, 1.0f, true, false)) {
            const engine::CCSize size = widget->getSize();
            ball->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
            widget->addChild(ball);
        }
        if (fractions.size() == enemies.size()) {
            const float fraction = fractions[i];
            // A fraction of 0.05 shows 10 and 0.25 shows 25.
            setBarPercent(widget, "hp", fraction < 0.1f ? kLeastEnemyBar : wholePercent(fraction));
        }
        showNumber(widget, "fightpiont_num", score);
    }
}

void UI_BabelBattle::showTeam()
{
    m_pHeroLayer->removeAllChildren();
    m_vecTeam.clear();
    base()->GetBabelBattleHeroInfo(m_vecTeam);
    long long total = 0;
    // At most kSlots slots are built, fewer if the team list is shorter.
    for (int slot = 0; slot < kSlots && slot < static_cast<int>(m_vecTeam.size()); ++slot) {
        Widget* widget = loadSlot(m_pHeroLayer, slot);
        if (widget == nullptr) {
            return;
        }
        auto* add = FindWidget<ImageView>(widget, "hero_add");
        const HeroDynamicData& hero = m_vecTeam[slot];
        // A hero id below 1 marks an empty slot: its score reads 0, it gets no bar or ball, and
        // the add image is shown.
        if (hero.m_nHeroId < 1) {
            showNumber(widget, "fightpiont_num", 0);
            ShowWidget(add, true);
        } else {
            const int score = gGetHeroBattleScore(hero);
            const float fraction = base()->GetBabelHeroHpPercent(hero.m_Guid);
            ShowWidget(add, false);
            setBarPercent(widget, "hp", wholePercent(fraction));
            if (BabelHeroBall* ball =
                    BabelHeroBall::create(&hero, hero.m_nHeroId, score, fraction, false, false)) {
                const engine::CCSize size = widget->getSize();
                ball->setPosition(engine::CCPoint(size.width / 2, size.height / 2));
                widget->addChild(ball);
            }
            showNumber(widget, "fightpiont_num", score);
            total += score;
        }
        // Every slot's add image carries the slot number as its tag, which onHeroHeadTouched
        // passes to ReadySetBabelTeam.
        if (add != nullptr) {
            add->setTag(slot);
            add->setTouchEnabled(true);
            add->addTouchEventListener(this, toucheventselector(UI_BabelBattle::onHeroHeadTouched));
        }
    }
    // Only filled slots add to the total.
    m_pTeamScore->setStringValue(number(ClampToInt(total)));
}

// ---- Fight, reset and the team's slots

void UI_BabelBattle::buttonBackTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_BabelBattle::showBox(const char* layout, const std::string& prompt,
                             void (UI_BabelBattle::*listener)(engine::CCObject*, int))
{
    // If the box cannot be made, nothing is shown. Notice boxes pass no listener and simply close.
    UIMsgBox* box = UIMsgBox::create(layout);
    if (box == nullptr) {
        return;
    }
    box->setPrompt(prompt.c_str());
    if (listener != nullptr) {
        box->addButtonTouchEventListener(this, static_cast<SEL_MsgBoxButton>(listener));
    }
    box->showOn(this, kBoxZ);
}

bool UI_BabelBattle::fightChecksPass()
{
    // The checks run in this order: the floor row, the level, the team being full, then the team's
    // HP. The guide is removed only after the level check passes, so a failed team check still
    // leaves the guide gone.
    const FIELD* row = FindTableRow(TABLE_BABEL, m_floor.m_nFloor);
    if (row == nullptr) {
        SDK_Log("tower floor %d has no row: nothing to fight", m_floor.m_nFloor);
        return false;
    }
    const int needed = TableCellInt(TABLE_BABEL, row, kLevelNeedColumn);
    if (needed > player().m_nLevel) {
        showBox(kNoticeBox, FormatText(word("IDS_20150302_Babel_levelneed"), {needed}), nullptr);
        return false;
    }
    if (BeginnerGuideLayer::getCurStepId() >= 1) {
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
    if (!base()->isBabelTeamFull()) {
        showBox(kNoticeBox, word("IDS_20141206_babel_team_not_full"), nullptr);
        return false;
    }
    if (!base()->isBabelTeamHPFull()) {
        showBox(kNoticeBox, word("IDS_20141206_babel_team_not_HPfull"), nullptr);
        return false;
    }
    return true;
}

void UI_BabelBattle::buttonStartBattle(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED || m_bShowing) {
        return;
    }
    // Set before the checks, so the floor is recorded even when the fight does not start; the gift
    // popup and the report log lines read it.
    m_nBattleLevel = m_floor.m_nFloor;
    if (!fightChecksPass()) {
        return;
    }
    PlayTimeline(m_pRootWidget, "quit");
    startShow();
}

void UI_BabelBattle::buttonResetBattle(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED || m_bShowing) {
        return;
    }
    PlayClick();
    const int vip = player().m_nVipLevel;
    // With a limit of 2 and one reset used today, the plain reset is offered. Once the limit is
    // reached, a player without VIP gets a notice and a VIP player is offered a bought reset.
    const int limit = TableCellInt(TABLE_VIP, FindTableRow(TABLE_VIP, vip), kResetsColumn, 1);
    if (base()->GetTodayResetNum() < limit) {
        showBox(kConfirmBox, word("IDS_20141215_RESETCONFIRM"), &UI_BabelBattle::confirmResetBabel);
    } else if (vip < 1) {
        showBox(kNoticeBox, word("IDS_20141215_RESETERROR_novip"), nullptr);
    } else {
        showBox(kConfirmBox, word("IDS_20141215_RESETERROR_vip"),
                &UI_BabelBattle::confirmBuyResetBabel);
    }
}

void UI_BabelBattle::sendReset(int kind)
{
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->askBabelReset(kind);
}

void UI_BabelBattle::confirmResetBabel(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kConfirmTag) {
        sendReset(CSResetBabel::RESET_ORDINARY);
    }
}

void UI_BabelBattle::confirmBuyResetBabel(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kConfirmTag) {
        sendReset(CSResetBabel::RESET_BOUGHT);
    }
}

void UI_BabelBattle::onHeroHeadTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* head = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || head == nullptr || m_bShowing) {
        return;
    }
    PlayClick();
    // The slot comes from the tag that showTeam set on the add image.
    base()->ReadySetBabelTeam(head->getTag());
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_INVITE_FRIENDS_FOR_BABEL, 0, 0);
}

void UI_BabelBattle::updateRedPoint(float /*elapsed*/)
{
    UIUtil::setRedPointVisible(m_pRewardButton, base()->checkBabelRewardCanGot(),
                               engine::CCPoint(0, 0));
}

// ---- Rewards and restraint popups

void UI_BabelBattle::buttonReward(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED && !m_bShowing) {
        PlayClick();
        showReward();
    }
}

void UI_BabelBattle::showReward()
{
    // A second press while the popup is open does nothing.
    if (getChildByTag(kTagRewards) != nullptr) {
        return;
    }
    Widget* popup = loadPopup(kRewardsLayout);
    Button* quit = nullptr;
    engine::ui::ListView* list = nullptr;
    engine::ui::Label* title = nullptr;
    Widget* rowModel = CloneLayoutTemplate(kRewardRowLayout);
    // Single & makes every bind run. On any failure the daily-button pointer, which a bind may
    // already have set, is cleared so that refreshDailyButton never touches a button that is not
    // on screen.
    if (popup == nullptr || rowModel == nullptr ||
        !(BindWidget(popup, kRewardsLayout, "Button_lq", m_pDailyButton) &
          BindWidget(popup, kRewardsLayout, "Button_fh", quit) &
          BindWidget(popup, kRewardsLayout, "ListView", list) &
          BindWidget(popup, kRewardsLayout, "Label_title", title))) {
        m_pDailyButton = nullptr;
        return;
    }
    addChild(popup, kPopupZ, kTagRewards);
    PlayTimeline(popup, "enter");
    const int level = base()->GetNowBabelLevel();
    title->setText(FormatText(word("IDS_20150121_babelbattle_nowLv"), {level}));
    _Babel_Info_ daily;
    // Daily rewards show the floor below the current one, never below floor 1: current floor 5
    // shows floor 4, and current floor 1 shows floor 1.
    GetBabelInfo(std::max(level - 1, 1), daily);
    const int dailyShown = std::min<int>(daily.m_vecRewardsA.size(), kRewardItems);
    for (int i = 1; i <= dailyShown; ++i) {
        const _Babel_Reward_Info_& reward = daily.m_vecRewardsA[i - 1];
        putItem(popup, "layer_i_%d", i, reward.m_nKind, reward.m_nId, reward.m_nCount);
    }
    m_pDailyButton->addTouchEventListener(this,
                                          toucheventselector(UI_BabelBattle::buttonReciveReward));
    refreshDailyButton();
    quit->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonQuitReward));
    // The cloned row becomes the model that every pushBackDefaultItem copies; the list is emptied
    // before it is filled.
    list->setItemModel(rowModel);
    list->removeAllItems();
    fillRewardRows(list);
}

void UI_BabelBattle::refreshDailyButton()
{
    if (m_pDailyButton == nullptr) {
        return;
    }
    if (base()->checkTodayRewardCanGot()) {
        m_pDailyButton->setTag(kDailyRewardTag);
        m_pDailyButton->setBright(true);
        m_pDailyButton->setTouchEnabled(true);
    } else {
        dimButton(m_pDailyButton, kTakenDaily);
    }
}

void UI_BabelBattle::fillRewardRows(engine::ui::ListView* list)
{
    const int current = base()->GetNowBabelLevel();
    ForEachTableRow(TABLE_BABEL, [&](const FIELD* row) {
        const int floor = row[0].iValue;
        // The current floor is not cleared yet, so only floors below it count as reached. Reached
        // floors whose reward is taken are left out; unreached floors are listed with a dimmed
        // button.
        const bool reached = floor < current;
        if (reached && base()->isLevelRewardHaveGot(floor)) {
            return;
        }
        _Babel_Info_ info;
        GetBabelInfo(floor, info);
        // Floors without B rewards get no row.
        if (info.m_vecRewardsB.empty() || !list->pushBackDefaultItem()) {
            return;
        }
        const int position = static_cast<int>(list->getItems()->count()) - 1;
        Widget* item = list->getItem(position);
        const int shown = std::min<int>(info.m_vecRewardsB.size(), kRewardItems);
        for (int i = 1; i <= shown; ++i) {
            const _Babel_Reward_Info_& reward = info.m_vecRewardsB[i - 1];
            putItem(item, "layer_i_%d", i, reward.m_nKind, reward.m_nId, reward.m_nCount);
        }
        showNumber(item, "Label_ceng", floor);
        auto* take = FindWidget<Button>(item, "Button_lq");
        if (take == nullptr) {
            return;
        }
        // The tag packs the floor with the row's position; buttonReciveReward takes the remainder
        // by kRowTagStep to get the floor back, which holds while floors stay below the step. If
        // the step were 1000, floor 12 in row 3 would be tagged 3012.
        take->setTag(floor + position * kRowTagStep);
        if (reached) {
            take->addTouchEventListener(this,
                                        toucheventselector(UI_BabelBattle::buttonReciveReward));
        } else {
            dimButton(take, kUnreachedFloor);
        }
    });
}

void UI_BabelBattle::buttonReciveReward(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Button*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    PlayClick();
    const int tag = button->getTag();
    // Dimmed before anything else: a floor's row, and the button with it, leaves the list.
    button->setBright(false);
    button->setTouchEnabled(false);
    game()->beginWaitingSeverResponse();
    // Only the daily button carries kDailyRewardTag, set in refreshDailyButton; every other sender
    // is a floor row's button.
    if (tag == kDailyRewardTag) {
        game()->GetNetworkManager()->askBabelGetReward(true, CSBabelGetReward::DAILY_REWARD);
        return;
    }
    game()->GetNetworkManager()->askBabelGetReward(false, tag % kRowTagStep);
    Widget* popup = dynamic_cast<Widget*>(getChildByTag(kTagRewards));
    auto* list = popup != nullptr ? FindWidget<engine::ui::ListView>(popup, "ListView") : nullptr;
    if (list == nullptr) {
        return;
    }
    // The row is found from the button: after one removal the later positions are stale.
    for (Widget* row = button; row != nullptr; row = dynamic_cast<Widget*>(row->getParent())) {
        const int index = list->getIndex(row);
        if (index >= 0) {
            list->removeItem(index);
            return;
        }
    }
}

void UI_BabelBattle::buttonQuitReward(engine::CCObject* /*sender*/,
                                      engine::ui::TouchEventType /*type*/)
{
    auto* popup = dynamic_cast<Widget*>(getChildByTag(kTagRewards));
    if (popup == nullptr) {
        return;
    }
    PlayTimeline(popup, "quit");
    // Unscheduling first means repeated presses restart the 0.3 s close instead of queuing two
    // removals.
    unschedule(schedule_selector(UI_BabelBattle::onRemoveRewardUI));
    scheduleOnce(schedule_selector(UI_BabelBattle::onRemoveRewardUI), kRewardsCloseDelay);
}

void UI_BabelBattle::onRemoveRewardUI(float /*elapsed*/)
{
    // Cleared so that later waiting events skip the removed daily button.
    m_pDailyButton = nullptr;
    removeChildByTag(kTagRewards);
}

void UI_BabelBattle::buttonRestrict(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED && !m_bShowing) {
        PlayClick();
        showRestrict();
    }
}

void UI_BabelBattle::showRestrict()
{
    if (getChildByTag(kTagRestrict) != nullptr) {
        return;
    }
    Widget* popup = loadPopup(kRestrictLayout);
    Button* back = nullptr;
    if (popup == nullptr || !BindWidget(popup, kRestrictLayout, "button_back", back)) {
        return;
    }
    addChild(popup, kPopupZ, kTagRestrict);
    PlayTimeline(popup, "enter");
    back->addTouchEventListener(this, toucheventselector(UI_BabelBattle::buttonQuitRestrict));
    const CDataTable* table = FindTable(TABLE_BABELRESTRICT);
    // A missing table counts as zero rows, and the draw below then never runs.
    const int rows = table != nullptr ? table->GetRecordsNum() : 0;
    // As many different rows as the table has, up to five; a smaller table never ends the draw.
    std::set<int> picked;
    while (static_cast<int>(picked.size()) < std::min(rows, kRestrictItems)) {
        picked.insert(std::rand() % rows);
    }
    // The floor's restraint index plus one, widened so the addition cannot overflow. A missing
    // floor row or a column outside 1 to fields minus 1 is logged and leaves the popup open but
    // empty.
    const int column =
        ClampToInt(static_cast<long long>(TableCellInt(
                       TABLE_BABEL, FindTableRow(TABLE_BABEL, m_floor.m_nFloor), kRestrictColumn)) +
                   1);
    if (table == nullptr || column < 1 || column >= table->GetFieldsNum()) {
        SDK_Log("tower restraint: no column %d in the restraint table", column);
        return;
    }
    int position = 1;
    // A std::set iterates in ascending order, so heroes fill layer_i_1 upward in table order; rows
    // without a valid id are skipped without using a holder.
    for (int line : picked) {
        const FIELD* row = table->GetLineByLineNo(static_cast<unsigned int>(line));
        const int heroId = TableCellInt(TABLE_BABELRESTRICT, row, column, -1);
        if (row != nullptr && heroId >= 0) {
            putItem(popup, "layer_i_%d", position++, BabelItem::kHero, heroId, 1);
        }
    }
}

void UI_BabelBattle::buttonQuitRestrict(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        PlayBack();
        removeChildByTag(kTagRestrict);
    }
}

// ---- Gift and the walk to the next floor

void UI_BabelBattle::showNowLevelBabelGift()
{
    Widget* gift = loadPopup(kGiftLayout);
    Button* go = nullptr;
    if (gift == nullptr || !BindWidget(gift, kGiftLayout, "Button_cz", go)) {
        return;
    }
    // A gift already on the show layer is replaced rather than stacked.
    m_pShowLayer->removeChildByTag(kTagGift);
    m_pShowLayer->addChild(gift, 0, kTagGift);
    PlayTimeline(gift, "enter");
    // Shows the floor that was fought, not the floor the tower now stands on.
    showNumber(gift, "cengnum", m_nBattleLevel);
    go->addTouchEventListener(this, toucheventselector(UI_BabelBattle::onGetGiftWhenWin));
    std::vector<_Babel_Reward_Info_> drops;
    base()->GetBabelCalcDropItem(drops);
    const int shown = std::min<int>(drops.size(), kGiftItems);
    for (int i = 1; i <= shown; ++i) {
        putItem(gift, "layer_item_%d", i, drops[i - 1].m_nKind, drops[i - 1].m_nId,
                drops[i - 1].m_nCount);
    }
}

void UI_BabelBattle::onGetGiftWhenWin(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    m_pShowLayer->removeChildByTag(kTagGift);
    m_pShowLayer->removeChildByTag(kTagResult);
    m_pShowLayer->removeNodeByTag(kTagResult);
    PlayTimeline(m_pMapRoot, "xingjin_men");
    // The walk runs as the door timeline, then the floor timeline after 2.0 s, then the fight
    // timeline and the rebuild after another 2.5 s, 4.5 s in all.
    scheduleOnce(schedule_selector(UI_BabelBattle::onPlayGotoNextAnim1), kWalkDoorTime);
}

void UI_BabelBattle::onPlayGotoNextAnim1(float /*elapsed*/)
{
    PlayTimeline(m_pMapRoot, "xingjin_dimian");
    scheduleOnce(schedule_selector(UI_BabelBattle::onPlayGotoNextAnim2), kWalkFloorTime);
}

void UI_BabelBattle::onPlayGotoNextAnim2(float /*elapsed*/)
{
    PlayTimeline(m_pMapRoot, "zhandou");
    onGotoNextLevel(0);
}

void UI_BabelBattle::onGotoNextLevel(float /*elapsed*/)
{
    // The result is a widget after a win and an armature after a loss.
    m_pShowLayer->removeNodeByTag(kTagResult);
    m_pShowLayer->removeChildByTag(kTagResult);
    // Each slot's result hero is removed by its own tag, kTagResultHeroes plus the slot.
    for (int slot = 0; slot < kSlots; ++slot) {
        m_pShowLayer->removeChildByTag(kTagResultHeroes + slot);
    }
    PlayTimeline(m_pRootWidget, "enter");
    updateUI();
    // m_bShowing is cleared only after the rebuild; the fight, reset, reward, restraint and
    // hero-head handlers then answer again.
    m_bShowing = false;
}

// ---- The report's answer

void UI_BabelBattle::awaitReport()
{
    m_bAwaitingReport = true;
    // The waiting indicator gives up silently; the show must not wait for ever behind it.
    scheduleOnce(schedule_selector(UI_BabelBattle::onReportUnanswered), BaseState::kWaitLimit);
}

void UI_BabelBattle::reportAnswered()
{
    m_bAwaitingReport = false;
    // Cancels the pending timeout, so onReportUnanswered cannot fire after an answer.
    unschedule(schedule_selector(UI_BabelBattle::onReportUnanswered));
}

void UI_BabelBattle::onReportUnanswered(float /*elapsed*/)
{
    // An answer that arrived before the timer fired leaves nothing to do.
    if (!m_bAwaitingReport) {
        return;
    }
    SDK_Log("tower floor %d: the report had no answer; the floor is given back", m_nBattleLevel);
    // This path ends the waiting indicator itself. It then puts back the stored tower and enemy
    // fractions before rebuilding the floor.
    game()->endWaitingSeverResponse();
    restoreStatedTower();
    giveBackFloor();
}

void UI_BabelBattle::reportRefused(int code)
{
    SDK_Log("tower floor %d: the report was refused with code %d; the floor is given back",
            m_nBattleLevel, code);
    restoreStatedTower();
    giveBackFloor();
}

void UI_BabelBattle::reportStated()
{
    SDK_Log("tower floor %d: the server stated the tower without settling the report",
            m_nBattleLevel);
    // Nothing is restored here: the tower the server stated stands.
    giveBackFloor();
}

void UI_BabelBattle::restoreStatedTower()
{
    // Writes m_statedTower and m_statedEnemies back into the personal data, so the rebuilt floor
    // shows them.
    base()->SetBabelData(m_statedTower);
    base()->SetBabelTargetHpPercent(m_statedEnemies);
}

void UI_BabelBattle::giveBackFloor()
{
    // Cancels the timeout before the rebuild, and the rebuild clears m_bShowing.
    reportAnswered();
    onGotoNextLevel(0);
}
