/*
 * Fills and runs the hero details popup. create(args) picks one of three fills. updateUiByTblIdx
 * shows a hero kind from its table row, while updateUiByHerodata also shows an owned hero's level,
 * experience, luck, bonuses and battle score. Every fill sets m_pHeroRow first, because the
 * helpers read their columns from it through cell(). _updateStaticInfo ends by queueing the hero's
 * skills and scheduling onTimerRefreshSkillDisplay, which rotates the active and friend queues
 * every 1.2 s until onQuitAnimationStart stops it. Entering and leaving the popup advances the
 * guide, and the two bound buttons post game events.
 */
#include "Classes/UI/hero/UIHeroInfo.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/RotationStage.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/actions/CCActionInstant.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::ImageView;
using engine::ui::Label;
using engine::ui::LabelAtlas;

namespace {

const char* const kLayout = "ui_tujian.ExportJson";
const char* const kPanelLayout = "ui/ui_tujian_vs.ExportJson";
const char* const kMaxLevelArmature = "lvmax";
const float kSkillTurn = 1.2f;
// The rotation stage is made with room for this many cells. A hero whose second portrait column is
// positive fills both cells; any other hero fills only the first.
const int kCarouselCells = 2;
const engine::CCSize kCarouselSize(640, 500);
// This is the tag of the looping top-level armature under the level label. showMaxLevel checks for
// it, so a refill never adds a second armature.
const int kMaxLevelTag = 7;

// The widgets the layout names by tag.
const int kNatureTag = 15156;
const int kActiveNameTag = 15275;
const int kActiveTextTag = 15277;
const int kActiveNumberTag = 15289;
const int kFriendNameTag = 15292;
const int kFriendTextTag = 15294;
const int kFriendValueTag = 15296;

// Columns of the hero row.
enum HeroColumn {
    kDescription = 2,
    kPortrait = 3,
    kLuck = 8,
    kKindLevel = 10,
    kStarsColumn = 11,
    kStarSlots = 12,
    kNature = 13,
    kRace = 14,
    kCharacter = 17,
    kMaxLevel = 18,
    kBaseHp = 23,
    kHpGrowth = 24,
    kBaseAttack = 25,
    kAttackGrowth = 26,
    kBaseSpeed = 27,
    kSpeedGrowth = 28,
    kHpBonus = 29,
    kAttackBonus = 30,
    kSpeedBonus = 31,
    kSecondPortrait = 32,
    kCommonSkill = 38,
    kFirstSkill = 39,
    kHandbookNumber = 98,
};
// This many skill columns are read, starting at kFirstSkill. The first kFriendSlots of them feed
// the friend queue and the rest feed the active queue.
const int kSkillSlotsShown = 6;
const int kFriendSlots = 3;

// Columns of the skill rows.
const int kSkillName = 1;
const int kSkillText = 2;
const int kSkillIcon = 3;
const int kSkillQuality = 5;
const int kActiveNumber = 12;
const int kFriendBase = 30;
const int kFriendGrowth = 31;

// Guide steps the popup moves on.
const int kGuideOnEnter = 27;
const int kGuideOnEnterShown = 28;
const int kGuideOnExit = 29;
const int kGuideOnExitShown = 30;

Game* game()
{
    return Game::sharedGame();
}

std::string number(int value)
{
    return std::to_string(value);
}

std::string utf8(const char* gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk);
}

engine::ui::TextureResType portraitSource()
{
    // Textures come from the packed sheet when m_nUsePvrFile is above zero and from loose files
    // otherwise. The portrait and every carousel cell use the same choice.
    return GameConfig::GetInstancePtr()->m_nUsePvrFile > 0 ? engine::ui::UI_TEX_TYPE_PLIST
                                                           : engine::ui::UI_TEX_TYPE_LOCAL;
}

// The dictionary's text under a key made of a prefix and a number.
std::string numberedText(const char* prefix, int value)
{
    // The key is the prefix followed by the value in decimal. For example, a race value of 3 looks
    // up the race prefix with "3" appended.
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey((prefix + number(value)).c_str());
}

}  // namespace

