/*
 * Runs the lottery screen, with single and ten-draw buttons for gold and for gems. onEnter wires
 * the buttons, shows the top and bottom bars, and starts a refresh each second. That refresh
 * redraws the free offers and sets m_bGoldFree and m_bGemFree, which refusedForFunds reads to let
 * a single draw through free. A draw passes four steps: the pending-reply guard, the full-bag
 * check, the funds check, then the network request. HandlerEvent ends the wait, pushes the draw
 * panel on a result and records beginner-guide progress.
 */
#include "Classes/UI/lottery/UI_Lottery.h"

#include <algorithm>
#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/GameConfig.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_choujiang.ExportJson";
// Widgets in the layout that are bound by tag rather than by name.
const int kGoldTipsTag = 17291;
const int kGemTipsTag = 17293;
const int kGold1CostTag = 26130;
const int kGold10CostTag = 26140;
const int kGem1CostTag = 26147;
const int kGem10CostTag = 26154;
const int kGold1FreeTag = 26136;
const int kGem1FreeTag = 26149;
const int kGold1CostLayerTag = 26135;
const int kGem1CostLayerTag = 26146;
// Shown over the gem draw while it costs gems; hidden once it is free.
const int kGemPriceMarkTag = 26378;
// A guide at an entered step moves on to its draw step in onEnterAnimationCompleted.
const int kGuideGoldEntered = 20;
const int kGuideGoldDraw = 21;
const int kGuideGemEntered = 30;
const int kGuideGemDraw = 31;

// The buttons' own tags, told apart by the one listener.
enum ButtonTag { kBuyTag = 1, kGold1Tag, kGold10Tag, kGem1Tag, kGem10Tag };

Game* game()
{
    return Game::sharedGame();
}

const GameConfig& config()
{
    return *GameConfig::GetInstancePtr();
}

std::string dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

std::string number(int value)
{
    return FormatText("%d", {value});
}

}  // namespace

// Negative seconds show as zero, and hours are not wrapped. For example, 3725 gives "01:02:05" and
// 90000 gives "25:00:00".
std::string LotteryCountdown(long long seconds)
{
    const long long left = std::max(seconds, 0LL);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600, left % 3600 / 60,
                  left % 60);
    return text;
}

UI_Lottery* UI_Lottery::create()
{
    auto* screen = new UI_Lottery();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_Lottery::UI_Lottery()
    : m_pBuyBtn(nullptr),
      m_pGoldLotto1Btn(nullptr),
      m_pGoldLotto10Btn(nullptr),
      m_pGemLotto1Btn(nullptr),
      m_pGemLotto10Btn(nullptr),
      m_pGoldFreeTipsLabel(nullptr),
      m_pGemFreeTipsLabel(nullptr),
      m_pGold1CostLabel(nullptr),
      m_pGold10CostLabel(nullptr),
      m_pGem1CostLabel(nullptr),
      m_pGem10CostLabel(nullptr),
      m_pGold1FreeLayer(nullptr),
      m_pGem1FreeLayer(nullptr),
      m_pGold1CostLayer(nullptr),
      m_pGem1CostLayer(nullptr),
      m_bGoldFree(false),
      m_bGemFree(false)
{
}

bool UI_Lottery::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    Widget* root = m_pRootWidget;
    bool bound = BindWidget(root, kLayout, "Button_buy", m_pBuyBtn);
    bound &= BindWidget(root, kLayout, "button_silver_one", m_pGoldLotto1Btn);
    bound &= BindWidget(root, kLayout, "button_silver_ten", m_pGoldLotto10Btn);
    bound &= BindWidget(root, kLayout, "button_glod_one", m_pGemLotto1Btn);
    bound &= BindWidget(root, kLayout, "button_glod_ten", m_pGemLotto10Btn);
    bound &= BindWidgetByTag(root, kLayout, kGoldTipsTag, m_pGoldFreeTipsLabel);
    bound &= BindWidgetByTag(root, kLayout, kGemTipsTag, m_pGemFreeTipsLabel);
    bound &= BindWidgetByTag(root, kLayout, kGold1CostTag, m_pGold1CostLabel);
    bound &= BindWidgetByTag(root, kLayout, kGold10CostTag, m_pGold10CostLabel);
    bound &= BindWidgetByTag(root, kLayout, kGem1CostTag, m_pGem1CostLabel);
    bound &= BindWidgetByTag(root, kLayout, kGem10CostTag, m_pGem10CostLabel);
    bound &= BindWidgetByTag(root, kLayout, kGold1FreeTag, m_pGold1FreeLayer);
    bound &= BindWidgetByTag(root, kLayout, kGem1FreeTag, m_pGem1FreeLayer);
    bound &= BindWidgetByTag(root, kLayout, kGold1CostLayerTag, m_pGold1CostLayer);
    bound &= BindWidgetByTag(root, kLayout, kGem1CostLayerTag, m_pGem1CostLayer);
    return bound;
}

