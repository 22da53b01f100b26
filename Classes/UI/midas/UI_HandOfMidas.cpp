/*
 * Sells gold for gems a limited number of times a day. updateData counts today's purchases against
 * the VIP row's limit, picks the next rung of the price ladder and prices it, and getUseMaxCount
 * then sizes the batch from that rung. buy sends one request per purchase and holds further buys
 * in m_replies until each is answered, counted through the waiting events in HandlerEvent. Results
 * arrive as shop-buy events: one shows at once, later ones queue while m_bBusy holds, and a timer
 * releases them one per interval. A change to the player's record recounts everything.
 */
#include "Classes/UI/midas/UI_HandOfMidas.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/GameConfig.h"
#include "Public/Packets/TownPackets.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::Button;

namespace {

const char* const kLayout = "ui_baozang.ExportJson";
const char* const kItemLayout = "ui_baozang_ys.ExportJson";
const char* const kBatchBoxLayout = "ui_baozang_lx.ExportJson";
const char* const kBackgroundFile = "ui/other/ui_baozang_back.jpg";
const char* const kGoldEffectFile = "ui/anim_goldeff_01.ExportJson";
const char* const kGoldEffect = "anim_goldeff_01";
const char* const kGoldEffectMovement = "Animation1";
// The daily limit is this column of the player's VIP row; the price is column 1 of a rung.
const int kVipDailyLimitColumn = 5;
const int kLadderPriceColumn = 1;
// Where "Button_one" stands beside the batch button, and alone.
const float kOneBesideBatchX = 197;
const float kOneAloneX = 320;
const int kBatchBoxZ = 100;
// Tag of the batch box's confirm button, the only one of its buttons that buys.
const int kConfirmTag = 2;

enum ButtonTag {
    kBackTag = 0,
    kOneTag = 1,
    kBatchTag = 2,
    kVipTag = 3,
};

DataCenter* center()
{
    return Game::sharedGame()->GetDataCenter();
}

const PlayerInfo& player()
{
    return center()->getPlayerData()->m_playerInfo;
}

// Gem price of a ladder rung.
int ladderPrice(const FIELD* row)
{
    return TableCellInt(TABLE_PRICELADDER, row, kLadderPriceColumn);
}

std::string number(int value)
{
    return std::to_string(value);
}

}  // namespace

// ---- A result row

UI_HandOfMidasItem* UI_HandOfMidasItem::create()
{
    auto* item = new UI_HandOfMidasItem();
    return engine::autoreleasedIf(item, item->init());
}

UI_HandOfMidasItem::UI_HandOfMidasItem()
    : m_pGemsLabel(nullptr), m_pGoldLabel(nullptr), m_pCriticalMark(nullptr)
{
}

bool UI_HandOfMidasItem::init()
{
    // Creation fails when the row's layout cannot be loaded.
    if (!UIBase::init() || !loadLayout(kItemLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kItemLayout, "Label_z", m_pGemsLabel);
    bound &= BindWidget(m_pRootWidget, kItemLayout, "Label_j", m_pGoldLabel);
    bound &= BindWidget(m_pRootWidget, kItemLayout, "baoji", m_pCriticalMark);
    return bound;
}

void UI_HandOfMidasItem::updateData(int gems, int gold, int critical)
{
    m_pGemsLabel->setText(number(gems));
    m_pGoldLabel->setText(number(gold));
    // Any critical of 1 or more shows the mark and plays its timeline; 0 hides it.
    m_pCriticalMark->setVisible(critical >= 1);
    if (critical >= 1) {
        PlayTimeline(m_pRootWidget, "baoji");
    }
}

engine::CCSize UI_HandOfMidasItem::getSize() const
{
    // Guards a row whose layout never loaded.
    return m_pRootWidget != nullptr ? m_pRootWidget->getSize() : engine::CCSize(0, 0);
}

void UI_HandOfMidasItem::startShowActive(float delay)
{
    // The timeline plays from the scheduler after the delay, not during this call.
    scheduleOnce(schedule_selector(UI_HandOfMidasItem::showInitActive), delay);
}

void UI_HandOfMidasItem::showInitActive(float /*elapsed*/)
{
    PlayTimeline(m_pRootWidget, "enter");
}

// ---- The screen

UI_HandOfMidas* UI_HandOfMidas::create()
{
    auto* screen = new UI_HandOfMidas();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HandOfMidas::UI_HandOfMidas()
    : m_pBackButton(nullptr),
      m_pOneButton(nullptr),
      m_pBatchButton(nullptr),
      m_pVipButton(nullptr),
      m_pTimesLabel(nullptr),
      m_pPriceLabel(nullptr),
      m_pGoldLabel(nullptr),
      m_pBatchLabel(nullptr),
      m_pCriticalHint(nullptr),
      m_pBuyPanel(nullptr),
      m_pLimitPanel(nullptr),
      m_pResults(nullptr),
      m_pEffectLayer(nullptr),
      m_pBackground(nullptr),
      m_nUsed(0),
      m_pPriceRow(nullptr),
      m_nBatchSize(0),
      m_nBatchGold(0),
      m_bBusy(false)
{
}

UI_HandOfMidas::~UI_HandOfMidas() = default;

bool UI_HandOfMidas::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_one", m_pOneButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_x", m_pBatchButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_tequan", m_pVipButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_times_num", m_pTimesLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "nom_z", m_pPriceLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "nom_j", m_pGoldLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "LabelAtlas_x", m_pBatchLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_2", m_pCriticalHint);
    bound &= BindWidget(m_pRootWidget, kLayout, "Panel_1", m_pBuyPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Panel_2", m_pLimitPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "ScrollView_text", m_pResults);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_anim", m_pEffectLayer);
    bound &= BindWidget(m_pRootWidget, kLayout, "pic_back", m_pBackground);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_HandOfMidas::buttonTouch);
    ListenByTag(m_pBackButton, kBackTag, this, listener);
    ListenByTag(m_pOneButton, kOneTag, this, listener);
    ListenByTag(m_pBatchButton, kBatchTag, this, listener);
    ListenByTag(m_pVipButton, kVipTag, this, listener);
    // Drawn from the current player data at creation, so the screen opens with counts and prices
    // already set.
    updateData();
    PlayTimeline(m_pRootWidget, "light");
    // Loads the gold effect's armature data so that addGetInfo can create the effect by name.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        kGoldEffectFile);
    m_bBusy = false;
    return true;
}