UIHeroInfo* UIHeroInfo::create()
{
    auto* popup = new UIHeroInfo();
    // autoreleasedIf receives init's result. create(args) below stops on a null result before
    // filling anything.
    return engine::autoreleasedIf(popup, popup->init());
}

UIHeroInfo* UIHeroInfo::create(const ScreenArgs& args)
{
    UIHeroInfo* popup = create();
    if (popup == nullptr) {
        return nullptr;
    }
    if (args.text == "guid") {
        // nParam2 is narrowed to the guid's 8-bit part and nParam1 to its 32-bit serial. These
        // match the two values a list card's long press posts from its guid.
        popup->updateUiByGuid(
            HeroGuid(static_cast<uint8_t>(args.nParam2), static_cast<int32_t>(args.nParam1)));
    } else if (args.text == "id") {
        popup->updateUiByTblIdx(args.nParam1);
    } else if (args.heroRecord != nullptr) {
        // heroRecord is a shared pointer, so the record outlives this call. The fill reads it only
        // while it runs.
        popup->updateUiByHerodata(args.heroRecord.get());
    }
    return popup;
}

// m_nLevel starts at 1, and every widget pointer stays null until init binds it.
UIHeroInfo::UIHeroInfo()
    : m_pHeroRow(nullptr),
      m_nLevel(1),
      m_pHeroData(nullptr),
      m_pStage(nullptr),
      m_pPanel(nullptr),
      m_pScrollView(nullptr),
      m_pOwnedOnly(nullptr),
      m_aStars{},
      m_aEmptyStars{},
      m_pLuck(nullptr),
      m_pHp(nullptr),
      m_pAttack(nullptr),
      m_pSpeed(nullptr),
      m_pHpBonus(nullptr),
      m_pAttackBonus(nullptr),
      m_pSpeedBonus(nullptr),
      m_pLevel(nullptr),
      m_pBattleScore(nullptr),
      m_pActiveName(nullptr),
      m_pFriendName(nullptr),
      m_pActiveText(nullptr),
      m_pFriendText(nullptr),
      m_pFriendValue(nullptr),
      m_pActiveNumber(nullptr),
      m_pActiveIcon(nullptr),
      m_pFriendIcon(nullptr),
      m_pNumber(nullptr),
      m_pName(nullptr),
      m_pPortrait(nullptr),
      m_pNature(nullptr),
      m_pAttackKind(nullptr),
      m_pDescription(nullptr),
      m_pRace(nullptr),
      m_pCharacter(nullptr),
      m_pExpBar(nullptr),
      m_pExpNeeded(nullptr)
{
}

UIHeroInfo::~UIHeroInfo()
{
    // init made m_pStage with new and never autoreleased it, so that reference is released here.
    // This also covers an init that failed after creating the stage.
    engine::releaseIfSet(m_pStage);
}

bool UIHeroInfo::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    m_pRootWidget->setTouchEnabled(true);
    engine::ui::Button* back = nullptr;
    engine::ui::Button* obtain = nullptr;
    // The bindings are and-ed so that every lookup still runs and any single miss fails init.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "huoqu", obtain);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView", m_pScrollView);
    if (!bound) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UIHeroInfo::buttonBackTouched));
    obtain->addTouchEventListener(this, toucheventselector(UIHeroInfo::buttonObtainTouched));
    // The stats panel is read from its own layout file and placed inside the scroll view, not in
    // the main layout.
    m_pPanel = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kPanelLayout);
    if (m_pPanel == nullptr) {
        SDK_Log("the hero details' panel %s cannot be read: no details", kPanelLayout);
        return false;
    }
    // The inner container's height grows to at least the panel's height, so the whole panel can
    // scroll. For example, a 400-high container with a 700-high panel becomes 700. The width is
    // kept.
    const engine::CCSize inner = m_pScrollView->getInnerContainerSize();
    m_pScrollView->setInnerContainerSize(
        engine::CCSize(inner.width, std::max(inner.height, m_pPanel->getSize().height)));
    m_pScrollView->addChild(m_pPanel);
    // bindWidgets searches from m_pRootWidget, which reaches the panel's widgets only after the
    // panel was added above.
    if (!bindWidgets()) {
        return false;
    }
    PlayTimeline(m_pPanel, "hero");
    PlayTimeline(m_pRootWidget, "magicarray");
    m_pStage = new RotationStage();
    // A failure here returns false with m_pStage already set, so the destructor still releases it.
    if (!m_pStage->init() || !m_pStage->InitCapacity(kCarouselCells)) {
        return false;
    }
    m_pStage->setContentSize(kCarouselSize);
    // The stage starts at x 0 at the portrait widget's height, so the carousel images stand level
    // with the portrait.
    m_pStage->setPosition(engine::CCPoint(0, m_pPortrait->getPosition().y));
    m_pRootWidget->addNode(m_pStage);
    return true;
}

