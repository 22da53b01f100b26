/*
 * Draws the war tree screen: a tall scrolling tree cut into segments of ten levels, a light or
 * point mark for each level, and doors to artifacts that open at levels given by a table. It also
 * shows the tree's level, HP, costs and the active team's score. init finds the tree, builds every
 * mark and label, and schedules initForTime to scroll to the tree's segment; runTime then counts
 * down the level-up cooldown each second. A level-up goes through askLevelUp's checks, and the
 * base data's code 4 in DataUpdate redraws the figures, scrolls to the new level and lights its
 * mark. Scrolling moves the background and tree layers with parallax through updateOtherLocal.
 */
#include "Classes/UI/UI_TownTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_TownTreeArtifact.h"
#include "Classes/UI/UI_TownTreeNodes.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/town/TownSupport.h"
#include "Classes/data/BuildingObj.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/BuildingConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "engine/CCDirector.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kLayout = "ui_wartree.ExportJson";
const char* const kBackPicture = "ui/other/ui_wartree_back.jpg";
// Shown in the cost labels until initDataInfo writes the real figures.
const char* const kPlaceholder = "999999";
// Ten levels per segment: 45 levels give ceil(45/10) = 5 segments.
const int kLevelsPerSegment = 10;
// The level-up scroll counts six levels to a segment.
const double kLevelsPerScrollStep = 6.0;
// The number of artifact doors, which is also the number of super item bag entries copied in init.
const int kDoors = 5;
// Column of a super item bag row that holds the level at which its door opens.
const int kDoorLevelColumn = 1;
// Column of the same row that holds the artifact's name shown on its door.
const int kArtifactNameColumn = 3;
// Glows are placed far behind the tree segments.
const int kTreeParticleZ = -100;
// The artifact screen sits above the tree's own widgets.
const int kArtifactZ = 100;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* Base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

void SetNumber(engine::ui::LabelAtlas* label, int value)
{
    label->setStringValue(std::to_string(value));
}

int ActiveTeamScore()
{
    // The score of the team that the base data marks as active.
    return Base()->getTeamTotalBattleScore(Base()->getPersonalBaseData()->m_nActiveTeam);
}

void Place(engine::ui::Widget* node, engine::ui::Widget* slot)
{
    // The node takes the slot's position inside the slot's parent, and the slot itself stays where
    // it is.
    node->setPosition(slot->getPosition());
    slot->getParent()->addChild(node);
}

// The node whose tag is first + index. The index may be the server's level, anywhere in 32 bits:
// a tag past int's range names no node.
template <typename Node>
Node* NodeAt(const std::map<int, Node*>& nodes, int first, int index)
{
    // The sum is done in 64 bits so that a first tag plus a level near INT_MAX cannot overflow
    // before the range check.
    const long long tag = static_cast<long long>(first) + index;
    if (!FitsInInt(tag)) {
        return nullptr;
    }
    auto found = nodes.find(static_cast<int>(tag));
    return found != nodes.end() ? found->second : nullptr;
}

}  // namespace

