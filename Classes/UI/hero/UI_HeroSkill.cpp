/*
 * Shows and upgrades the skills of the hero whose guid is in s_heroguid. onEnter reloads the hero
 * and builds one list row per skill slot holding a skill, tagged with its slot. It also loads the
 * level-up effect, starts listening for events and refreshes the screen every half second.
 * updateUI redraws the skill points, the recovery countdown and every row. Button handlers send
 * level-up requests, open the buy dialog or push the evolution panel. HandlerEvent rereads the
 * hero after a successful response, and the next refresh shows the new level with an effect.
 * onExit undoes onEnter in reverse order.
 */
#include "Classes/UI/hero/UI_HeroSkill.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroSkillRows.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroSkillEvolution.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "Public/TableRows.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_skill.ExportJson";
const char* const kItemLayout = "ui/ui_skill_ys.ExportJson";
const char* const kLevelUpEffectFile = "effects/eff_sk_up.ExportJson";
const char* const kLevelUpEffect = "eff_sk_up";
const char* const kAtHeroLevel = "IDS_20141203_skill_dengjitishi_1";
const char* const kVipTooLowToBuy = "IDS_20150206_skillup_ts";
const char* const kLevelsToEvolve = "IDS_20141117_Skill_Up_Word_1";
const char* const kReadyToEvolve = "IDS_20141117_Skill_Up_Word_2";
const char* const kLastOfChain = "IDS_20141117_Skill_Up_Word_3";
const float kRefreshSeconds = 0.5f;
const int kVipSkillPointCap = 7;
const int kBuySkillPoints = 5;
const engine::ccColor3B kAffordable = {255, 165, 0};
// Guide steps of the skill screen.
const int kGuideOpened = 1002;
const int kGuideOpenedShown = 1003;
const int kGuideLevelled = 1004;
const int kGuideLevelledShown = 1005;
const int kGuideEvolve = 1050;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

PlayerInfo& player()
{
    return game()->GetDataCenter()->getPlayerData()->m_playerInfo;
}

BeginnerData* guide()
{
    return game()->GetDataCenter()->getBeginnerData();
}

std::string word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

std::string number(int value)
{
    return std::to_string(value);
}

// A missing label is skipped quietly, so a row layout without it still works.
void setLabel(Widget* item, const char* name, const std::string& text)
{
    if (auto* label = FindWidget<engine::ui::Label>(item, name)) {
        label->setText(text.c_str());
    }
}

}  // namespace

UI_HeroSkill* UI_HeroSkill::create()
{
    auto* screen = new UI_HeroSkill();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroSkill::UI_HeroSkill()
    : m_pHeroPropertyImg(nullptr),
      m_pHeroHeadLayer(nullptr),
      m_lblBattleScore(nullptr),
      m_lblHeroName(nullptr),
      m_lblSkillPoint(nullptr),
      m_lblCountdown(nullptr),
      m_lblFull(nullptr),
      m_btnBuy(nullptr),
      m_lvSkills(nullptr)
{
}

UI_HeroSkill::~UI_HeroSkill() = default;

bool UI_HeroSkill::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "ImageView_162334", m_pHeroPropertyImg);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero", m_pHeroHeadLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "zdl_nom", m_lblBattleScore);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_heroname", m_lblHeroName);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skillpoint_num", m_lblSkillPoint);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skillpoint_no", m_lblCountdown);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skillpoint_all", m_lblFull);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_buy", m_btnBuy);
    bound &= BindWidget(m_pRootWidget, kLayout, "ListView_skill", m_lvSkills);
    if (!bound) {
        return false;
    }
    // The row layout is read once and set as the list's item model; pushBackDefaultItem then adds
    // a copy of it for each skill.
    Widget* model = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kItemLayout);
    if (model == nullptr) {
        SDK_Log("skill row layout %s cannot be read", kItemLayout);
        return false;
    }
    m_lvSkills->setItemModel(model);
    back->addTouchEventListener(this, toucheventselector(UI_HeroSkill::buttonBackTouched));
    m_btnBuy->addTouchEventListener(this,
                                    toucheventselector(UI_HeroSkill::buttonBuySkillpointTouched));
    return true;
}

