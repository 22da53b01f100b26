/*
 * The awakening screen for the owned hero named by the static s_SelectHero. On entering it checks
 * that the hero is still owned; updatePanel then looks him up again, registers the wing armature
 * files of his current and next levels, reads the next awakening row into m_next, and draws the
 * current side, the next side and the material card. The awaken button checks gold and the star
 * limit, picks a material hero and sends a single request, marking m_request as waiting.
 * HandlerEvent clears that mark on any response and, on success, shows the result panel and
 * redraws. Leaving stops the event handling and unregisters every armature file registered during
 * the visit.
 */
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"

#include <cstdio>
#include <deque>
#include <map>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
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
#include "base/Utility.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using namespace bloodline;

namespace {

const char* const kLayout = "ui_god_2.ExportJson";
const char* const kGoldBox = "ui_tishijm_4.ExportJson";
const int kBoxZ = 10000;
const int kBackTag = 1;
const int kAwakenTag = 2;
// The box button that onGetGold takes as confirmation; it shares the value 2 with kAwakenTag, but
// it is compared only in the box's callback.
const int kConfirmTag = 2;
const int kMaterialZ = 10;
// The wing is drawn at twice the picture's scale, so a picture at 0.5 gets a wing at 1.
const float kWingScale = 2;
// Entering while the guide stands at kGuideEntered moves it on to kGuideAwaken and records the
// awakening guide as shown.
const int kGuideEntered = 1102;
const int kGuideAwaken = 1103;

// Labels for hp, attack and speed, in the order showBefore and showAfter fill indices 0 to 2.
const char* const kStatsBefore[] = {"Label_hp_a", "Label_aks_a", "Label_speed_a"};
const char* const kStatsAfter[] = {"Label_hp_a2", "Label_aks_a2", "Label_speed_a2"};

Game* game()
{
    return Game::sharedGame();
}

// Matches on the guid inside each value, not on the map's int keys, by a linear scan.
bool Holds(const std::map<int, HeroDynamicData>& heroes, const HeroGuid& guid)
{
    for (const auto& entry : heroes) {
        if (entry.second.m_Guid == guid) {
            return true;
        }
    }
    return false;
}

}  // namespace

UI_BloodlineJueXing* UI_BloodlineJueXing::create()
{
    auto* screen = new UI_BloodlineJueXing();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_BloodlineJueXing::UI_BloodlineJueXing()
    : m_pStarsBefore(nullptr),
      m_pStarsAfter(nullptr),
      m_pMaterial(nullptr),
      m_pWingBefore(nullptr),
      m_pWingAfter(nullptr),
      m_pAfter(nullptr),
      m_pPictureBefore(nullptr),
      m_pPictureAfter(nullptr),
      m_pNameBefore(nullptr),
      m_pNameAfter(nullptr),
      m_apStatsBefore(),
      m_apStatsAfter(),
      m_pGold(nullptr),
      m_pTopReached(nullptr),
      m_pScoreBefore(nullptr),
      m_pScoreAfter(nullptr),
      m_pLevel(nullptr),
      m_pHero(nullptr),
      m_pHeroRow(nullptr)
{
}

bool UI_BloodlineJueXing::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // The back and awaken buttons are kept only in locals; after binding, they are reached only
    // through their tags in buttonEvent.
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    engine::ui::Button* awaken = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "layer_1", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_star_1", m_pStarsBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_star_2", m_pStarsAfter);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_item_1", m_pMaterial);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_beff", m_pWingBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_later", m_pWingAfter);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_2", m_pAfter);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_sh", awaken);
    bound &= BindWidget(m_pRootWidget, kLayout, "beff", m_pPictureBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "later", m_pPictureAfter);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename", m_pNameBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_rolename_2", m_pNameAfter);
    for (int i = 0; i < 3; ++i) {
        bound &= BindWidget(m_pRootWidget, kLayout, kStatsBefore[i], m_apStatsBefore[i]);
        bound &= BindWidget(m_pRootWidget, kLayout, kStatsAfter[i], m_apStatsAfter[i]);
    }
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_gold", m_pGold);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_s", m_pTopReached);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num", m_pScoreBefore);
    bound &= BindWidget(m_pRootWidget, kLayout, "fightpiont_num_1", m_pScoreAfter);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pLevel);
    if (!bound) {
        return false;
    }
    ListenByTag(back, kBackTag, this, toucheventselector(UI_BloodlineJueXing::buttonEvent));
    ListenByTag(awaken, kAwakenTag, this, toucheventselector(UI_BloodlineJueXing::buttonEvent));
    PlayTimeline(m_pRootWidget, "num");
    return true;
}