UI_TownTree* UI_TownTree::create()
{
    auto* screen = new UI_TownTree();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_TownTree::UI_TownTree()
    : m_pTree(nullptr),
      m_pRecord(nullptr),
      m_pBack(nullptr),
      m_pBackBlack(nullptr),
      m_pTreeLayer(nullptr),
      m_pScrollView(nullptr),
      m_pBackButton(nullptr),
      m_pScore(nullptr),
      m_pTreeLevel(nullptr),
      m_pHP(nullptr),
      m_pGold(nullptr),
      m_pMoon(nullptr),
      m_pRequirement(nullptr),
      m_pLevelUp(nullptr),
      m_pUp(nullptr),
      m_pTime(nullptr),
      m_pSegment(nullptr),
      m_fParallax(0),
      m_nSegments(0),
      m_nSegmentHeight(0),
      m_nHighlightTag(0)
{
}

UI_TownTree::~UI_TownTree() = default;

// The town's building objects are made again when the whole town arrives: the screen finds the
// tree whenever it acts rather than keep an object that may be gone.
bool UI_TownTree::attachTree()
{
    // The first war tree found is looked up again by its id, so m_pTree is the manager's current
    // object for that id.
    BuildingObjManager* buildings = game()->GetBuildingObjManager();
    const BuildingObj* first = buildings->FirstOfLogicType(BUILDING_LOGIC_WAR_TREE);
    m_pTree = first != nullptr ? buildings->getBuildingObjById(first->getId()) : nullptr;
    m_pRecord = m_pTree != nullptr ? m_pTree->getBuildingData() : nullptr;
    // treeLevel and levelCount dereference m_pRecord, so they may be called only after this has
    // returned true.
    return m_pRecord != nullptr;
}

int UI_TownTree::treeLevel() const
{
    return m_pRecord->m_nLevel;
}

int UI_TownTree::levelCount() const
{
    return BuildingConfig::getSingleton()->getLevelCount(m_pRecord->m_nType);
}

bool UI_TownTree::init()
{
    if (!engine::ui::Widget::init()) {
        return false;
    }
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Without a war tree, init fails.
    if (!attachTree()) {
        SDK_Log("the town has no war tree: its screen does not open");
        return false;
    }
    // Only the first kDoors bag entries are copied, and addDoors reads each door's level from this
    // copy.
    std::copy(Base()->getSuperItemBagRef(), Base()->getSuperItemBagRef() + kDoors, m_aBags);
    if (!bindWidgets()) {
        return false;
    }
    m_pBack->loadTexture(kBackPicture);
    SetNumber(m_pTreeLevel, treeLevel());
    // HP starts at 0 and the costs at the placeholder; initDataInfo below sets the real values.
    m_pHP->setStringValue("0");
    for (engine::ui::LabelAtlas* label : {m_pMoon, m_pGold, m_pRequirement}) {
        label->setStringValue(kPlaceholder);
    }
    showCooldown();
    m_pTime->setText("00:00:00");
    // Rounding up makes a partial last segment count: 45 levels give 5 segments.
    m_nSegments = (levelCount() + kLevelsPerSegment - 1) / kLevelsPerSegment;
    m_nSegmentHeight = static_cast<int>(m_pSegment->getSize().height);
    // The parallax factor grows with the segment count, so 5 segments give 1.0 and 10 give 2.0;
    // updateOtherLocal scales each layer's travel by it.
    m_fParallax = static_cast<float>(m_nSegments) / 5.0f;
    // The scroll area is one segment height per segment: 5 segments of 400 give 2000.
    m_pScrollView->setInnerContainerSize(engine::CCSize(
        m_pScrollView->getSize().width, static_cast<float>(m_nSegments * m_nSegmentHeight)));
    addLevelMarks();
    addDoors();
    addTreeParticles();
    initDataInfo();
    // Positioning waits for a call scheduled just after init, and that call reads the segment
    // height again before scrolling.
    scheduleOnce(schedule_selector(UI_TownTree::initForTime), 0.01f);
    return true;
}

bool UI_TownTree::bindWidgets()
{
    engine::ui::Widget* root = m_pRootWidget;
    bool bound = BindWidget(root, kLayout, "back", m_pBack);
    bound &= BindWidget(root, kLayout, "back_black", m_pBackBlack);
    bound &= BindWidget(root, kLayout, "layer_tree", m_pTreeLayer);
    bound &= BindWidget(root, kLayout, "ScrollView", m_pScrollView);
    bound &= BindWidget(root, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(root, kLayout, "fightpiont_num", m_pScore);
    bound &= BindWidget(root, kLayout, "tree_num", m_pTreeLevel);
    bound &= BindWidget(root, kLayout, "hp_num", m_pHP);
    bound &= BindWidget(root, kLayout, "gold_num", m_pGold);
    bound &= BindWidget(root, kLayout, "moon_num", m_pMoon);
    bound &= BindWidget(root, kLayout, "word_num", m_pRequirement);
    bound &= BindWidget(root, kLayout, "Button_up", m_pLevelUp);
    bound &= BindWidget(root, kLayout, "up", m_pUp);
    bound &= BindWidget(root, kLayout, "Label_time", m_pTime);
    bound &= BindWidget(root, kLayout, "pic_tree_1", m_pSegment);
    // Any missing widget fails init, and listeners are attached only once every widget is bound.
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_TownTree::buttonTouched);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pLevelUp, kLevelUpTag, this, listener);
    // Every scroll step reaches scrollViewUpdate, which keeps the parallax layers in step.
    m_pScrollView->addEventListenerScrollView(
        this, scrollvieweventselector(UI_TownTree::scrollViewUpdate));
    return true;
}

