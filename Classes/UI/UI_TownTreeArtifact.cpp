/*
 * The screen for one war tree artifact: a set of cells, each showing a material's level, the bonus
 * it grants, the held and needed counts, and a level-up glow once enough is held. Each placeholder
 * item_N in the screen layout is swapped for a cell built from the item layout, tagged N. iniData
 * takes the artifact's bag from the personal base data, fills every cell, sums the cell bonuses
 * per element into the el_ boxes and shows the artifact's picture, level, name and the team's
 * battle score. Tapping a cell that can act sends a level-up and blocks further taps until a
 * personal base data update with code 9 refills the screen or patience runs out. The back button
 * raises an event and removes the screen.
 */
#include "Classes/UI/UI_TownTreeArtifact.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/UI/town/TownSupport.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableRows.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const char* const kItemLayout = "ui_wartree_item.ExportJson";
const char* const kLayout = "ui_worldtreasure.ExportJson";
const char* const kBackPicture = "ui/other/ui_tree_skillback.jpg";
// Locked cells keep their icon in this grey; unlock restores kWhite.
const engine::ccColor3B kDimmed = {150, 150, 150};
const engine::ccColor3B kWhite = {255, 255, 255};
const int kBackTag = 0;
// Cells go into each placeholder's parent at this z order, so they sit above the parent's other
// children.
const int kCellZ = 100;
const int kElements = 5;

// t_SuperItemLevelCfg: the material, the counts needed from level 0 on up to the element's
// column (read by the base), the element, the bonuses from level 0 on.
const int kMaterialColumn = 1;
const int kElementColumn = 7;
// The bonus for level L is in column kFirstBonusColumn + L, so level 3 reads column 11.
const int kFirstBonusColumn = 8;
// t_SuperItemBag: the picture, the name, the description.
const int kNameColumn = 3;
const int kPictureColumn = 4;
const int kDescriptionColumn = 5;
// t_Treasure: the icon.
const int kIconColumn = 3;

PersonalBaseData* Base()
{
    return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
}

// Table text goes through the word dictionary to UTF-8 before it reaches a label.
std::string Utf8(const char* gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk);
}

// A material never obtained has no entry in the treasure map and counts as 0.
int Held(int itemId)
{
    const std::map<int32_t, int32_t>& items = Base()->getTreasuresRef();
    auto found = items.find(itemId);
    return found != items.end() ? found->second : 0;
}

// The bonus of a cell at a level; none below level 1 or past the row's columns.
int BonusAt(const FIELD* row, int level)
{
    const CDataTable* table = FindTable(TABLE_SUPERITEMLEVELCFG);
    const int column = kFirstBonusColumn + level;
    if (level < 1 || table == nullptr || column >= table->GetFieldsNum()) {
        return 0;
    }
    // A negative value in the table shows as +0 and adds nothing to the element totals.
    return std::max(0, TableCellInt(TABLE_SUPERITEMLEVELCFG, row, column));
}

// The figure of an element's total: the label atlas inside its box, whatever the layout names it
// (every box's figure may carry the same name).
engine::ui::LabelAtlas* TotalFigure(engine::ui::Widget* total)
{
    // Only direct children are searched, and the first label atlas wins; a null box or one with no
    // figure gives null.
    engine::CCArray* children = total != nullptr ? total->getChildren() : nullptr;
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* figure = dynamic_cast<engine::ui::LabelAtlas*>(children->objectAtIndex(i))) {
            return figure;
        }
    }
    return nullptr;
}

}  // namespace

// ---- A cell

UI_TownTreeArtifactItem* UI_TownTreeArtifactItem::create()
{
    auto* item = new UI_TownTreeArtifactItem();
    return engine::autoreleasedIf(item, item->init());
}

