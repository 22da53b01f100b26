/*
 * Builds one evolution-target panel and keeps it in step with the player's data. init reads the
 * layout and binds its widgets. updateUiByHeroData then works out the target hero from the
 * source's row and the target position, fills the requirement slots, the gold, the stat texts, the
 * target card and the stars, and starts a timer that turns through the target's skills. Target 0
 * fills its slots with item cards counted against the player's treasures; other targets pick an
 * owned hero for each slot through candidatesFor and the shared luck threshold that its sort
 * reads. Both slot fillers clear m_bEnough when something is short, and that flag, the source's
 * level and the gold decide the red point and what the evolve button does.
 */
#include "Classes/UI/hero/UIHeroEvoTarget.h"

#include <algorithm>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroEnhanceParts.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui/ui_jhjm_ys.ExportJson";
// Tip keys passed to PopupTipByKey, one for each refusal of the evolve button, in the order the
// button checks them.
const char* const kLevelNotFull = "IDS_2013_0606_evolve_LevelNotFull";
const char* const kGoldShort = "IDS_2013_0606_GoldNotEnoughForEvolve";
const char* const kRequirementsShort = "IDS_2013_0606_ItemNotEnoughForEvolve";
// The tag, not a name, by which bindWidgets finds m_pTaggedLabel.
const int kTaggedLabel = 4;
// The target row's requirements: slot i's id in column 88 + 2i and its number after it; the gold
// in column 87. The source row's maximum level gates the button.
const int kFirstRequirementColumn = 88;
// The gold an evolution costs, read from the target's row, not the source's.
const int kGoldColumn = 87;
// Read from the source's row by MaxLevelOf; the source must have reached this level for both the
// red point and the evolve button.
const int kMaxLevelColumn = 18;
const int kStarsColumn = 11;
// Column 12 of the hero row is the maximum star count; kActiveSkillNumberColumn has the same
// number but indexes the active-skill table.
const int kMaxStarsColumn = 12;
const int kActiveSkillNumberColumn = 12;
// A requirement id of -1 marks an unused slot; both slot fillers skip it.
const int kNoneId = -1;
const engine::CCPoint kNoOffset(0, 0);

// The least luck of the hero requirement slot being filled, read by the candidate order.
int s_nLuckThreshold = 0;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Builds a list card that shows the hero's level at the bottom; null when the card cannot be
// created, and callers then place no card.
UIHeroListCard* MakeHeroCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->changeBottomShow(PROPERTY_LEVEL);
    return card;
}

int MaxLevelOf(const HeroDynamicData& hero)
{
    return HeroCell(HeroRowCells(hero.m_nHeroId), kMaxLevelColumn);
}

}  // namespace

UIHeroEvoTarget* UIHeroEvoTarget::create()
{
    auto* panel = new UIHeroEvoTarget();
    return engine::autoreleasedIf(panel, panel->init());
}

UIHeroEvoTarget::UIHeroEvoTarget()
    : m_pRoot(nullptr),
      m_pTaggedLabel(nullptr),
      m_pName(nullptr),
      m_pLuck(nullptr),
      m_pBattleScore(nullptr),
      m_pHp(nullptr),
      m_pAttack(nullptr),
      m_pSpeed(nullptr),
      m_pHpBonus(nullptr),
      m_pAttackBonus(nullptr),
      m_pSpeedBonus(nullptr),
      m_pHpGain(nullptr),
      m_pAttackGain(nullptr),
      m_pSpeedGain(nullptr),
      m_pMoney(nullptr),
      m_pTargetHead(nullptr),
      m_pTargetStar(nullptr),
      m_pTargetStarBG(nullptr),
      m_pReqSlots{},
      m_pReqCounts{},
      m_pBtnEvolve(nullptr),
      m_nTargetIndex(0),
      m_nCostGold(0),
      m_bEnough(false),
      m_pActiveSkillNumber(nullptr),
      m_pActiveSkillName(nullptr),
      m_pFriendSkillName(nullptr)
{
}

UIHeroEvoTarget::~UIHeroEvoTarget() = default;