void UI_HeroSkill::onEnter()
{
    UI_MainCCSLayer::onEnter();
    reloadHero();
    updateUI();
    // Events are taken from here until endHandler in onExit, which is the only path that reaches
    // HandlerEvent.
    beginHandler();
    schedule(schedule_selector(UI_HeroSkill::logicUpdate), kRefreshSeconds);
    ShowWidget(FindWidget<Widget>(m_pRootWidget, "jt_1"), false);
    ShowWidget(FindWidget<Widget>(m_pRootWidget, "jt_2"), false);
    // The effect file must be loaded before updateItem creates the level-up armature. onExit
    // unloads it.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        kLevelUpEffectFile);
}

void UI_HeroSkill::onExit()
{
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(
        kLevelUpEffectFile);
    unschedule(schedule_selector(UI_HeroSkill::logicUpdate));
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_HeroSkill::logicUpdate(float /*dt*/)
{
    updateUI();
}

void UI_HeroSkill::reloadHero()
{
    // If the hero cannot be found, the earlier data, card and rows stay as they are.
    if (!base()->getHeroDataByGuid(s_heroguid, m_heroData)) {
        return;
    }
    const _DBC_T_HERO* row = GetHeroStaticData(m_heroData.m_nHeroId);
    const int nature = row != nullptr ? static_cast<int>(row->nNature) : 0;
    m_pHeroPropertyImg->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(nature),
                                    engine::ui::UI_TEX_TYPE_PLIST);
    // The old head card is removed by its tag first, so reloading does not stack cards.
    m_pHeroHeadLayer->removeChildByTag(kHeroCardTag, true);
    if (UIHeroListCard* card = UIHeroListCard::create()) {
        card->initWithHeroData(m_heroData);
        card->setScale(0.8f);
        const engine::CCSize& holder = m_pHeroHeadLayer->getSize();
        card->setPosition(engine::CCPoint(holder.width / 2, holder.height / 2));
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setHideNature(true);
        m_pHeroHeadLayer->addChild(card, 0, kHeroCardTag);
    }
    m_lblHeroName->setText(gGetHeroName(&m_heroData, row));
    m_lvSkills->removeAllItems();
    for (int slot = 0; slot < HeroDynamicData::SKILL_SLOTS; ++slot) {
        // Slots with no skill (id 0 or less) get no row, and a failed push is skipped too. Row
        // positions therefore differ from slots, which is why each row carries its slot as its
        // tag.
        if (m_heroData.m_anSkillId[slot] <= 0 || !m_lvSkills->pushBackDefaultItem()) {
            continue;
        }
        // The row just pushed is the last in the list.
        Widget* item = m_lvSkills->getItem(m_lvSkills->getItems()->count() - 1);
        item->setTag(slot);
        if (auto* up = FindWidget<engine::ui::Button>(item, "Button_s")) {
            up->addTouchEventListener(this, toucheventselector(UI_HeroSkill::buttonLvupTouched));
        }
        if (auto* evolve = FindWidget<engine::ui::Button>(item, "Button_j")) {
            evolve->addTouchEventListener(this,
                                          toucheventselector(UI_HeroSkill::buttonUpgradeTouched));
        }
        if (auto* kind = FindWidget<engine::ui::ImageView>(item, "pic_skill")) {
            kind->loadTexture(gGetSkillTypeImg(slot), engine::ui::UI_TEX_TYPE_PLIST);
        }
        if (auto* level = FindWidget<engine::ui::LabelAtlas>(item, "Label_nom")) {
            // The shown level is set equal to the real one here. updateItem therefore finds
            // nothing to celebrate and plays no effect on first display.
            level->setStringValue(number(m_heroData.m_aucSkillLevel[slot]).c_str());
        }
    }
    updateUI();
}

void UI_HeroSkill::updateUI()
{
    m_lblBattleScore->setStringValue(number(gGetHeroBattleScore(m_heroData)).c_str());
    const int points = player().m_nSkillPoints;
    // Buying points is offered only when none are left.
    m_btnBuy->setTouchEnabled(points == 0);
    m_btnBuy->setBright(points == 0);
    m_lblSkillPoint->setText(number(points).c_str());
    const int cap = TableCellInt(TABLE_VIP, GetVipCfg(player().m_nVipLevel), kVipSkillPointCap);
    // The countdown shows only while points are below the VIP cap; exactly at the cap the full
    // label shows instead.
    const bool full = points == cap;
    m_lblFull->setVisible(full);
    m_lblCountdown->setVisible(!full);
    if (!full) {
        // In 64 bits: the time of the last point is the server's, anywhere in 32 bits.
        const int seconds = ClampToInt(std::max(
            0LL, static_cast<long long>(GameConfig::GetInstancePtr()->m_nOneSkillPointTime) +
                     player().m_nSkillPointRecoverSeconds - game()->GetServerTimeNow()));
        char countdown[24];
        std::snprintf(countdown, sizeof countdown, "(%02d:%02d)", seconds / 60, seconds % 60);
        m_lblCountdown->setText(countdown);
    }
    engine::CCArray* items = m_lvSkills->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        updateItem(static_cast<Widget*>(items->objectAtIndex(i)));
    }
}

