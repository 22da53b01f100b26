/*
 * Lays the player's buildings over the town's scrolling picture and keeps each building's marks
 * current. Every entry rebuilds the building layouts into m_buildingWidgets and sizes the scroll
 * area. It then schedules a refresh each second that redraws all of a building's marks through
 * refreshBuilding, and a produced event redraws a single building at once. Taps go through
 * buildingTouched, which unlocks, collects from, or selects and opens the building. onExit stops
 * the timelines, the refresh and event handling, in reverse of onEnter.
 */
#include "Classes/UI/UI_Town.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/town/TownSupport.h"
#include "Classes/UI/town/UI_GoldMine.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/BuildingObj.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/TownPackets.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace {

const char* const kLayout = "ui_land.ExportJson";
const char* const kBackPicture = "ui/other/ui_land_back.jpg";
// Scene-wide timelines, started on every entry and stopped on exit.
const char* const kAmbientTimelines[] = {"boat", "pubu", "caihong", "yueliang"};
// Per-building idle timelines, kept running for every unlocked building and stopped for all
// buildings on exit.
const char* const kIdleTimelines[] = {"kaicai", "normal"};
// Tint for a locked building's button; kWhite restores it once the building is unlocked.
const engine::ccColor3B kLockedTint = {100, 100, 100};
const engine::ccColor3B kWhite = {255, 255, 255};

BuildingObjManager* Buildings()
{
    return Game::sharedGame()->GetBuildingObjManager();
}

void Show(engine::ui::Widget* root, const char* name, bool visible)
{
    ShowWidget(FindWidget<engine::ui::Widget>(root, name), visible);
}

void StopTimeline(engine::ui::Widget* root, const char* name)
{
    engine::extension::ActionObject* timeline = FindTimeline(root, name);
    // Only a playing timeline is stopped, and a name with no timeline is ignored.
    if (timeline != nullptr && timeline->isPlaying()) {
        timeline->stop();
    }
}

}  // namespace

UI_Town* UI_Town::create()
{
    auto* screen = new UI_Town();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_Town::UI_Town() : m_pBack(nullptr), m_pScrollView(nullptr) {}

UI_Town::~UI_Town() = default;

bool UI_Town::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "back", m_pBack);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    if (!bound) {
        return false;
    }
    // The background picture is loaded from a file rather than from the layout; its size later
    // sets the scroll area.
    m_pBack->loadTexture(kBackPicture);
    return true;
}

engine::ui::Widget* UI_Town::getBuildingWidget(int buildingId) const
{
    auto found = m_buildingWidgets.find(buildingId);
    // Returns null for an id with no shown layout, such as a building whose container or Button_1
    // was missing.
    return found != m_buildingWidgets.end() ? found->second : nullptr;
}

// ---- Entering and leaving

void UI_Town::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Event handling starts before the buildings are laid out and refreshed.
    beginHandler();
    addBuildings();
    engine::ui::Widget* back2 = FindWidget<engine::ui::Widget>(m_pRootWidget, "back_2");
    // The scroll height is the background's height plus back_2's height when the layout has it.
    // Example: a background 1136 tall and a back_2 400 tall give an inner height of 1536 at the
    // background's width.
    const float height =
        m_pBack->getSize().height + (back2 != nullptr ? back2->getSize().height : 0);
    m_pScrollView->setInnerContainerSize(engine::CCSize(m_pBack->getSize().width, height));
    // Every entry starts scrolled to the inner container's origin.
    m_pScrollView->getInnerContainer()->setPosition(engine::CCPoint(0, 0));
    schedule(schedule_selector(UI_Town::onTimerUpdateBuildingStatus), 1.0f);
    // One refresh runs right away, so the marks are correct from the first frame rather than a
    // second later.
    onTimerUpdateBuildingStatus(0);
    for (const char* timeline : kAmbientTimelines) {
        PlayTimeline(m_pRootWidget, timeline);
    }
}

// Buildings are laid out afresh at every entry, from the town as it is now.
void UI_Town::addBuildings()
{
    // Layouts from an earlier entry are removed and forgotten, so a building no longer in the town
    // leaves neither a widget nor a map entry.
    for (auto& entry : m_buildingWidgets) {
        entry.second->removeFromParentAndCleanup(true);
    }
    m_buildingWidgets.clear();
    for (const auto& entry : Buildings()->getAllBuildings()) {
        const BuildingObj& building = *entry.second;
        // A building's layout goes into the container named after its type, for example type 3
        // into layer_3; a type with no container is not shown.
        const std::string container = FormatText("layer_%d", {building.getBuildingData()->m_nType});
        auto* host = FindWidget<engine::ui::Widget>(m_pRootWidget, container.c_str());
        if (host == nullptr) {
            continue;
        }
        engine::ui::Widget* root = town::LoadBuildingLayout(building);
        auto* button = root != nullptr ? FindWidget<engine::ui::Button>(root, "Button_1") : nullptr;
        // Because of this check, every root kept in m_buildingWidgets has a Button_1, which
        // updateLockMark relies on.
        if (button == nullptr) {
            SDK_Log("building %d has no Button_1 in its layout: not shown", building.getId());
            continue;
        }
        host->addChild(root);
        Show(root, "word_name", true);
        // The button's tag is the building id, which buildingTouched uses to find the building
        // again.
        ListenByTag(button, building.getId(), this, toucheventselector(UI_Town::buildingTouched));
        if (building.getLogicType() == BUILDING_LOGIC_WAR_TREE) {
            auto* treeHost = FindWidget<engine::ui::Widget>(root, "eff_tree");
            engine::CCNode* particles = town::GroupedParticles("effects/land_tree_1.plist");
            if (treeHost != nullptr && particles != nullptr) {
                treeHost->addNode(particles);
            }
        }
        // Only fully placed buildings are entered here, so the refresh and the events never touch
        // any other building.
        m_buildingWidgets[building.getId()] = root;
    }
}