bool UIHeroInfo::bindWidgets()
{
    Widget* root = m_pRootWidget;
    bool bound = BindWidget(root, kLayout, "ui_hidden", m_pOwnedOnly);
    // Filled stars are named star1 to star7 and empty ones star1_1 to star1_7. Index i binds the
    // name numbered i + 1.
    for (int i = 0; i < kStars; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "star%d", i + 1);
        bound &= BindWidget(root, kLayout, name, m_aStars[i]);
        std::snprintf(name, sizeof name, "star1_%d", i + 1);
        bound &= BindWidget(root, kLayout, name, m_aEmptyStars[i]);
    }
    bound &= BindWidget(root, kLayout, "lucky_word", m_pLuck);
    bound &= BindWidget(root, kLayout, "hp_vs", m_pHp);
    bound &= BindWidget(root, kLayout, "atk_vs", m_pAttack);
    bound &= BindWidget(root, kLayout, "speed_vs", m_pSpeed);
    bound &= BindWidget(root, kLayout, "hp_extra", m_pHpBonus);
    bound &= BindWidget(root, kLayout, "atk_extra", m_pAttackBonus);
    bound &= BindWidget(root, kLayout, "speed_extra", m_pSpeedBonus);
    bound &= BindWidget(root, kLayout, "lvl_vs1", m_pLevel);
    bound &= BindWidget(root, kLayout, "fightpiont_num", m_pBattleScore);
    bound &= BindWidgetByTag(root, kLayout, kActiveNameTag, m_pActiveName);
    bound &= BindWidgetByTag(root, kLayout, kFriendNameTag, m_pFriendName);
    bound &= BindWidgetByTag(root, kLayout, kActiveTextTag, m_pActiveText);
    bound &= BindWidgetByTag(root, kLayout, kFriendTextTag, m_pFriendText);
    bound &= BindWidgetByTag(root, kLayout, kFriendValueTag, m_pFriendValue);
    bound &= BindWidgetByTag(root, kLayout, kActiveNumberTag, m_pActiveNumber);
    bound &= BindWidget(root, kLayout, "skill_type_pic_a", m_pActiveIcon);
    bound &= BindWidget(root, kLayout, "skill_type_pic", m_pFriendIcon);
    bound &= BindWidget(root, kLayout, "num", m_pNumber);
    bound &= BindWidget(root, kLayout, "name", m_pName);
    bound &= BindWidget(root, kLayout, "hero", m_pPortrait);
    bound &= BindWidgetByTag(root, kLayout, kNatureTag, m_pNature);
    bound &= BindWidget(root, kLayout, "atk_type", m_pAttackKind);
    bound &= BindWidget(root, kLayout, "hero_text1", m_pDescription);
    bound &= BindWidget(root, kLayout, "race_vs", m_pRace);
    bound &= BindWidget(root, kLayout, "type_vs", m_pCharacter);
    bound &= BindWidget(root, kLayout, "exp", m_pExpBar);
    bound &= BindWidget(root, kLayout, "needexp_vs", m_pExpNeeded);
    return bound;
}