UI_TownTreeArtifactItem::UI_TownTreeArtifactItem()
    : m_pLvup(nullptr),
      m_pLock(nullptr),
      m_pBright(nullptr),
      m_pItem(nullptr),
      m_pElement(nullptr),
      m_pNum(nullptr),
      m_pHave(nullptr),
      m_pNeed(nullptr),
      m_pLevel(nullptr),
      m_pBonus(nullptr),
      m_pMax(nullptr)
{
}

bool UI_TownTreeArtifactItem::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kItemLayout)) {
        return false;
    }
    engine::ui::Widget* root = m_pRootWidget;
    // &= does not short-circuit, so every widget is looked up even after one fails, and init fails
    // if any is missing.
    bool bound = BindWidget(root, kItemLayout, "pic_lvup", m_pLvup);
    bound &= BindWidget(root, kItemLayout, "pic_lock", m_pLock);
    bound &= BindWidget(root, kItemLayout, "b_1", m_pBright);
    bound &= BindWidget(root, kItemLayout, "item_1", m_pItem);
    bound &= BindWidget(root, kItemLayout, "item_ele", m_pElement);
    bound &= BindWidget(root, kItemLayout, "pic_num", m_pNum);
    bound &= BindWidget(root, kItemLayout, "pic_num1", m_pHave);
    bound &= BindWidget(root, kItemLayout, "pic_num2", m_pNeed);
    bound &= BindWidget(root, kItemLayout, "num_1", m_pLevel);
    bound &= BindWidget(root, kItemLayout, "word_num", m_pBonus);
    bound &= BindWidget(root, kItemLayout, "word_max", m_pMax);
    if (!bound) {
        return false;
    }
    // A new cell starts in the locked look: dimmed icon, no glow and no max mark, but the icon
    // already takes touches.
    m_pItem->setColor(kDimmed);
    m_pItem->setTouchEnabled(true);
    m_pLvup->setVisible(false);
    m_pBright->setVisible(false);
    m_pMax->setVisible(false);
    return true;
}

void UI_TownTreeArtifactItem::setTag(int tag)
{
    // The tag is copied to the icon because the touch listener sits on the icon, so buttonTouched
    // reads the cell number from the sender.
    UIBase::setTag(tag);
    if (m_pItem != nullptr) {
        m_pItem->setTag(tag);
    }
}

void UI_TownTreeArtifactItem::addTouchEventListener(engine::CCObject* target,
                                                    engine::ui::SEL_TouchEvent selector)
{
    // Needs a successful init, since m_pItem is only bound there.
    m_pItem->addTouchEventListener(target, selector);
}

void UI_TownTreeArtifactItem::initData(const FIELD* levelRow, const FIELD* itemRow, int level)
{
    m_pLevel->setStringValue(std::to_string(level));
    const int element = TableCellInt(TABLE_SUPERITEMLEVELCFG, levelRow, kElementColumn);
    m_pElement->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(element),
                            engine::ui::UI_TEX_TYPE_PLIST);
    m_pItem->loadTexture(TableCellText(TABLE_TREASURE, itemRow, kIconColumn));
    // Only a level above 0 unlocks; initData never relocks, so a cell unlocked once stays unlocked
    // when it is refilled.
    if (level > 0) {
        unlock();
    }
}

void UI_TownTreeArtifactItem::unlock()
{
    m_pLvup->setVisible(false);
    m_pLock->setVisible(false);
    m_pItem->setColor(kWhite);
}

void UI_TownTreeArtifactItem::setAddValue(int bonus)
{
    m_pBonus->setStringValue("+" + std::to_string(bonus));
}

void UI_TownTreeArtifactItem::setNum(int have, int need)
{
    m_pMax->setVisible(false);
    m_pHave->setVisible(true);
    m_pNeed->setVisible(true);
    m_pHave->setStringValue(std::to_string(have));
    m_pNeed->setStringValue(std::to_string(need));
    // With 3 held and 5 needed, the glow stays hidden and both timelines are stopped; with 5 and 5
    // they play.
    const bool enough = have >= need;
    m_pLvup->setVisible(enough);
    m_pBright->setVisible(enough);
    for (const char* name : {"lvup", "bright"}) {
        if (enough) {
            PlayTimeline(m_pRootWidget, name);
        } else if (engine::extension::ActionObject* timeline = FindTimeline(m_pRootWidget, name)) {
            timeline->stop();
        }
    }
}

