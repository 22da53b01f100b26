/*
 * Drives the screen for one selected town building (city hall, gold mine or moon well). init takes
 * the selected id, looks the building up, loads the layout its logic type names, then binds
 * widgets and buttons. onEnter places the building's own picture, starts its timelines and a
 * one-second refresh; each tick re-finds the building by id and repaints level, cooldown, costs
 * and, for producers, speed and store. updateLvupRequirementUI leaves m_bCanLevelUp, m_bShowTip
 * and m_strRefusal set, and the level-up tap uses them to choose between sending the request, a
 * tip or the gold-shortage event. A confirmed upgrade arrives through HandlerEvent, and the back
 * button closes through an animation whose end calls realQuit.
 */
#include "Classes/UI/town/UI_GoldMine.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/town/TownSupport.h"
#include "Classes/data/BuildingObj.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/BuildingConfig.h"
#include "engine/actions/CCActionInstant.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const engine::ccColor3B kRed = {255, 0, 0};
const engine::ccColor3B kWhite = {255, 255, 255};
const int kEffectZ = 1000;
// Both timelines start by name on enter and are stopped by name on exit, so a name added here is
// handled in both places.
const char* const kBuildingTimelines[] = {"kaicai", "normal"};
// The tip of a level-up asked for at the top level.
const char* const kTopLevelKey = "IDS_TOWN_BUILDING_TOP_LEVEL";

// Null for any other logic type, which makes init log and fail.
const char* LayoutOf(int logicType)
{
    switch (logicType) {
        case BUILDING_LOGIC_TOWN_HALL:
            return "ui_land_city_vs.ExportJson";
        case BUILDING_LOGIC_GOLD_MINE:
            return "ui_land_gold_vs.ExportJson";
        case BUILDING_LOGIC_MOON_WELL:
            return "ui_land_moon_vs.ExportJson";
        default:
            return nullptr;
    }
}

Game* game()
{
    return Game::sharedGame();
}

// Read fresh on each call, so the cost checks always compare against the current gold and
// moonlight.
const PersonalBaseSimpleInfo& Purse()
{
    return game()->GetDataCenter()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo;
}

std::string Dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

void SetNumber(engine::ui::LabelAtlas* label, int value)
{
    label->setStringValue(std::to_string(value));
}

// Paints the figure red when the player falls short; whether the player does.
bool MarkShort(engine::ui::Widget* figure, bool isShort)
{
    figure->setColor(isShort ? kRed : kWhite);
    return isShort;
}

}  // namespace

UI_GoldMine::UI_GoldMine()
    : m_pBack(nullptr),
      m_pLevelLabel(nullptr),
      m_pSpeedLabel(nullptr),
      m_pResNumLabel(nullptr),
      m_pLvupCostGoldLabel(nullptr),
      m_pLvupCostEnergyLabel(nullptr),
      m_pLevelRequirement(nullptr),
      m_pBtnLvup(nullptr),
      m_pUpgradeLabel(nullptr),
      m_pCDLabel(nullptr),
      m_pBackButton(nullptr),
      m_pBuildingHost(nullptr),
      m_nBuildingId(-1),
      m_pBuilding(nullptr),
      m_pRecord(nullptr),
      m_bCanLevelUp(false),
      m_bShowTip(false),
      m_pBuildingWidget(nullptr),
      m_pClickMark(nullptr),
      m_pQuitCallback(nullptr)
{
}

UI_GoldMine::~UI_GoldMine()
{
    engine::releaseIfSet(m_pQuitCallback);
}

bool UI_GoldMine::init()
{
    if (!engine::ui::Widget::init()) {
        return false;
    }
    m_nBuildingId = game()->GetBuildingObjManager()->getSelectedBuildingId();
    // attach runs first so m_pBuilding is set before its logic type picks the layout; a missing
    // building or record gives a null layout.
    const char* layout = attach() ? LayoutOf(m_pBuilding->getLogicType()) : nullptr;
    if (layout == nullptr) {
        SDK_Log("no resource building is selected: the building screen does not open");
        return false;
    }
    // Binding needs the loaded root widget, so the layout must load first; a failure in either
    // makes init return false.
    return loadLayout(layout) && bindMembers(layout);
}

