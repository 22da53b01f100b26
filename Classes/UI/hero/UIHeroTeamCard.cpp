/*
 * Builds the team screen's card for one position from a hero record. It fills the figure, element,
 * common-skill icon, stars, name, battle score and level from the hero's table row and the record,
 * then cycles through the hero's friend and active skills on a timer. assignCcsMemberVariable
 * binds the layout's widgets, init gives the card its empty-position look and wires the two touch
 * listeners, and initWithHeroData turns on the hero layers. skillTick is scheduled by
 * initWithHeroData and removed in onExit, and it advances both skill queues through takeTurn. Taps
 * on the empty-position button and on the leader check box are passed on with m_nPosition.
 */
#include "Classes/UI/hero/UIHeroTeamCard.h"

#include <string>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

// The layout this card loads, also passed to every BindWidget call along with a widget's name.
const char* const kLayout = "ui/ui_biandui_ys.ExportJson";
const char* const kHeroFolder = "role/";
const char* const kStarOfRank = "ui_all/ui_star2.png";
const char* const kMaxLevelArmature = "lvmax";
const engine::CCPoint kFigurePosition(79, 138);
const float kFigureScale = 0.6f;
const float kRankStarScale = 0.5f;
const float kStarSpacing = 23;
// Column numbers of the hero table: the figure's picture name is read as text, the common-skill
// kind as an integer.
const int kFigureColumn = 3;
const int kCommonSkillColumn = 38;
// Whether skill slots 0 to 2 (friend skills) and 3 to 5 (active skills) are in use.
const int kFriendSlotColumn = 39;
// Read as kActiveSlotColumn + slot for slots 0 to 2, and kFriendSlotColumn likewise; a cell above
// 0 puts that slot's skill id in its queue.
const int kActiveSlotColumn = 42;
const int kSlotsOfAKind = 3;
// The icon's picture column, used for both skill tables.
const int kSkillIconColumn = 3;

int heroCell(const _DBC_T_HERO& row, int column)
{
    // Reads an integer cell of a hero row by column number, viewing the row as the table's field
    // array.
    return TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(&row), column);
}

// The next skill of a queue, and the queue turned on by one when it holds several.
int takeTurn(std::deque<int>& queue)
{
    // An empty queue gives -1. For {10, 20, 30} this returns 10 and leaves {20, 30, 10}; a lone
    // {10} returns 10 each time and stays as it is.
    if (queue.empty()) {
        return -1;
    }
    const int front = queue.front();
    if (queue.size() > 1) {
        queue.pop_front();
        queue.push_back(front);
    }
    return front;
}

}  // namespace

UIHeroTeamCard::UIHeroTeamCard()
    : m_nPosition(0),
      m_pTeamLeaderTarget(nullptr),
      m_pfnTeamLeaderSelector(nullptr),
      m_pLayout1(nullptr),
      m_pLayout2(nullptr),
      m_pRoleImgContainer(nullptr),
      m_pRoleButton(nullptr),
      m_chkTeamLeader(nullptr),
      m_pNameLabel(nullptr),
      m_pLevelLabel(nullptr),
      m_pBattleScoreLabel(nullptr),
      m_pActiveSkillImageView(nullptr),
      m_pFriendSkillImageView(nullptr),
      m_pNaturePropertyIcon(nullptr),
      m_pCommonSkillImageView(nullptr),
      m_aStarImage{}
{
}

UIHeroTeamCard::~UIHeroTeamCard() = default;

const char* UIHeroTeamCard::getCcsFilePath() const
{
    return kLayout;
}

bool UIHeroTeamCard::assignCcsMemberVariable()
{
    Widget* root = m_pRootWidget;
    // &= on bool does not short-circuit, so every widget is still looked up after one fails, and
    // the result is false if any binding failed. Only the first star is bound; addStars creates
    // the rest.
    bool bound = BindWidget(root, kLayout, "layer_hero", m_pLayout1);
    bound &= BindWidget(root, kLayout, "layer_number", m_pLayout2);
    bound &= BindWidget(root, kLayout, "layer_role", m_pRoleImgContainer);
    bound &= BindWidget(root, kLayout, "Button_role", m_pRoleButton);
    bound &= BindWidget(root, kLayout, "captain", m_chkTeamLeader);
    bound &= BindWidget(root, kLayout, "Label_rolename", m_pNameLabel);
    bound &= BindWidget(root, kLayout, "hero_lv_num", m_pLevelLabel);
    bound &= BindWidget(root, kLayout, "fightpiont_num", m_pBattleScoreLabel);
    bound &= BindWidget(root, kLayout, "skill_b_icon", m_pActiveSkillImageView);
    bound &= BindWidget(root, kLayout, "skill_f_icon", m_pFriendSkillImageView);
    bound &= BindWidget(root, kLayout, "pic_element", m_pNaturePropertyIcon);
    bound &= BindWidget(root, kLayout, "skill_reflex", m_pCommonSkillImageView);
    bound &= BindWidget(root, kLayout, "hero_star1", m_aStarImage[0]);
    return bound;
}