int UIHeroInfo::cell(int column) const
{
    // This reads an int column of the current hero row. It needs m_pHeroRow set, which each fill
    // does before calling any helper.
    return TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(m_pHeroRow), column);
}

void UIHeroInfo::updateUiByTblIdx(int heroId)
{
    m_pHeroRow = GetHeroStaticData(heroId);
    // A missing row logs and returns before any widget changes, so the popup stays as it was.
    if (m_pHeroRow == nullptr) {
        SDK_Log("hero details: no hero row %d", heroId);
        return;
    }
    // No record is set here, so m_pHeroData stays null. The static fill therefore takes the
    // table's bonuses and skill ids.
    m_pOwnedOnly->setVisible(false);
    _updateStaticInfo();
    // Stats are computed at the level in the row's kKindLevel column, not at m_nLevel.
    _updateCalculateInfoByLevel(cell(kKindLevel));
}

void UIHeroInfo::updateUiByGuid(const HeroGuid& guid)
{
    HeroDynamicData hero;
    // The copy is a local, which is enough because updateUiByHerodata drops its pointer before
    // returning.
    if (game()->GetDataCenter()->getPersonalBaseData()->getHeroDataByGuid(guid, hero)) {
        updateUiByHerodata(&hero);
    }
}

// The record is read during the fill only: the popup keeps what it shows, not the record.
void UIHeroInfo::updateUiByHerodata(const HeroDynamicData* hero)
{
    m_pHeroRow = GetHeroStaticData(hero->m_nHeroId);
    if (m_pHeroRow == nullptr) {
        SDK_Log("hero details: no hero row %d", hero->m_nHeroId);
        return;
    }
    // m_pHeroData is set only for the length of this fill. During that time _updateStaticInfo and
    // addSkillToQueue take the record's name, bonuses and skill ids.
    m_pHeroData = hero;
    // Levels are stored by skill id, because showFriendSkill reads them on every timer turn after
    // the record is gone. Slots holding an id of 0 or below are skipped.
    for (int slot = 0; slot < HeroDynamicData::SKILL_SLOTS; ++slot) {
        if (hero->m_anSkillId[slot] > 0) {
            m_skillLevels[hero->m_anSkillId[slot]] = hero->m_aucSkillLevel[slot];
        }
    }
    m_pOwnedOnly->setVisible(true);
    m_nLevel = hero->m_nLevel;
    _updateStaticInfo();
    // Stats use the record's own level. Then _updateDynamicData replaces the luck, bonuses and
    // level text that the static fill took from the table.
    _updateCalculateInfoByLevel(m_nLevel);
    _updateDynamicData(*hero);
    m_pHeroData = nullptr;
}