void UI_HandOfMidas::onEnter()
{
    UI_MainCCSLayer::onEnter();
    m_pBackground->loadTexture(kBackgroundFile);
    // Data observation and event handling run only while the screen is shown; onExit ends both.
    BeginObserver(SUBJECT_PLAYER_DATA);
    beginHandler();
}

// Results still queued go with the screen.
void UI_HandOfMidas::onExit()
{
    UI_MainCCSLayer::onExit();
    // Stops the result timer, so queued results are not shown after the screen has gone.
    unscheduleAllSelectors();
    EndObserver(SUBJECT_PLAYER_DATA);
    endHandler();
}

void UI_HandOfMidas::DataUpdate(DATA_SUBJECT_TYPE type, int code)
{
    // Only a record change recounts. Other player-data changes leave the screen as it is.
    if (type == SUBJECT_PLAYER_DATA && code == PlayerData::CHANGE_RECORD) {
        updateData();
    }
}

// ---- Counting and prices

void UI_HandOfMidas::updateData()
{
    const PlayerInfo& info = player();
    // Purchases already made today, from the stored purchase day and count compared with today's
    // key.
    m_nUsed = PurchasesMadeToday(info.m_nGoldPurchaseDay, info.m_nGoldPurchases, TodayKey());
    const int limit = TableCellInt(TABLE_VIP, GetVipCfg(info.m_nVipLevel), kVipDailyLimitColumn);
    m_pTimesLabel->setStringValue(FormatText("%d/%d", {m_nUsed, limit}));
    // Rungs are numbered from 1, so the next purchase, m_nUsed + 1, picks the rung. At the limit,
    // or past the ladder's last rung, there is none and the limit panel shows instead. For
    // example, with a limit of 10 and 10 used, there is no rung.
    m_pPriceRow = m_nUsed < limit ? GetHandOfMidasPriceCfg(m_nUsed + 1) : nullptr;
    if (m_pPriceRow == nullptr) {
        showLimitReached();
        return;
    }
    m_pBuyPanel->setVisible(true);
    m_pLimitPanel->setVisible(false);
    // The VIP button works only on the limit panel.
    m_pVipButton->setTouchEnabled(false);
    setBuyingOpen(true);
    m_pPriceLabel->setStringValue(number(ladderPrice(m_pPriceRow)));
    // The gold shown is for the next purchase, from the player's level and that purchase's number.
    m_pGoldLabel->setStringValue(number(gGetHandOfMidas(info.m_nLevel, m_nUsed + 1)));
    getUseMaxCount();
    const int gap = GameConfig::GetInstancePtr()->m_nMidasCritGap;
    // The hint marks a next purchase whose number is a multiple of the gap. With a gap of 5 and 4
    // used, purchase 5 shows it. A gap of 0 or less never shows it and avoids a modulo by zero.
    m_pCriticalHint->setVisible(gap > 0 && (m_nUsed + 1) % gap == 0);
}