bool UIHeroTeamCard::init()
{
    if (!UIHeroCardBase::init()) {
        return false;
    }
    // The empty-position look: hero layers hidden, role button shown and touchable.
    // initWithHeroData reverses this once a hero row is found.
    m_pLayout1->setVisible(false);
    m_pLayout2->setVisible(false);
    m_pRoleButton->setVisible(true);
    m_pRoleButton->setPressedActionEnabled(false);
    m_pRoleButton->setTouchEnabled(true);
    m_pRoleButton->Widget::addTouchEventListener(
        this, toucheventselector(UIHeroTeamCard::roleButtonTouched));
    m_chkTeamLeader->setTouchEnabled(true);
    m_chkTeamLeader->Widget::addTouchEventListener(
        this, toucheventselector(UIHeroTeamCard::teamLeaderTouched));
    return true;
}

void UIHeroTeamCard::onExit()
{
    // Removed before the base's onExit so the skill rotation stops firing once the card leaves the
    // scene.
    unschedule(schedule_selector(UIHeroTeamCard::skillTick));
    UIHeroCardBase::onExit();
}

bool UIHeroTeamCard::initWithHeroData(const HeroDynamicData& hero)
{
    m_heroData = hero;
    const _DBC_T_HERO* found = GetHeroStaticData(hero.m_nHeroId);
    // An id without a hero row still returns true, leaving the empty-position look and starting no
    // skill timer; m_heroData keeps the record either way.
    if (found == nullptr) {
        SDK_Log("hero team card: hero %d has no row, the position shows empty", hero.m_nHeroId);
        return true;
    }
    const _DBC_T_HERO& row = *found;
    m_pLayout1->setVisible(true);
    m_pLayout2->setVisible(true);
    m_pRoleButton->setVisible(false);
    addFigure(TableCellText(TABLE_HERO, reinterpret_cast<const FIELD*>(&row), kFigureColumn));
    m_pNaturePropertyIcon->loadTexture(getImgPathOfNatureProperty(row.nNature),
                                       engine::ui::UI_TEX_TYPE_PLIST);
    m_pCommonSkillImageView->loadTexture(getImgPathOfCommonSkill(heroCell(row, kCommonSkillColumn)),
                                         engine::ui::UI_TEX_TYPE_PLIST);
    // nStarRank is passed as the star count and col12 as the slot count; see the example in
    // addStars.
    addStars(row.nStarRank, row.col12);
    m_pNameLabel->setText(gGetHeroName(&hero, &row));
    m_pBattleScoreLabel->setStringValue(std::to_string(gGetHeroBattleScore(hero)));
    showLevel(hero.m_nLevel, row.nMaxLevel);
    // Cleared so that a repeated call queues only this hero's skills.
    m_friendSkillQueue.clear();
    m_activeSkillQueue.clear();
    // Friend slot k maps to m_anSkillId[k] and active slot k to m_anSkillId[3 + k]. For example,
    // active columns 42 and 44 above 0 queue m_anSkillId[3] and m_anSkillId[5], skipping slot 1.
    for (int slot = 0; slot < kSlotsOfAKind; ++slot) {
        if (heroCell(row, kFriendSlotColumn + slot) > 0) {
            m_friendSkillQueue.push_back(hero.m_anSkillId[slot]);
        }
        if (heroCell(row, kActiveSlotColumn + slot) > 0) {
            m_activeSkillQueue.push_back(hero.m_anSkillId[kSlotsOfAKind + slot]);
        }
    }
    // Every kSkillSeconds the next skill of each kind takes over; the direct call fills both icons
    // at once instead of after the first 1.2 s.
    schedule(schedule_selector(UIHeroTeamCard::skillTick), kSkillSeconds);
    skillTick(0);
    return true;
}