// A level whose layout has both slots gets the light only.
void UI_TownTree::addLevelMarks()
{
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_TownTree::buttonTouched);
    BuildingConfig* config = BuildingConfig::getSingleton();
    // Levels run from 1 to levelCount inclusive. Each gets a light, else a point, else nothing,
    // depending on which slot the layout has.
    for (int level = 1; level <= levelCount(); ++level) {
        const _DBC_T_BUILDINGLEVELCFG* row = config->getLevelCfg(m_pRecord->m_nType, level);
        // HP comes from the level row's col14, or 0 when the row is missing.
        const int hp = row != nullptr ? static_cast<int>(row->col14) : 0;
        // Levels up to and including the tree's current one are drawn lit.
        const bool lit = level <= treeLevel();
        auto* lightSlot = FindWidget<engine::ui::Widget>(m_pRootWidget,
                                                         FormatText("pic_tree%d", {level}).c_str());
        auto* pointSlot = FindWidget<engine::ui::Widget>(
            m_pRootWidget, FormatText("pic_point%d", {level}).c_str());
        if (lightSlot != nullptr) {
            if (UI_TownTreeLight* light = UI_TownTreeLight::create()) {
                // The light's tag is kFirstLightTag + level, and lightOf reverses this through
                // NodeAt.
                light->setTag(kFirstLightTag + level);
                light->setLevel(level);
                light->setHP(hp);
                Place(light, lightSlot);
                light->setLight(lit);
                light->addTouchEventListener(this, listener);
                m_lights[kFirstLightTag + level] = light;
            }
        } else if (pointSlot != nullptr) {
            if (UI_TownTreePoint* point = UI_TownTreePoint::create()) {
                point->setTag(kFirstPointTag + level);
                point->setLevel(level);
                point->setHP(hp);
                Place(point, pointSlot);
                point->setLight(lit);
                point->addTouchEventListener(this, listener);
                m_points[kFirstPointTag + level] = point;
            }
        }
    }
}

void UI_TownTree::addDoors()
{
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_TownTree::buttonTouched);
    // A door's index is the same as its super item bag row index.
    for (int artifact = 0; artifact < kDoors; ++artifact) {
        const FIELD* row = FindTableRow(TABLE_SUPERITEMBAG, artifact);
        if (row == nullptr) {
            // The first missing row ends the loop, so no later door is built.
            break;
        }
        auto* slot = FindWidget<engine::ui::Widget>(
            m_pRootWidget, FormatText("pic_door%d", {artifact + 1}).c_str());
        UI_TownTreeDoor* door = slot != nullptr ? UI_TownTreeDoor::create() : nullptr;
        if (door == nullptr) {
            // A door with no slot in the layout is skipped, but later doors are still built.
            continue;
        }
        const int opensAt = TableCellInt(TABLE_SUPERITEMBAG, row, kDoorLevelColumn);
        door->setTag(kFirstDoorTag + artifact);
        door->setName(TableCellText(TABLE_SUPERITEMBAG, row, kArtifactNameColumn));
        // The number shown on the door is the copied bag entry's item level, not the tree's level.
        door->setLevel(m_aBags[artifact].m_nItemLevel);
        Place(door, slot);
        door->setLight(opensAt <= treeLevel());
        // The door that opens one level after the tree's current level shows its next-light. The
        // sum is done in 64 bits so a level at INT_MAX cannot overflow.
        if (int64_t{treeLevel()} + 1 == opensAt) {
            door->showNextLight();
        }
        door->addTouchEventListener(this, listener);
        m_doors[kFirstDoorTag + artifact] = door;
        // Maps the opening level to the door index for DataUpdate; if two doors open at the same
        // level, the later door's index is kept.
        m_doorByLevel[opensAt] = artifact;
        // Only doors already open can show a red point.
        if (door->getLight()) {
            UIUtil::setRedPointVisible(door, Base()->isTreeDoorRedPointNeedShowNow(artifact) != 0,
                                       engine::CCPoint(0, 0));
        }
    }
}

