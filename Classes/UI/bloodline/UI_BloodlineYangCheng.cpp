/*
 * Runs the bloodline bring-up of one hero. Up to kSlots treasure items sit in numbered slots, kept
 * in the static map s_vSrcHeroes from slot to item id. The slots are filled by a fill button or
 * through the list panel that a slot tap opens, and updateSelect totals the items' HP, attack,
 * speed and gold. The caps are read once, in init, for the awake level after the hero's own.
 * bringUp checks gold and caps, toSendYC sends the item ids, and m_request keeps a second request
 * back until the reply arrives. A successful reply clears the slots, redraws the hero and plays
 * the light armature, then particles, then hides both.
 */
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Classes/utility/Util.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using namespace bloodline;

namespace {

const char* const kLayout = "ui_god_3.ExportJson";
const char* const kGoldBox = "ui_tishijm_4.ExportJson";
// The light armature's file is registered in init and removed in onExit; the particles are made
// anew for each successful bring-up.
const char* const kLightFile = "ui/eff_shenxue_light.ExportJson";
const char* const kLightArmature = "eff_shenxue_light";
const char* const kParticles = "ui/eff_shenxue_1.plist";
const int kBoxZ = 10000;
const int kLightZ = 10001;
const int kLightTag = 8;
const int kParticlesZ = 10002;
const int kParticlesTag = 7;
// Particles join the light 1.5 s after a success, and both are gone at 2 s.
const float kParticlesAfter = 1.5f;
const float kEffectEnds = 2.0f;
// Button tag that both box handlers take as the confirming choice.
const int kConfirmTag = 2;

// Slots are tagged 1 to 6; the buttons after them.
const int kBackTag = 11;
// Clear is 12 and bring-up 13; the fills take 14 to 16.
const int kClearTag = 12;
const int kBringUpTag = 13;
const int kFirstFillTag = 14;
// The fill buttons' pairs of items: the first preferred, the second to make up six.
const int kFills[][2] = {{6000, 6003}, {6001, 6004}, {6002, 6005}};

// Hero table columns of the base stats and their growth per level.
const int kHpBase = 23, kHpGrowth = 24;
const int kAttackBase = 25, kAttackGrowth = 26;
const int kSpeedBase = 27, kSpeedGrowth = 28;

// Item table columns of a bring-up material.
const int kItemId = 0;
const int kItemIcon = 3;
const int kItemHp = 11;
const int kItemAttack = 12;
const int kItemSpeed = 13;
// Gold that each item costs, summed into m_nGoldTotal.
const int kItemGold = 14;

// 1151, the list's bring-up step, leads to 1152 on entry. 1153 leads to 1154 and marks the guide
// done.
const int kGuideBringUp = 1151;
const int kGuideSlots = 1152;
const int kGuidePicked = 1153;
const int kGuideDone = 1154;

// Each array runs HP, attack, speed, the order of the three label arrays.
const char* const kBaseNames[] = {"Label_hp_a_Copy0", "Label_aks_a_Copy0", "Label_speed_a_Copy0"};
const char* const kBonusNames[] = {"Label_hp_a1", "Label_aks_a1", "Label_speed_a1"};
const char* const kGainNames[] = {"Label_hp_a2", "Label_aks_a2", "Label_speed_a2"};

Game* game()
{
    return Game::sharedGame();
}

// "+bonus(cap)" below the cap; at it, the cap's word in place of the number.
std::string BonusText(int bonus, int cap, const std::string& capWord)
{
    // 80 under a cap of 100 gives "+80(100)"; 100 at that cap shows the word instead of the cap.
    char text[128];
    if (bonus < cap) {
        std::snprintf(text, sizeof text, "+%d(%d)", bonus, cap);
    } else {
        std::snprintf(text, sizeof text, "+%d(%s)", bonus, capWord.c_str());
    }
    return text;
}

// The float form, used for speed, with two decimals: 0.5 under a cap of 1.2 gives "+0.50(1.20)".
std::string BonusText(float bonus, float cap, const std::string& capWord)
{
    char text[128];
    if (bonus < cap) {
        std::snprintf(text, sizeof text, "+%.2f(%.2f)", static_cast<double>(bonus),
                      static_cast<double>(cap));
    } else {
        std::snprintf(text, sizeof text, "+%.2f(%s)", static_cast<double>(bonus), capWord.c_str());
    }
    return text;
}

// There is one static buffer, so each name must be used before the next call, as init does by
// passing it straight to BindWidget. "hero_%d" with 3 gives "hero_3".
const char* Numbered(const char* format, int number)
{
    static char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

UI_BloodlineYangCheng* UI_BloodlineYangCheng::create()
{
    auto* screen = new UI_BloodlineYangCheng();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_BloodlineYangCheng::UI_BloodlineYangCheng()
    : m_pPicture(nullptr),
      m_pEffectLayer(nullptr),
      m_pScore(nullptr),
      m_apBase(),
      m_apBonus(),
      m_apGain(),
      m_pGold(nullptr),
      m_apIcons(),
      m_apPlus(),
      m_pHero(nullptr),
      m_pHeroRow(nullptr),
      m_pLight(nullptr),
      m_pEffect(nullptr),
      m_nHpTotal(0),
      m_nAttackTotal(0),
      m_fSpeedTotal(0),
      m_nGoldTotal(0)
{
}

UI_BloodlineYangCheng::~UI_BloodlineYangCheng() = default;

bool UI_BloodlineYangCheng::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    engine::ui::Button* clear = nullptr;
    engine::ui::Button* bringUp = nullptr;
    engine::ui::Button* fills[3] = {};
    engine::ui::Layout* slots[kSlots] = {};
    // &= keeps trying every bind, and a single miss fails init.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_white", clear);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_s_Copy1", bringUp);
    for (int i = 0; i < 3; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, Numbered("Button_one_%d", i + 1), fills[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, Numbered("hero_%d", i + 1), slots[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, Numbered("hero_%d_Copy0", i + 1), m_apIcons[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, Numbered("jiahao_%d", i + 1), m_apPlus[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "later", m_pPicture);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_tx", m_pEffectLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pScore);
    for (int i = 0; i < 3; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, kBaseNames[i], m_apBase[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, kBonusNames[i], m_apBonus[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, kGainNames[i], m_apGain[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_s", m_pGold);
    if (!bound) {
        return false;
    }
    // One listener serves every button and slot; the tag given here is what buttonEvent switches
    // on.
    const auto listener = toucheventselector(UI_BloodlineYangCheng::buttonEvent);
    ListenByTag(back, kBackTag, this, listener);
    ListenByTag(clear, kClearTag, this, listener);
    ListenByTag(bringUp, kBringUpTag, this, listener);
    for (int i = 0; i < 3; ++i) {
        ListenByTag(fills[i], kFirstFillTag + i, this, listener);
    }
    for (int i = 0; i < kSlots; ++i) {
        // Slots are layouts, so they are made touchable to take taps; they are tagged 1 to kSlots.
        slots[i]->setTouchEnabled(true);
        ListenByTag(slots[i], i + 1, this, listener);
    }
    m_pHero = OwnedHero(s_SelectHero);
    // A hero who is no longer owned still lets init succeed, and onEnter then pops the screen.
    if (m_pHero == nullptr) {
        return true;
    }
    m_pHeroRow = HeroRow(m_pHero->m_nHeroId);
    // Caps of the awake level after the current one, with the + 1 done in long long; they are not
    // looked up again after a reply.
    m_caps = AwakeLevelOf(HeroCell(m_pHeroRow, kHeroQuality), m_pHero->m_nAwakeLevel + 1LL);
    LoadHeroAssets(TableCellText(TABLE_HERO, m_pHeroRow, kHeroPicture), "role/");
    // Registered only when there is a hero, matching onExit, which removes the file only in that
    // case.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        kLightFile);
    m_pLight = engine::extension::CCArmature::create(kLightArmature);
    if (m_pLight != nullptr) {
        m_pEffectLayer->addNode(m_pLight, kLightZ, kLightTag);
    }
    // Hidden until a successful bring-up shows it.
    m_pEffectLayer->setVisible(false);
    PlayTimeline(m_pRootWidget, "light");
    initData();
    return true;
}

// A hero sold or fed since the list was drawn has nothing to train: the screen goes.
void UI_BloodlineYangCheng::onEnter()
{
    UI_MainCCSLayer::onEnter();
    if (m_pHero == nullptr) {
        SDK_Log("bloodline bring-up: hero %d is no longer owned, the screen closes",
                static_cast<int>(s_SelectHero.m_nSerial));
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    // The handler starts only when there is a hero, so HandlerEvent gets replies only then.
    beginHandler();
    const int step = BeginnerGuideLayer::getCurStepId();
    if (step == kGuideBringUp) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideSlots, nullptr);
    } else if (step == kGuidePicked) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideDone, nullptr);
        game()->GetDataCenter()->getBeginnerData()->SetHeroBloodBringupGuided();
    }
}

void UI_BloodlineYangCheng::onExit()
{
    UI_MainCCSLayer::onExit();
    // Ends the effects the same way effectRunOver does.
    endHandler();
    removeEffect();
    if (m_pLight != nullptr) {
        m_pLight->getAnimation()->stop();
    }
    m_pEffectLayer->setVisible(false);
    if (m_pHero != nullptr) {
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()
            ->removeArmatureFileInfo(kLightFile);
    }
}

void UI_BloodlineYangCheng::initData()
{
    // The hero is looked up again on each call, because a reply may have changed his data; the row
    // and caps stay those read in init.
    m_pHero = OwnedHero(s_SelectHero);
    if (m_pHero == nullptr) {
        return;
    }
    const HeroDynamicData& hero = *m_pHero;
    // Base stats come from the hero's level, not his awake level, through the table's base and
    // growth columns. The bonuses beside them are shown against m_caps.
    const int level = hero.m_nLevel;
    m_pPicture->loadTexture(TableCellText(TABLE_HERO, m_pHeroRow, kHeroPicture),
                            engine::ui::UI_TEX_TYPE_PLIST);
    m_pScore->setStringValue(FormatText("%d", {gGetHeroBattleScore(hero)}));
    const std::string capWord = Word("IDS_20150117_awake_plus");
    const auto cell = [this](int column) { return TableCellFloat(TABLE_HERO, m_pHeroRow, column); };
    m_apBase[0]->setText(
        FormatText("%d", {gGetHeroWholeAttribValue(cell(kHpBase), cell(kHpGrowth), level)}));
    m_apBonus[0]->setText(BonusText(hero.m_nHpBonus, m_caps.hpCap, capWord));
    m_apBase[1]->setText(FormatText(
        "%d", {gGetHeroWholeAttribValue(cell(kAttackBase), cell(kAttackGrowth), level)}));
    m_apBonus[1]->setText(BonusText(hero.m_nAttackBonus, m_caps.attackCap, capWord));
    m_apBase[2]->setText(FormatText("%.2f", {static_cast<double>(gGetHeroAttribValue(
                                                cell(kSpeedBase), cell(kSpeedGrowth), level))}));
    m_apBonus[2]->setText(BonusText(hero.m_fSpeedBonus, m_caps.speedCap, capWord));
    updateSelect();
}

void UI_BloodlineYangCheng::updateSelect()
{
    // The totals are rebuilt from zero on each call. A slot with no entry, or with an id the
    // treasure table lacks, shows its plus sign and adds nothing. Two items costing 100 gold each
    // show 200.
    m_nHpTotal = 0;
    m_nAttackTotal = 0;
    m_fSpeedTotal = 0;
    m_nGoldTotal = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::ui::ImageView* icon = m_apIcons[slot - 1];
        const auto chosen = s_vSrcHeroes.find(slot);
        const FIELD* row =
            chosen != s_vSrcHeroes.end() ? FindTableRow(TABLE_TREASURE, chosen->second) : nullptr;
        icon->setVisible(row != nullptr);
        m_apPlus[slot - 1]->setVisible(row == nullptr);
        if (row == nullptr) {
            continue;
        }
        m_nGoldTotal += TableCellInt(TABLE_TREASURE, row, kItemGold);
        m_nHpTotal += TableCellInt(TABLE_TREASURE, row, kItemHp);
        m_nAttackTotal += TableCellInt(TABLE_TREASURE, row, kItemAttack);
        m_fSpeedTotal += TableCellFloat(TABLE_TREASURE, row, kItemSpeed);
        icon->loadTexture(TableCellText(TABLE_TREASURE, row, kItemIcon),
                          engine::ui::UI_TEX_TYPE_LOCAL);
    }
    m_apGain[0]->setText(FormatText("+%d", {m_nHpTotal}));
    m_apGain[1]->setText(FormatText("+%d", {m_nAttackTotal}));
    m_apGain[2]->setText(FormatText("+%.2f", {static_cast<double>(m_fSpeedTotal)}));
    m_pGold->setText(FormatText("%d", {m_nGoldTotal}));
}

// Replaces the whole choice. Pieces of firstItem go to the front and pieces of secondItem to the
// back, at most kSlots of each kind, and slots from 1 up take them in that order. With four of the
// first and five of the second, slots 1 to 4 get the first and slots 5 and 6 the second. Items
// with any other id are never taken.
void UI_BloodlineYangCheng::selectChange(int firstItem, int secondItem)
{
    s_vSrcHeroes.clear();
    std::deque<int> pieces;
    for (const auto& held : Base()->getTreasuresRef()) {
        if (FindTableRow(TABLE_TREASURE, held.first) == nullptr) {
            continue;
        }
        for (int piece = 0; piece < held.second && piece < kSlots; ++piece) {
            if (held.first == firstItem) {
                pieces.push_front(held.first);
            } else if (held.first == secondItem) {
                pieces.push_back(held.first);
            }
        }
    }
    for (int slot = 1; slot <= kSlots && !pieces.empty(); ++slot) {
        s_vSrcHeroes[slot] = pieces.front();
        pieces.pop_front();
    }
    updateSelect();
}

void UI_BloodlineYangCheng::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The tag set in init says which widget was touched.
    const int tag = static_cast<engine::ui::Widget*>(sender)->getTag();
    if (tag == kBackTag) {
        // Back plays its own sound and returns before the click sound below.
        PlayBack();
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    PlayClick();
    if (tag == kClearTag) {
        s_vSrcHeroes.clear();
        updateSelect();
    } else if (tag == kBringUpTag) {
        bringUp();
    } else if (tag >= kFirstFillTag && tag < kFirstFillTag + 3) {
        selectChange(kFills[tag - kFirstFillTag][0], kFills[tag - kFirstFillTag][1]);
    } else if (tag >= 1 && tag <= kSlots) {
        // The tapped slot is stored in selectIndex before the list panel is pushed.
        selectIndex = tag;
        game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_BLOODLINE_YANGCHENG_LIST, 0, 0);
    }
}

// Gold is checked here; a bonus already at its cap only asks whether to go on, for the server
// decides what training past it gives.
void UI_BloodlineYangCheng::bringUp()
{
    if (m_pHero == nullptr || m_request.waiting()) {
        return;
    }
    const HeroDynamicData& hero = *m_pHero;
    // The checks stop at the first that applies. Too little gold opens a box offering more, and
    // its confirm goes to the gold panel in onGetGold. Otherwise a capped stat asks only when the
    // chosen items add to that stat.
    if (Base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < m_nGoldTotal) {
        UIMsgBox* box = UIMsgBox::create(kGoldBox);
        if (box != nullptr) {
            box->setPrompt(Word("IDS_20141127_GetGold").c_str());
            box->addButtonTouchEventListener(
                this, msgboxbuttonselector(UI_BloodlineYangCheng::onGetGold));
            box->showOn(m_pRootWidget, kBoxZ);
        }
    } else if (hero.m_nHpBonus >= m_caps.hpCap && m_nHpTotal >= 1) {
        askConfirmation("IDS_20141127_hpMax");
    } else if (hero.m_nAttackBonus >= m_caps.attackCap && m_nAttackTotal >= 1) {
        askConfirmation("IDS_20141127_atkMax");
    } else if (hero.m_fSpeedBonus >= m_caps.speedCap && m_fSpeedTotal > 0) {
        askConfirmation("IDS_20141127_speedMax");
    } else {
        toSendYC();
    }
}

void UI_BloodlineYangCheng::askConfirmation(const char* key)
{
    // Same box layout as the gold prompt; its confirm goes to onGetPower, which sends.
    UIMsgBox* box = UIMsgBox::create(kGoldBox);
    if (box == nullptr) {
        return;
    }
    box->setPrompt(Word(key).c_str());
    box->addButtonTouchEventListener(this, msgboxbuttonselector(UI_BloodlineYangCheng::onGetPower));
    box->showOn(m_pRootWidget, kBoxZ);
}

void UI_BloodlineYangCheng::onGetGold(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kConfirmTag) {
        game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HAND_OF_MIDAS, 0, 0);
    }
}

void UI_BloodlineYangCheng::onGetPower(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kConfirmTag) {
        toSendYC();
    }
}

// The items go in slot order; an empty choice goes as an empty list and the server answers it.
// One bring-up is out at a time, so that a second tap never spends the items twice.
void UI_BloodlineYangCheng::toSendYC()
{
    // Checked again here because onGetPower calls in after a box, outside bringUp's check.
    if (m_request.waiting()) {
        return;
    }
    std::vector<int> items;
    for (const auto& slot : s_vSrcHeroes) {
        // A slot whose id the table lacks is left out; the id sent is the table's own id column.
        const FIELD* row = FindTableRow(TABLE_TREASURE, slot.second);
        if (row != nullptr) {
            items.push_back(TableCellInt(TABLE_TREASURE, row, kItemId));
        }
    }
    // From here m_request reports waiting until HandlerEvent calls replied.
    m_request.begin(1);
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->HeroBloodBringupRequest(s_SelectHero, items);
}

int UI_BloodlineYangCheng::HandlerEvent(const EventDefine& event)
{
    if (event.index != EVENT_OPERATION_RESPONSE) {
        return 0;
    }
    // Any operation response ends the wait, whether it succeeded or not; only an nParam1 of 1 is
    // taken as success.
    m_request.replied();
    if (event.nParam1 == 1) {
        // The spent items are cleared before initData, so updateSelect shows empty slots and zero
        // totals.
        s_vSrcHeroes.clear();
        initData();
        startRunEffect();
    }
    return 0;
}

void UI_BloodlineYangCheng::startRunEffect()
{
    // Particles left from an earlier success are removed, and the light restarts from its first
    // animation.
    removeEffect();
    m_pEffectLayer->setVisible(true);
    if (m_pLight != nullptr) {
        m_pLight->getAnimation()->stop();
        m_pLight->getAnimation()->playByIndex(0);
    }
    // Both timers count from now: particles at 1.5 s, the end at 2 s.
    scheduleOnce(schedule_selector(UI_BloodlineYangCheng::runNextEffect), kParticlesAfter);
    scheduleOnce(schedule_selector(UI_BloodlineYangCheng::effectRunOver), kEffectEnds);
}

void UI_BloodlineYangCheng::runNextEffect(float /*elapsed*/)
{
    // Kept in m_pEffect so that removeEffect can take it off later.
    m_pEffect = engine::CCParticleSystemQuad::create(kParticles);
    if (m_pEffect != nullptr) {
        m_pEffectLayer->addNode(m_pEffect, kParticlesZ, kParticlesTag);
    }
}

void UI_BloodlineYangCheng::effectRunOver(float /*elapsed*/)
{
    removeEffect();
    if (m_pLight != nullptr) {
        m_pLight->getAnimation()->stop();
    }
    m_pEffectLayer->setVisible(false);
}

void UI_BloodlineYangCheng::removeEffect()
{
    // Removed only while it still has a parent. The pointer is cleared either way, so a second
    // call does nothing.
    if (m_pEffect != nullptr && m_pEffect->getParent() != nullptr) {
        m_pEffectLayer->removeNode(m_pEffect);
    }
    m_pEffect = nullptr;
}