// The figure is a frame of the hero's sheet in packed builds; a build of loose files still
// finds it in the sheet when the file is not there.
void UIHeroTeamCard::addFigure(const char* picture)
{
    LoadHeroAssets(picture, kHeroFolder);
    const bool packed =
        GameConfig::GetInstancePtr()->m_nUsePvrFile > 0 ||
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(picture) != nullptr;
    ImageView* figure = ImageView::create();
    figure->loadTexture(picture,
                        packed ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
    figure->setScale(kFigureScale);
    figure->setPosition(kFigurePosition);
    m_pRoleImgContainer->addChild(figure);
}

// Full stars cloned from the layout's first, the rank's own star at half size, and copies of
// it for the slots past the rank.
void UIHeroTeamCard::addStars(int stars, int slots)
{
    ImageView* first = m_aStarImage[0];
    const engine::CCPoint origin = first->getPosition();
    ImageView* rankStar = nullptr;
    // Slot 0 is the layout's own star and is left alone, so at most 6 stars are added, at indices
    // 1 to 6. With stars 3 and slots 5 this adds clones at k 1 and 2, a new half-size rank star at
    // k 3 and its clone at k 4, at x offsets 23, 46, 69 and 92 from the first star.
    for (int k = 1; k < slots && k < kMaxStars; ++k) {
        ImageView* star = nullptr;
        if (k < stars) {
            star = static_cast<ImageView*>(first->clone());
        } else if (k == stars || rankStar == nullptr) {
            star = ImageView::create();
            star->loadTexture(kStarOfRank, engine::ui::UI_TEX_TYPE_PLIST);
            star->setScale(kRankStarScale);
            rankStar = star;
        } else {
            star = static_cast<ImageView*>(rankStar->clone());
        }
        star->setPosition(engine::CCPoint(origin.x + kStarSpacing * k, origin.y));
        // Added under the first star's parent, since the positions are taken from the first star's
        // position in that parent.
        first->getParent()->addChild(star);
        m_aStarImage[k] = star;
    }
}

void UIHeroTeamCard::showLevel(int level, int maxLevel)
{
    // Drops the armature of an earlier call before either branch runs.
    m_pLevelLabel->removeAllNodes();
    // Only an exact match with the row's maximum plays the armature; any other level, higher ones
    // too, is shown as digits.
    if (level != maxLevel) {
        m_pLevelLabel->setStringValue(std::to_string(level));
        return;
    }
    m_pLevelLabel->setStringValue("");
    engine::extension::CCArmature* top = engine::extension::CCArmature::create(kMaxLevelArmature);
    // Without the armature the label stays blank at the top level.
    if (top == nullptr) {
        SDK_Log("hero team card: no %s armature for a hero at the top level", kMaxLevelArmature);
        return;
    }
    m_pLevelLabel->addNode(top, 0, kMaxLevelTag);
    top->getAnimation()->playByIndex(0);
}

void UIHeroTeamCard::skillTick(float /*dt*/)
{
    // Both queues advance on each tick, so the two icons change in step.
    showActiveSkill(takeTurn(m_activeSkillQueue));
    showFriendSkill(takeTurn(m_friendSkillQueue));
}

void UIHeroTeamCard::showActiveSkill(int skillId)
{
    // The size is read after takeTurn rotated the queue, which leaves its length unchanged; above
    // 1, the switch flash plays.
    showSkillIcon(TABLE_ACTIVESKILLDATA, skillId, m_pActiveSkillImageView,
                  m_activeSkillQueue.size());
}

void UIHeroTeamCard::showFriendSkill(int skillId)
{
    showSkillIcon(TABLE_SKILLDATA, skillId, m_pFriendSkillImageView, m_friendSkillQueue.size());
}

bool UIHeroTeamCard::showSkillIcon(int tableId, int skillId, ImageView* icon, size_t queued)
{
    // Any id without a row in tableId hides the icon and returns false; otherwise the picture
    // comes from that row's icon column.
    const FIELD* row = FindTableRow(tableId, skillId);
    if (row == nullptr) {
        icon->setVisible(false);
        return false;
    }
    icon->loadTexture(TableCellText(tableId, row, kSkillIconColumn));
    icon->setVisible(true);
    // A lone skill is reloaded each tick without the flash, so only a real switch flashes.
    if (queued > 1) {
        PlaySkillIconSwitchAction(icon);
    }
    return true;
}

void UIHeroTeamCard::addTeamLeaderCheckBoxTouchEventListener(engine::CCObject* target,
                                                             SEL_HeroCardTouch selector)
{
    // A later call replaces the earlier pair; if either is null, releasing the check box notifies
    // no one.
    m_pTeamLeaderTarget = target;
    m_pfnTeamLeaderSelector = selector;
}

void UIHeroTeamCard::setTeamLeaderBadgeActive(bool active)
{
    m_chkTeamLeader->setSelectedState(active);
}

bool UIHeroTeamCard::isTeamLeaderBadgeActive() const
{
    return m_chkTeamLeader->getSelectedState();
}

// The tap reaches the owner with the card's position in place of the base's 0.
void UIHeroTeamCard::roleButtonTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    // Only the release counts, whatever the press lasted; other touch events are ignored.
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        notifyTap(m_nPosition);
    }
}

void UIHeroTeamCard::teamLeaderTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    // Calls the stored member on the stored target with this card and m_nPosition, only on release
    // and only when both were set.
    if (type == engine::ui::TOUCH_EVENT_ENDED && m_pTeamLeaderTarget != nullptr &&
        m_pfnTeamLeaderSelector != nullptr) {
        (m_pTeamLeaderTarget->*m_pfnTeamLeaderSelector)(this, m_nPosition);
    }
}
