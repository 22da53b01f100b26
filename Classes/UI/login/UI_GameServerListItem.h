#ifndef CLASSES_UI_LOGIN_UI_GAMESERVERLISTITEM_H
#define CLASSES_UI_LOGIN_UI_GAMESERVERLISTITEM_H

#include "Classes/UI/UIBase.h"
#include "Classes/gamestate/ServerInfo.h"

namespace engine {
namespace ui {
class Label;
}  // namespace ui
}  // namespace engine

// One row of the server list: the zone's number and name with its new, full and maintenance
// marks. The row's root widget carries the zone id as its tag and is what reports touches; a
// zone under maintenance does not react to them.
class UI_GameServerListItem : public UIBase {
public:
    static UI_GameServerListItem* create();

    UI_GameServerListItem();
    ~UI_GameServerListItem() override;

    bool init() override;

    void setNew();
    // The zone stays the caller's.
    void setData(ServerInfo* server);
    ServerInfo* getServerInfo() const { return m_pServerInfo; }

    // On the row's root widget.
    virtual void addTouchEventListener(engine::CCObject* target,
                                       engine::ui::SEL_TouchEvent selector);

private:
    engine::ui::Label* m_pName;
    engine::ui::Widget* m_pNewMark;
    engine::ui::Widget* m_pFullMark;
    engine::ui::Widget* m_pMaintenanceMark;
    ServerInfo* m_pServerInfo;
};

#endif