bool UIHeroEvoTarget::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The root ignores touches itself, leaving them to the widgets inside it. The panel takes the
    // root's size, with content adapting off, so its bounds are the layout's.
    m_pRoot = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (m_pRoot == nullptr) {
        SDK_Log("evolution target layout %s cannot be read", kLayout);
        return false;
    }
    m_pRoot->setTouchEnabled(false);
    ignoreContentAdaptWithSize(false);
    setSize(m_pRoot->getSize());
    addChild(m_pRoot);
    if (!bindWidgets()) {
        return false;
    }
    m_pBtnEvolve->addTouchEventListener(
        this, toucheventselector(UIHeroEvoTarget::buttonEvoConfirmTouched));
    return true;
}

bool UIHeroEvoTarget::bindWidgets()
{
    // Bindings are chained with &= rather than &&, so every widget is still bound after a missing
    // one; the result is false if any one failed.
    bool bound = BindWidgetByTag(m_pRoot, kLayout, kTaggedLabel, m_pTaggedLabel);
    bound &= BindWidget(m_pRoot, kLayout, "Label_name2", m_pName);
    bound &= BindWidget(m_pRoot, kLayout, "word_luck", m_pLuck);
    bound &= BindWidget(m_pRoot, kLayout, "fightpiont_num", m_pBattleScore);
    bound &= BindWidget(m_pRoot, kLayout, "word_hp", m_pHp);
    bound &= BindWidget(m_pRoot, kLayout, "word_attack", m_pAttack);
    bound &= BindWidget(m_pRoot, kLayout, "word_speed", m_pSpeed);
    bound &= BindWidget(m_pRoot, kLayout, "word_hp_y", m_pHpBonus);
    bound &= BindWidget(m_pRoot, kLayout, "word_attack_y", m_pAttackBonus);
    bound &= BindWidget(m_pRoot, kLayout, "word_speed_y", m_pSpeedBonus);
    bound &= BindWidget(m_pRoot, kLayout, "word_hp_y_Copy0", m_pHpGain);
    bound &= BindWidget(m_pRoot, kLayout, "word_attack_y_Copy0", m_pAttackGain);
    bound &= BindWidget(m_pRoot, kLayout, "word_speed_y_Copy0", m_pSpeedGain);
    bound &= BindWidget(m_pRoot, kLayout, "word_money", m_pMoney);
    bound &= BindWidget(m_pRoot, kLayout, "layer_head_a1", m_pTargetHead);
    bound &= BindWidget(m_pRoot, kLayout, "hero_star1", m_pTargetStar);
    bound &= BindWidget(m_pRoot, kLayout, "star1_2_Copy0", m_pTargetStarBG);
    // Slot widgets are named from 1 (pic_head1, word_num_1) but tagged from 0, so a slot's tag
    // equals its array index.
    for (int slot = 0; slot < kEvolutionSlots; ++slot) {
        const std::string number = std::to_string(slot + 1);
        bound &= BindWidget(m_pRoot, kLayout, ("pic_head" + number).c_str(), m_pReqSlots[slot]);
        bound &= BindWidget(m_pRoot, kLayout, ("word_num_" + number).c_str(), m_pReqCounts[slot]);
        if (m_pReqSlots[slot] != nullptr) {
            m_pReqSlots[slot]->setTag(slot);
        }
    }
    bound &= BindWidget(m_pRoot, kLayout, "Button_evolution", m_pBtnEvolve);
    bound &= BindWidget(m_pRoot, kLayout, "Label_skill_a1_num", m_pActiveSkillNumber);
    bound &= BindWidget(m_pRoot, kLayout, "Label_skill_a1", m_pActiveSkillName);
    bound &= BindWidget(m_pRoot, kLayout, "Label_skill_a2", m_pFriendSkillName);
    return bound;
}