// One glow per segment of the tree.
void UI_TownTree::addTreeParticles()
{
    engine::ui::Widget* host = dynamic_cast<engine::ui::Widget*>(m_pSegment->getParent());
    if (host == nullptr) {
        return;
    }
    for (int segment = 0; segment < m_nSegments; ++segment) {
        engine::CCNode* glow = town::GroupedParticles("effects/ui_eff_treelight.plist");
        if (glow != nullptr) {
            // Glow n sits n segment heights up inside the segment's parent, so there is one glow
            // at the base of each segment.
            glow->setPosition(engine::CCPoint(0, static_cast<float>(segment * m_nSegmentHeight)));
            host->addNode(glow, kTreeParticleZ);
        }
    }
}

// ---- Figures

void UI_TownTree::initForTime(float /*elapsed*/)
{
    m_nSegmentHeight = static_cast<int>(m_pSegment->getSize().height);
    const float viewHeight = m_pScrollView->getSize().height;
    const float innerHeight = m_pScrollView->getInnerContainerSize().height;
    // First jumps by one segment's share of the view height; the inner position is then set
    // outright below.
    m_pScrollView->jumpToPercentVertical(static_cast<float>(m_nSegmentHeight) * 100.0f /
                                         viewHeight);
    // In 64 bits: the level is the server's, anywhere in 32 bits. The offset stays within the
    // scroll's range, so a level below the tree's first shows its foot.
    const int64_t segmentOfLevel =
        (int64_t{treeLevel()} + kLevelsPerSegment - 1) / kLevelsPerSegment;
    const int64_t scrollRange =
        std::max<int64_t>(0, static_cast<int64_t>(innerHeight - viewHeight));
    const int offset = static_cast<int>(
        std::clamp<int64_t>((segmentOfLevel - 1) * m_nSegmentHeight, 0, scrollRange));
    // The inner container lies below the view's top: scrolled up by the offset, the level's
    // segment comes into view.
    engine::ui::Widget* inner = m_pScrollView->getInnerContainer();
    inner->setPosition(engine::CCPoint(inner->getPosition().x, static_cast<float>(-offset)));
    // Lays out the parallax layers for the new position.
    updateOtherLocal();
}

void UI_TownTree::initDataInfo()
{
    BuildingConfig* config = BuildingConfig::getSingleton();
    const _DBC_T_BUILDINGLEVELCFG* current = config->getLevelCfg(m_pRecord->m_nType, treeLevel());
    const _DBC_T_BUILDINGLEVELCFG* next = config->getNextLevelCfg(m_pRecord->m_nType, treeLevel());
    for (engine::ui::LabelAtlas* label : {m_pGold, m_pMoon, m_pRequirement}) {
        // With no next level, the three cost labels are hidden. They are written only when both
        // rows exist, so a missing current row leaves the placeholder in them.
        label->setVisible(next != nullptr);
    }
    if (next != nullptr && current != nullptr) {
        // The gold and moonlight shown are the current level's col8 and col9, the same figures
        // askLevelUp checks the purse against.
        SetNumber(m_pGold, current->col8);
        SetNumber(m_pMoon, current->col9);
        SetNumber(m_pRequirement, next->col5);
    }
    // HP comes from the current row's col13, or 0 when the row is missing.
    SetNumber(m_pHP, current != nullptr ? static_cast<int>(current->col13) : 0);
    SetNumber(m_pTreeLevel, treeLevel());
    // At or past the last level the level-up button is disabled and dimmed, and nothing shown here
    // enables it again.
    if (treeLevel() >= levelCount()) {
        m_pLevelUp->setTouchEnabled(false);
        m_pLevelUp->setBright(false);
    }
    SetNumber(m_pScore, ActiveTeamScore());
}

