/*
 * Builds the home page's carousel of the active team's heroes and the panel describing the hero
 * turned to the front. bindInfoPanel and buildStage look up the widgets and create the
 * RotationStage. timerWaitingForData then polls until the player's base info has arrived, and
 * loadNpcInTeam fills one cell per team slot and turns the leader to the front. The stage reports
 * taps and front changes to onNpcEvent, which records m_nSelectedSlot and has updateHeroInfo
 * refill the name, level, stars and three attribute bars. Both the loading and the panel find a
 * member under the key team * kTeamSlots + slot in the map from heroTeams.
 */
#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/RotationStage.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/actions/CCActionInterval.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::CCPoint;
using engine::ui::Widget;

// ---- The carousel of the active team and the information panel of the hero in front.

namespace {

const char* const kCellLayout = "ui/ui_hero.ExportJson";
const char* const kEmptySlotPicture = "role_0.png";
const char* const kHeroFolder = "role/";
const char* const kMaxLevelArmature = "lvmax";
const char* const kMaxLevelArmatureFile = "ui/lvmax.ExportJson";
const float kMaxLevelScale = 1.5f;

// Of each attribute: its widgets, and the value that fills its bar.
struct AttributeNames {
    const char* value;
    const char* bonus;
    const char* total;
    const char* base;
    const char* clip;
    float maximum;
};
// Rows follow the Attribute order, since both this table and m_bars are indexed by kHp, kAttack
// and kSpeed. maximum is the value that fills a bar, so an hp of 15000 fills half of it.
const AttributeNames kAttributeNames[UI_HomePage::kAttributeCount] = {
    {"word_hp", "Label_g_1", "progress_hp_0", "progress_hp_1", "layer_pb_hp", 30000},
    {"word_attack", "Label_g_2", "progress_gj_0", "progress_gj_1", "layer_pb_gj", 30000},
    {"word_speed", "Label_g_3", "progress_sp_0", "progress_sp_1", "layer_pb_sp", 500},
};
// The bars stop this short of the base bar's width.
const float kBarMargin = 20;
// Length of each bar slide; a refresh in the middle of a slide restarts it from wherever the bar
// is.
const float kBarMoveSeconds = 0.3f;
// Horizontal gap, in points, between a label and whatever placeBonusLabels puts after it.
const float kBonusGap = 5;
const int kTeamGuideStep = 33;
// The second team guide counts as done once heroTeams holds exactly this many entries, counted
// over all teams together.
const int kGuidedTeamSize = 3;
// Column of the hero table that holds the carousel picture's file name.
const int kPictureColumn = 3;

DataCenter* dataCenter()
{
    return Game::sharedGame()->GetDataCenter();
}

// Returns a map filled by getHeroTeam, keyed by team * kTeamSlots + slot.
std::map<int, HeroDynamicData> heroTeams()
{
    std::map<int, HeroDynamicData> teams;
    dataCenter()->getPersonalBaseData()->getHeroTeam(teams);
    return teams;
}

void setText(Widget* widget, const std::string& text)
{
    // Label and LabelAtlas take their text through different calls. A null widget or any other
    // type is left unchanged.
    if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
        label->setText(text);
    } else if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
        atlas->setStringValue(text);
    }
}

std::string printed(const char* format, double value)
{
    // snprintf truncates anything longer than 31 characters rather than writing past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string printed(int value)
{
    return std::to_string(value);
}

void show(Widget* widget, bool visible)
{
    if (widget != nullptr) {
        widget->setVisible(visible);
    }
}

// Moves the node's x, keeping the y of the node given.
void slideTo(Widget* node, float x, Widget* yOf)
{
    if (node == nullptr || yOf == nullptr) {
        return;
    }
    // Stopping first keeps two moves from running on the same node when the panel refreshes
    // quickly.
    node->stopAllActions();
    node->runAction(engine::CCMoveTo::create(kBarMoveSeconds, CCPoint(x, yOf->getPositionY())));
}

}  // namespace

// ---- Building

