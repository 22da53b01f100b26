/*
 * Fills DayRewardPopup's hooks for continuous sign-in. Rows come from TABLE_SIGNINREWARD, and a
 * day's state comes from two player counts. A claim is sent to the network manager, and
 * EVENT_SIGNIN_CHANGED, taken as the answer, opens the sign-in message box.
 */
#include "Classes/UI/reward/UI_SignInReward.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"

UI_SignInReward* UI_SignInReward::create()
{
    auto* popup = new UI_SignInReward();
    return engine::autoreleasedIf(popup, popup->init());
}

const DayRewardPopup::Look& UI_SignInReward::look() const
{
    static const Look kLook = {TABLE_SIGNINREWARD, "title_1", "title_22", "Label_qddl"};
    return kLook;
}

DayRewardPopup::Claim UI_SignInReward::claimOf(int day) const
{
    // Only the row equal to m_nSignInAvailableDays can be claimable. With 4 available and 3
    // signed, days below 4 show as taken, day 4 is claimable and later days are locked. Once
    // signed reaches 4, day 4 shows as taken too.
    const PlayerInfo& player = Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    const int available = player.m_nSignInAvailableDays;
    if (day < available) {
        return Claim::Taken;
    }
    if (day > available) {
        return Claim::Locked;
    }
    return player.m_nSignInDays < available ? Claim::Claimable : Claim::Taken;
}

void UI_SignInReward::sendClaim(int day)
{
    Game::sharedGame()->GetNetworkManager()->askGetContinuousSignInReward(day);
}

// Whatever changed of the sign-in values, the box shows the reward of the days now signed.
bool UI_SignInReward::onAnswer(EventDefine const& event)
{
    // Other events return false, leaving them to the base popup.
    if (event.index != EVENT_SIGNIN_CHANGED) {
        return false;
    }
    Game::sharedGame()->PopupSystemMsgBox(MSGBOX_SIGN_IN, nullptr);
    return true;
}

engine::ui::Widget* UI_SignInReward::getRewardItem(int kind, int a, int b)
{
    // The default style keeps names shown, the cards' own name colour and size, and touch on.
    return CreateRewardCard(kind, a, b, RewardCardStyle());
}
