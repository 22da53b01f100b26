#ifndef CLASSES_UI_UI_COMPETITIVEENTRY_H
#define CLASSES_UI_UI_COMPETITIVEENTRY_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/ScrollView.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The competitive tab: the tower's entry in a list and the button to the activity stages, each
// padlocked until the player's level opens it.
class UI_CompetitiveEntry : public UI_MainCCSLayer, public EventHandler {
public:
    static UI_CompetitiveEntry* create();

    UI_CompetitiveEntry();
    ~UI_CompetitiveEntry() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;
    int HandlerEvent(EventDefine const& event) override;

    void touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void selectedItemEvent(engine::CCObject* sender, engine::ui::ListViewEventType type);
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);

    engine::ui::ListView* getListView() const { return m_pListView; }
    engine::ui::Button* getActionButton() const { return m_pActionBtn; }

private:
    void openTower();

    engine::ui::ListView* m_pListView;
    engine::ui::Button* m_pActionBtn;
    bool m_bScrolled;
    // The tower's request, one out at a time.
    ReplyWait m_towerReply;
};

#endif