void UI_HomePage::bindInfoPanel()
{
    // Filled stars are named star1, star2…, and their empty outlines star1_1, star1_2….
    for (int i = 0; i < kStarCount; ++i) {
        const std::string filled = "star" + std::to_string(i + 1);
        const std::string empty = "star1_" + std::to_string(i + 1);
        m_apStars[i] = FindWidget<Widget>(m_pRootWidget, filled.c_str());
        m_apEmptyStars[i] = FindWidget<Widget>(m_pRootWidget, empty.c_str());
    }
    m_pInfoPanel = FindWidget<Widget>(m_pRootWidget, "layer_massage");
    m_pElement = FindWidget<engine::ui::ImageView>(m_pRootWidget, "hero_element");
    m_pCaptain = FindWidget<Widget>(m_pRootWidget, "captain");
    m_pHeroName = FindWidget<engine::ui::Label>(m_pRootWidget, "word_heroname");
    m_pBattleScore = FindWidget<engine::ui::LabelAtlas>(m_pRootWidget, "fightpiont_num");
    m_pLuck = FindWidget<engine::ui::LabelAtlas>(m_pRootWidget, "word_luck");
    m_pLevel = FindWidget<engine::ui::LabelAtlas>(m_pRootWidget, "hero_lv_num");
    m_pSpeedPicture = FindWidget<Widget>(m_pRootWidget, "pic_speed");
    for (int i = 0; i < kAttributeCount; ++i) {
        const AttributeNames& names = kAttributeNames[i];
        AttributeBar& bar = m_bars[i];
        bar.value = FindWidget<Widget>(m_pRootWidget, names.value);
        bar.bonus = FindWidget<Widget>(m_pRootWidget, names.bonus);
        bar.total = FindWidget<Widget>(m_pRootWidget, names.total);
        bar.base = FindWidget<Widget>(m_pRootWidget, names.base);
        bar.clip = FindWidget<Widget>(m_pRootWidget, names.clip);
        // A missing base bar gives a width of 0, so that bar's parts never move.
        bar.width = bar.base != nullptr ? bar.base->getSize().width - kBarMargin : 0;
        // Placing a part at -width is the empty position in showAttribute's scale, so each bar
        // starts at zero.
        for (Widget* part : {bar.total, bar.base, bar.clip}) {
            if (part != nullptr) {
                part->setPositionX(-bar.width);
            }
        }
    }
}

void UI_HomePage::buildStage()
{
    // The data manager reads a file once; it forgets it at every change of game state.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        kMaxLevelArmatureFile);
    // Without this holder no stage is made, and loadNpcInTeam and onNpcEvent then return early on
    // the null m_pStage.
    Widget* holder = FindWidget<Widget>(m_pRootWidget, "layer1");
    if (holder == nullptr) {
        SDK_Log("home page: no place for the hero carousel");
        return;
    }
    holder->setTouchEnabled(false);
    holder->setVisible(true);
    m_pStage = new RotationStage();
    m_pStage->init();
    m_pStage->autorelease();
    // One cell per team slot; setCarouselCell later fills them by slot index.
    m_pStage->InitCapacity(kTeamSlots);
    m_pStage->setContentSize(holder->getSize());
    holder->addNode(m_pStage);
    m_pStage->setNpcStageCallBack(this, stagereportselector(UI_HomePage::onNpcEvent));
}

// ---- The carousel

int UI_HomePage::activeTeam() const
{
    return dataCenter()->getPersonalBaseData()->getPersonalBaseData()->m_nActiveTeam;
}

// The leader's place in its team (the record may hold it with the team's offset).
int UI_HomePage::leaderSlot() const
{
    // Keeps the slot inside 0..kTeamSlots-1 even for a negative record, since C++ % keeps the
    // dividend's sign. With kTeamSlots = 4, a stored 9 gives 1 and a stored -3 gives 1. An active
    // team outside the table gives slot 0.
    const PersonalBaseInfo* base = dataCenter()->getPersonalBaseData()->getPersonalBaseData();
    const int team = base->m_nActiveTeam;
    if (team < 0 || team >= PersonalBaseInfo::TEAMS) {
        return 0;
    }
    return ((base->m_anTeamLeaders[team] % kTeamSlots) + kTeamSlots) % kTeamSlots;
}

void UI_HomePage::timerWaitingForData(float /*elapsed*/)
{
    // Runs every tick until the base info has arrived. It unschedules itself before loading, so
    // loadNpcInTeam runs once per wait.
    if (!dataCenter()->getPersonalBaseData()->IsBaseInfoReceived()) {
        return;
    }
    unschedule(schedule_selector(UI_HomePage::timerWaitingForData));
    loadNpcInTeam();
}

