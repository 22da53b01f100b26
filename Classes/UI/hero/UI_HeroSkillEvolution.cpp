/*
 * Shows the evolution of the skill in slot s_skillidx of hero s_heroguid: the current skill beside
 * the next one in its chain, the gold it costs, and the material cards with the counts owned.
 * updateUI reads the hero and slot again on each call and fills the widgets. Through showMaterials
 * it also rebuilds the material cards, and it records four flags: items, gold, level and last of
 * chain. buttonUpgradeTouched checks those flags in a fixed order before it sends the upgrade
 * request and starts the server wait. HandlerEvent ends that wait on the operation response and,
 * on success, refreshes the screen and plays a light effect whose armature file is loaded in
 * onEnter and removed in onExit.
 */
#include "Classes/UI/hero/UI_HeroSkillEvolution.h"

#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/HeroSkillRows.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

using engine::ui::Widget;

namespace {

// Every widget below is bound from this layout, and BindWidgetByTag names it in its log line.
const char* const kLayout = "ui_skill_1.ExportJson";
// onEnter loads this armature file and onExit removes it, so the effect named below can be created
// only while the screen is entered.
const char* const kEvolvedEffectFile = "effects/eff_light_ty.ExportJson";
const char* const kEvolvedEffect = "eff_light_ty";
// These dictionary keys give the popup texts of buttonUpgradeTouched: the level is below the
// maximum, the skill has no successor, or the materials fall short.
const char* const kNeedsFullLevel = "IDS_UpgradeSkillNeedLvFull";
const char* const kLastOfChain = "IDS_20141117_Skill_Up_Word_3";
const char* const kItemsShort = "IDS_20141117_SkillUpgrade_Item_Not_Enough";
// Guide steps of the evolution screen.
const int kGuideEvolve = 1050;
// Shown when the guide's current step is kGuideEvolve at the end of the enter animation.
const int kGuideEvolveShown = 1051;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// The returned string lives until the end of the full expression, so the popups may pass its c_str
// straight on.
std::string word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// The widget with that tag under the root, of the kind asked for; null, with a log line naming
// the member, otherwise.
template <typename W>
bool BindWidgetByTag(Widget* root, int tag, const char* member, W*& widget)
{
    // dynamic_cast gives null both when no widget has the tag and when the tagged widget is of
    // another kind, so both cases log and fail.
    widget = dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByTag(root, tag));
    if (widget == nullptr) {
        SDK_Log("layout %s has no widget tagged %d (%s) of the expected kind", kLayout, tag,
                member);
        return false;
    }
    return true;
}

}  // namespace

UI_HeroSkillEvolution* UI_HeroSkillEvolution::create()
{
    auto* screen = new UI_HeroSkillEvolution();
    // init runs before the object is handed out, so a screen whose layout failed to bind is never
    // returned as ready.
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroSkillEvolution::UI_HeroSkillEvolution()
    : m_pSkilltypeImg1(nullptr),
      m_pSkilltypeImg2(nullptr),
      m_pSkillImg1(nullptr),
      m_pSkillImg2(nullptr),
      m_pItemBG1(nullptr),
      m_pItemBG{nullptr, nullptr},
      m_lblLv1(nullptr),
      m_lblLv2(nullptr),
      m_lblName1(nullptr),
      m_lblName2(nullptr),
      m_lblDesc1(nullptr),
      m_lblDesc2(nullptr),
      m_lblCost(nullptr),
      m_btnUpgrade(nullptr),
      m_NextLayer(nullptr),
      m_FullLayer(nullptr),
      m_bItemsEnough(true),
      m_bGoldEnough(true),
      m_bLevelReached(false),
      m_bLastOfChain(false)
{
}

UI_HeroSkillEvolution::~UI_HeroSkillEvolution() = default;

bool UI_HeroSkillEvolution::init()
{
    // A failed base init or layout load stops init before any binding is tried.
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    // `&=` does not short-circuit, so every binding is still attempted after a failure; init fails
    // if any one of them is missing.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidgetByTag(m_pRootWidget, kSkillTypeTag1, "m_pSkilltypeImg1", m_pSkilltypeImg1);
    bound &= BindWidgetByTag(m_pRootWidget, kSkillTypeTag2, "m_pSkilltypeImg2", m_pSkilltypeImg2);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_skillicon", m_pSkillImg1);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_skill_icon", m_pSkillImg2);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_item_3", m_pItemBG1);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_item_1", m_pItemBG[0]);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_item_2", m_pItemBG[1]);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_nom", m_lblLv1);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_lvnum", m_lblLv2);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skillname", m_lblName1);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_skillname1", m_lblName2);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_title", m_lblDesc1);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_title1", m_lblDesc2);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_s", m_lblCost);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_s", m_btnUpgrade);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_shengjiehou", m_NextLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_title_Copy0", m_FullLayer);
    if (!bound) {
        return false;
    }
    // Only the back button is wired here; the upgrade button gets its listener in onEnter.
    back->addTouchEventListener(this, toucheventselector(UI_HeroSkillEvolution::buttonBackTouched));
    return true;
}