void UIHeroInfo::_updateStaticInfo()
{
    const FIELD* row = reinterpret_cast<const FIELD*>(m_pHeroRow);
    m_pNumber->setStringValue(number(cell(kHandbookNumber)));
    m_pName->setText(gGetHeroName(m_pHeroData, m_pHeroRow));
    const char* portrait = TableCellText(TABLE_HERO, row, kPortrait);
    LoadHeroAssets(portrait, "role/");
    m_pPortrait->loadTexture(portrait, portraitSource());
    m_pNature->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(cell(kNature)),
                           engine::ui::UI_TEX_TYPE_PLIST);
    // Example: a second portrait column of 5 gives 2 cells and one of 0 gives 1. Each cell is a
    // fresh image of the kPortrait picture.
    const int cells = cell(kSecondPortrait) > 0 ? kCarouselCells : 1;
    for (int i = 0; i < cells; ++i) {
        ImageView* figure = ImageView::create();
        figure->loadTexture(portrait, portraitSource());
        // Each cell is anchored at its bottom centre, so every figure stands on the same baseline.
        figure->setAnchorPoint(engine::CCPoint(0.5f, 0));
        m_pStage->setCell(i, figure);
    }
    const int stars = cell(kStarsColumn);
    const int slots = cell(kStarSlots);
    // Example: with 3 stars and 5 slots, indices 0 to 2 show filled stars, 3 and 4 show empty
    // ones, and 5 and 6 show nothing.
    for (int i = 0; i < kStars; ++i) {
        m_aStars[i]->setVisible(i < stars);
        m_aEmptyStars[i]->setVisible(stars <= i && i < slots);
    }
    m_pAttackKind->loadTexture(UIHeroCardBase::getImgPathOfCommonSkill(cell(kCommonSkill)),
                               engine::ui::UI_TEX_TYPE_PLIST);
    m_pLuck->setStringValue(number(cell(kLuck)));
    // An owned hero shows its record's bonuses; a hero kind shows the table's bonus columns.
    if (m_pHeroData != nullptr) {
        showBonuses(m_pHeroData->m_nHpBonus, m_pHeroData->m_nAttackBonus,
                    m_pHeroData->m_fSpeedBonus);
    } else {
        showBonuses(cell(kHpBonus), cell(kAttackBonus),
                    TableCellFloat(TABLE_HERO, row, kSpeedBonus));
    }
    m_pDescription->setText(utf8(TableCellText(TABLE_HERO, row, kDescription)));
    m_pRace->setText(numberedText("IDS_2014_0626_race_", cell(kRace)));
    m_pCharacter->setText(numberedText("IDS_2014_0626_character_", cell(kCharacter)));
    // The table's top level is shown first. An owned hero's fill later replaces it with
    // "level/top" or with a blank beside the top-level armature.
    m_pLevel->setText(number(cell(kMaxLevel)));
    loadSkillData();
}

void UIHeroInfo::showBonuses(int hp, int attack, float speed)
{
    m_pHpBonus->setText(toEnhancedAttribStr(hp));
    m_pAttackBonus->setText(toEnhancedAttribStr(attack));
    m_pSpeedBonus->setText(toEnhancedAttribStr(speed));
}

void UIHeroInfo::_updateCalculateInfoByLevel(int level)
{
    const FIELD* row = reinterpret_cast<const FIELD*>(m_pHeroRow);
    // Each stat is derived by gGetHeroAttribValue from a base column and a growth column at the
    // given level.
    const auto value = [row, level](int base, int growth) {
        return gGetHeroAttribValue(TableCellFloat(TABLE_HERO, row, base),
                                   TableCellFloat(TABLE_HERO, row, growth), level);
    };
    // HP and attack are clamped to int and shown whole. Speed keeps two decimals, so 3.456 shows
    // as "3.46".
    m_pHp->setText(number(ClampToInt(value(kBaseHp, kHpGrowth))));
    m_pAttack->setText(number(ClampToInt(value(kBaseAttack, kAttackGrowth))));
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.2f", value(kBaseSpeed, kSpeedGrowth));
    m_pSpeed->setText(speed);
}

void UIHeroInfo::_updateDynamicData(const HeroDynamicData& hero)
{
    // The needed experience depends on the level and the star count. A need below 1 shows a full
    // bar with "0" left, so BarPercent and ShareLeft only ever see a need of 1 or more.
    const int need = GetHeroLevelupNeedExp(hero.m_nLevel, cell(kStarsColumn));
    if (need < 1) {
        m_pExpBar->setPercent(100);
        m_pExpNeeded->setText("0");
    } else {
        m_pExpBar->setPercent(BarPercent(hero.m_nExp, need));
        m_pExpNeeded->setText(number(ShareLeft(hero.m_nExp, need)));
    }
    // The record's m_nGrowth replaces the luck figure the static fill took from the table.
    m_pLuck->setStringValue(number(hero.m_nGrowth));
    showBonuses(hero.m_nHpBonus, hero.m_nAttackBonus, hero.m_fSpeedBonus);
    m_pBattleScore->setStringValue(number(gGetHeroBattleScore(hero)));
    const int top = cell(kMaxLevel);
    // Only an exact match with the top level forces the experience text to "0" and blanks the
    // level text for the armature. Any other level reads as, for example, "35/60".
    if (hero.m_nLevel == top) {
        m_pExpNeeded->setText("0");
        m_pLevel->setText("");
        showMaxLevel();
    } else {
        m_pLevel->setText(FormatText("%d/%d", {hero.m_nLevel, top}));
    }
}