void UI_HeroSkill::updateItem(Widget* item)
{
    const int slot = item->getTag();
    const SkillRow skill(m_heroData.m_anSkillId[slot], slot);
    const int level = m_heroData.m_aucSkillLevel[slot];
    auto* picture = FindWidget<engine::ui::ImageView>(item, "pic_item");
    if (auto* shown = FindWidget<engine::ui::LabelAtlas>(item, "Label_nom")) {
        // A shown level below the real one means a level-up has arrived since the last refresh.
        // Any effect left from before is removed by its tag, and a new one plays on the skill
        // picture.
        if (std::atoi(shown->getStringValue()) < level && picture != nullptr) {
            picture->removeNodeByTag(kLevelUpEffectTag);
            if (auto* effect = engine::extension::CCArmature::create(kLevelUpEffect)) {
                picture->addNode(effect, 0, kLevelUpEffectTag);
                effect->getAnimation()->playWithIndex(0);
            }
            if (BeginnerGuideLayer::getCurStepId() == kGuideLevelled) {
                BeginnerGuideLayer::ShowBeginnerGuide(kGuideLevelledShown, nullptr);
            }
        }
        shown->setStringValue(number(level).c_str());
    }
    const int cost = gGetHeroSkillLvupCostGold(m_heroData, slot);
    if (auto* price = FindWidget<engine::ui::Label>(item, "Label_s")) {
        price->setText(number(cost).c_str());
        // The price turns red while the player's gold is below it.
        price->setColor(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < cost ? engine::ccRED
                                                                                   : kAffordable);
    }
    if (auto* name = FindWidget<engine::ui::Label>(item, "Label_skillname")) {
        name->setText(skill.name().c_str());
        name->setColor(UIUtil::getSkillNameColorByQuality(skill.quality()));
    }
    setLabel(item, "Label_title_Copy0", skill.description());
    if (picture != nullptr) {
        picture->loadTexture(skill.icon(), engine::ui::UI_TEX_TYPE_LOCAL);
    }
    // At the skill's top level for its stage, level-up is disabled; evolving is the next step.
    const bool atStageTop = level >= skill.maxLevel();
    if (auto* up = FindWidget<Widget>(item, "Button_s")) {
        up->setTouchEnabled(!atStageTop);
        up->setBright(!atStageTop);
    }
    // The evolve guide starts at most once: only when it is neither running nor done. The first
    // row at its top sets it running, so later rows skip it.
    if (atStageTop && !guide()->isGuidingSkillUpgrade() && !guide()->isSkillUpgradeGuided()) {
        guide()->SetGuidingSkillUpgrade();
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEvolve, nullptr);
    }
    auto* next = FindWidget<Widget>(item, "Label_title");
    auto* evolve = FindWidget<Widget>(item, "Button_j");
    const SkillRow successor(skill.nextId(), slot);
    // With a successor the hint reads either ready, or the level to reach, filled with the skill's
    // max level. The last skill of a chain hides the next-skill text.
    if (successor.exists()) {
        setLabel(item, "Label_ts",
                 atStageTop ? word(kReadyToEvolve)
                            : FormatText(word(kLevelsToEvolve), {skill.maxLevel()}));
        setLabel(item, "Label_title", successor.description());
        ShowWidget(next, true);
    } else {
        setLabel(item, "Label_ts", word(kLastOfChain));
        ShowWidget(next, false);
    }
    if (evolve != nullptr) {
        // The evolve button depends only on a successor existing, not on the level; evolution
        // itself is decided on the evolution panel.
        evolve->setBright(successor.exists());
        evolve->setTouchEnabled(successor.exists());
    }
    // The red point follows canSkillUpgrade for this slot, at the origin of the row.
    UIUtil::setRedPointVisible(item, base()->canSkillUpgrade(m_heroData, slot) != 0,
                               engine::CCPoint(0, 0));
}