void UI_HandOfMidas::showLimitReached()
{
    m_pBuyPanel->setVisible(false);
    m_pLimitPanel->setVisible(true);
    m_pVipButton->setTouchEnabled(true);
    setBuyingOpen(false);
}

// Buy buttons that cannot be pressed look it, rather than standing there as if they could.
void UI_HandOfMidas::setBuyingOpen(bool open)
{
    for (engine::ui::Button* button : {m_pOneButton, m_pBatchButton}) {
        button->setTouchEnabled(open);
        button->setBright(open);
    }
}

// The batch is the run of purchases from the next one at the next one's price, within the day's
// limit. The run ends at the first rung of another price, since the server buys the purchases of
// a batch one after the other at their own prices: passing over a dearer rung would buy it too.
void UI_HandOfMidas::getUseMaxCount()
{
    m_nBatchSize = 0;
    const PlayerInfo& info = player();
    const int limit = TableCellInt(TABLE_VIP, GetVipCfg(info.m_nVipLevel), kVipDailyLimitColumn);
    const int price = ladderPrice(m_pPriceRow);
    // Each purchase's gold may stand at an end of int's range (the level is the server's).
    long long gold = 0;
    // Each pass checks the rung of purchase m_nUsed + m_nBatchSize + 1. A missing rung, the limit
    // or a price change ends the run. For example, with 3 used, a limit of 10, rungs 4 to 6 at 20
    // gems and rung 7 at 40, the batch is 3.
    for (const FIELD* rung = m_pPriceRow; rung != nullptr && m_nUsed + m_nBatchSize < limit;
         rung = GetHandOfMidasPriceCfg(m_nUsed + m_nBatchSize + 1)) {
        if (ladderPrice(rung) != price) {
            break;
        }
        ++m_nBatchSize;
        // Adds the gold of the purchase just counted: after the first pass that is purchase
        // m_nUsed + 1.
        gold += gGetHandOfMidas(info.m_nLevel, m_nUsed + m_nBatchSize);
    }
    m_nBatchGold = ClampToInt(gold);
    // A batch of one is just the single buy, so the batch button shows only from two on, and the
    // single button then moves to stand alone.
    const bool batch = m_nBatchSize >= 2;
    m_pBatchButton->setVisible(batch);
    m_pBatchButton->setTouchEnabled(batch && m_pPriceRow != nullptr);
    m_pOneButton->setPositionX(batch ? kOneBesideBatchX : kOneAloneX);
    if (batch) {
        m_pBatchLabel->setStringValue(number(m_nBatchSize));
    }
}

int UI_HandOfMidas::getBatchCost() const
{
    return m_nBatchSize * ladderPrice(m_pPriceRow);
}

// ---- Buying

void UI_HandOfMidas::buttonTouch(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // The tags set in init choose the action. A sender that is not a widget is ignored.
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kBackTag:
            PlayBack();
            Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case kOneTag:
            PlayClick();
            buy(1);
            break;
        case kBatchTag:
            PlayClick();
            // Resized just before the check, so the batch matches the latest count and price.
            getUseMaxCount();
            // No batch without a next rung, or while sent purchases are unanswered.
            if (m_pPriceRow == nullptr || m_replies.waiting()) {
                break;
            }
            // The gems of the whole batch are checked here. The box opens only when they suffice;
            // otherwise the gem-shortage event is raised.
            if (getBatchCost() <=
                center()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo.m_nGems) {
                showBatchBox();
            } else {
                Game::sharedGame()->TransformEvent(EVENT_GEM_NOT_ENOUGH, 0, 0, 0);
            }
            break;
        case kVipTag:
            PlayClick();
            Game::sharedGame()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_VIP, 0, 0);
            break;
        default:
            break;
    }
}

void UI_HandOfMidas::showBatchBox()
{
    UIMsgBox* box = UIMsgBox::create(kBatchBoxLayout);
    if (box == nullptr) {
        return;
    }
    const std::string prompt =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20141031_Money_1");
    // The prompt takes the batch size, and the box shows the batch's cost and gold.
    box->setPrompt(FormatText(prompt, {m_nBatchSize}).c_str());
    box->handOfMidas(getBatchCost(), m_nBatchGold);
    box->addButtonTouchEventListener(this, msgboxbuttonselector(UI_HandOfMidas::getFiveTouch));
    box->showOn(m_pRootWidget, kBatchBoxZ);
}

void UI_HandOfMidas::getFiveTouch(engine::CCObject* /*sender*/, int tag)
{
    if (tag == kConfirmTag) {
        // Buys m_nBatchSize as it stands when the confirmation is tapped.
        buy(m_nBatchSize);
    }
}