void UI_Lottery::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
    // The buy button is wired here on its own; the four draw buttons go through
    // listenToDrawButtons, which can also detach them.
    ListenByTag(m_pBuyBtn, kBuyTag, this, toucheventselector(UI_Lottery::buttonTouched));
    listenToDrawButtons(true);
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, 0, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, 0, 0, 0);
    // The direct call fills the offers at once instead of waiting a second for the first tick.
    schedule(schedule_selector(UI_Lottery::updateFreeOffers), 1.0f);
    updateFreeOffers(0);
    // The ten-draw prices are set once per entry, while the single-draw prices are set by the
    // offers whenever a draw is not free.
    m_pGold10CostLabel->setText(number(config().m_nLottery10TimesCostGold));
    m_pGem10CostLabel->setText(number(config().m_nLottery10TimesCostGem));
    game()->firstTimeHeroes().clear();
}

void UI_Lottery::listenToDrawButtons(bool listen)
{
    // With false, a null target and selector are passed to detach the draw buttons.
    const engine::ui::SEL_TouchEvent listener =
        listen ? toucheventselector(UI_Lottery::buttonTouched) : nullptr;
    engine::CCObject* target = listen ? this : nullptr;
    ListenByTag(m_pGoldLotto1Btn, kGold1Tag, target, listener);
    ListenByTag(m_pGoldLotto10Btn, kGold10Tag, target, listener);
    ListenByTag(m_pGemLotto1Btn, kGem1Tag, target, listener);
    ListenByTag(m_pGemLotto10Btn, kGem10Tag, target, listener);
}

void UI_Lottery::onExit()
{
    // endHandler runs before the parent's onExit, the mirror of beginHandler after the parent's
    // onEnter in onEnter.
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_Lottery::onEnterAnimationCompleted()
{
    switch (BeginnerGuideLayer::getCurStepId()) {
        case kGuideGoldEntered:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideGoldDraw, nullptr);
            break;
        case kGuideGemEntered:
            BeginnerGuideLayer::ShowBeginnerGuide(kGuideGemDraw, nullptr);
            break;
        default:
            break;
    }
}

void UI_Lottery::onQuitAnimationStart()
{
    // The draw buttons are detached as the quit animation starts, so no draw can begin while the
    // screen leaves.
    listenToDrawButtons(false);
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

// ---- The free offers

void UI_Lottery::updateFreeOffers(float /*elapsed*/)
{
    showGoldOffer();
    showGemOffer();
    // Each single-draw button shows its red point exactly while that draw is free.
    UIUtil::setRedPointVisible(m_pGoldLotto1Btn, m_bGoldFree, engine::CCPoint(0, 0));
    UIUtil::setRedPointVisible(m_pGemLotto1Btn, m_bGemFree, engine::CCPoint(0, 0));
}

void UI_Lottery::showGoldOffer()
{
    const PlayerData* player = game()->GetDataCenter()->getPlayerData();
    const int used = player->freeGoldDrawsUsedToday();
    const int most = config().m_nMaxFreeGoldLotteryOneDay;
    // The gap is worked out in long long from the server time and the last free gold draw. For
    // example, a gap of 100 with a cooldown of 600 leaves 500 seconds, shown as "00:08:20".
    const long long elapsed = static_cast<long long>(game()->GetServerTimeNow()) -
                              player->m_playerInfo.m_nLastFreeFriendLotteryTime;
    const long long cooldown = config().m_nFreeGoldLotteryCdTime;
    // The count is the server's, anywhere in 32 bits: more used than the day allows still leaves
    // none, never fewer, and fewer than none leaves the whole day's.
    const std::string left =
        FormatText(dictionary("IDS_FreeLotteryCountTip"), {ShareLeft(used, most), most});
    // Free needs both a draw left today and a gap strictly past the cooldown; a gap equal to the
    // cooldown is not free.
    const bool free = used < most && elapsed > cooldown;
    m_bGoldFree = free;
    if (free) {
        m_pGoldFreeTipsLabel->setText(left);
    } else {
        // While draws remain, the countdown shows; once the day's draws are used up, the count
        // text shows instead.
        m_pGoldFreeTipsLabel->setText(used < most
                                          ? FormatText(dictionary("IDS_FreeAfterTime"),
                                                       {LotteryCountdown(cooldown - elapsed)})
                                          : left);
        // The price is written only when it will show, since a free draw hides the cost layer.
        m_pGold1CostLabel->setText(number(config().m_nLottery1TimeCostGold));
    }
    m_pGold1FreeLayer->setVisible(free);
    m_pGold1CostLayer->setVisible(!free);
}

void UI_Lottery::showGemOffer()
{
    const PlayerData* player = game()->GetDataCenter()->getPlayerData();
    const long long elapsed = static_cast<long long>(game()->GetServerTimeNow()) -
                              player->m_playerInfo.m_nLastFreeGemLotteryTime;
    const long long cooldown = config().m_nFreeGemLotteryCdTime;
    // Gem draws have no daily count; only the cooldown decides.
    const bool free = elapsed > cooldown;
    m_bGemFree = free;
    if (free) {
        // The price mark is looked up by tag on each tick rather than bound in init.
        ShowWidget(engine::ui::UIHelper::seekWidgetByTag(m_pRootWidget, kGemPriceMarkTag), false);
        m_pGemFreeTipsLabel->setText("");
    } else {
        m_pGemFreeTipsLabel->setText(
            FormatText(dictionary("IDS_FreeAfterTime"), {LotteryCountdown(cooldown - elapsed)}));
        m_pGem1CostLabel->setText(number(config().m_nLottery1TimeCostGem));
    }
    m_pGem1FreeLayer->setVisible(free);
    m_pGem1CostLayer->setVisible(!free);
}

// ---- Draws

void UI_Lottery::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kBuyTag:
            // The buy button only plays the click sound.
            PlayClick();
            break;
        case kGold1Tag:
            onLotteryButtonTouched(1, eRes_Gold);
            break;
        case kGold10Tag:
            onLotteryButtonTouched(10, eRes_Gold);
            break;
        case kGem1Tag:
            onLotteryButtonTouched(1, eRes_Gem);
            break;
        case kGem10Tag:
            onLotteryButtonTouched(10, eRes_Gem);
            break;
        default:
            break;
    }
}