void UI_TownTree::showCooldown()
{
    // Exactly one of the up mark and the countdown shows: a cooldown of 1 second or more shows the
    // countdown.
    const bool cooling = town::RemainingCooldown(*m_pTree) >= 1;
    m_pUp->setVisible(!cooling);
    m_pTime->setVisible(cooling);
}

void UI_TownTree::runTime(float /*elapsed*/)
{
    // The tree is found again on every tick; without one, the tick does nothing but stays
    // scheduled.
    if (!attachTree()) {
        return;
    }
    // The level-up red point follows canLevelupNow every second.
    UIUtil::setRedPointVisible(m_pLevelUp, m_pTree->canLevelupNow(), engine::CCPoint(0, 0));
    const int left = town::RemainingCooldown(*m_pTree);
    // When the cooldown ends, the tick unschedules itself and swaps the countdown for the up mark.
    if (left < 1) {
        m_pTime->setText("00:00:00");
        unschedule(schedule_selector(UI_TownTree::runTime));
        showCooldown();
        return;
    }
    m_pTime->setText(town::FormatCountdown(left));
}

// ---- Entering and leaving

void UI_TownTree::onEnter()
{
    UI_MainCCSLayer::onEnter();
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    beginHandler();
    const int level = game()->GetBuildingObjManager()->GetBuildingLevel(BUILDING_LOGIC_WAR_TREE);
    // The || advances at most one guide step. From step 201 the guide goes to 203 below tree level
    // 2, otherwise to 205.
    town::ContinueGuide(201, level < 2 ? 203 : 205) || town::ContinueGuide(221, 222);
    // The countdown ticks every second while the screen is on stage, and runTime stops itself once
    // the cooldown is over.
    schedule(schedule_selector(UI_TownTree::runTime), 1.0f);
}

void UI_TownTree::onExit()
{
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    endHandler();
    UI_MainCCSLayer::onExit();
}

// ---- Touches

void UI_TownTree::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // This screen acts when a touch begins, not when it ends. The tree is found again first, and
    // without one no tap acts.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || widget == nullptr || !attachTree()) {
        return;
    }
    const int tag = widget->getTag();
    // Tags from kFirstDoorTag to kFirstDoorTag + 10 are treated as doors, and showArtifact then
    // checks the table row.
    if (tag >= kFirstDoorTag && tag <= kFirstDoorTag + 10) {
        showArtifact(tag - kFirstDoorTag);
    } else if (tag == kLevelUpTag && m_pUp->isVisible()) {
        PlayClick();
        askLevelUp();
    } else if (tag == kBackTag) {
        PlayBack();
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
}

// The screen is opened from the town, the guides and the home state's return alike: it raises
// the tree it shows, whichever road led here.
void UI_TownTree::askLevelUp()
{
    const _DBC_T_BUILDINGLEVELCFG* current = m_pTree->getLevelCfg();
    const PersonalBaseSimpleInfo& purse = Base()->getPersonalBaseData()->m_SimpleInfo;
    // Without the current level's row, no check runs and no tip shows.
    if (current == nullptr) {
        return;
    }
    // The checks run in order, and the first one that fails shows its tip. They are: the tree is
    // at the top level; the town hall level is below the tree's upgrade requirement; gold is below
    // col8; moonlight is below col9.
    if (treeLevel() >= levelCount()) {
        game()->PopupSystemTips("您的等级已达到最大等级!");
    } else if (game()->GetBuildingObjManager()->GetTownHallLevel() <
               m_pTree->getLevelRequirementForUpgrade()) {
        game()->PopupSystemTips("创世之城等级不足！");
    } else if (purse.m_nGold < current->col8) {
        game()->PopupSystemTips("金币不足！");
    } else if (purse.m_nMoonlight < current->col9) {
        game()->PopupSystemTips("月光不足！");
    } else if (town::SendBuildingRequest(*m_pTree, CSBuildingOperation::BO_LEVEL_UP)) {
        game()->beginWaitingSeverResponse();
    }
}