bool UI_GoldMine::bindMembers(const char* layout)
{
    engine::ui::Widget* root = m_pRootWidget;
    // Binds are joined with &= rather than && so every widget is tried even after one is missing.
    bool bound = BindWidget(root, layout, "back", m_pBack);
    bound &= BindWidget(root, layout, "button_back", m_pBackButton);
    bound &= BindWidget(root, layout, "pic_building", m_pBuildingHost);
    bound &= BindWidget(root, layout, "pic_building_num", m_pLevelLabel);
    // Speed and store widgets are bound only for producers; for the city hall they stay null, and
    // the refresh returns before touching them.
    if (isProducer()) {
        bound &= BindWidget(root, layout, "word_speed_num", m_pSpeedLabel);
        bound &= BindWidget(root, layout, "word_reserves_current", m_pResNumLabel);
    }
    bound &= BindWidget(root, layout, "word_gold", m_pLvupCostGoldLabel);
    bound &= BindWidget(root, layout, "word_moon", m_pLvupCostEnergyLabel);
    bound &= BindWidget(root, layout, "word_num", m_pLevelRequirement);
    bound &= BindWidget(root, layout, "Button_lvup", m_pBtnLvup);
    bound &= BindWidget(root, layout, "word_lvup", m_pUpgradeLabel);
    bound &= BindWidget(root, layout, "word_cd", m_pCDLabel);
    if (!bound) {
        return false;
    }
    m_pBackButton->addTouchEventListener(this, toucheventselector(UI_GoldMine::buttonBackTouched));
    m_pBtnLvup->addTouchEventListener(this, toucheventselector(UI_GoldMine::buttonLevelupTouched));
    return true;
}

// The town's building objects are made again when the whole town arrives: the screen finds its
// building by id whenever it acts rather than keep an object that may be gone.
bool UI_GoldMine::attach()
{
    // Both pointers are replaced on every call, so a building that vanished leaves them null and
    // the caller gets false.
    m_pBuilding = game()->GetBuildingObjManager()->getBuildingObjById(m_nBuildingId);
    m_pRecord = m_pBuilding != nullptr ? m_pBuilding->getBuildingData() : nullptr;
    return m_pRecord != nullptr;
}

bool UI_GoldMine::isProducer() const
{
    return m_pBuilding->getLogicType() != BUILDING_LOGIC_TOWN_HALL;
}

bool UI_GoldMine::isTopLevel() const
{
    // Top once the level reaches the type's level count; e.g. with a count of 10, level 10 hides
    // the costs.
    return m_pRecord->m_nLevel >= BuildingConfig::getSingleton()->getLevelCount(m_pRecord->m_nType);
}

// ---- Entering and leaving

void UI_GoldMine::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
    m_pBuildingWidget = town::LoadBuildingLayout(*m_pBuilding);
    if (m_pBuildingWidget != nullptr) {
        // Centers the picture in its host, scaling only the picture's half-size by the host's
        // scale: a 400-wide host, a 200-wide picture and scale 1 give x = 200 - 100 = 100.
        const engine::CCSize host = m_pBuildingHost->getSize();
        const engine::CCSize own = m_pBuildingWidget->getSize();
        m_pBuildingWidget->setPosition(
            engine::CCPoint(host.width * 0.5f - own.width * 0.5f * m_pBuildingHost->getScaleX(),
                            host.height * 0.5f - own.height * 0.5f * m_pBuildingHost->getScaleY()));
        m_pBuildingHost->addChild(m_pBuildingWidget);
        if (auto* button = FindWidget<engine::ui::Button>(m_pBuildingWidget, "Button_1")) {
            button->addTouchEventListener(this,
                                          toucheventselector(UI_GoldMine::buttonBuildingTouched));
        }
        m_pClickMark = FindWidget<engine::ui::Widget>(m_pBuildingWidget, "pic_click");
        for (const char* timeline : kBuildingTimelines) {
            PlayTimeline(m_pBuildingWidget, timeline);
        }
        // The click timeline plays only when the picture has a pic_click mark, the same condition
        // onExit uses to stop it.
        if (m_pClickMark != nullptr) {
            PlayTimeline(m_pBuildingWidget, "click");
        }
    }
    schedule(schedule_selector(UI_GoldMine::onTimerUpdateUI), 1.0f);
    // Run once immediately so the labels are filled before the first one-second tick.
    onTimerUpdateUI(0);
    // Kept retained so the back button can hand the same action to the close animation; onExit
    // releases it.
    engine::assignRetained(m_pQuitCallback, engine::CCCallFunc::create(
                                                this, callfunc_selector(UI_GoldMine::realQuit)));
    // The second guide step is tried only when the first does not continue.
    town::ContinueGuide(191, 192) || town::ContinueGuide(196, 197);
}

