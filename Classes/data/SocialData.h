#ifndef CLASSES_DATA_SOCIALDATA_H
#define CLASSES_DATA_SOCIALDATA_H

#include <map>
#include <vector>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/SocialPackets.h"

// What the friend, mail, search and ranking replies deliver, kept for the screens that show
// it. List getters that take an index count from the end of the stored list (0 is the entry
// stored last) and give none for an index outside the list. Player names are stored with at
// most 39 characters, the 40th byte always the terminator.

// True when a was sent after b: lists ordered by it show the newest first.
bool compareMailBySendtime(const Mail& a, const Mail& b);

// The friend list and the energy gifts exchanged with friends.
class FriendData : public DataSubject {
public:
    static const int CHANGE_LIST = 0;
    static const int CHANGE_GIFTS = 10;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_FRIEND_DATA; }

    // Replaces the list with the n friends (none for a null list or a count below 1).
    void friendArray(const PlayerPrimInfoWithAssisHero* friends, int n);
    // Keeps one entry per player; announces the list either way.
    void addFriend(const PlayerPrimInfoWithAssisHero& player);
    // Removes the first friend with the id; announces the list either way.
    void removeFriend(int guid);
    void removeAllFriend() { m_friends.clear(); }
    const PlayerPrimInfoWithAssisHero* getFriendByIndex(int i) const;
    int getFriendCount() const { return static_cast<int>(m_friends.size()); }
    bool isMyFriend(int guid) const;

    // The gifts given (friend -> time of the last one) and received and not yet taken (friend
    // -> count). Only SetEnergyGift and hasTakeEnergyGiftFrom announce.
    void setAllVitGift(const std::map<int, long long>& given, const std::map<int, int>& received);
    void addVitGiftGiveRecord(int guid, long long time) { m_vitGiftGiven[guid] = time; }
    void SetEnergyGift(int guid, int count, long long time);
    // The friend's gifts are taken: nothing for a friend who never sent one.
    void hasTakeEnergyGiftFrom(int guid);
    // -1 for a friend who never sent one.
    int getVitGiftNumFrom(int guid) const;
    bool hasCanTakeVitGift() const;
    const std::map<int, long long>& getVitGiftGiven() const { return m_vitGiftGiven; }

private:
    std::vector<PlayerPrimInfoWithAssisHero> m_friends;
    std::map<int, long long> m_vitGiftGiven;
    std::map<int, int> m_vitGiftReceived;
};

// The player's mail box, oldest first. A mail is named by its sender, send time and first
// integer together.
class FriendMsgData : public DataSubject {
public:
    static const int CHANGE_MAILS = 0;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_FRIEND_MSG_DATA; }

    void messageArray(const Mail* mails, int n);
    // Mails sent at the same time all stay.
    void addMessage(const Mail& mail);
    void GetMessage(std::vector<Mail>& out) const;
    int getMessageCount() const { return static_cast<int>(m_mails.size()); }
    bool hasNoReadMsg() const;
    void setMessageRead(int sender, long long time, int idA);
    // Announces once per removed mail.
    void removeMessage(int sender, long long time, int idA);
    // Silent, like clearAllMessage.
    void clearMessage(int sender);
    void clearAllMessage() { m_mails.clear(); }

private:
    std::multimap<long long, Mail> m_mails;
};

// The friend requests, one per requester.
class FriendRequestData : public DataSubject {
public:
    static const int CHANGE_REQUESTS = 0;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_FRIEND_REQUEST_DATA; }

    // Stores the requests newest first.
    void messageArray(const Mail* mails, int n);
    // Replaces an earlier request of the same sender and stores the new one last.
    void addMessage(const Mail& mail);
    const Mail* message(int i) const;
    int getMessageCount() const { return static_cast<int>(m_requests.size()); }
    // Removes the sender's first request; announces either way.
    void clearMessage(int sender);
    void clearAllMessage() { m_requests.clear(); }
    void clearAllMessageAndNotifyObservers();
    // Requests sent at or after the newest one the player has read.
    int getNoReadMsgCount() const;
    // Remembers the time in the base record and tells the server.
    void setMessageAllReaded(long long time);

private:
    std::vector<Mail> m_requests;
};

// The result of the last player search.
class SearchPlayerData : public DataSubject {
public:
    static const int CHANGE_RESULT = 12;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_SEARCH_PLAYER_DATA; }

    void setData(const PlayerPrimInfoWithAssisHero& player, bool found, bool second);
    bool isFound() const { return m_bFound; }
    bool getSecondFlag() const { return m_bSecondFlag; }
    const PlayerPrimInfoWithAssisHero& getPlayer() const { return m_player; }

private:
    bool m_bFound = false;
    bool m_bSecondFlag = false;
    PlayerPrimInfoWithAssisHero m_player;
};

// The ranking lists of the three ranking types and the player's own place in each.
class RankData : public DataSubject {
public:
    static const int CHANGE_LIST = 0;
    static const int RANKING_TYPES = 3;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_RANK_DATA; }

    static bool isRankingType(int type) { return type >= 0 && type < RANKING_TYPES; }

    // A type outside 0 to 2 is refused with a log line: nothing is stored or announced.
    void onLoadRankingList(int type, const std::vector<PlayerInfoInRankingList>& rows);
    // An empty list for a type outside 0 to 2.
    const std::vector<PlayerInfoInRankingList>& getRankingList(int type) const;
    void setSelfRank(int type, int rank);
    // -1 for a type outside 0 to 2.
    int getSelfRank(int type) const;

private:
    std::vector<PlayerInfoInRankingList> m_lists[RANKING_TYPES];
    int m_selfRanks[RANKING_TYPES] = {};
};

#endif
