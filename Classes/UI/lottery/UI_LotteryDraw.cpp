/*
 * Plays the egg animation of a lottery draw and then hands over to the result screen. On entering,
 * it reads the draw's items from the player's data and picks two timelines: the screen's own by
 * the currency of the draw, and the eggs' by the item count. It tints each egg by the rarity of
 * the item it stands for. When the screen's timeline ends, through the retained callback, it
 * replaces itself with the result screen, or pops back when the draw was empty. It keeps that
 * callback only from onEnter to onExit, so onExit must run for the screen to be freed.
 */
#include "Classes/UI/lottery/UI_LotteryDraw.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/lottery/UI_Lottery.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/TableRows.h"
#include "engine/actions/CCActionInstant.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kLayout = "ui_choujiang_1.ExportJson";
const char* const kEggLayout = "ui/ui_choujiang_11.ExportJson";
const char* const kBackground = "ui/other/ui_Ernie_back_b.jpg";
const int kEggZOrder = 1000;
const int kHeroQuality = 101;
const int kHeroPartQuality = 12;
const int kPartHero = 4;
const int kItemQuality = 2;

Game* game()
{
    return Game::sharedGame();
}

// Heroes and their parts: quality 1 common, 2 and 3 good, anything else rare.
const char* heroBox(int quality)
{
    // Picks the index into s_arrImg: quality 1 gives 0, 2 or 3 give 1, and any other value, 0 and
    // negatives included, gives 2. For example, a quality-3 hero gets the middle box.
    return UI_LotteryDraw::s_arrImg[quality == 1 ? 0 : quality == 2 || quality == 3 ? 1 : 2];
}

// Items: quality 1 and 2 common, 3 good, anything else rare.
const char* itemBox(int quality)
{
    // Items are shifted by one against heroes: quality 2 is still common (index 0), and only
    // quality 3 is good (index 1).
    return UI_LotteryDraw::s_arrImg[quality == 1 || quality == 2 ? 0 : quality == 3 ? 1 : 2];
}

}  // namespace

const char* const UI_LotteryDraw::s_arrImg[3] = {"ui_all/ui_cj_1.png", "ui_all/ui_cj_2.png",
                                                 "ui_all/ui_cj_3.png"};

const char* UI_LotteryDraw::_get_lotto_box(int kind, int id)
{
    switch (kind) {
        case eRes_Hero: {
            const FIELD* hero = FindTableRow(TABLE_HERO, id);
            // A hero id with no row in the hero table gets no picture, and its egg then keeps the
            // layout's own texture.
            return hero != nullptr ? heroBox(TableCellInt(TABLE_HERO, hero, kHeroQuality))
                                   : nullptr;
        }
        case eRes_HeroPart: {
            const FIELD* part = FindTableRow(TABLE_HEROPART, id);
            const FIELD* hero =
                FindTableRow(TABLE_HERO, TableCellInt(TABLE_HEROPART, part, kPartHero));
            // The rarity of a part comes from the row of the hero it belongs to, found through the
            // part's row. The result is null unless both rows exist.
            return part != nullptr && hero != nullptr
                       ? heroBox(TableCellInt(TABLE_HERO, hero, kHeroPartQuality))
                       : nullptr;
        }
        case eRes_Treasure: {
            const FIELD* item = FindTableRow(TABLE_TREASURE, id);
            return item != nullptr ? itemBox(TableCellInt(TABLE_TREASURE, item, kItemQuality))
                                   : nullptr;
        }
        default:
            return nullptr;
    }
}