// The single purchase is left for the server to refuse when the gems are short. Purchases
// already sent and not answered hold back further taps.
void UI_HandOfMidas::buy(int purchases)
{
    if (purchases < 1 || m_replies.waiting()) {
        return;
    }
    // The wait is set to the number of requests before any is sent, and each reply's waiting event
    // takes one off.
    m_replies.begin(purchases);
    Game::sharedGame()->beginWaitingSeverResponse();
    // A batch of n sends n separate requests, one purchase each.
    for (int i = 0; i < purchases; ++i) {
        Game::sharedGame()->GetNetworkManager()->askBuyShopItem(CSAskShopBuyItem::KIND_GOLD, -1);
    }
}

// ---- Results

// Every reply to a purchase, a refusal too, ends the waiting indicator once; that is how the
// screen counts the replies of a batch.
int UI_HandOfMidas::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_WAITING && event.nParam1 == 0) {
        m_replies.replied();
        return 0;
    }
    if (event.index != EVENT_SHOP_BUY_RESULT) {
        return 0;
    }
    // While a result is showing, later ones queue in arrival order. The event's second, third and
    // first parameters carry the gems, gold and critical.
    if (m_bBusy) {
        m_queue.push_back({event.nParam2, event.nParam3, event.nParam1});
    } else {
        addGetInfo(event.nParam2, event.nParam3, event.nParam1);
    }
    return 1;
}

void UI_HandOfMidas::addGetInfo(int gems, int gold, int critical)
{
    // An effect still playing for an earlier result is removed first, so only one plays at a time.
    m_pEffectLayer->removeNodeByTag(kGoldEffectTag);
    if (auto* effect = engine::extension::CCArmature::create(kGoldEffect)) {
        effect->getAnimation()->setMovementEventCallFunc(
            this, movementEvent_selector(UI_HandOfMidas::clearAnimation));
        effect->getAnimation()->play(kGoldEffectMovement);
        m_pEffectLayer->addNode(effect, 0, kGoldEffectTag);
    }
    m_bBusy = true;
    // Restarting the timer gives each new result the full interval before the next one.
    unscheduleAllSelectors();
    schedule(schedule_selector(UI_HandOfMidas::showBuyMoneyResult), kResultInterval);
    const std::string tip =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20141129_get_money");
    Game::sharedGame()->PopupSystemTips(FormatText(tip, {gold}).c_str());

    UI_HandOfMidasItem* row = UI_HandOfMidasItem::create();
    if (row == nullptr) {
        return;
    }
    row->updateData(gems, gold, critical);
    engine::ui::Layout* inner = m_pResults->getInnerContainer();
    const float rowHeight = row->getSize().height;
    const int rows = static_cast<int>(inner->getChildrenCount());
    // Older rows move up one row height and their tags rise by one. The walk starts from the
    // highest tag, so a lookup by tag never meets a row already moved, and tag 0 is left for the
    // new row at the bottom.
    for (int index = rows - 1; index >= 0; --index) {
        if (auto* older = dynamic_cast<engine::ui::Widget*>(inner->getChildByTag(index))) {
            older->setPositionY(older->getPositionY() + rowHeight);
            older->setTag(index + 1);
        }
    }
    row->setTag(0);
    row->setPosition(engine::CCPoint(0, 0));
    row->startShowActive(0);
    m_pResults->setInnerContainerSize(
        engine::CCSize(m_pResults->getInnerContainerSize().width, rows * rowHeight));
    m_pResults->addChild(row);
    // Scrolls to the bottom, where the newest row sits.
    inner->setPositionY(0);
}

void UI_HandOfMidas::showBuyMoneyResult(float /*elapsed*/)
{
    // A one-shot timer: each shown result schedules its own. An empty queue ends the busy state,
    // so the next result shows at once.
    unschedule(schedule_selector(UI_HandOfMidas::showBuyMoneyResult));
    if (m_queue.empty()) {
        m_bBusy = false;
        return;
    }
    const BuyMoneyData next = m_queue.front();
    m_queue.pop_front();
    addGetInfo(next.gems, next.gold, next.critical);
}

void UI_HandOfMidas::clearAnimation(engine::extension::CCArmature* /*armature*/,
                                    engine::extension::MovementEventType type, const char* /*name*/)
{
    // Removes the effect when its movement completes, whether once or at the end of a loop.
    if (type == engine::extension::COMPLETE || type == engine::extension::LOOP_COMPLETE) {
        m_pEffectLayer->removeNodeByTag(kGoldEffectTag);
    }
}