void UI_HomePage::loadNpcInTeam()
{
    const std::map<int, HeroDynamicData> teams = heroTeams();
    BeginnerData* guide = dataCenter()->getBeginnerData();
    // The guide runs before the stage check, so it shows even when the carousel could not be
    // built.
    if (guide->isGuidingTeamMgr_1()) {
        BeginnerGuideLayer::ShowBeginnerGuide(kTeamGuideStep, nullptr);
    } else if (guide->isGuidingTeamMgr_2()) {
        if (teams.size() == kGuidedTeamSize) {
            guide->SetTeamMgrGuided_2();
        } else {
            BeginnerGuideLayer::ShowBeginnerGuide(kTeamGuideStep, nullptr);
        }
    }
    if (m_pStage == nullptr) {
        return;
    }
    const int team = activeTeam();
    const int leader = leaderSlot();
    for (int slot = 0; slot < kTeamSlots; ++slot) {
        // An absent key marks an empty slot, which shows the empty picture.
        const auto member = teams.find(team * kTeamSlots + slot);
        if (member == teams.end()) {
            setCarouselCell(slot, kEmptySlotPicture);
            continue;
        }
        const auto* row =
            reinterpret_cast<const FIELD*>(GetHeroStaticData(member->second.m_nHeroId));
        // A hero without a table row leaves its cell untouched, not set to the empty picture.
        if (row == nullptr) {
            SDK_Log("home page: hero %d has no row, its slot stays empty",
                    member->second.m_nHeroId);
            continue;
        }
        setCarouselCell(slot, TableCellText(TABLE_HERO, row, kPictureColumn));
    }
    // The stage jumps straight to the leader, then is asked to scroll by getCellNum() - leader.
    // With 5 cells and the leader in slot 2, that is 3.
    m_pStage->jumpTo(leader);
    m_pStage->scrollTo(m_pStage->getCellNum() - leader);
    // The login reward pops up only when no beginner guide layer is showing and a reward is
    // pending. IsGet is set before the event is sent.
    if (BeginnerGuideLayer::getSelf() == nullptr && UI_LoginReward::RewardID != 0) {
        UI_LoginReward::IsGet = true;
        Game::sharedGame()->TransformEvent(EVENT_SHOW_LOGIN_REWARD, 0, 0, 0);
    }
}

void UI_HomePage::setCarouselCell(int slot, const char* picture)
{
    // The picture's assets are loaded from role/ first, because loadTexture looks the name up as a
    // plist frame.
    LoadHeroAssets(picture, kHeroFolder);
    // Each call reads a fresh cell from the layout, and setCell replaces whatever the slot held.
    // If the layout cannot be read, the slot keeps its old cell.
    Widget* cell = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kCellLayout);
    if (cell == nullptr) {
        return;
    }
    if (auto* image = FindWidget<engine::ui::ImageView>(cell, "hero")) {
        image->loadTexture(picture, engine::ui::UI_TEX_TYPE_PLIST);
    }
    m_pStage->setCell(slot, cell);
}

void UI_HomePage::onNpcEvent(int index, int kind)
{
    // A tap opens team management whatever the index.
    if (kind == RotationStage::kTapped) {
        PlayClick();
        Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_TEAM_MGR, 0, 0);
        return;
    }
    if (kind != RotationStage::kInFront || m_pStage == nullptr) {
        return;
    }
    // The timelines of all cells are stopped so that only the front cell's "anim" plays.
    for (int slot = 0; slot < m_pStage->getCellNum(); ++slot) {
        if (auto* cell = dynamic_cast<Widget*>(m_pStage->getCell(slot))) {
            cell->getWidgetActionManager()->stopAllActions();
        }
    }
    if (auto* front = dynamic_cast<Widget*>(m_pStage->getCell(index))) {
        PlayTimeline(front, "anim");
    }
    m_nSelectedSlot = index;
    updateHeroInfo();
}

// ---- The information panel

void UI_HomePage::updateHeroInfo()
{
    const std::map<int, HeroDynamicData> teams = heroTeams();
    const int team = activeTeam();
    // Uses the same key as loadNpcInTeam. With no member or no table row, the panel is hidden and
    // the battle score reads 0.
    const auto member = teams.find(m_nSelectedSlot + kTeamSlots * team);
    const _DBC_T_HERO* row =
        member != teams.end() ? GetHeroStaticData(member->second.m_nHeroId) : nullptr;
    if (row == nullptr) {
        show(m_pInfoPanel, false);
        setText(m_pBattleScore, "0");
        return;
    }
    const HeroDynamicData& hero = member->second;
    setText(m_pHeroName, gGetHeroName(&hero, row));
    setText(m_pLuck, printed(hero.m_nGrowth));
    setText(m_pBattleScore, printed(gGetHeroBattleScore(hero)));
    showLevel(hero, row->nMaxLevel);

    // Hp comes from the row's col23 and col24 and the hero's level. It is shown as an int, while
    // the bar uses the unrounded value.
    const float hp = gGetHeroAttribValue(static_cast<float>(row->col23), row->col24, hero.m_nLevel);
    setText(m_bars[kHp].value, printed(ClampToInt(hp)));
    setText(m_bars[kHp].bonus, toEnhancedAttribStr(hero.m_nHpBonus));
    showAttribute(kHp, hp, static_cast<float>(hero.m_nHpBonus), kAttributeNames[kHp].maximum);

    const float attack =
        gGetHeroAttribValue(static_cast<float>(row->col25), row->col26, hero.m_nLevel);
    setText(m_bars[kAttack].value, printed(ClampToInt(attack)));
    setText(m_bars[kAttack].bonus, toEnhancedAttribStr(hero.m_nAttackBonus));
    showAttribute(kAttack, attack, static_cast<float>(hero.m_nAttackBonus),
                  kAttributeNames[kAttack].maximum);

    // Speed stays fractional and is printed to two decimals, so 1.5 shows as "1.50".
    const float speed = gGetHeroAttribValue(row->col27, row->col28, hero.m_nLevel);
    setText(m_bars[kSpeed].value, printed("%.2f", speed));
    setText(m_bars[kSpeed].bonus, toEnhancedAttribStr(hero.m_fSpeedBonus));
    showAttribute(kSpeed, speed, hero.m_fSpeedBonus, kAttributeNames[kSpeed].maximum);
    // Runs after all the texts are set, because it positions labels by their content width.
    placeBonusLabels();

    if (m_pElement != nullptr) {
        m_pElement->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(row->nNature),
                                engine::ui::UI_TEX_TYPE_PLIST);
        m_pElement->setVisible(true);
    }
    // The captain mark shows only when the selected slot is the leader's slot after leaderSlot's
    // wrap.
    show(m_pCaptain, leaderSlot() == m_nSelectedSlot);
    showStars(row->nStarRank, row->col12);
    show(m_pInfoPanel, true);
    // The "enter_num" timeline replays on every refresh.
    if (engine::extension::ActionObject* numbers = FindTimeline(m_pRootWidget, "enter_num")) {
        numbers->play();
    }
}