void UIHeroInfo::showMaxLevel()
{
    // A refill while the armature is already shown returns here, so at most one armature carries
    // the tag.
    if (m_pLevel->getNodeByTag(kMaxLevelTag) != nullptr) {
        return;
    }
    engine::extension::CCArmature* top = engine::extension::CCArmature::create(kMaxLevelArmature);
    if (top == nullptr) {
        SDK_Log("hero details: no %s armature for a hero at the top level", kMaxLevelArmature);
        return;
    }
    top->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    m_pLevel->addNode(top, 0, kMaxLevelTag);
}

void UIHeroInfo::loadSkillData()
{
    // Both queues are cleared so that a refill drops the previous hero's skills.
    m_activeSkills.clear();
    m_friendSkills.clear();
    for (int slot = 0; slot < kSkillSlotsShown; ++slot) {
        const int id = cell(kFirstSkill + slot);
        // Ids below 1 mark an empty skill column and are not queued.
        if (id >= 1) {
            addSkillToQueue(id, slot);
        }
    }
    schedule(schedule_selector(UIHeroInfo::onTimerRefreshSkillDisplay), kSkillTurn);
    // The immediate call shows the first skills at once, instead of waiting for the first 1.2 s
    // turn.
    onTimerRefreshSkillDisplay(0);
}

void UIHeroInfo::addSkillToQueue(int id, int slot)
{
    // For an owned hero, the record's id for this slot is queued instead of the table's id. The
    // table id only decides whether the slot is listed at all. Slots 0 to 2 go to the friend queue
    // and slots 3 to 5 to the active queue.
    const int shown = m_pHeroData != nullptr ? m_pHeroData->m_anSkillId[slot] : id;
    (slot < kFriendSlots ? m_friendSkills : m_activeSkills).push_back(shown);
}

void UIHeroInfo::onTimerRefreshSkillDisplay(float /*elapsed*/)
{
    // Each queue is paired with the member that shows it, so both kinds follow the same turn
    // rules.
    const std::pair<std::deque<int>*, void (UIHeroInfo::*)(int, bool)> kinds[] = {
        {&m_activeSkills, &UIHeroInfo::showActiveSkill},
        {&m_friendSkills, &UIHeroInfo::showFriendSkill}};
    for (const auto& [queue, show] : kinds) {
        // An empty queue passes -1 and no animation; the show members blank their slot whenever
        // the lookup yields no row. One entry is shown still and never rotated. With more entries,
        // the front is shown with the flash and moved to the back. For example, [5, 9, 12] shows 5
        // and becomes [9, 12, 5].
        if (queue->empty()) {
            (this->*show)(-1, false);
        } else if (queue->size() == 1) {
            (this->*show)(queue->front(), false);
        } else {
            (this->*show)(queue->front(), true);
            queue->push_back(queue->front());
            queue->pop_front();
        }
    }
}

void UIHeroInfo::showActiveSkill(int id, bool animate)
{
    const FIELD* row = FindTableRow(TABLE_ACTIVESKILLDATA, id);
    if (row == nullptr) {
        for (Label* label : {m_pActiveName, m_pActiveText, m_pActiveNumber}) {
            label->setText("");
        }
        // The layout's own picture would stand there as a bare square beside no skill.
        m_pActiveIcon->setVisible(false);
        return;
    }
    // The name's colour comes from the row's quality column.
    m_pActiveName->setColor(UIUtil::getSkillNameColorByQuality(
        TableCellInt(TABLE_ACTIVESKILLDATA, row, kSkillQuality)));
    m_pActiveName->setText(utf8(TableCellText(TABLE_ACTIVESKILLDATA, row, kSkillName)));
    m_pActiveText->setText(utf8(TableCellText(TABLE_ACTIVESKILLDATA, row, kSkillText)));
    m_pActiveNumber->setText(number(TableCellInt(TABLE_ACTIVESKILLDATA, row, kActiveNumber)));
    m_pActiveIcon->loadTexture(TableCellText(TABLE_ACTIVESKILLDATA, row, kSkillIcon));
    m_pActiveIcon->setVisible(true);
    // Only a rotation flashes the labels; a single skill or a fill shows without the flash.
    if (animate) {
        for (Label* label : {m_pActiveName, m_pActiveText, m_pActiveNumber}) {
            PlaySkillLabelSwitchAction(label);
        }
    }
}