void UIHeroEvoTarget::updateUiByHeroData(const HeroDynamicData& source, int targetIndex)
{
    // The target copies the source, so it keeps the source's level, luck and bonuses; only the id
    // changes, and the guid is made invalid because no such hero exists yet.
    m_nTargetIndex = targetIndex;
    m_SrcData = source;
    const FIELD* sourceRow = HeroRowCells(source.m_nHeroId);
    m_TargetData = source;
    m_TargetData.m_Guid = InvalidHeroGuid;
    m_TargetData.m_nHeroId = EvolutionTargetOf(sourceRow, targetIndex);
    const FIELD* target = HeroRowCells(m_TargetData.m_nHeroId);
    // With no row for the target, the panel is left as it was and m_bEnough is not touched.
    if (target == nullptr) {
        SDK_Log("hero %d evolves into %d, which has no hero row: nothing to show", source.m_nHeroId,
                m_TargetData.m_nHeroId);
        return;
    }
    // Starts true; the slot filler below clears it for any requirement that is short or cannot be
    // resolved.
    m_bEnough = true;
    ShowWidget(FindWidget<Widget>(m_pRoot, "word_evo_name"), targetIndex == 0);
    ShowWidget(FindWidget<Widget>(m_pRoot, "word_evo_name_s"), targetIndex != 0);
    if (targetIndex == 0) {
        showItemSlots(target);
    } else {
        showHeroSlots(target);
    }
    m_nCostGold = HeroCell(target, kGoldColumn);
    m_pMoney->setText(FormatText("%d", {m_nCostGold}));
    showTargetTexts(sourceRow, target);
    showTargetCard();
    LayStarClones(m_pTargetStarBG, HeroCell(target, kMaxStarsColumn));
    LayStarClones(m_pTargetStar, HeroCell(target, kStarsColumn));
    QueueHeroSkills(target, m_ActiveSkills, m_FriendSkills);
    // The timer turns the skill labels every kSkillTurnSeconds; calling it once by hand shows the
    // first skills at once rather than after the first interval.
    schedule(schedule_selector(UIHeroEvoTarget::onTimerRefreshSkillDisplay), kSkillTurnSeconds);
    onTimerRefreshSkillDisplay(0);
    // The red point needs the requirements met and the source at its maximum level. Gold is not
    // part of it, so the dot can show while the button still refuses for gold.
    UIUtil::setRedPointVisible(m_pBtnEvolve, m_bEnough && source.m_nLevel >= MaxLevelOf(source),
                               kNoOffset);
}

void UIHeroEvoTarget::showItemSlots(const FIELD* target)
{
    const std::map<int32_t, int32_t>& held = base()->getTreasuresRef();
    for (int slot = 0; slot < kEvolutionSlots; ++slot) {
        // Slot s holds its item id in column 88 + 2s and the count in the next column, so slot 2
        // reads columns 92 and 93. An item missing from the treasure map counts as 0 held.
        const int item = HeroCell(target, kFirstRequirementColumn + 2 * slot);
        if (item == kNoneId) {
            continue;
        }
        UITreasureCard* card = UITreasureCardHelper::createCard(item);
        // A slot whose card cannot be made stays empty and does not clear m_bEnough.
        if (card == nullptr) {
            continue;
        }
        const auto owned = held.find(item);
        const int have = owned != held.end() ? owned->second : 0;
        const int need = HeroCell(target, kFirstRequirementColumn + 2 * slot + 1);
        const engine::CCSize size = card->UITreasureCard::getSize();
        card->setSize(size);
        // After centering, the card is moved down and left by half its scaled size: a 100 by 100
        // card at scale 0.8 moves 40 each way.
        PlaceInMiddle(m_pReqSlots[slot], card, kItemCardZ);
        // An item card is drawn up and right of where it stands, unlike a hero card.
        card->setPosition(card->getPosition() -
                          engine::CCPoint(size.width * card->getScaleX() / 2,
                                          size.height * card->getScaleY() / 2));
        card->setNeedAndHaveCount(need, have);
        card->setNameVisible(false, true);
        // Only a short item gets a touchable card, and tapping it leads to where the item can be
        // had.
        if (have < need) {
            m_bEnough = false;
            card->setCardTouchEnabled(true);
            card->addCardTouchEventListener(
                this, toucheventselector(UIHeroEvoTarget::buttonEvoSrcTouched));
        }
    }
}