void UI_TownTree::showArtifact(int artifact)
{
    const FIELD* row = FindTableRow(TABLE_SUPERITEMBAG, artifact);
    if (row == nullptr) {
        return;
    }
    const int opensAt = TableCellInt(TABLE_SUPERITEMBAG, row, kDoorLevelColumn);
    // Below the door's opening level, a tip giving that level is shown instead.
    if (treeLevel() < opensAt) {
        game()->PopupSystemTips(FormatText("等级到达%d开启!", {opensAt}).c_str());
        return;
    }
    // An artifact screen that was already added is reused and only given new data.
    auto* screen = dynamic_cast<UI_TownTreeArtifact*>(getChildByTag(kArtifactTag));
    if (screen == nullptr) {
        screen = UI_TownTreeArtifact::create();
        if (screen == nullptr) {
            return;
        }
        addChild(screen, kArtifactZ, kArtifactTag);
    }
    // The tree stops taking touches while the artifact screen is up; the artifact event in
    // HandlerEvent enables it again.
    m_pRootWidget->setEnabled(false);
    screen->iniData(artifact);
}

// ---- Replies

int UI_TownTree::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_BUILDING_UPGRADED) {
        // An upgrade moves guide step 203 to 204, if the guide stands there.
        town::ContinueGuide(203, 204);
    } else if (event.index == EVENT_TOWN_TREE_ARTIFACT) {
        m_pRootWidget->setEnabled(true);
    }
    return 1;
}

void UI_TownTree::DataUpdate(DATA_SUBJECT_TYPE subject, int code)
{
    // Only code 4 from the base data acts, and only when the tree is found.
    if (subject != SUBJECT_PERSONAL_BASE_DATA || code != 4 || !attachTree()) {
        return;
    }
    // Ends the wait that askLevelUp began.
    game()->endWaitingSeverResponse();
    showCooldown();
    // A running cooldown restarts the tick, and an idle one stops it.
    if (m_pUp->isVisible()) {
        unschedule(schedule_selector(UI_TownTree::runTime));
    } else {
        schedule(schedule_selector(UI_TownTree::runTime), 1.0f);
    }
    // The tag to light is chosen in this order: the level's light, else a door opening at that
    // level, else the level's point. It stays 0 if there is none.
    m_nHighlightTag = 0;
    initDataInfo();
    const int level = treeLevel();
    auto door = m_doorByLevel.find(level);
    if (UI_TownTreeLight* light = lightOf(level)) {
        m_nHighlightTag = light->getTag();
    } else if (door != m_doorByLevel.end()) {
        m_nHighlightTag = kFirstDoorTag + door->second;
    } else if (UI_TownTreePoint* point = pointOf(level)) {
        m_nHighlightTag = point->getTag();
    }
    // The level is the server's: at the top of the range no door opens next.
    const std::optional<int> nextLevel = IntAfter(level);
    // The door that opens at the next level gets its next-light.
    auto nextDoor = nextLevel ? m_doorByLevel.find(*nextLevel) : m_doorByLevel.end();
    if (nextDoor != m_doorByLevel.end()) {
        doorOf(nextDoor->second)->showNextLight();
    }
    // Example: level 13 gives step ceil(13/6) = 3, and so an offset of 2 segments.
    const int step = static_cast<int>(std::ceil(level / kLevelsPerScrollStep));
    const float innerHeight = m_pScrollView->getInnerContainerSize().height;
    const float offset = static_cast<float>((int64_t{step} - 1) * m_nSegmentHeight);
    const float innerY = m_pScrollView->getInnerContainer()->getPosition().y;
    // The duration is the distance still to scroll, as a share of the inner height. For instance,
    // an inner y of -200, an offset of 800 and an inner height of 2000 give 0.3.
    const float duration = std::fabs(innerY + offset) / innerHeight;
    // part is the offset's share of the inner height, turned below into a percent from the top as
    // (1 - part) * 100.
    float part = offset / innerHeight;
    if (part == 0) {
        part = 0.001f;
    }
    // No scroll happens when the view is already in place, but the mark still lights after the
    // near-zero delay.
    if (duration > 0.00001f) {
        m_pScrollView->scrollToPercentVertical(part == 1 ? 0.09999871f : (1 - part) * 100, duration,
                                               true);
    }
    // The mark lights once the scroll's duration has passed.
    scheduleOnce(schedule_selector(UI_TownTree::showNowChangeItemAction), duration);
    PlayUIEffect("sound/jianzhushengji.wav");
}