void UIHeroInfo::showFriendSkill(int id, bool animate)
{
    const FIELD* row = FindTableRow(TABLE_SKILLDATA, id);
    if (row == nullptr) {
        for (Label* label : {m_pFriendName, m_pFriendText, m_pFriendValue}) {
            label->setText("");
        }
        m_pFriendIcon->setVisible(false);
        return;
    }
    m_pFriendName->setColor(
        UIUtil::getSkillNameColorByQuality(TableCellInt(TABLE_SKILLDATA, row, kSkillQuality)));
    m_pFriendName->setText(utf8(TableCellText(TABLE_SKILLDATA, row, kSkillName)));
    m_pFriendText->setText(utf8(TableCellText(TABLE_SKILLDATA, row, kSkillText)));
    // The level comes from the record's levels stored by id. It falls back to 1 for a hero kind,
    // or for a skill the record never listed.
    const auto level = m_skillLevels.find(id);
    const int skillLevel = level != m_skillLevels.end() ? level->second : 1;
    const float value =
        gGetHeroAttribValue(TableCellFloat(TABLE_SKILLDATA, row, kFriendBase),
                            TableCellFloat(TABLE_SKILLDATA, row, kFriendGrowth), skillLevel);
    // The friend skill's value comes from its base and growth columns at that level and is clamped
    // to int before it is shown.
    m_pFriendValue->setText(number(ClampToInt(value)));
    m_pFriendIcon->loadTexture(TableCellText(TABLE_SKILLDATA, row, kSkillIcon));
    m_pFriendIcon->setVisible(true);
    if (animate) {
        for (Label* label : {m_pFriendName, m_pFriendText, m_pFriendValue}) {
            PlaySkillLabelSwitchAction(label);
        }
    }
}

void UIHeroInfo::onEnter()
{
    UI_MainCCSLayer::onEnter();
    PlayTimeline(m_pRootWidget, "back");
    // The guide moves on to the next step only while it is waiting at the enter step. Any other
    // step leaves it alone.
    if (BeginnerGuideLayer::getCurStepId() == kGuideOnEnter) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideOnEnterShown, nullptr);
    }
}

void UIHeroInfo::onExit()
{
    UI_MainCCSLayer::onExit();
    // Leaving the popup advances the guide the same way, but only from its exit step.
    if (BeginnerGuideLayer::getCurStepId() == kGuideOnExit) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideOnExitShown, nullptr);
    }
}

void UIHeroInfo::onQuitAnimationStart()
{
    // Stopping the timer here keeps the skill labels from changing while the quit timeline plays.
    unschedule(schedule_selector(UIHeroInfo::onTimerRefreshSkillDisplay));
}

void UIHeroInfo::closeWithAnimation()
{
    // The callback removes the popup from its parent when removeWithAnimation runs it.
    removeWithAnimation(
        engine::CCCallFunc::create(this, callfunc_selector(engine::CCNode::removeFromParent)));
}

void UIHeroInfo::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Only a finished touch acts; presses and moves are ignored.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_CLOSE_HERO_INFO, 0, 0, 0);
}

void UIHeroInfo::buttonObtainTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Without a row nothing was filled, so there is no hero id to send.
    if (type != engine::ui::TOUCH_EVENT_ENDED || m_pHeroRow == nullptr) {
        return;
    }
    PlayClick();
    // The approach event is posted with the row's id before the close event.
    game()->TransformEvent(EVENT_SHOW_HERO_APPROACH, m_pHeroRow->nId, 0, 0);
    game()->TransformEvent(EVENT_CLOSE_HERO_INFO, 0, 0, 0);
}