// Finds a row by slot tag, not by position; a slot with no skill has no row and gives null.
Widget* UI_HeroSkill::getSkillItem(int slot) const
{
    engine::CCArray* items = m_lvSkills->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* item = static_cast<Widget*>(items->objectAtIndex(i));
        if (item->getTag() == slot) {
            return item;
        }
    }
    return nullptr;
}

int UI_HeroSkill::slotOf(engine::CCObject* button) const
{
    // Walks up from the tapped button to the widget the list holds as an item and reads its slot
    // tag. A button outside the list gives -1.
    for (auto* widget = dynamic_cast<Widget*>(button); widget != nullptr;
         widget = widget->getWidgetParent()) {
        if (m_lvSkills->getIndex(widget) >= 0) {
            return widget->getTag();
        }
    }
    return -1;
}

void UI_HeroSkill::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_HeroSkill::buttonBuySkillpointTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // With VIP at or above the configured level, the buy dialog opens for 5 points; otherwise the
    // needed level goes with the refusal event.
    const int lowestVip = GameConfig::GetInstancePtr()->m_nVipLevelBuySkillPoint;
    if (player().m_nVipLevel >= lowestVip) {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuySkillPoints, 0, 0);
    } else {
        game()->TransformEvent(EVENT_VIP_TOO_LOW, lowestVip, 0, 0);
    }
}

// Refusals come in a fixed order, each ending the tap: the hero's level caps the skill's, then
// the gold, then the points (which the VIP level may allow buying).
void UI_HeroSkill::buttonLvupTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    const int slot = slotOf(sender);
    if (slot < 0) {
        return;
    }
    // A skill cannot pass its hero's level; the level cap is checked first.
    if (m_heroData.m_aucSkillLevel[slot] >= m_heroData.m_nLevel) {
        game()->PopupSystemTips(word(kAtHeroLevel).c_str());
        return;
    }
    // Gold comes next. The cost is computed as in updateItem, so a red price means this refusal.
    if (base()->getPersonalBaseData()->m_SimpleInfo.m_nGold <
        gGetHeroSkillLvupCostGold(m_heroData, slot)) {
        game()->TransformEvent(EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
        return;
    }
    // With at least one point the request is sent, and a running level-up guide is marked done.
    // The new level arrives through HandlerEvent.
    if (player().m_nSkillPoints >= 1) {
        if (guide()->isGuidingSkillLvup()) {
            guide()->SetSkillLvupGuided();
        }
        game()->GetNetworkManager()->HeroSkillLvupRequest(s_heroguid, slot);
        return;
    }
    // With no points, a low VIP level gets a message box, while a high enough one gets the buy
    // dialog.
    if (player().m_nVipLevel < GameConfig::GetInstancePtr()->m_nVipLevelBuySkillPoint) {
        game()->TransformEvent(EVENT_SHOW_VIP_MSGBOX, word(kVipTooLowToBuy).c_str());
    } else {
        game()->TransformEvent(EVENT_SHOW_BUY_DIALOG, kBuySkillPoints, 0, 0);
    }
}

void UI_HeroSkill::buttonUpgradeTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    const int slot = slotOf(sender);
    if (slot < 0) {
        return;
    }
    // The evolution panel reads these statics, so they are set before the push event is queued.
    UI_HeroSkillEvolution::s_heroguid = m_heroData.m_Guid;
    UI_HeroSkillEvolution::s_skillidx = slot;
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_SKILL_EVOLUTION, 0, 0);
}

int UI_HeroSkill::HandlerEvent(EventDefine const& event)
{
    // Only operation responses are handled; any other event returns 0.
    if (event.index != EVENT_OPERATION_RESPONSE) {
        return 0;
    }
    // Only a response with 1 rereads the hero. Every operation response ends the wait for the
    // server and returns 1.
    if (event.nParam1 == 1) {
        base()->getHeroDataByGuid(s_heroguid, m_heroData);
        updateUI();
    }
    game()->endWaitingSeverResponse();
    return 1;
}

void UI_HeroSkill::onEnterAnimationCompleted()
{
    // The guide step is advanced only after the screen's entry animation has finished.
    if (BeginnerGuideLayer::getCurStepId() == kGuideOpened) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideOpenedShown, nullptr);
    }
}
