#ifndef CLASSES_UI_REWARD_UI_OPENREWARD_H
#define CLASSES_UI_REWARD_UI_OPENREWARD_H

#include "Classes/UI/reward/DayRewardPopup.h"

// The open-server rewards: one row per day since the server opened. Every day reached whose
// reward was not taken can be claimed, any number of them at once.
class UI_OpenReward : public DayRewardPopup {
public:
    // The cards' names: dark blue (packed 0xBBGGRR), at this size.
    static const unsigned int kNameColour = 0x3C1E00;
    static const int kNameSize = 20;

    static UI_OpenReward* create();

protected:
    const Look& look() const override;
    Claim claimOf(int day) const override;
    void sendClaim(int day) override;
    bool onAnswer(EventDefine const& event) override;
    engine::ui::Widget* getRewardItem(int kind, int a, int b) override;
};

#endif
