#ifndef CLASSES_UI_FRIEND_UI_ADDFRIENDFROMBATTLECOMPANION_H
#define CLASSES_UI_FRIEND_UI_ADDFRIENDFROMBATTLECOMPANION_H

#include <string>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/friend/PlayerHeroCard.h"

// The player who lent the last stage's assistant hero, with that hero, and the offer to ask him
// for friendship. Either button leaves for the stage category list with the page stack cleared.
class UI_AddFriendFromBattleCompanion : public UI_MainCCSLayer {
public:
    static UI_AddFriendFromBattleCompanion* create();

    UI_AddFriendFromBattleCompanion();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;

    void buttonCancelTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRequestTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int getOwnerGuid() const { return m_nOwnerGuid; }

private:
    void leaveForTheStages();

    PlayerHeroCard m_card;
    int m_nOwnerGuid;
    std::string m_strOwnerName;
};

#endif
