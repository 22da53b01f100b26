#ifndef CLASSES_UI_REWARD_UI_SIGNINREWARD_H
#define CLASSES_UI_REWARD_UI_SIGNINREWARD_H

#include "Classes/UI/reward/DayRewardPopup.h"

// The continuous sign-in rewards: one row per sign-in day. Only the row at the count of days
// that may be signed can be claimed, and only while fewer were signed; the rows before it show
// as taken.
class UI_SignInReward : public DayRewardPopup {
public:
    static UI_SignInReward* create();

protected:
    const Look& look() const override;
    Claim claimOf(int day) const override;
    void sendClaim(int day) override;
    bool onAnswer(EventDefine const& event) override;
    engine::ui::Widget* getRewardItem(int kind, int a, int b) override;
};

#endif
