#ifndef CLASSES_UI_FRIEND_UI_FRIENDINFO_H
#define CLASSES_UI_FRIEND_UI_FRIENDINFO_H

#include <string>

#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/friend/PlayerHeroCard.h"
#include "Classes/data/DataSubject.h"

struct PlayerPrimInfoWithAssisHero;

// The player card: another player with the hero he lends. A friend's card offers to delete him
// from the friends and closes once the friend list changes; a search result's card offers to ask
// him for friendship.
class UI_FriendInfo : public UI_MainCCSLayer, public DataObserver {
public:
    static constexpr int kShowsFriend = 0;
    static constexpr int kShowsSearchResult = 1;

    // What the next card shows (kShowsFriend or kShowsSearchResult), and which friend, counted
    // newest first; set by whoever opens the card.
    inline static int s_fit = kShowsFriend;
    inline static int s_nFriendIdx = 0;

    static UI_FriendInfo* create();

    UI_FriendInfo();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonRequestTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonDeleteTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int getGuid() const { return m_nGuid; }
    const std::string& getName() const { return m_strName; }

private:
    const PlayerPrimInfoWithAssisHero* shownRecord() const;
    void offer(engine::ui::Button* offered, engine::ui::Button* withdrawn,
               engine::ui::SEL_TouchEvent listener);

    int m_nGuid;
    std::string m_strName;
    PlayerHeroCard m_card;
    engine::ui::Button* m_pDelete;
    engine::ui::Button* m_pRequest;
    ReplyWait m_deletion;
};

#endif