void UI_TownTree::showNowChangeItemAction(float /*elapsed*/)
{
    // The saved tag is tried as a light, then a door, then a point, each by subtracting that
    // kind's first tag; the first kind with a node at that index lights it.
    if (UI_TownTreeLight* light = lightOf(m_nHighlightTag - kFirstLightTag)) {
        light->showLight();
    } else if (UI_TownTreeDoor* door = doorOf(m_nHighlightTag - kFirstDoorTag)) {
        door->showLight();
    } else if (UI_TownTreePoint* point = pointOf(m_nHighlightTag - kFirstPointTag)) {
        point->showLight();
    }
}

// ---- Parallax

void UI_TownTree::scrollViewUpdate(engine::CCObject* /*sender*/,
                                   engine::ui::ScrollviewEventType type)
{
    if (type == engine::ui::SCROLLVIEW_EVENT_SCROLLING) {
        updateOtherLocal();
    }
}

void UI_TownTree::updateOtherLocal()
{
    const float viewHeight = m_pScrollView->getSize().height;
    const float innerHeight = m_pScrollView->getInnerContainerSize().height;
    // ratio is the inner container's y divided by the scroll range, and 0 when the content fits
    // within the view.
    const float ratio =
        viewHeight >= innerHeight
            ? 0
            : m_pScrollView->getInnerContainer()->getPosition().y / (innerHeight - viewHeight);
    const float windowHeight = engine::CCDirector::sharedDirector()->getWinSize().height;
    for (engine::ui::Widget* layer : {static_cast<engine::ui::Widget*>(m_pBack), m_pTreeLayer}) {
        // Each layer may travel its scaled height times the parallax, less the window height, and
        // never below 0. Example: an inner y of -500 over a range of 1000 gives a ratio of -0.5. A
        // layer 3000 tall at scale 1, with parallax 1 and a 640 window, travels 2360 and so moves
        // to y -1180.
        const float travel = std::max(
            0.0f, layer->getSize().height * layer->getScaleY() * m_fParallax - windowHeight);
        layer->setPosition(engine::CCPoint(layer->getPosition().x, ratio * travel));
    }
}

// ---- Lookups

UI_TownTreeLight* UI_TownTree::lightOf(int level) const
{
    // Returns null for a level with no light, or one whose tag would pass int's range.
    return NodeAt(m_lights, kFirstLightTag, level);
}

UI_TownTreePoint* UI_TownTree::pointOf(int level) const
{
    return NodeAt(m_points, kFirstPointTag, level);
}

UI_TownTreeDoor* UI_TownTree::doorOf(int artifact) const
{
    // artifact is the door index, the same index used for kFirstDoorTag tags.
    return NodeAt(m_doors, kFirstDoorTag, artifact);
}
