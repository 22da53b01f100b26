/*
 * Builds the zone-picking panel from its layout and fills its scroll view with one row per zone,
 * walking the map in reverse so the last key sits on top. Apart from the list, it shows a recent
 * row for the zone id saved under kLastServerKey, which is read once at construction. The back
 * button and every listed row send their touches to buttonEvent. That handler tells them apart by
 * widget, raises EVENT_SERVER_SELECTED with the row's tag for a zone, and removes the panel.
 * initList relies on the scroll view bound in init, so it must come after a successful init.
 */
#include "Classes/UI/login/UI_GameServerList.h"

#include <algorithm>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/LoginBackground.h"
#include "Classes/UI/login/UI_GameServerListItem.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ScrollView;

namespace {

const char* const kLayout = "ui_login_3.ExportJson";
// The rows of the highest ids that carry the new mark.
const int kNewRows = 2;

}  // namespace

UI_GameServerList* UI_GameServerList::create()
{
    auto* panel = new UI_GameServerList();
    return engine::autoreleasedIf(panel, panel->init());
}

void UI_GameServerList::registerScreen()
{
    // An existing node is handed back as it is, so the panel is built only once while a node is
    // kept.
    ScreenRegistry::Register(SCREEN_GAME_SERVER_LIST,
                             [](engine::CCNode* existing, const ScreenArgs&) -> engine::CCNode* {
                                 return existing != nullptr ? existing
                                                            : UI_GameServerList::create();
                             });
}

UI_GameServerList::UI_GameServerList()
    : m_pBackButton(nullptr),
      m_pRecentArea(nullptr),
      m_pScrollView(nullptr),
      m_nRecentServerId(
          engine::CCUserDefault::sharedUserDefault()->getIntegerForKey(kLastServerKey, 0)),
      m_pRecentItem(nullptr)
{
}

UI_GameServerList::~UI_GameServerList() = default;

bool UI_GameServerList::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Widget* root = m_pRootWidget;
    // The shared background goes onto the root before the named widgets are looked up.
    AddLoginBackground(root);
    // With &=, every lookup is still attempted after one fails, and init fails if any of them
    // failed.
    bool bound = BindWidget(root, kLayout, "button_back", m_pBackButton);
    bound &= BindWidget(root, kLayout, "layer_zuijin1", m_pRecentArea);
    bound &= BindWidget(root, kLayout, "ScrollView_server", m_pScrollView);
    if (!bound) {
        return false;
    }
    m_pBackButton->setTouchEnabled(true);
    m_pBackButton->addTouchEventListener(this, toucheventselector(UI_GameServerList::buttonEvent));
    m_pScrollView->setBounceEnabled(true);
    return true;
}

void UI_GameServerList::initList(ServerInfoMap* servers)
{
    if (servers == nullptr) {
        return;
    }
    // Clearing first keeps repeated calls from stacking a second set of rows on the old ones.
    m_pScrollView->removeAllChildrenWithCleanup(true);
    const engine::CCSize view = m_pScrollView->getSize();
    // The inner height is never less than the view's. For example, 3 zones give 3 × 67 = 201, and
    // with a 400-high view the height stays 400, so the rows sit at its top.
    const float height = std::max(kRowHeight * static_cast<float>(servers->size()), view.height);
    m_pScrollView->setInnerContainerSize(engine::CCSize(view.width, height));
    int row = 0;
    // row advances even when a row cannot be created. A failed row therefore leaves an empty slot
    // and still uses up one of the new marks.
    for (auto zone = servers->rbegin(); zone != servers->rend(); ++zone, ++row) {
        UI_GameServerListItem* item = UI_GameServerListItem::create();
        if (item == nullptr) {
            continue;
        }
        item->setData(&zone->second);
        // Only rows 0 and 1, the two last keys of the map, get the new mark.
        if (row < kNewRows) {
            item->setNew();
        }
        // Positions run downward from the top. With height 400, row 0 sits at y = 400 − 67 = 333
        // and row 1 at 266.
        item->setPosition(engine::CCPoint(0, height - kRowHeight * static_cast<float>(row + 1)));
        m_pScrollView->addChild(item);
        // The listener goes onto the row's root widget through the item's override, which is also
        // the widget that carries the zone id as its tag.
        item->addTouchEventListener(this, toucheventselector(UI_GameServerList::buttonEvent));
    }
    showRecent(*servers);
}

// A list shown again replaces the recent row instead of stacking a second one on it.
void UI_GameServerList::showRecent(ServerInfoMap& servers)
{
    if (m_pRecentArea == nullptr) {
        return;
    }
    if (m_pRecentItem != nullptr) {
        m_pRecentArea->removeChild(m_pRecentItem, true);
        m_pRecentItem = nullptr;
    }
    const auto recent = servers.find(m_nRecentServerId);
    // The old recent row has already been removed, so an id of 0 or below, or an id absent from
    // the map, leaves the area empty.
    if (m_nRecentServerId <= 0 || recent == servers.end()) {
        return;
    }
    m_pRecentItem = UI_GameServerListItem::create();
    if (m_pRecentItem == nullptr) {
        return;
    }
    m_pRecentItem->setData(&recent->second);
    // This compares the id with the number of zones, not with the rows' keys. With 10 zones, ids 9
    // and up get the mark.
    if (m_nRecentServerId > static_cast<int>(servers.size()) - kNewRows) {
        m_pRecentItem->setNew();
    }
    // No touch listener is added here, so the recent row only displays its zone.
    m_pRecentArea->addChild(m_pRecentItem);
}

void UI_GameServerList::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || widget == nullptr) {
        return;
    }
    // The row that called here is still handling its touch: keep the panel until the frame
    // ends.
    retain();
    autorelease();
    // Told apart by the widget itself: a zone's id may equal the back button's tag.
    if (widget == m_pBackButton) {
        PlayBack();
    } else {
        PlayClick();
        // The tag is the zone id that the row's setData put on its root widget.
        Game::sharedGame()->TransformEvent(EVENT_SERVER_SELECTED, widget->getTag(), 0, 0);
    }
    // Both branches close the panel.
    removeFromParent();
}
