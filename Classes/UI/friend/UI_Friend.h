#ifndef CLASSES_UI_FRIEND_UI_FRIEND_H
#define CLASSES_UI_FRIEND_UI_FRIEND_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"

// The friends hub: the ways to the friend list, the player search and the friend requests, with
// the count of unread requests and a red point while a friend's energy gift waits to be taken.
class UI_Friend : public UI_MainCCSLayer, public DataObserver {
public:
    // The badge of unread requests is the widget the layout tags so.
    static constexpr int kBadgeTag = 66639;

    static UI_Friend* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onQuitAnimationStart() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    void updateBadge();
};

#endif