// A hero sold or fed since the list was drawn has nothing to awaken: the screen goes.
void UI_BloodlineJueXing::onEnter()
{
    UI_MainCCSLayer::onEnter();
    if (OwnedHero(s_SelectHero) == nullptr) {
        SDK_Log("bloodline awakening: hero %d is no longer owned, the screen closes",
                static_cast<int>(s_SelectHero.m_nSerial));
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    // Drawing comes before beginHandler, and the early return above skips both, so a closed visit
    // never handles events.
    updatePanel();
    beginHandler();
    if (BeginnerGuideLayer::getCurStepId() == kGuideEntered) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideAwaken, nullptr);
        game()->GetDataCenter()->getBeginnerData()->SetHeroBloodAwakeGuided();
    }
}

void UI_BloodlineJueXing::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
    // Only files this screen registered are removed, and the list is emptied so that the next
    // visit registers them again.
    auto* armatures = engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    for (const std::string& file : m_vArmatureFiles) {
        armatures->removeArmatureFileInfo(file.c_str());
    }
    m_vArmatureFiles.clear();
}

void UI_BloodlineJueXing::updatePanel()
{
    // Looked up again on every draw, so a redraw after a reply reads the hero's current values.
    m_pHero = OwnedHero(s_SelectHero);
    if (m_pHero == nullptr) {
        return;
    }
    m_pHeroRow = HeroRow(m_pHero->m_nHeroId);
    // The pictures are frames of the hero's own sheet.
    LoadHeroAssets(TableCellText(TABLE_HERO, m_pHeroRow, kHeroPicture), "role/");
    const int level = m_pHero->m_nAwakeLevel;
    char text[32];
    // Awake level over star slots: level 2 with 5 slots shows "2/5".
    std::snprintf(text, sizeof text, "%d/%d", level, HeroCell(m_pHeroRow, kHeroStarSlots));
    m_pLevel->setStringValue(text);
    // level + 1LL is widened so that the level above int's maximum asks for no row instead of
    // overflowing.
    m_next = AwakeLevelOf(HeroCell(m_pHeroRow, kHeroQuality), level + 1LL);
    // Cleared names make ShowWing remove the old wing: there is no current wing at level 0 and no
    // next wing at the top.
    m_sWingNow.clear();
    if (level >= 1) {
        m_sWingNow = WingName(level);
        addArmatureInfo(WingFile(level).c_str());
    }
    m_sWingNext.clear();
    // A next row exists only below the top of int's range.
    if (m_next.exists) {
        m_sWingNext = WingName(level + 1);
        addArmatureInfo(WingFile(level + 1).c_str());
    }
    initData();
}

// Each file is registered once however often the screen redraws, and let go of when it leaves.
void UI_BloodlineJueXing::addArmatureInfo(const char* path)
{
    // Paths of one character or none are ignored.
    if (path == nullptr || std::string(path).size() <= 1) {
        return;
    }
    for (const std::string& file : m_vArmatureFiles) {
        if (file == path) {
            return;
        }
    }
    m_vArmatureFiles.push_back(path);
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        path);
}

void UI_BloodlineJueXing::initData()
{
    if (m_pHero == nullptr) {
        return;
    }
    showBefore();
    showAfter();
    showMaterial();
}

void UI_BloodlineJueXing::showBefore()
{
    const HeroDynamicData& hero = *m_pHero;
    const auto* row = reinterpret_cast<const _DBC_T_HERO*>(m_pHeroRow);
    ShowStars(m_pStarsBefore, HeroCell(m_pHeroRow, kHeroStars),
              HeroCell(m_pHeroRow, kHeroStarSlots));
    m_pNameBefore->setText(gGetHeroName(&hero, row));
    m_pPictureBefore->loadTexture(TableCellText(TABLE_HERO, m_pHeroRow, kHeroHeadPicture),
                                  engine::ui::UI_TEX_TYPE_PLIST);
    ShowWing(m_pWingBefore, m_pPictureBefore, m_sWingNow,
             kWingScale * m_pPictureBefore->getScale());
    m_pScoreBefore->setStringValue(FormatText("%d", {gGetHeroBattleScore(hero)}));
    // The current side shows present bonuses against the caps of the level he already has; a level
    // with no row gives caps of 0.
    const AwakeLevel now = AwakeLevelOf(HeroCell(m_pHeroRow, kHeroQuality), hero.m_nAwakeLevel);
    const std::string capWord = Word("IDS_20150107_awake_plus");
    m_apStatsBefore[0]->setText(PlusWithCap(hero.m_nHpBonus, capWord, now.hpCap));
    m_apStatsBefore[1]->setText(PlusWithCap(hero.m_nAttackBonus, capWord, now.attackCap));
    m_apStatsBefore[2]->setText(PlusWithCap(hero.m_fSpeedBonus, capWord, now.speedCap));
}

