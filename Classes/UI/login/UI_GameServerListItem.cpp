/*
 * Builds one server-list row from its layout, binds the name label and three marks, hides the
 * marks and makes the root widget touchable. setData then fills the name and the marks from a
 * ServerInfo and tags the root with the zone id. It stops touches for a zone under maintenance.
 * Touch listeners are placed on the root widget.
 */
#include "Classes/UI/login/UI_GameServerListItem.h"

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/ZoneTitle.h"
#include "extensions/editor/GUI/Label.h"

namespace {

const char* const kLayout = "ui_server.ExportJson";

}  // namespace

UI_GameServerListItem* UI_GameServerListItem::create()
{
    auto* item = new UI_GameServerListItem();
    return engine::autoreleasedIf(item, item->init());
}

UI_GameServerListItem::UI_GameServerListItem()
    : m_pName(nullptr),
      m_pNewMark(nullptr),
      m_pFullMark(nullptr),
      m_pMaintenanceMark(nullptr),
      m_pServerInfo(nullptr)
{
}

UI_GameServerListItem::~UI_GameServerListItem() = default;

bool UI_GameServerListItem::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Widget* root = m_pRootWidget;
    bool bound = BindWidget(root, kLayout, "word_name", m_pName);
    bound &= BindWidget(root, kLayout, "pic_new", m_pNewMark);
    bound &= BindWidget(root, kLayout, "pic_baoman", m_pFullMark);
    bound &= BindWidget(root, kLayout, "pic_weihu", m_pMaintenanceMark);
    if (!bound) {
        return false;
    }
    // The marks start hidden, so a row shows only those that setData or setNew turn on.
    m_pNewMark->setVisible(false);
    m_pFullMark->setVisible(false);
    m_pMaintenanceMark->setVisible(false);
    root->setTouchEnabled(true);
    return true;
}

void UI_GameServerListItem::setNew()
{
    m_pNewMark->setVisible(true);
}

void UI_GameServerListItem::setData(ServerInfo* server)
{
    // The pointer is stored even when it is null. A null zone leaves the text, the marks and the
    // tag as they were.
    m_pServerInfo = server;
    if (server == nullptr) {
        return;
    }
    m_pName->setText(ZoneTitle(*server));
    m_pFullMark->setVisible(server->state == ServerInfo::STATE_FULL);
    m_pMaintenanceMark->setVisible(server->state == ServerInfo::STATE_MAINTENANCE);
    // The list's buttonEvent reads this tag back as the selected zone id.
    m_pRootWidget->setTag(server->id);
    // Touch is only ever turned off here, never back on. A row set to a maintenance zone stays
    // untouchable even if it is later set to a zone that is not under maintenance.
    if (server->state == ServerInfo::STATE_MAINTENANCE) {
        m_pRootWidget->setTouchEnabled(false);
    }
}

void UI_GameServerListItem::addTouchEventListener(engine::CCObject* target,
                                                  engine::ui::SEL_TouchEvent selector)
{
    // The root widget is the one made touchable in init, so touches on any part of the row reach
    // the listener.
    m_pRootWidget->addTouchEventListener(target, selector);
}