void UI_TownTreeArtifactItem::setMax()
{
    // Passing 0 of 1 is not enough, which hides the glows and stops their timelines before the
    // counts give way to the max mark.
    setNum(0, 1);
    m_pHave->setVisible(false);
    m_pNeed->setVisible(false);
    m_pMax->setText("max");
    m_pMax->setVisible(true);
}

void UI_TownTreeArtifactItem::showUpEffect()
{
    // The effect plays at the icon's position and z order, on the cell itself.
    town::PlayArmatureOnce(this, "eff_bd_up", "Animation2", m_pItem->getZOrder(),
                           m_pItem->getPosition());
}

void UI_TownTreeArtifactItem::setRedPointVisibility(int artifact, int cell)
{
    // The red point shows when the cell can be either unlocked or levelled up right now.
    const bool can = Base()->canSuperItemSubcellUnlockNow(artifact, cell) != 0 ||
                     Base()->canSuperItemSubcellLevelupNow(artifact, cell) != 0;
    UIUtil::setRedPointVisible(m_pItem, can, engine::CCPoint(0, 0));
}

// ---- The artifact

UI_TownTreeArtifact* UI_TownTreeArtifact::create()
{
    auto* screen = new UI_TownTreeArtifact();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_TownTreeArtifact::UI_TownTreeArtifact()
    : m_nArtifact(0),
      m_nPreviousLevel(-1),
      m_nTappedCell(-1),
      m_abCanAct{},
      m_bHidden(false),
      m_bAsking(false),
      m_nAskedAt(0),
      m_pBack(nullptr),
      m_pSkill(nullptr),
      m_pName(nullptr),
      m_pDescription(nullptr),
      m_pScore(nullptr),
      m_pBackButton(nullptr)
{
}

UI_TownTreeArtifact::~UI_TownTreeArtifact() = default;

bool UI_TownTreeArtifact::init()
{
    if (!engine::ui::Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    if (!loadLayout(kLayout) || !bindWidgets()) {
        return false;
    }
    m_pBack->loadTexture(kBackPicture);
    ListenByTag(m_pBackButton, kBackTag, this,
                toucheventselector(UI_TownTreeArtifact::buttonTouched));
    replacePlaceholders();
    // Init fails unless a cell was placed for every tag from 1 to kCells.
    return m_cells.size() == static_cast<size_t>(kCells);
}

bool UI_TownTreeArtifact::bindWidgets()
{
    engine::ui::Widget* root = m_pRootWidget;
    bool bound = BindWidget(root, kLayout, "back", m_pBack);
    bound &= BindWidget(root, kLayout, "skill", m_pSkill);
    bound &= BindWidget(root, kLayout, "skill_name", m_pName);
    bound &= BindWidget(root, kLayout, "skill_describe", m_pDescription);
    bound &= BindWidget(root, kLayout, "fightpiont_num", m_pScore);
    bound &= BindWidget(root, kLayout, "button_back", m_pBackButton);
    return bound;
}

void UI_TownTreeArtifact::replacePlaceholders()
{
    // Stops at the first placeholder missing, leaving m_cells short so init returns false.
    for (int tag = 1; tag <= kCells; ++tag) {
        auto* placeholder =
            FindWidget<engine::ui::Widget>(m_pRootWidget, FormatText("item_%d", {tag}).c_str());
        UI_TownTreeArtifactItem* item =
            placeholder != nullptr ? UI_TownTreeArtifactItem::create() : nullptr;
        if (item == nullptr) {
            SDK_Log("layout %s has no cell item_%d: no artifact screen", kLayout, tag);
            return;
        }
        item->setTag(tag);
        item->addTouchEventListener(this, toucheventselector(UI_TownTreeArtifact::buttonTouched));
        // Position and parent are read before the placeholder is removed and cleaned up.
        item->setPosition(placeholder->getPosition());
        placeholder->getParent()->addChild(item, kCellZ);
        placeholder->removeFromParentAndCleanup(true);
        m_cells[tag] = item;
    }
}

UI_TownTreeArtifactItem* UI_TownTreeArtifact::cell(int tag) const
{
    auto found = m_cells.find(tag);
    return found != m_cells.end() ? found->second : nullptr;
}

void UI_TownTreeArtifact::setVisible(bool visible)
{
    // The hidden flag is kept alongside the base visibility.
    m_bHidden = !visible;
    UI_MainCCSLayer::setVisible(visible);
}

void UI_TownTreeArtifact::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Observing personal base data while on stage is what lets DataUpdate receive the level-up
    // reply.
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    // The second guide step is tried only when the first does not continue.
    town::ContinueGuide(205, 206) || town::ContinueGuide(222, 223);
}

void UI_TownTreeArtifact::onExit()
{
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    setTouchEnabled(false);
    UI_MainCCSLayer::onExit();
}

// ---- Filling

void UI_TownTreeArtifact::iniData(int artifact)
{
    // An out-of-range artifact is ignored and the screen keeps whatever it showed before.
    if (artifact < 0 || artifact >= PersonalBaseInfo::SUPER_ITEMS) {
        return;
    }
    m_nArtifact = artifact;
    // The bag is copied into m_bag, which cells, touches and the previous-level record read until
    // the next iniData.
    m_bag = Base()->getSuperItemBagRef()[artifact];
    // Indexed by element 1 to kElements; index 0 stays unused, and every total starts at zero.
    int totals[kElements + 1] = {};
    fillCells(totals);
    for (int element = 1; element <= kElements; ++element) {
        auto* total =
            FindWidget<engine::ui::Widget>(m_pRootWidget, FormatText("el_%d", {element}).c_str());
        engine::ui::LabelAtlas* number = TotalFigure(total);
        // The box is shown even when it has no figure to write into.
        ShowWidget(total, true);
        if (number != nullptr) {
            number->setStringValue("+" + std::to_string(totals[element]));
        }
    }
    const FIELD* row = FindTableRow(TABLE_SUPERITEMBAG, artifact);
    const int level = m_bag.m_nItemLevel;
    m_pSkill->loadTexture(TableCellText(TABLE_SUPERITEMBAG, row, kPictureColumn));
    m_pSkill->setColor(level > 0 ? kWhite : engine::ccGRAY);
    ShowWidget(FindWidget<engine::ui::Widget>(m_pSkill, "pic_lock"), level <= 0);
    // The level-up effect and sound play only after a tap recorded the earlier level and the
    // artifact level has since risen, say from 2 to 3.
    if (m_nPreviousLevel != -1 && m_nPreviousLevel < level) {
        town::PlayArmatureOnce(m_pSkill->getParent(), "eff_bd_up", nullptr, m_pSkill->getZOrder(),
                               m_pSkill->getPosition());
        PlayUIEffect("sound/chaobishashengji.wav");
    }
    if (auto* digits = FindWidget<engine::ui::LabelAtlas>(m_pSkill, "num_1")) {
        digits->setStringValue(std::to_string(level));
    }
    const std::string name = Utf8(TableCellText(TABLE_SUPERITEMBAG, row, kNameColumn));
    m_pName->setText(FormatText("%s%d级:", {name, level}));
    m_pDescription->setText(Utf8(TableCellText(TABLE_SUPERITEMBAG, row, kDescriptionColumn)));
    // The score is that of the player's active team.
    m_pScore->setStringValue(std::to_string(
        Base()->getTeamTotalBattleScore(Base()->getPersonalBaseData()->m_nActiveTeam)));
}

void UI_TownTreeArtifact::fillCells(int totals[])
{
    for (int index = 0; index < kCells; ++index) {
        UI_TownTreeArtifactItem* item = cell(index + 1);
        // The level table holds kCells rows per artifact, in cell order, so the row is the
        // artifact's block plus the cell index.
        const FIELD* row = FindTableRow(TABLE_SUPERITEMLEVELCFG, m_nArtifact * kCells + index);
        const int material = TableCellInt(TABLE_SUPERITEMLEVELCFG, row, kMaterialColumn);
        const int level = m_bag.m_anCellLevel[index];
        item->initData(row, FindTableRow(TABLE_TREASURE, material), level);
        // The cell last tapped plays its up effect and is shown unlocked whenever the cells are
        // filled.
        if (m_nTappedCell == index + 1) {
            item->showUpEffect();
            item->unlock();
        }
        const int bonus = BonusAt(row, level);
        item->setAddValue(bonus);
        const int need = PersonalBaseData::superItemCellNeed(row, level);
        const int have = Held(material);
        // A negative need means the cell has no further level, so it shows max instead of counts.
        if (need < 0) {
            item->setMax();
        } else {
            item->setNum(have, need);
        }
        // This flag is what lets a tap on the cell send a request.
        m_abCanAct[index] = need >= 0 && have >= need;
        const int element = TableCellInt(TABLE_SUPERITEMLEVELCFG, row, kElementColumn);
        // Elements outside 1 to kElements add to no total.
        if (element >= 1 && element <= kElements) {
            totals[element] += bonus;
        }
        item->setRedPointVisibility(m_nArtifact, index);
    }
}

// ---- Touches and replies

bool UI_TownTreeArtifact::awaitingReply() const
{
    // Once patience runs out a new request may go out even though no reply arrived.
    return m_bAsking && !town::PatienceRanOut(m_nAskedAt, Game::sharedGame()->GetServerTimeNow());
}

void UI_TownTreeArtifact::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // Only the end of a touch acts, and only on a widget sender.
    if (type != engine::ui::TOUCH_EVENT_ENDED || widget == nullptr) {
        return;
    }
    const int tag = widget->getTag();
    if (tag >= 1 && tag <= kCells) {
        // The guide step advances even when the tap is then refused.
        town::ContinueGuide(224, 225);
        if (!m_abCanAct[tag - 1] || awaitingReply()) {
            return;
        }
        PlayClick();
        // The artifact level and the tapped cell are recorded before sending, so the refill after
        // the reply can tell what rose.
        m_nPreviousLevel = m_bag.m_nItemLevel;
        m_nTappedCell = tag;
        Game* game = Game::sharedGame();
        game->beginWaitingSeverResponse();
        // Tags count cells from 1, the request counts them from 0.
        game->GetNetworkManager()->askLevelUpSuperItemCell(m_nArtifact, tag - 1);
        m_bAsking = true;
        m_nAskedAt = game->GetServerTimeNow();
    } else if (tag == kBackTag) {
        PlayBack();
        // The event is raised before the screen leaves its parent.
        Game::sharedGame()->TransformEvent(EVENT_TOWN_TREE_ARTIFACT, 0, 0, 0);
        // The touch is still being delivered to this screen's button as it leaves.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void UI_TownTreeArtifact::DataUpdate(DATA_SUBJECT_TYPE subject, int code)
{
    // Only code 9 from personal base data ends the wait and refills the screen; other updates
    // leave it as it is.
    if (subject != SUBJECT_PERSONAL_BASE_DATA || code != 9) {
        return;
    }
    Game::sharedGame()->endWaitingSeverResponse();
    m_bAsking = false;
    iniData(m_nArtifact);
    // This sound plays on every such reply, while iniData adds the effect and another sound only
    // when the artifact level rose.
    PlayUIEffect("sound/chaobishashengji.wav");
}