void UIHeroEvoTarget::showHeroSlots(const FIELD* target)
{
    for (int slot = 0; slot < kEvolutionSlots; ++slot) {
        const int heroId = HeroCell(target, kFirstRequirementColumn + 2 * slot);
        if (heroId == kNoneId) {
            continue;
        }
        // The threshold must be set before candidatesFor runs, because its sort reads
        // s_nLuckThreshold. The column after the hero id holds the least luck.
        s_nLuckThreshold = HeroCell(target, kFirstRequirementColumn + 2 * slot + 1);
        HeroDynamicData shown;
        bool found = false;
        // A slot keeps a pick it already has and searches only when it has none. Picks are made in
        // slot order, so candidatesFor can leave out the earlier ones.
        if (!m_ReqHeroes[slot].IsValid()) {
            m_ReqCandidates[slot] = candidatesFor(heroId, s_nLuckThreshold, slot);
            if (!m_ReqCandidates[slot].empty()) {
                m_ReqHeroes[slot] = m_ReqCandidates[slot].front();
            }
        }
        if (m_ReqHeroes[slot].IsValid()) {
            found = base()->getHeroDataByGuid(m_ReqHeroes[slot], shown) != 0;
        }
        // With no pick, or a pick no longer among the player's heroes, the slot shows a blank hero
        // of the required kind and the requirements count as short.
        if (!found) {
            m_bEnough = false;
            shown = HeroDynamicData();
            shown.m_nHeroId = heroId;
        }
        // No card is made without a hero row for the required id, though any shortfall recorded
        // above still stands.
        if (HeroRowCells(heroId) == nullptr) {
            continue;
        }
        if (UIHeroListCard* card = MakeHeroCard(shown)) {
            PlaceInMiddle(m_pReqSlots[slot], card, kHeroCardZ);
        }
    }
}

std::vector<HeroGuid> UIHeroEvoTarget::candidatesFor(int heroId, int leastLuck, int slot) const
{
    std::vector<HeroGuid> candidates;
    for (const auto& [guid, hero] : base()->getHeroesRef()) {
        // Leaves out the source and the picks of slots before this one, so no hero fills two
        // places; picks of later slots are not checked.
        const bool taken = guid == m_SrcData.m_Guid ||
                           std::find(m_ReqHeroes, m_ReqHeroes + slot, guid) != m_ReqHeroes + slot;
        if (!taken && hero.m_nHeroId == heroId && hero.m_nGrowth >= leastLuck) {
            candidates.push_back(guid);
        }
    }
    std::sort(candidates.begin(), candidates.end(), compareHeroForEvolution);
    return candidates;
}

bool UIHeroEvoTarget::compareHeroForEvolution(const HeroGuid& left, const HeroGuid& right)
{
    HeroDynamicData a;
    HeroDynamicData b;
    base()->getHeroDataByGuid(left, a);
    base()->getHeroDataByGuid(right, b);
    // When both heroes meet the threshold, lower luck comes first and level breaks ties. With
    // threshold 50, (luck 55, level 5), (55, 20) and (60, 10) sort in that order. candidatesFor
    // removes heroes below the threshold, so its sort always takes this branch.
    if (a.m_nGrowth >= s_nLuckThreshold && b.m_nGrowth >= s_nLuckThreshold) {
        if (a.m_nGrowth != b.m_nGrowth) {
            return a.m_nGrowth < b.m_nGrowth;
        }
        return a.m_nLevel < b.m_nLevel;
    }
    return a.m_nGrowth > b.m_nGrowth;
}

// The stats are the source's at its level, the gains what the target's row adds at that level,
// and the bonuses those the hero gathered, which it keeps.
void UIHeroEvoTarget::showTargetTexts(const FIELD* source, const FIELD* target)
{
    // Only the target row is known to be non-null here, because updateUiByHeroData returns earlier
    // without it; so only the source row is checked.
    const auto* sourceRow = reinterpret_cast<const _DBC_T_HERO*>(source);
    const auto* targetRow = reinterpret_cast<const _DBC_T_HERO*>(target);
    m_pName->setText(gGetHeroName(&m_TargetData, targetRow));
    m_pBattleScore->setStringValue(FormatText("%d", {gGetHeroBattleScore(m_TargetData)}));
    // Both stat sets use the source's level, so the gains compare the two rows at the same level.
    const int level = m_SrcData.m_nLevel;
    const HeroLevelStats before =
        sourceRow != nullptr ? HeroStatsAtLevel(*sourceRow, level) : HeroLevelStats();
    const HeroLevelStats after = HeroStatsAtLevel(*targetRow, level);
    m_pHp->setText(FormatText("%d", {before.hp}));
    m_pAttack->setText(FormatText("%d", {before.attack}));
    m_pSpeed->setText(FormatText("%.2f", {static_cast<double>(before.speed)}));
    m_pHpGain->setText(toEnhancedAttribStr(StatGain(before.hp, after.hp)));
    m_pAttackGain->setText(toEnhancedAttribStr(StatGain(before.attack, after.attack)));
    // The speed gain is the plain difference, while hp and attack go through StatGain.
    m_pSpeedGain->setText(toEnhancedAttribStr(after.speed - before.speed));
    m_pHpBonus->setText(toEnhancedAttribStr(m_TargetData.m_nHpBonus));
    m_pAttackBonus->setText(toEnhancedAttribStr(m_TargetData.m_nAttackBonus));
    m_pSpeedBonus->setText(toEnhancedAttribStr(m_TargetData.m_fSpeedBonus));
    m_pLuck->setStringValue(FormatText("%d", {m_TargetData.m_nGrowth}));
}