void UI_HeroSkillEvolution::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // The screen is filled on every entry, so a return from the synthesis panel shows the new item
    // counts.
    updateUI();
    beginHandler();
    m_btnUpgrade->addTouchEventListener(
        this, toucheventselector(UI_HeroSkillEvolution::buttonUpgradeTouched));
    // The effect data must be loaded before HandlerEvent creates kEvolvedEffect.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        kEvolvedEffectFile);
}

void UI_HeroSkillEvolution::onExit()
{
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(
        kEvolvedEffectFile);
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_HeroSkillEvolution::updateUI()
{
    // If the hero is not found or the slot lies outside 0 to SKILL_SLOTS-1, every widget and flag
    // keeps what it had.
    if (!base()->getHeroDataByGuid(s_heroguid, m_heroData) || s_skillidx < 0 ||
        s_skillidx >= HeroDynamicData::SKILL_SLOTS) {
        return;
    }
    // The item and gold flags are reset so that each refresh recomputes them; the gold check below
    // and showMaterials may clear them again.
    m_bItemsEnough = true;
    m_bGoldEnough = true;
    const int skillId = m_heroData.m_anSkillId[s_skillidx];
    const SkillRow skill(skillId, s_skillidx);
    // The successor row comes from nextId; when it does not exist, this skill ends its chain.
    const SkillRow next(skill.nextId(), s_skillidx);
    const int level = m_heroData.m_aucSkillLevel[s_skillidx];
    // For example, level 10 against a maxLevel of 10 counts as reached, while level 9 does not.
    m_bLevelReached = level >= skill.maxLevel();
    m_bLastOfChain = !next.exists();
    m_pSkilltypeImg1->loadTexture(gGetSkillTypeImg(s_skillidx), engine::ui::UI_TEX_TYPE_PLIST);
    m_pSkilltypeImg2->loadTexture(gGetSkillTypeImg(s_skillidx), engine::ui::UI_TEX_TYPE_PLIST);
    m_pSkillImg1->loadTexture(skill.icon(), engine::ui::UI_TEX_TYPE_LOCAL);
    m_lblLv1->setStringValue(std::to_string(level).c_str());
    m_lblLv2->setStringValue(std::to_string(level).c_str());
    m_lblName1->setText(skill.name().c_str());
    m_lblDesc1->setText(skill.description().c_str());
    // Exactly one of the successor panel and the full panel is visible.
    m_NextLayer->setVisible(next.exists());
    m_FullLayer->setVisible(!next.exists());
    // Without a successor, the second icon, name and description keep whatever they showed before.
    if (next.exists()) {
        m_pSkillImg2->loadTexture(next.icon(), engine::ui::UI_TEX_TYPE_LOCAL);
        m_lblName2->setText(next.name().c_str());
        m_lblName2->setColor(UIUtil::getSkillNameColorByQuality(next.quality()));
        m_lblDesc2->setText(next.description().c_str());
    }
    m_lblName1->setColor(UIUtil::getSkillNameColorByQuality(skill.quality()));
    // The cost is the current skill's upgradeGold. A cost of 5000 against 4999 gold turns the
    // label red and clears m_bGoldEnough; exactly 5000 gold passes.
    m_lblCost->setText(std::to_string(skill.upgradeGold()).c_str());
    if (base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < skill.upgradeGold()) {
        m_bGoldEnough = false;
        m_lblCost->setColor(engine::ccRED);
    } else {
        m_lblCost->setColor(engine::ccWHITE);
    }
    // The current skill's id is passed, so the materials listed are what this evolution uses up.
    showMaterials(skillId);
}

// One material sits in the middle holder, two in the side holders. Only a card of a material
// the player lacks answers a touch.
void UI_HeroSkillEvolution::showMaterials(int skillId)
{
    const SkillRow skill(skillId, s_skillidx);
    // Every refresh rebuilds the cards, so all three holders are emptied first.
    m_pItemBG1->removeAllChildren();
    m_pItemBG[0]->removeAllChildren();
    m_pItemBG[1]->removeAllChildren();
    // Material ids {301, 0} count as single, and the card goes to the middle holder m_pItemBG1.
    // Ids {301, 302} put the cards in m_pItemBG[0] and m_pItemBG[1].
    const bool single = skill.materialId(1) <= 0;
    const std::map<int32_t, int32_t>& owned = base()->getTreasuresRef();
    for (int k = 0; k < SkillRow::kMaterials; ++k) {
        const int item = skill.materialId(k);
        // An id of zero or less, or one without static data, is skipped and leaves m_bItemsEnough
        // alone.
        if (item <= 0 || UITreasureCardHelper::getStaticData(item) == nullptr) {
            continue;
        }
        UITreasureCard* card = UITreasureCardHelper::createCard(item);
        if (card == nullptr) {
            continue;
        }
        const auto held = owned.find(item);
        // An item absent from the owned map counts as zero held.
        const int have = held != owned.end() ? held->second : 0;
        const int need = skill.materialCount(k);
        // For example, needing 3 and holding 1 marks the items short; the card is then made
        // touchable below.
        if (have < need) {
            m_bItemsEnough = false;
        }
        Widget* holder = k == 0 && single ? m_pItemBG1 : m_pItemBG[k];
        // The qualified call runs UITreasureCard's own getSize without virtual dispatch.
        card->setSize(card->UITreasureCard::getSize());
        card->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
        card->setPosition(
            engine::CCPoint(holder->getSize().width / 2, holder->getSize().height / 2));
        holder->addChild(card, kMaterialCardZ);
        card->setNeedAndHaveCount(need, have);
        card->setNameVisible(false, true);
        if (have < need) {
            card->setCardTouchEnabled(true);
            card->addCardTouchEventListener(
                this, toucheventselector(UI_HeroSkillEvolution::buttonEvoSrcTouched));
        }
    }
}

void UI_HeroSkillEvolution::buttonBackTouched(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    // Only the release of a touch acts; earlier phases are ignored.
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// The level comes first, then the items, then the gold: a player short of everything hears of
// the level only.
void UI_HeroSkillEvolution::buttonUpgradeTouched(engine::CCObject* /*sender*/,
                                                 engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The last skill of its chain evolves no further, whatever its level.
    if (m_bLastOfChain) {
        game()->PopupSystemMsgBox(word(kLastOfChain).c_str());
        return;
    }
    // Reached only for a skill that has a successor.
    if (!m_bLevelReached) {
        game()->PopupSystemMsgBox(word(kNeedsFullLevel).c_str());
        return;
    }
    if (!m_bItemsEnough) {
        game()->PopupSystemMsgBox(word(kItemsShort).c_str());
        return;
    }
    // A gold shortage is passed on as an event instead of a popup.
    if (!m_bGoldEnough) {
        game()->TransformEvent(EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
        return;
    }
    // The wait started here is ended by HandlerEvent when the operation response arrives.
    game()->GetNetworkManager()->HeroSkillUpgradeRequest(s_heroguid, s_skillidx);
    game()->beginWaitingSeverResponse();
}

void UI_HeroSkillEvolution::buttonEvoSrcTouched(engine::CCObject* sender,
                                                engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // A sender that is not a treasure card is ignored.
    auto* card = dynamic_cast<UITreasureCard*>(sender);
    if (card == nullptr) {
        return;
    }
    PlayClick();
    // The synthesis panel takes its target from this static, so it is set before the push.
    UI_ItemSynthesize::s_nTargetItem = card->getTreasureId();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_ITEM_SYNTHESIZE, 0, 0);
}

// After an evolution the slot holds the next skill, so the refresh shows it beside its own
// successor, and the light plays on the successor's icon.
int UI_HeroSkillEvolution::HandlerEvent(EventDefine const& event)
{
    // Other events return 0, leaving them to other handlers.
    if (event.index != EVENT_OPERATION_RESPONSE) {
        return 0;
    }
    // Only nParam1 == 1 refreshes the screen and plays the effect; any other response just ends
    // the wait.
    if (event.nParam1 == 1) {
        updateUI();
        // Any earlier effect is removed first, so repeated evolutions never stack copies on the
        // icon.
        m_pSkillImg2->removeNodeByTag(kEvolvedEffectTag);
        if (auto* effect = engine::extension::CCArmature::create(kEvolvedEffect)) {
            m_pSkillImg2->addNode(effect, 0, kEvolvedEffectTag);
            effect->getAnimation()->playWithIndex(0);
        }
    }
    // The wait ends on every operation response, successful or not.
    game()->endWaitingSeverResponse();
    return 1;
}

void UI_HeroSkillEvolution::onEnterAnimationCompleted()
{
    // The guide advances only when it is at this screen's step, and the skill-upgrade guide is
    // then marked done.
    if (BeginnerGuideLayer::getCurStepId() == kGuideEvolve) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideEvolveShown, nullptr);
        game()->GetDataCenter()->getBeginnerData()->SetSkillUpgradeGuided();
    }
}
