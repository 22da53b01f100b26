/*
 * Fills DayRewardPopup's hooks for the open-server rewards. Rows come from TABLE_OPENREWARD and a
 * day's state from the player data. A claim goes to the network manager, and EVENT_REWARD_TAKEN is
 * taken as the answer, which asks for the reward box with the event's first parameter.
 */
#include "Classes/UI/reward/UI_OpenReward.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/reward/RewardCards.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"

UI_OpenReward* UI_OpenReward::create()
{
    auto* popup = new UI_OpenReward();
    return engine::autoreleasedIf(popup, popup->init());
}

const DayRewardPopup::Look& UI_OpenReward::look() const
{
    static const Look kLook = {TABLE_OPENREWARD, "title_2", "title_11", "Label_lxdl"};
    return kLook;
}

DayRewardPopup::Claim UI_OpenReward::claimOf(int day) const
{
    const PlayerData* player = Game::sharedGame()->GetDataCenter()->getPlayerData();
    // Taken is checked first, so a claimed day shows as taken even past the progress. Otherwise,
    // with a progress of 3, day 3 is claimable and day 4 is locked.
    if (player->checkOpenReward(day)) {
        return Claim::Taken;
    }
    return day > player->m_playerInfo.m_nOpenServerRewardProgress ? Claim::Locked
                                                                  : Claim::Claimable;
}

void UI_OpenReward::sendClaim(int day)
{
    Game::sharedGame()->GetNetworkManager()->askGetOpenServerReward(day);
}

bool UI_OpenReward::onAnswer(EventDefine const& event)
{
    // Other events return false, leaving them to the base popup.
    if (event.index != EVENT_REWARD_TAKEN) {
        return false;
    }
    Game::sharedGame()->TransformEvent(EVENT_SHOW_REWARD_BOX, MSGBOX_OPEN_REWARD, event.nParam1, 0);
    return true;
}

engine::ui::Widget* UI_OpenReward::getRewardItem(int kind, int a, int b)
{
    // Only the name colour and size differ from the defaults; cards stay named and touchable.
    RewardCardStyle style;
    style.nameColour = kNameColour;
    style.nameSize = kNameSize;
    return CreateRewardCard(kind, a, b, style);
}