void UIHeroEvoTarget::showTargetCard()
{
    // Clears the holder first, so a repeated call replaces the card instead of stacking a second
    // one.
    m_pTargetHead->removeAllChildren();
    if (UIHeroListCard* card = MakeHeroCard(m_TargetData)) {
        PlaceInMiddle(m_pTargetHead, card, 0);
    }
}

// Level, gold, then the requirements: a player short of several things hears of the first.
void UIHeroEvoTarget::buttonEvoConfirmTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    if (m_SrcData.m_nLevel < MaxLevelOf(m_SrcData)) {
        PopupTipByKey(kLevelNotFull);
        return;
    }
    // Gold is read live from the player's data; the requirements were judged when the panel was
    // filled.
    if (base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < m_nCostGold) {
        PopupTipByKey(kGoldShort);
        return;
    }
    if (!m_bEnough) {
        PopupTipByKey(kRequirementsShort);
        return;
    }
    // If the beginner guide is on its evolution step, the step is marked done before the request
    // goes out.
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    if (guide->isGuidingEvolution()) {
        guide->SetEvolutionGuided();
    }
    // Only valid picks are listed, and the item target (index 0) sends a null list.
    std::vector<HeroGuid> materials;
    for (const HeroGuid& hero : m_ReqHeroes) {
        if (hero.IsValid()) {
            materials.push_back(hero);
        }
    }
    game()->GetNetworkManager()->HeroEvolveRequest(m_SrcData.m_Guid, m_nTargetIndex,
                                                   m_nTargetIndex > 0 ? &materials : nullptr);
    game()->beginWaitingSeverResponse();
}

void UIHeroEvoTarget::buttonEvoSrcTouched(engine::CCObject* itemCard,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // Only the cards of short items carry this listener. The tap stops unless the item can drop or
    // be synthesized.
    auto* card = dynamic_cast<UITreasureCard*>(itemCard);
    if (card == nullptr || !gCanItemDropFromSceneOrSynthesized(card->getTreasureId())) {
        return;
    }
    // The synthesis panel's target is set through its static field before the push event opens
    // that panel.
    UI_ItemSynthesize::s_nTargetItem = card->getTreasureId();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_ITEM_SYNTHESIZE, 0, 0);
}

void UIHeroEvoTarget::onTimerRefreshSkillDisplay(float /*dt*/)
{
    showActiveSkill(TakeSkillTurn(m_ActiveSkills));
    showFriendSkill(TakeSkillTurn(m_FriendSkills));
}

void UIHeroEvoTarget::showActiveSkill(int skillId)
{
    m_pActiveSkillName->setText(ActiveSkillName(skillId));
    // A skill id of 0 or less has no row, and the number label is then emptied.
    const FIELD* row = skillId > 0 ? GetActiveSkillCfg(skillId) : nullptr;
    m_pActiveSkillNumber->setText(
        row != nullptr
            ? FormatText("%d", {TableCellInt(TABLE_ACTIVESKILLDATA, row, kActiveSkillNumberColumn)})
            : std::string());
    // The switch animation plays only when the queue holds more than one skill, so a lone skill
    // stays still.
    if (m_ActiveSkills.size() > 1) {
        PlaySkillLabelSwitchAction(m_pActiveSkillName);
        PlaySkillLabelSwitchAction(m_pActiveSkillNumber);
    }
}

void UIHeroEvoTarget::showFriendSkill(int skillId)
{
    m_pFriendSkillName->setText(FriendSkillName(skillId));
    if (m_FriendSkills.size() > 1) {
        PlaySkillLabelSwitchAction(m_pFriendSkillName);
    }
}
