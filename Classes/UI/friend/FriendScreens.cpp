/*
 * Gives the screen registry one factory per friend panel id. Each factory hands back the node it
 * is given if one is already open, and otherwise creates the screen. Only the tower picker does
 * more: it creates the same picker as the stage one and then sets it for the tower.
 */
#include "Classes/UI/friend/FriendScreens.h"

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/friend/UI_AddFriendFromBattleCompanion.h"
#include "Classes/UI/friend/UI_Friend.h"
#include "Classes/UI/friend/UI_FriendApplyMsg.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/UI/friend/UI_FriendList.h"
#include "Classes/UI/friend/UI_FriendSearch.h"
#include "Classes/UI/friend/UI_InviteFriendsForAttack.h"

namespace {

// The factory ignores the screen arguments; a null from create() is returned as it is.
template <typename Screen>
void registerCreate(int id)
{
    ScreenRegistry::Register(id, [](engine::CCNode* existing, const ScreenArgs&) {
        return existing != nullptr ? existing : static_cast<engine::CCNode*>(Screen::create());
    });
}

// setSelectForBabel runs only on a newly created picker. A node that is already open is returned
// unchanged.
engine::CCNode* openTowerPicker(engine::CCNode* existing, const ScreenArgs&)
{
    if (existing != nullptr) {
        return existing;
    }
    UI_InviteFriendsForAttack* picker = UI_InviteFriendsForAttack::create();
    if (picker != nullptr) {
        picker->setSelectForBabel();
    }
    return picker;
}

}  // namespace

void registerFriendScreens()
{
    registerCreate<UI_InviteFriendsForAttack>(PANEL_INVITE_FRIENDS_FOR_ATTACK);
    ScreenRegistry::Register(PANEL_INVITE_FRIENDS_FOR_BABEL, openTowerPicker);
    registerCreate<UI_AddFriendFromBattleCompanion>(PANEL_ADD_FRIEND_FROM_COMPANION);
    registerCreate<UI_Friend>(PANEL_FRIEND);
    registerCreate<UI_FriendList>(PANEL_FRIEND_LIST);
    registerCreate<UI_FriendApplyMsg>(PANEL_FRIEND_APPLY_MSG);
    registerCreate<UI_FriendSearch>(PANEL_FRIEND_SEARCH);
    registerCreate<UI_FriendInfo>(PANEL_FRIEND_INFO);
}
