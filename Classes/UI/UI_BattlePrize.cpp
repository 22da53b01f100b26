/*
 * Runs the prize screen shown after a battle. onEnter stores the battle result and shows the "no
 * prize" label for each empty prize slot. onEnterAnimationCompleted then depends on that stored
 * result to schedule the sequence: up to two boxes 0.8 seconds apart, the enter2 timeline, and the
 * go timeline. The go step also opens the luck panel with the team leader's card, the luck value
 * and the lucky drop. Root touches are switched on at the go step, and the first touch replaces
 * this panel with the battle result panel.
 */
#include "Classes/UI/UI_BattlePrize.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/DropCards.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/TableRows.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_zdjl_1.ExportJson";
const char* const kBoxLayout = "ui/ui_zdjl_box.ExportJson";
const char* const kLuckLayout = "ui/ui_zdjl_luckgift.ExportJson";
const char* const kBoxSound = "sound/baoxiang.wav";
const char* const kLuckySound = "sound/lucky.wav";
const char* const kGoldPicture = "item/item_gold_01.png";
const char* const kGemPicture = "ui_all/item_diamond.png";
const float kBoxSeconds = 0.8f;
// How far below the top of its place the luck panel sits. For a place 300 high, the panel goes at
// y 210.
const float kLuckPanelDrop = 90;
const engine::CCPoint kLeaderAt(50, 40);
const float kLeaderScale = 0.8f;
const int kTreasureIcon = 3;
// The places of the prizes in the record: first prize and second prize; the lucky drop.
const int kFirstPrize = 1;
const int kSecondPrize = 3;
const int kLuckyDrop = 2;

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_BattlePrize* UI_BattlePrize::create()
{
    auto* screen = new UI_BattlePrize();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_BattlePrize::UI_BattlePrize()
    : m_pBox1(nullptr),
      m_pBox2(nullptr),
      m_pGoLayer(nullptr),
      m_pList(nullptr),
      m_pLuckPlace(nullptr),
      m_pResult(nullptr)
{
}

bool UI_BattlePrize::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    m_pRootWidget->addTouchEventListener(this, toucheventselector(UI_BattlePrize::buttonTouched));
    bool bound = BindWidget(m_pRootWidget, kLayout, "box_1", m_pBox1);
    bound &= BindWidget(m_pRootWidget, kLayout, "box_2", m_pBox2);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_go", m_pGoLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "List", m_pList);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_content_2", m_pLuckPlace);
    if (!bound) {
        return false;
    }
    // The "go" layer stays hidden until onTimerToPlayGoAnimation shows it at the end of the box
    // sequence.
    m_pGoLayer->setVisible(false);
    m_pList->setTouchEnabled(false);
    return true;
}

void UI_BattlePrize::onEnter()
{
    UI_MainCCSLayer::onEnter();
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    // Every later step reads prizes through this pointer, so onEnter has to run before the enter
    // animation completes.
    m_pResult = &game()->GetDataCenter()->getCopysceneData()->getBattleResultData();
    ShowWidget(FindWidget<Widget>(m_pRootWidget, "word_no_1"),
               m_pResult->m_aPrizes[kFirstPrize].m_nKind == -1);
    ShowWidget(FindWidget<Widget>(m_pRootWidget, "word_no_2"),
               m_pResult->m_aPrizes[kSecondPrize].m_nKind == -1);
}

void UI_BattlePrize::onExit()
{
    // The go timeline is stopped before the base onExit so it does not keep acting on widgets of a
    // screen that has left.
    if (engine::extension::ActionObject* go = FindTimeline(m_pRootWidget, "go")) {
        go->stop();
    }
    UI_MainCCSLayer::onExit();
}

void UI_BattlePrize::buttonTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // The screen reacts as soon as a touch begins, not when it ends.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_BATTLE_RESULT, 0, 0);
}

// ---- The boxes

void UI_BattlePrize::onEnterAnimationCompleted()
{
    // Each box that shows moves the later steps 0.8 seconds back. With both boxes: box 1 at 0, box
    // 2 at 0.8, enter2 at 1.6 and go at 2.4. With no boxes: enter2 at 0 and go at 0.8.
    const bool first = m_pResult->m_aPrizes[kFirstPrize].m_nKind != -1;
    float at = first ? kBoxSeconds : 0;
    if (m_pResult->m_aPrizes[kSecondPrize].m_nKind != -1) {
        scheduleOnce(schedule_selector(UI_BattlePrize::onTimerToShowBox2), at);
        at += kBoxSeconds;
    }
    scheduleOnce(schedule_selector(UI_BattlePrize::onTimerToPlayEnter2Animation), at);
    scheduleOnce(schedule_selector(UI_BattlePrize::onTimerToPlayGoAnimation), at + kBoxSeconds);
    if (first) {
        showBox(m_pBox1, kFirstPrize);
    }
}