void UI_Town::onEnterAnimationCompleted()
{
    const bool treeOpen = Buildings()->isUnlocked(BUILDING_LOGIC_WAR_TREE);
    // The || stops at the first ContinueGuide that returns true, so at most one guide step
    // advances. From step 200 the next step is 201 once the war tree is unlocked, otherwise 420.
    town::ContinueGuide(190, 410) || town::ContinueGuide(200, treeOpen ? 201 : 420) ||
        town::ContinueGuide(220, 221) || town::ContinueGuide(230, 231);
}

void UI_Town::onExit()
{
    // Teardown runs in reverse of onEnter and ends with the base class.
    for (const char* timeline : kAmbientTimelines) {
        StopTimeline(m_pRootWidget, timeline);
    }
    stopBuildingTimelines();
    unschedule(schedule_selector(UI_Town::onTimerUpdateBuildingStatus));
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_Town::stopBuildingTimelines()
{
    for (auto& entry : m_buildingWidgets) {
        for (const char* timeline : kIdleTimelines) {
            StopTimeline(entry.second, timeline);
        }
    }
}

// A collection empties the building at once: the marks that ask for one go with the word of it,
// not up to a second later at the next refresh.
int UI_Town::HandlerEvent(EventDefine const& event)
{
    // Every event is answered with 1, but only a produced event is acted on.
    if (event.index != EVENT_BUILDING_PRODUCED) {
        return 1;
    }
    // nParam1 carries the building id; a building that is gone or not shown is skipped.
    const BuildingObj* building = Buildings()->getBuildingObjById(event.nParam1);
    engine::ui::Widget* root = getBuildingWidget(event.nParam1);
    if (building != nullptr && root != nullptr) {
        refreshBuilding(*building, root);
    }
    return 1;
}

// ---- The per-second refresh

void UI_Town::onTimerUpdateBuildingStatus(float /*elapsed*/)
{
    // The loop walks the town's buildings rather than the map, so a building added since entry
    // stays unshown until the next entry.
    for (const auto& entry : Buildings()->getAllBuildings()) {
        engine::ui::Widget* root = getBuildingWidget(entry.first);
        if (root == nullptr) {
            continue;
        }
        refreshBuilding(*entry.second, root);
    }
}

void UI_Town::refreshBuilding(const BuildingObj& building, engine::ui::Widget* root)
{
    updateCropMark(building, root);
    updateLockMark(building, root);
    updateLvupTipAnimation(building, root);
    town::UpdateMoonWellParticles(building, root);
    // The red point follows IsRedPointNeedNow on every refresh, at a zero offset.
    UIUtil::setRedPointVisible(root, building.IsRedPointNeedNow(), engine::CCPoint(0, 0));
}

void UI_Town::updateCropMark(const BuildingObj& building, engine::ui::Widget* root)
{
    // A layout missing either mark widget shows no production marks at all.
    if (FindWidget<engine::ui::Widget>(root, "pic_item") == nullptr ||
        FindWidget<engine::ui::Widget>(root, "pic_max") == nullptr) {
        return;
    }
    const int state = building.getBuildingData()->m_nState;
    const bool full = state == BuildingObj::STATE_FULL;
    // The item mark shows for a full building, or for a producing one for which
    // town::HoldsTenthOfCapacity holds. Because full implies item, pic_box in effect follows item
    // alone.
    const bool item =
        full || (state == BuildingObj::STATE_PRODUCING && town::HoldsTenthOfCapacity(building));
    Show(root, "pic_item", item);
    Show(root, "pic_max", full);
    Show(root, "pic_box", item || full);
}

void UI_Town::updateLockMark(const BuildingObj& building, engine::ui::Widget* root)
{
    auto* lockHost = FindWidget<engine::ui::Widget>(root, "layer_lock");
    auto* button = FindWidget<engine::ui::Button>(root, "Button_1");
    // An existing padlock is found by kPadlockTag, so at most one is created for each layout.
    UI_Item_Lock* padlock = lockHost != nullptr
                                ? dynamic_cast<UI_Item_Lock*>(lockHost->getChildByTag(kPadlockTag))
                                : nullptr;
    if (building.getBuildingData()->m_nState == BuildingObj::STATE_LOCKED) {
        ShowWidget(lockHost, true);
        Show(root, "word_lv", false);
        Show(root, "word_num", false);
        // The padlock and grey tint are added only once. Later refreshes of a building that is
        // still locked only keep the lock layer shown and the level words hidden.
        if (lockHost == nullptr || padlock != nullptr) {
            return;
        }
        auto* lock = new UI_Item_Lock();
        // If init fails, the new padlock is released and the next refresh tries again.
        if (!lock->init(LOCK_DEFAULT, 1.0f, 1.0f)) {
            lock->release();
            return;
        }
        lock->autorelease();
        // Placed at z 1000, above the lock layer's other children.
        lockHost->addChild(lock, 1000, kPadlockTag);
        button->setColor(kLockedTint);
        return;
    }
    Show(root, "word_lv", true);
    Show(root, "word_num", true);
    town::ShowLevelDigits(building, root);
    // An unlocked building that still has a padlock plays the unlock action; otherwise the lock
    // layer is simply hidden.
    if (padlock != nullptr) {
        padlock->runUnlockAction();
    } else if (lockHost != nullptr && lockHost->isVisible()) {
        lockHost->setVisible(false);
    }
    // This runs on every refresh of an unlocked building, so the grey tint from the locked state
    // is always cleared.
    button->setColor(kWhite);
}

void UI_Town::updateLvupTipAnimation(const BuildingObj& building, engine::ui::Widget* root)
{
    // The level-up hint follows canLevelupNow each second, and ContinueTimeline is called again on
    // every refresh while it holds.
    if (building.canLevelupNow()) {
        ContinueTimeline(root, "lvup");
    } else {
        StopTimeline(root, "lvup");
    }
    // A locked building's idle timelines are not started, but any already running are left alone
    // here.
    if (building.getBuildingData()->m_nState != BuildingObj::STATE_LOCKED) {
        for (const char* timeline : kIdleTimelines) {
            ContinueTimeline(root, timeline);
        }
    }
}

// ---- Taps

void UI_Town::buildingTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // Taps are ignored while the resource building screen (kBuildingScreenTag) is open over the
    // town, so a second one cannot be opened.
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr ||
        getChildByTag(kBuildingScreenTag) != nullptr) {
        return;
    }
    PlayClick();
    // A tap at guide step 231 moves the guide to 232 and marks the gold mine guided, even before
    // the tapped building is looked up.
    if (town::ContinueGuide(231, 232)) {
        Game::sharedGame()->GetDataCenter()->getBeginnerData()->setGoldmineGuided();
    }
    BuildingObj* building = Buildings()->getBuildingObjById(button->getTag());
    // A building for which town::IsRequestOut holds ignores taps.
    if (building == nullptr || town::IsRequestOut(*building)) {
        return;
    }
    const Building& record = *building->getBuildingData();
    // Tapping a locked building only sends the unlock request.
    if (record.m_nState == BuildingObj::STATE_LOCKED) {
        town::SendBuildingRequest(*building, CSBuildingOperation::BO_UNLOCK);
        return;
    }
    const int logic = building->getLogicType();
    const bool producer = logic == BUILDING_LOGIC_GOLD_MINE || logic == BUILDING_LOGIC_MOON_WELL;
    // Gold mines and moon wells collect instead of opening once town::HoldsTenthOfCapacity holds;
    // the collect sound plays only if the request was sent.
    if (producer && town::HoldsTenthOfCapacity(*building)) {
        if (town::SendBuildingRequest(*building, CSBuildingOperation::BO_COLLECT)) {
            PlayUIEffect(logic == BUILDING_LOGIC_GOLD_MINE ? "sound/shouhuo_gold.wav"
                                                           : "sound/shouhuo_moon.wav");
        }
        return;
    }
    // The selection is recorded before the screen opens, so it is already set when the screen is
    // built.
    Buildings()->setSelectedBuildingId(building->getId());
    openBuilding(*building);
}

void UI_Town::openBuilding(const BuildingObj& building)
{
    switch (building.getLogicType()) {
        case BUILDING_LOGIC_TOWN_HALL:
        case BUILDING_LOGIC_GOLD_MINE:
        case BUILDING_LOGIC_MOON_WELL: {
            // The town hall, gold mine and moon well all share the UI_GoldMine screen; if its init
            // fails, it is released and nothing opens.
            auto* screen = new UI_GoldMine();
            if (!screen->init()) {
                screen->release();
                return;
            }
            screen->autorelease();
            // The kBuildingScreenTag tag is what makes buildingTouched ignore taps while this
            // screen is open.
            addChild(screen, 1, kBuildingScreenTag);
            break;
        }
        case BUILDING_LOGIC_WAR_TREE: {
            Game* game = Game::sharedGame();
            // The war tree is its own panel, pushed onto the panel stack together with a top-bar
            // event.
            game->TransformEvent(EVENT_PUSH_PANEL, PANEL_TOWN_TREE, 0, 0);
            game->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
            break;
        }
        default:
            break;
    }
}