void UI_GoldMine::onExit()
{
    if (m_pBuildingWidget != nullptr) {
        for (const char* timeline : kBuildingTimelines) {
            if (engine::extension::ActionObject* playing =
                    FindTimeline(m_pBuildingWidget, timeline)) {
                playing->stop();
            }
        }
        engine::extension::ActionObject* click = FindTimeline(m_pBuildingWidget, "click");
        if (m_pClickMark != nullptr && click != nullptr) {
            click->stop();
        }
    }
    unschedule(schedule_selector(UI_GoldMine::onTimerUpdateUI));
    endHandler();
    engine::releaseIfSet(m_pQuitCallback);
    // Cleared after release so the destructor's releaseIfSet does not release it again.
    m_pQuitCallback = nullptr;
    UI_MainCCSLayer::onExit();
    town::ContinueGuide(194, 412);
}

// ---- The refresh

void UI_GoldMine::onTimerUpdateUI(float /*elapsed*/)
{
    // If the building is gone, the screen closes itself instead of reading a stale record.
    if (!attach()) {
        realQuit();
        return;
    }
    // The red point follows the building's own readiness check, which also includes the cooldown;
    // the labels below check costs separately.
    UIUtil::setRedPointVisible(m_pBtnLvup, m_pBuilding->canLevelupNow(), engine::CCPoint(0, 0));
    updateLvupRequirementUI();
    SetNumber(m_pLevelLabel, m_pRecord->m_nLevel);
    // The building's picture carries level digits of its own, as on the town map.
    town::ShowLevelDigits(*m_pBuilding, m_pBuildingWidget);
    const int cooldown = town::RemainingCooldown(*m_pBuilding);
    // A cooldown of at least one second shows the countdown in place of the level-up word.
    m_pCDLabel->setVisible(cooldown >= 1);
    m_pUpgradeLabel->setVisible(cooldown < 1);
    if (cooldown >= 1) {
        m_pCDLabel->setText(town::FormatCountdown(cooldown));
    }
    if (!isProducer()) {
        return;
    }
    const _DBC_T_BUILDINGLEVELCFG* row = m_pBuilding->getLevelCfg();
    // col13 is shown as the store's capacity and col14 as the speed; both show 0 when there is no
    // level row.
    const int capacity = row != nullptr ? static_cast<int>(row->col13) : 0;
    SetNumber(m_pSpeedLabel, row != nullptr ? static_cast<int>(row->col14) : 0);
    // Shown as stored/capacity, e.g. 350 stored in a 1000 store reads 350/1000.
    m_pResNumLabel->setStringValue(std::to_string(m_pRecord->m_nStored) + "/" +
                                   std::to_string(capacity));
    town::UpdateMoonWellParticles(*m_pBuilding, m_pBuildingWidget);
    // The tap mark shows only while at least one unit is stored, the same threshold
    // buttonBuildingTouched requires.
    ShowWidget(m_pClickMark, m_pRecord->m_nStored >= 1);
}