void UI_BattlePrize::onTimerToShowBox2(float /*elapsed*/)
{
    showBox(m_pBox2, kSecondPrize);
}

void UI_BattlePrize::showBox(engine::ui::ImageView* place, int prize)
{
    // A new box tree is read from the file for each box, so the two boxes never share widgets.
    Widget* box = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kBoxLayout);
    if (box == nullptr) {
        return;
    }
    AddGiftInBox(box, m_pResult->m_aPrizes[prize].m_nKind, m_pResult->m_aPrizes[prize].m_nValue);
    place->addChild(box);
    // The sound plays only if the box layout has its "box_gift" timeline.
    if (PlayTimeline(box, "box_gift") != nullptr) {
        PlayUIEffect(kBoxSound);
    }
}

void UI_BattlePrize::AddGiftInBox(Widget* box, int kind, int id)
{
    auto* gift = FindWidget<engine::ui::ImageView>(box, "gift");
    const std::string picture = getDropItemResImage(kind, id);
    if (gift != nullptr && !picture.empty()) {
        gift->loadTexture(picture.c_str(), engine::ui::UI_TEX_TYPE_LOCAL);
    }
}

std::string UI_BattlePrize::getDropItemResImage(int kind, int id)
{
    switch (kind) {
        case eRes_Hero:
            // A hero part shows the egg picture of the hero the part belongs to.
            return HeroEggPicture(id);
        case eRes_Treasure:
            return TableCellText(TABLE_TREASURE, FindTableRow(TABLE_TREASURE, id), kTreasureIcon);
        case eRes_HeroPart:
            return HeroEggPicture(HeroOfPart(id));
        case eRes_Gold:
            return kGoldPicture;
        case eRes_Gem:
            return kGemPicture;
        // Any other kind gives an empty path, and the callers then leave the gift picture
        // untouched.
        default:
            return "";
    }
}

void UI_BattlePrize::onTimerToPlayEnter2Animation(float /*elapsed*/)
{
    PlayTimeline(m_pRootWidget, "enter2");
}

void UI_BattlePrize::onTimerToPlayGoAnimation(float /*elapsed*/)
{
    // Root touch is first switched on here, so the player cannot leave the screen while the boxes
    // are still showing.
    m_pRootWidget->setTouchEnabled(true);
    m_pGoLayer->setVisible(true);
    PlayTimeline(m_pRootWidget, "go");
    showLuckGift();
    if (BeginnerGuideLayer::getCurStepId() == 45) {
        BeginnerGuideLayer::ShowBeginnerGuide(48, nullptr);
    }
}

// ---- The luck panel

void UI_BattlePrize::showLuckGift()
{
    Widget* panel = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLuckLayout);
    if (panel == nullptr) {
        return;
    }
    m_pLuckPlace->addChild(panel);
    panel->setPosition(engine::CCPoint(0, m_pLuckPlace->getSize().height - kLuckPanelDrop));
    DataCenter* data = game()->GetDataCenter();
    if (auto* name = FindWidget<engine::ui::Label>(panel, "player_name")) {
        name->setText(data->getPlayerData()->GetNickName());
    }
    const HeroDynamicData& leader =
        data->getPersonalBaseData()->getPersonalBaseData()->getCurHeroTeamLeaderData();
    // Without an active leader the panel shows no card.
    auto* place = FindWidget<Widget>(panel, "player_1");
    // The card is added only when the leader's id has a hero row.
    if (place != nullptr && FindTableRow(TABLE_HERO, leader.m_nHeroId) != nullptr) {
        if (UIHeroListCard* card = UIHeroListCard::create()) {
            card->initWithHeroData(leader);
            card->changeBottomShow(PROPERTY_LEVEL);
            card->setPosition(kLeaderAt);
            card->setScale(kLeaderScale);
            card->setNewMarkVisible(false);
            place->addChild(card);
        }
    }
    if (auto* luck = FindWidget<engine::ui::LabelAtlas>(panel, "word_luck")) {
        // The luck value shows the leader's growth only when a leader is set (hero id above 0);
        // otherwise it shows 0.
        luck->setStringValue(FormatText("%d", {leader.m_nHeroId > 0 ? leader.m_nGrowth : 0}));
    }
    auto* gift = FindWidget<engine::ui::ImageView>(panel, "gift_1");
    const ExtraPrize& lucky = m_pResult->m_aPrizes[kLuckyDrop];
    // With no lucky drop, the gift is hidden and neither the luck timeline nor its sound plays.
    if (lucky.m_nKind == -1) {
        ShowWidget(gift, false);
        return;
    }
    if (PlayTimeline(panel, "luck") != nullptr) {
        PlayUIEffect(kLuckySound);
    }
    const std::string picture = getDropItemResImage(lucky.m_nKind, lucky.m_nValue);
    if (gift != nullptr && !picture.empty()) {
        gift->loadTexture(picture.c_str(), engine::ui::UI_TEX_TYPE_LOCAL);
    }
}