UI_LotteryDraw* UI_LotteryDraw::create()
{
    auto* screen = new UI_LotteryDraw();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_LotteryDraw::UI_LotteryDraw()
    : m_pCompleted(nullptr), m_nItemCount(0), m_pEggAction(nullptr), m_pEggs(nullptr)
{
}

UI_LotteryDraw::~UI_LotteryDraw()
{
    engine::releaseIfSet(m_pCompleted);
}

bool UI_LotteryDraw::init()
{
    // Both the base widget and the main layout must load; otherwise create() gets false from init.
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* back = nullptr;
    if (!BindWidget(m_pRootWidget, kLayout, "back", back)) {
        return false;
    }
    back->loadTexture(kBackground, engine::ui::UI_TEX_TYPE_LOCAL);
    // The egg layer is optional. When it fails to load, onEnter plays no egg timeline and loads no
    // egg pictures.
    m_pEggs = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kEggLayout);
    if (m_pEggs != nullptr) {
        // The z-order of 1000 puts the eggs above the rest of the layout, background included.
        m_pRootWidget->addChild(m_pEggs, kEggZOrder);
    }
    return true;
}

void UI_LotteryDraw::onEnter()
{
    UI_MainCCSLayer::onEnter();
    const std::list<DROP_ITEM_DEFINE>& items =
        game()->GetDataCenter()->getPersonalBaseData()->getLotteryResult();
    m_nItemCount = static_cast<int>(items.size());
    // Any currency other than eRes_Gem, gold included, plays "go_1".
    m_strOwnTimeline = UI_Lottery::s_ResType == eRes_Gem ? "go_2" : "go_1";
    // Only a single item plays "egg_one". Every other count, 0 included, plays "egg_ten".
    m_strEggTimeline = m_nItemCount == 1 ? "egg_one" : "egg_ten";
    game()->TransformEvent(EVENT_SHOW_BOTTOM_BAR, -1, 0, 0);
    game()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
    if (m_pEggs != nullptr) {
        m_pEggAction = PlayTimeline(m_pEggs, m_strEggTimeline.c_str());
    }
    // Retained so the callback outlives the autorelease pool while the timeline plays. It is
    // released in onExit.
    engine::assignRetained(m_pCompleted,
                           engine::CCCallFunc::create(
                               this, callfunc_selector(UI_LotteryDraw::callbackEggShowCompleted)));
    engine::extension::ActionObject* own = getAnimationByName(m_strOwnTimeline.c_str());
    if (own != nullptr) {
        own->play(m_pCompleted);
    } else {
        // Without its timeline the draw still goes on to its result.
        callbackEggShowCompleted();
    }
    // Eggs are named from egg_1 upward in draw order. An item past the last egg in the layout
    // finds no widget and is skipped.
    int i = 1;
    for (const DROP_ITEM_DEFINE& item : items) {
        auto* egg =
            FindWidget<engine::ui::ImageView>(m_pRootWidget, FormatText("egg_%d", {i++}).c_str());
        const char* picture = _get_lotto_box(item.m_nKind, item.m_nId);
        if (egg != nullptr && picture != nullptr) {
            egg->loadTexture(picture, engine::ui::UI_TEX_TYPE_PLIST);
        }
    }
    // From here until onExit, the handler receives events, so a closed hero reveal pops this
    // screen.
    beginHandler();
}

void UI_LotteryDraw::callbackEggShowCompleted()
{
    // An empty result has nothing to show, so the screen pops back instead of opening the result
    // panel.
    if (m_nItemCount > 0) {
        game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_LOTTERY_RESULT, 0, 0);
    } else {
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
}

int UI_LotteryDraw::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_HERO_REVEAL_CLOSED) {
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
    // Returns 1 for every event, whether or not it acted on it.
    return 1;
}

void UI_LotteryDraw::onExit()
{
    // Both timelines are stopped, so neither calls back into a screen that is leaving.
    if (engine::extension::ActionObject* own = getAnimationByName(m_strOwnTimeline.c_str())) {
        own->stop();
    }
    if (m_pEggAction != nullptr && m_pEggAction->isPlaying()) {
        m_pEggAction->stop();
    }
    endHandler();
    // The callback holds this screen: let it go here, or neither would ever be freed.
    engine::assignRetained<engine::CCCallFunc>(m_pCompleted, nullptr);
    UI_MainCCSLayer::onExit();
}