void UI_BloodlineJueXing::showAfter()
{
    // At the top, the next side is hidden and the top-reached text is shown instead.
    m_pAfter->setVisible(m_next.exists);
    m_pTopReached->setVisible(!m_next.exists);
    if (!m_next.exists) {
        return;
    }
    // A copy of the hero one level up with the next row's gains added, so his name and score come
    // from the same functions as on the current side.
    HeroDynamicData after = *m_pHero;
    after.m_nAwakeLevel += 1;
    // The bonuses are the server's: the sum saturates rather than wraps.
    after.m_nHpBonus = ClampToInt(static_cast<long long>(after.m_nHpBonus) + m_next.hpGain);
    after.m_nAttackBonus =
        ClampToInt(static_cast<long long>(after.m_nAttackBonus) + m_next.attackGain);
    after.m_fSpeedBonus += m_next.speedGain;
    const auto* row = reinterpret_cast<const _DBC_T_HERO*>(m_pHeroRow);
    // These stars borrow the templates of the current side, so place 0 gets a clone here too.
    ShowStars(m_pStarsAfter, HeroCell(m_pHeroRow, kHeroStars), HeroCell(m_pHeroRow, kHeroStarSlots),
              m_pStarsBefore);
    m_pNameAfter->setText(gGetHeroName(&after, row));
    m_pPictureAfter->loadTexture(TableCellText(TABLE_HERO, m_pHeroRow, kHeroHeadPicture),
                                 engine::ui::UI_TEX_TYPE_PLIST);
    ShowWing(m_pWingAfter, m_pPictureAfter, m_sWingNext, kWingScale * m_pPictureAfter->getScale());
    m_pScoreAfter->setStringValue(FormatText("%d", {gGetHeroBattleScore(after)}));
    const std::string capWord = Word("IDS_20150107_awake_plus");
    // The next side lists what the level adds and its new caps, not the totals.
    m_apStatsAfter[0]->setText(PlusWithCap(m_next.hpGain, capWord, m_next.hpCap));
    m_apStatsAfter[1]->setText(PlusWithCap(m_next.attackGain, capWord, m_next.attackCap));
    m_apStatsAfter[2]->setText(PlusWithCap(m_next.speedGain, capWord, m_next.speedCap));
    m_pGold->setText(FormatText("%d", {m_next.gold}));
}

// The card counts owned heroes of the material's kind other than the awakened hero, wherever
// they are; the awaken button tells a material held only in a team apart.
void UI_BloodlineJueXing::showMaterial()
{
    // The previous card goes first; a level needing no material leaves the area empty.
    m_pMaterial->removeAllChildrenWithCleanup(true);
    const int material = AwakeMaterial(m_pHeroRow, m_pHero->m_nAwakeLevel);
    if (material < 1) {
        return;
    }
    std::map<int, int> owned;
    for (const auto& entry : Base()->getHeroesRef()) {
        ++owned[entry.second.m_nHeroId];
    }
    // The hero himself does not count: if his own id 50 is the material and two heroes of id 50
    // are owned, the count is 1 and the card stays enabled.
    --owned[m_pHero->m_nHeroId];
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return;
    }
    card->initWithHeroData(material);
    card->setHideLv(true);
    card->setHideNature(true);
    card->setCardTouchEnabled(false);
    // Greyed when no other hero of that kind is owned.
    card->setDisabled(owned[material] < 1);
    card->setTag(0);
    card->setPosition(engine::CCPoint(0, 0));
    m_pMaterial->addChild(card, kMaterialZ);
}

void UI_BloodlineJueXing::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    const int tag = static_cast<engine::ui::Widget*>(sender)->getTag();
    if (tag == kBackTag) {
        PlayBack();
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
        return;
    }
    if (tag == kAwakenTag) {
        PlayClick();
        awaken();
    }
}