void UI_Lottery::onLotteryButtonTouched(int count, eResType kind)
{
    // One draw at a time: a second tap before the first result would pay twice.
    if (m_draw.waiting()) {
        return;
    }
    PlayClick();
    // With a full bag, the screen offers ways out through msgBoxEvent and stops before any cost is
    // checked.
    if (UI_CopySceneInfo::offerWaysOutOfFullBag(
            m_pRootWidget, this, static_cast<SEL_MsgBoxButton>(&UI_Lottery::msgBoxEvent), 1,
            "IDS_HeroCellFull_Lottery")) {
        return;
    }
    // The kind is stored before the funds check, so it changes even when the draw is refused.
    s_ResType = kind;
    if (refusedForFunds(count, kind)) {
        return;
    }
    // The wait begins before the request goes out, so a quick second tap is turned away by the
    // guard above.
    m_draw.begin(1);
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->askLottery(count, kind);
}

bool UI_Lottery::refusedForFunds(int count, eResType kind)
{
    const PersonalBaseSimpleInfo& purse =
        game()->GetDataCenter()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo;
    const bool gems = kind == eRes_Gem;
    const int held = gems ? purse.m_nGems : purse.m_nGold;
    const bool singleFree = gems ? m_bGemFree : m_bGoldFree;
    const int price =
        count == 10
            ? (gems ? config().m_nLottery10TimesCostGem : config().m_nLottery10TimesCostGold)
            : (gems ? config().m_nLottery1TimeCostGem : config().m_nLottery1TimeCostGold);
    // Only a single draw can be free. For example, with 900 gold, a single-draw price of 1000 and
    // no free draw, the draw is refused with EVENT_GOLD_NOT_ENOUGH.
    if ((count == 1 && singleFree) || held >= price) {
        return false;
    }
    game()->TransformEvent(gems ? EVENT_GEM_NOT_ENOUGH : EVENT_GOLD_NOT_ENOUGH, 0, 0, 0);
    return true;
}

void UI_Lottery::msgBoxEvent(engine::CCObject* /*sender*/, int tag)
{
    UI_CopySceneInfo::openEnhanceFromFullBag(tag);
}

int UI_Lottery::HandlerEvent(EventDefine const& event)
{
    // EVENT_WAITING with nParam1 0 clears the pending draw without pushing the draw panel.
    if (event.index == EVENT_WAITING && event.nParam1 == 0) {
        m_draw.replied();
        return 1;
    }
    // Every other event is ignored but still answered with 1.
    if (event.index != EVENT_LOTTERY_RESULT) {
        return 1;
    }
    m_draw.replied();
    // The result panel is pushed first, then the server wait is ended.
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_LOTTERY_DRAW, 0, 0);
    game()->endWaitingSeverResponse();
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    // At most one guide step is marked drawn, gold taking precedence over gems.
    if (guide->isGuidingGoldLotteryNow()) {
        guide->SetGoldLotteryDrawGuided();
    } else if (guide->isGuidingGemLotteryNow()) {
        guide->SetGemLotteryDrawGuided();
    }
    return 1;
}