// A hero at the top level shows the "lvmax" animation in place of its number; the label keeps
// one animation however often the panel is refreshed.
void UI_HomePage::showLevel(const HeroDynamicData& hero, int maxLevel)
{
    if (m_pLevel == nullptr) {
        return;
    }
    m_pLevel->removeAllNodes();
    if (hero.m_nLevel != maxLevel) {
        m_pLevel->setStringValue(printed(hero.m_nLevel));
        return;
    }
    // The number is cleared so that only the animation stands in its place.
    m_pLevel->setStringValue("");
    engine::extension::CCArmature* top = engine::extension::CCArmature::create(kMaxLevelArmature);
    // A null armature is logged and leaves the label blank.
    if (top == nullptr) {
        SDK_Log("home page: no %s armature for a hero at the top level", kMaxLevelArmature);
        return;
    }
    top->setScale(kMaxLevelScale);
    top->getAnimation()->playByIndex(0);
    m_pLevel->addNode(top);
}

// The bars slide back from their full length: a value of the maximum shows the full bar, none
// shows nothing.
void UI_HomePage::showAttribute(Attribute attribute, float value, float bonus, float maximum)
{
    AttributeBar& bar = m_bars[attribute];
    // With a width of 200 and a maximum of 30000, a value of 15000 plus a bonus of 3000 gives an
    // offset of 200 * (1 - 18000/30000) = 80, so clip and total slide to -80. The base bar slides
    // to -100, and the 20 points between them show the bonus.
    bar.offset = bar.width * ((value + bonus) / -maximum + 1);
    const float baseOffset = bar.width * (value / -maximum + 1);
    slideTo(bar.clip, -bar.offset, bar.clip);
    slideTo(bar.base, -baseOffset, bar.base);
    // The total bar takes the base bar's y, not its own.
    slideTo(bar.total, -bar.offset, bar.base);
}

void UI_HomePage::placeBonusLabels()
{
    // Places follower just right of leader's content width, at leader's y.
    auto after = [](Widget* follower, Widget* leader) {
        if (follower != nullptr && leader != nullptr) {
            follower->setPosition(leader->getPosition() +
                                  CCPoint(leader->getContentSize().width + kBonusGap, 0));
        }
    };
    after(m_bars[kHp].bonus, m_bars[kHp].value);
    after(m_bars[kAttack].bonus, m_bars[kAttack].value);
    // Speed chains three widgets: value, then the speed picture, then the bonus. The order of
    // these calls matters, since each placement reads the previous one's position.
    after(m_pSpeedPicture, m_bars[kSpeed].value);
    after(m_bars[kSpeed].bonus, m_pSpeedPicture);
}

void UI_HomePage::showStars(int stars, int starSlots)
{
    // With 2 stars and 4 star slots, stars 1 and 2 show filled, 3 and 4 show as outlines, and the
    // rest show neither.
    for (int i = 1; i <= kStarCount; ++i) {
        show(m_apStars[i - 1], i <= stars);
        show(m_apEmptyStars[i - 1], i > stars && i <= starSlots);
    }
}

void UI_HomePage::stopBars()
{
    // Halts every bar part mid-slide and leaves it where it stands.
    for (AttributeBar& bar : m_bars) {
        for (Widget* part : {bar.total, bar.base, bar.clip}) {
            if (part != nullptr) {
                part->stopAllActions();
            }
        }
    }
}
