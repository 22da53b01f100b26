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
    m_pName = BindWidget<engine::ui::Label>(root, kLayout, "word_name");
    m_pNewMark = BindWidget<engine::ui::Widget>(root, kLayout, "pic_new");
    m_pFullMark = BindWidget<engine::ui::Widget>(root, kLayout, "pic_baoman");
    m_pMaintenanceMark = BindWidget<engine::ui::Widget>(root, kLayout, "pic_weihu");
    ShowWidget(m_pNewMark, false);
    ShowWidget(m_pFullMark, false);
    ShowWidget(m_pMaintenanceMark, false);
    root->setTouchEnabled(true);
    return true;
}

void UI_GameServerListItem::setNew()
{
    ShowWidget(m_pNewMark, true);
}

void UI_GameServerListItem::setData(ServerInfo* server)
{
    m_pServerInfo = server;
    if (server == nullptr) {
        return;
    }
    if (m_pName != nullptr) {
        m_pName->setText(ZoneTitle(*server));
    }
    ShowWidget(m_pFullMark, server->state == ServerInfo::STATE_FULL);
    ShowWidget(m_pMaintenanceMark, server->state == ServerInfo::STATE_MAINTENANCE);
    m_pRootWidget->setTag(server->id);
    if (server->state == ServerInfo::STATE_MAINTENANCE) {
        m_pRootWidget->setTouchEnabled(false);
    }
}

void UI_GameServerListItem::addTouchEventListener(engine::CCObject* target,
                                                  engine::ui::SEL_TouchEvent selector)
{
    m_pRootWidget->addTouchEventListener(target, selector);
}