// One awakening out at a time: a second tap before the answer would spend a second material.
void UI_BloodlineJueXing::awaken()
{
    if (m_pHero == nullptr || m_request.waiting()) {
        return;
    }
    // The gold check applies only while a next level exists; when gold is short, a box offers the
    // gold panel and nothing is sent.
    if (m_next.exists && Base()->getPersonalBaseData()->m_SimpleInfo.m_nGold < m_next.gold) {
        UIMsgBox* box = UIMsgBox::create(kGoldBox);
        if (box != nullptr) {
            box->setPrompt(Word("IDS_20141127_GetGold").c_str());
            box->addButtonTouchEventListener(this,
                                             msgboxbuttonselector(UI_BloodlineJueXing::onGetGold));
            box->showOn(m_pRootWidget, kBoxZ);
        }
        return;
    }
    // An awake level at or above the star count is refused as already awakened.
    if (m_pHero->m_nAwakeLevel >= HeroCell(m_pHeroRow, kHeroStars)) {
        game()->PopupSystemMsgBox(Word("IDS_20141127_juexing_yijuexing").c_str());
        return;
    }
    // A level that needs no material sends an empty list.
    std::vector<HeroGuid> materials;
    if (!pickMaterials(materials)) {
        return;
    }
    // The waiting mark goes up before the request, so a tap during the round trip is refused.
    m_request.begin(1);
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->HeroBloodAwakeRequest(s_SelectHero, materials);
}

// Free heroes go before those in a team, the free one met last in the owned map first; a
// material in a destiny chain is not given up from here.
bool UI_BloodlineJueXing::pickMaterials(std::vector<HeroGuid>& materials)
{
    const int material = AwakeMaterial(m_pHeroRow, m_pHero->m_nAwakeLevel);
    if (material < 1) {
        return true;
    }
    const int needed = 1;
    std::map<int, HeroDynamicData> teams;
    Base()->getHeroTeam(teams);
    // Free heroes are pushed to the front and team heroes to the back: A free, B in a team and C
    // free, in map order, give C, A, B, and C is picked.
    std::deque<HeroGuid> candidates;
    int free = 0;
    for (const auto& entry : Base()->getHeroesRef()) {
        // Keys are guids; the hero being awakened is never his own material.
        if (entry.first == s_SelectHero || entry.second.m_nHeroId != material) {
            continue;
        }
        if (Holds(teams, entry.first)) {
            candidates.push_back(entry.first);
        } else {
            candidates.push_front(entry.first);
            ++free;
        }
    }
    // Too few heroes of the kind at all gets one message; enough of them but all in teams gets
    // another.
    if (static_cast<int>(candidates.size()) < needed) {
        game()->PopupSystemMsgBox(Word("IDS_20141127_juexing_cailiaobuzu").c_str());
        return false;
    }
    if (free < needed) {
        game()->PopupSystemMsgBox(Word("IDS_20141127_juexing_duiwuzhong").c_str());
        return false;
    }
    std::map<int, HeroDynamicData> chains;
    Base()->getHeroDestinyChain(chains);
    // With free at least needed, the first needed entries are all free heroes.
    materials.assign(candidates.begin(), candidates.begin() + needed);
    for (const HeroGuid& guid : materials) {
        // A picked hero in a destiny chain refuses the whole pick and empties the list.
        if (Holds(chains, guid)) {
            game()->PopupSystemMsgBox(Word("IDS_20141208_hero_on_destiny").c_str());
            materials.clear();
            return false;
        }
    }
    return true;
}

void UI_BloodlineJueXing::onGetGold(engine::CCObject* /*sender*/, int tag)
{
    // Other buttons of the box do nothing here.
    if (tag == kConfirmTag) {
        game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HAND_OF_MIDAS, 0, 0);
    }
}

int UI_BloodlineJueXing::HandlerEvent(const EventDefine& event)
{
    if (event.index != EVENT_OPERATION_RESPONSE) {
        return 0;
    }
    // Any response clears the waiting mark, whatever its result; only nParam1 equal to 1 shows the
    // result panel and redraws with the hero's new values.
    m_request.replied();
    if (event.nParam1 != 1) {
        return 0;
    }
    game()->endWaitingSeverResponse();
    game()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_BLOODLINE_JUEXING_RESULT, 0, 0);
    updatePanel();
    return 0;
}