void UI_GoldMine::updateLvupRequirementUI()
{
    // Starts true and each shortage below clears it; the checks run energy, level, then gold, so
    // the last shortage found sets m_strRefusal.
    m_bCanLevelUp = true;
    const bool top = isTopLevel();
    m_pLvupCostGoldLabel->setVisible(!top);
    m_pLvupCostEnergyLabel->setVisible(!top);
    m_pLevelRequirement->setVisible(!top);
    // At top level m_bShowTip keeps its last value; buttonLevelupTouched checks the top level
    // before it reads the flags.
    if (top) {
        m_bCanLevelUp = false;
        return;
    }
    const int gold = m_pBuilding->getGoldCostForUpgrade();
    const int energy = m_pBuilding->getEnergyCostForUpgrade();
    const int requirement = m_pBuilding->getLevelRequirementForUpgrade();
    SetNumber(m_pLvupCostGoldLabel, gold);
    SetNumber(m_pLvupCostEnergyLabel, energy);
    m_pLevelRequirement->setText(std::to_string(requirement));
    if (MarkShort(m_pLvupCostEnergyLabel, energy > Purse().m_nMoonlight)) {
        m_bCanLevelUp = false;
        m_strRefusal = Dictionary("IDS_2013_0718_ENERGY1_NOT_ENERGY");
    }
    const bool townHall = !isProducer();
    // The city hall is gated by the player's level, every other building by the city hall's level.
    const int current = townHall ? game()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel
                                 : game()->GetBuildingObjManager()->GetTownHallLevel();
    if (MarkShort(m_pLevelRequirement, requirement > current)) {
        m_bCanLevelUp = false;
        m_strRefusal = townHall ? "玩家等级不足" : "创世之城等级不足";
    }
    // m_bShowTip is true when the gold suffices. E.g. with enough gold but too little moonlight,
    // m_bCanLevelUp is false and m_bShowTip true, so a tap shows the energy refusal; when short of
    // gold, the tap raises the gold-shortage event instead.
    m_bShowTip = !MarkShort(m_pLvupCostGoldLabel, gold > Purse().m_nGold);
    if (!m_bShowTip) {
        m_bCanLevelUp = false;
        m_strRefusal = Dictionary("IDS_GOLD_NOT_ENOUGH");
    }
}

// ---- Touches

void UI_GoldMine::buttonLevelupTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    // Acts on touch release only, and re-finds the building so a vanished one is ignored.
    if (type != engine::ui::TOUCH_EVENT_ENDED || !attach()) {
        return;
    }
    PlayClick();
    // While a request for this building is already out, further taps send nothing.
    if (town::IsRequestOut(*m_pBuilding)) {
        return;
    }
    // The flags come from the last refresh or upgrade event; only the top-level check is made
    // fresh here.
    if (isTopLevel()) {
        PopupTipByKey(kTopLevelKey);
    } else if (m_bCanLevelUp) {
        town::SendBuildingRequest(*m_pBuilding, CSBuildingOperation::BO_LEVEL_UP);
    } else if (m_bShowTip) {
        game()->PopupSystemTips(m_strRefusal.c_str());
    } else {
        game()->TransformEvent(EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
    }
}

void UI_GoldMine::buttonBuildingTouched(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    // Collecting needs a production building with at least one stored unit.
    if (type != engine::ui::TOUCH_EVENT_ENDED || !attach() || !isProducer() ||
        m_pRecord->m_nStored < 1) {
        return;
    }
    // Sound and guide step follow only when the request was actually sent.
    if (!town::SendBuildingRequest(*m_pBuilding, CSBuildingOperation::BO_COLLECT)) {
        return;
    }
    PlayUIEffect(m_pBuilding->getLogicType() == BUILDING_LOGIC_GOLD_MINE
                     ? "sound/shouhuo_gold.wav"
                     : "sound/shouhuo_moon.wav");
    town::ContinueGuide(197, 198);
}

void UI_GoldMine::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // isClosing stops a second tap from starting another close while the animation runs.
    if (type != engine::ui::TOUCH_EVENT_ENDED || isClosing()) {
        return;
    }
    PlayBack();
    // The retained callback runs realQuit when the close animation ends.
    removeWithAnimation(m_pQuitCallback);
}

void UI_GoldMine::realQuit()
{
    // The quit animation's action, or the refresh, is still running when the screen leaves.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

int UI_GoldMine::HandlerEvent(EventDefine const& event)
{
    // Always returns 1; it acts only on the building-upgraded event, and only while the building
    // still exists.
    if (event.index != EVENT_BUILDING_UPGRADED || !attach()) {
        return 1;
    }
    // Ends the wait for the server's reply, then repaints the costs for the new level.
    game()->endWaitingSeverResponse();
    updateLvupRequirementUI();
    if (auto* effect = engine::extension::CCArmature::create("eff_bd_up")) {
        // The effect sits at a fixed point, above the screen's widgets at z 1000.
        effect->setPosition(engine::CCPoint(320, 480));
        m_pRootWidget->addNode(effect, kEffectZ);
        effect->getAnimation()->playWithIndex(0);
    }
    PlayUIEffect("sound/jianzhushengji.wav");
    town::ContinueGuide(192, 193);
    return 1;
}
