#ifndef TESTS_PEER_STANDIN_H
#define TESTS_PEER_STANDIN_H

// The servers of the demo on 127.0.0.1, as the program ravlin-server runs them: the HTTP side
// (a version list with nothing new, the server list of one zone, the announcement and the log
// endpoint), a login server that lets any account in as the demo player, and a game server that
// answers the game login, the player's record, the home entry, the hero teams and enhancements, the
// town, the quests and the demo's stages from the player kept in memory: a stage asked for takes
// its energy and gets a fresh battle key, and a settlement that echoes it pays a win's gold and
// experience (levelling the player by the demo world's level rows, granting each level reached its
// energy and rewards, and telling the client) and logs the stage; a stage won with three stars can
// be swept; the quests' rewards are claimed from it and the deeds the quests name are counted. It
// is a stand-in for the real servers, not one of them: one game client at a time (HTTP clients are
// served side by side), nothing saved. It keeps no frame or request it has answered, answers game
// requests only on a connection that has logged in, and folds a run of one repeated log line into
// the line and a count.

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "base/LogLineFolder.h"
#include "tests/peer/DemoQuests.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/peer/GameScripts.h"
#include "tests/peer/ScriptedServer.h"

namespace testpeer {

// A refusal, answered with the client's code for it.
void Refuse(PeerLink& link, int code);

// The demo player: level, resources, the heroes of the demo world and its active team.
GameAccount DemoAccount();
// What the demo player holds of the shop: a VIP level that opens the advanced tab, room for
// more heroes and the timed shop's goods.
void AddDemoShop(GameAccount& account);

// ---- The hero menu's browsing screens (StandInHeroScreens.cpp)

// The handbook's heroes the demo player does not own and the treasure bag's items.
void AddDemoHeroScreens(GameAccount& account);

// ---- Operations on heroes (StandInHeroes.cpp)

// The spare heroes the demo player feeds to others, each with its id as its guid's number.
void AddSpareHeroes(GameAccount& account);

// ---- Quests and rewards (StandInQuests.cpp)

// The demo player's growth-quest progress and daily quests, as the demo world starts them.
void AddDemoQuests(GameAccount& account);

// ---- Skills and sales (StandInSkills.cpp)

// The demo player's skill points, a skill grown to its stage's top and the heroes to spare.
void AddDemoSkills(GameAccount& account);

// ---- Hero parts and items (StandInObtain.cpp)

// The hero parts, part points and items of the demo player.
void AddDemoObtain(GameAccount& account);

// ---- Evolutions (StandInEvolve.cpp)

// The hero to evolve, the heroes and items its targets take.
void AddDemoEvolve(GameAccount& account);

// ---- Destiny chains (StandInDestiny.cpp)

// The partners the demo player owns for the destiny chains, and the cells open at the start.
void AddDemoDestiny(GameAccount& account);

// ---- Friends (StandInFriends.cpp)

// The demo player's friends, one with an energy gift waiting, and a friend request.
void AddDemoFriends(GameAccount& account);
// ---- Mail and rankings (StandInMail.cpp)
// The demo player's mails: a system gift with a hero among its prizes, a read sign-in mail and a
// friend's letter.
void AddDemoMail(GameAccount& account);
// ---- Bloodlines (StandInBloodline.cpp)
// The demo player's bloodline heroes, the material hero for their awakenings and the bring-up
// items, and room in the hero bag for those heroes.
void AddDemoBloodline(GameAccount& account);
// ---- Day rewards (StandInRewards.cpp)
// The demo player's sign-in and open-server progress, and today's login-calendar grant.
void AddDemoRewardsHub(GameAccount& account);
// ---- Hero decomposition (StandInResolve.cpp)
// The heroes the demo player keeps to decompose.
void AddDemoResolve(GameAccount& account);
// ---- The tower (StandInTower.cpp)
// The demo player's tower at the start: floor 1, no team yet (the client sends the active team).
BabelBattleData DemoTower();

class StandIn {
public:
    // Listens for HTTP on the port given (0: one the system picks).
    explicit StandIn(int httpPort);
    // Says the count of a run of repeats that no other line has ended.
    ~StandIn();

    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool Listening() const { return m_http.Listening(); }
    const std::string& ListenError() const { return m_http.ListenError(); }
    int HttpPort() const { return m_http.Port(); }
    int LoginPort() const { return m_login.port(); }
    int GamePort() const { return m_game.port(); }
    // The login and game servers go away, as when the program stops: connections are closed
    // and connects refused.
    void StopGameServers();
    // The "client.ini" that points the game here.
    std::string ClientIni() const { return m_http.ClientIni(); }
    // The player as the servers hold it now.
    GameAccount Account() const;
    // The player's tower as the game server holds it now, and in place of it from now on.
    BabelBattleData Tower() const;
    void SetTower(const BabelBattleData& tower);
    // A stage's log as the game server holds it from now on, as if played before: a stage
    // passed moves the player's progress up to it.
    void SetStageLog(int stageId, const Battle_Log& log);
    // The resets of a stage's entries the player bought today, as if bought before his next
    // login.
    void SetStageResetsToday(int resets);
    // A daily quest's state and progress as the game server holds them from now on, as if played
    // before the player's next login.
    void SetDailyQuest(int id, int state, int progress);
    // The player's hero places cut to the heroes he holds, as if draws had filled them: from his
    // next login on, whatever brings a hero is refused for a full bag.
    void FillHeroPlaces();
    // A hero's level as the game server holds it from now on, as if the hero had been at it
    // before the player's next login: one of the player's heroes, or the hero a friend lends
    // (whose guid's number is the friend's).
    void SetHeroLevel(const HeroGuid& hero, int level);

    // Receives one line per request, connection and unanswered packet, from the servers'
    // threads; a line that repeats the one before is counted instead, and the count said before
    // the next different line.
    void SetLog(const std::function<void(const std::string&)>& log);

private:
    // The stage being played and the key its settlement must echo; no stage once settled.
    struct PlayedStage {
        int stage = -1;
        std::string battleKey;
    };

    PeerScript& AnswerStages(PeerScript& script);
    // Hands the line to the log set, folding repeats; takes the lock itself.
    void Log(const std::string& line);
    void StartStage(const CSAskPVEInfo& ask, PeerLink& link);
    void Settle(const CSAskCalcBattle& ask, PeerLink& link);

    // ---- The player's own record (StandInPlayer.cpp): a nickname taken unless another player of
    // the demo holds it, and the beginner guide's word kept. Answers take the lock themselves.
    PeerScript& AnswerPlayer(PeerScript& script);
    void RenamePlayer(const CSInputNickName& ask, PeerLink& link);
    // Experience into the player kept, told to the client with the other changes named; each
    // level it brings then grants its energy and its level rewards, each told as it is paid, so
    // that what the level-up popup lists reaches the player. With the lock held.
    void GainExperience(int exp, uint32_t alsoChanged, PeerLink& link);
    void GrantLevel(int level, PeerLink& link);

    // ---- Hero teams (StandInTeams.cpp): the active team, a hero into a position, the leader,
    // emptying a team; each change is kept and announced back as the real server does.
    PeerScript& AnswerTeams(PeerScript& script);
    void ChangeTeam(const CSChangeTeam& ask, PeerLink& link);
    // The caller holds the lock.
    void SeatHero(const CSHeroOperation& ask, PeerLink& link);
    void SetLeader(int position, PeerLink& link);
    void EmptyTeam(int team, PeerLink& link);
    void AnnounceTeamSlots(PeerLink& link);

    // ---- Operations on heroes (StandInHeroes.cpp): one answer for every operation, which
    // hands each to its own; a hero into a team slot (above) and an enhancement, a skill raised or
    // evolved, heroes sold. Each takes the lock held.
    PeerScript& AnswerHeroes(PeerScript& script);
    void OperateHero(const CSHeroOperation& ask, PeerLink& link);
    // Feeds the materials to the target by the game's own rule and takes the gold it costs; the
    // heroes' changes and the gold go out before the result, which says 0 when a hero or the
    // gold is missing.
    void EnhanceHero(const CSHeroOperation& ask, PeerLink& link);
    // A new hero of the table id at the level, however it was won (a drop, a compound, a purchase,
    // a draw, a prize): kept under the next serial, announced, and entered in the handbook when
    // it is the first of its kind. The caller holds the lock.
    HeroDynamicData GainHero(int heroId, int level, PeerLink& link);

    // ---- Skills and sales (StandInSkills.cpp): a skill raised a level for gold and a point,
    // evolved into the next of its chain for gold and items, heroes sold for their price. Each
    // says what changed (the hero, the gold, the points, the items) and then the result; a
    // refused one says the failed result alone. The caller holds the lock; false for an
    // operation it does not play.
    bool OperateSkillsOrSale(const CSHeroOperation& ask, PeerLink& link);
    bool LevelUpSkill(const CSHeroOperation& ask, PeerLink& link);
    bool EvolveSkill(const CSHeroOperation& ask, PeerLink& link);
    bool SellHeroes(const CSHeroOperation& ask, PeerLink& link);
    // Grants the points the time since the last one brought, up to the VIP level's cap.
    void RegainSkillPoints();

    // ---- Evolutions (StandInEvolve.cpp): a hero at its maximum level becomes its target's
    // kind for the target's gold and items or heroes; the hero's change, what was used up and the
    // gold go out, and false (nothing changed) when a requirement is missing. The caller holds
    // the lock.
    bool EvolveHero(const CSHeroOperation& ask, PeerLink& link);

    // ---- Destiny chains (StandInDestiny.cpp): an owned hero placed in an open cell, a chain
    // emptied, a cell bought with gold; each kept and announced back. The caller holds the lock.
    void PlaceInDestinyChain(const CSHeroOperation& ask, PeerLink& link);
    void EmptyDestinyChain(int team, PeerLink& link);
    void BuyDestinyCell(int cell, PeerLink& link);
    void AnnounceDestinySlots(PeerLink& link);

    // ---- Mail and rankings (StandInMail.cpp): a mail marked read, a mail's prizes paid once
    // (the mail sent back read and without them in place of the old), and the three ranking
    // lists with the demo player among them. Answers take the lock themselves.
    PeerScript& AnswerMail(PeerScript& script);
    void OperateMail(const CSMailOperate& ask, PeerLink& link);
    void PayMailPrizes(Mail& mail, PeerLink& link);
    void SendRankingList(int type, PeerLink& link);

    // ---- Bloodlines (StandInBloodline.cpp): a hero awakened a level for gold and his material
    // hero, a hero's bonuses raised by bring-up items up to the caps of his awakening. Each says
    // what changed and then the result; a refused one says the failed result alone. The caller
    // holds the lock.
    void AwakenHero(const CSHeroOperation& ask, PeerLink& link);
    void BringUpHero(const CSHeroOperation& ask, PeerLink& link);
    // ---- Hero decomposition (StandInResolve.cpp): up to six free heroes of the player's turned
    // into part points, gold and an item; the heroes' removal and the item go out before the
    // result, a refusal is answered so that the client stops waiting. The caller holds the lock.
    void SplitHeroes(const CSHeroOperation& ask, PeerLink& link);

    // ---- The campaign (StandInCampaign.cpp): what a won run of a stage pays and records (gold,
    // experience and the level they bring, the day's entries, three stars, the progress through
    // the stages, and what the stage's enemies drop), and sweeps of stages won with three stars,
    // paid with tickets while they last and with gems after them; a sweep it cannot make is refused
    // with the client's code for it. The caller holds the lock.
    // A stage entered takes its energy, told to the client; short of it, the entry is refused
    // with the client's code and false returned.
    bool TakeEntryEnergy(int stageId, PeerLink& link);
    void SpendEnergy(int energy, PeerLink& link);
    CopyScene_Result_By_Server PayRun(int stageId, PeerLink& link);
    void PayDrops(int stageId, CopyScene_Result_By_Server& result, PeerLink& link);
    // A won battle's prizes, which its prize boxes show; a sweep run has none.
    void PayPrizes(CopyScene_Result_By_Server& result, PeerLink& link);
    // One of a dropped item or hero part, into the result, the player and the client.
    void PayDroppedItem(int item, CopyScene_Result_By_Server& result, PeerLink& link);
    void PayDroppedPart(int part, CopyScene_Result_By_Server& result, PeerLink& link);
    void Sweep(const CSSweepPVE& ask, PeerLink& link);

    // ---- Town (StandInTown.cpp): the buildings' unlock, level-up and collection, the
    // artifacts' cells. Answers take the lock themselves.
    PeerScript& AnswerTown(PeerScript& script);
    void OperateBuilding(const CSBuildingOperation& ask, PeerLink& link);
    void UnlockBuilding(Building& building, PeerLink& link);
    void LevelUpBuilding(Building& building, PeerLink& link);
    void CollectBuilding(Building& building, PeerLink& link);
    void LevelUpArtifactCell(const CSSuperItemOperate& ask, PeerLink& link);
    // What a production building holds now: its store when its production last started, plus
    // what it made since, up to its capacity.
    int StoredNow(const Building& building) const;
    void SendPurse(PeerLink& link) const;

    // ---- Quests and rewards (StandInQuests.cpp)
    PeerScript& AnswerQuests(PeerScript& script);
    // A claim pays a finished quest's rewards once and says the quest's new state; a claim
    // that pays nothing says the state unchanged, so the client's waiting ends either way.
    void ClaimQuestReward(const CSGetReward& ask, PeerLink& link);
    // A deed done counts once for every quest under way that names its code: a growth quest up
    // to its target, a daily quest until done, which makes it claimable; each change told to the
    // client. With the lock held.
    void CountQuests(const char* code, PeerLink& link);
    // Pays one reward into the player kept and tells the client; with the lock held.
    void PayReward(int kind, int value, PeerLink& link);

    // ---- Day rewards (StandInRewards.cpp): the continuous sign-in's day that may be signed and
    // the open-server days reached, each paid once and answered with the claim's result (a
    // sign-in also with the player's new sign-in values); false for other claims. Takes the lock.
    bool ClaimDayReward(const CSGetReward& ask, PeerLink& link);
    // With the lock held.
    void PayDayReward(const demoworld::Reward& reward, PeerLink& link);

    // ---- The shop (StandInShop.cpp): gold buying with a critical every fifth purchase of the
    // day, the hub's purchases for gems (energy, a hero place, a stage's entries of the day, skill
    // points),
    // the timed shop's purchases and renewals, and the demo's one gift code, each paid from and
    // paid into the player held here; a refused purchase is answered with a code the client
    // tells the player.
    PeerScript& AnswerShop(PeerScript& script);
    void BuyInShop(const CSAskShopBuyItem& ask, PeerLink& link);
    // With the lock held, each of the kinds of BuyInShop. The hub's purchases give the client's
    // code of the refusal (0 when bought and sent).
    void BuyGold(const CSAskShopBuyItem& ask, PeerLink& link);
    int BuyEnergy(PeerLink& link);
    int BuyHeroPlace(PeerLink& link);
    int BuyStageReset(int stageId, PeerLink& link);
    int BuySkillPoints(PeerLink& link);
    // The purchase's gems taken and its counters sent, after a hub's purchase.
    void PayForPurchase(int gems, uint32_t changed, PeerLink& link);
    // The player's VIP level as an index of the demo's VIP rows.
    int VipIndex() const;
    void BuyInTimerShop(const CSAskBuyItemInTimerShop& ask, PeerLink& link);
    // The result code of a purchase of the good, which is paid for and delivered on success.
    int SellGood(int tab, int goodsId, PeerLink& link);
    void PayGiftCode(const CSAskPayCDKey& ask, PeerLink& link);
    // The base's resources, after a purchase moved them.
    void SendResources(PeerLink& link);

    // ---- Hero parts and items (StandInObtain.cpp): a hero compounded from its parts and part
    // points, an item synthesised from its material; each paid for from the player held here,
    // a refusal answered so that the client stops waiting.
    PeerScript& AnswerObtain(PeerScript& script);
    void CompoundHero(const CSExchangeHeropart& ask, PeerLink& link);
    void SynthesizeItem(const CSTreasureOperate& ask, PeerLink& link);

    // ---- Friends (StandInFriends.cpp): a player searched for by guid, friend requests answered
    // and cleared, friends deleted, energy gifts sent and taken within the day's counts, each
    // kept in the player held here and told back.
    PeerScript& AnswerFriends(PeerScript& script);
    void SearchPlayer(const CSSearchPlayer& ask, PeerLink& link);
    void AnswerRequest(const CSMakeFriendApprove& ask, PeerLink& link);
    void DeleteFriend(const CSDeleteFriends& ask, PeerLink& link);
    void GiveEnergyGift(const CSGiveEnergGift& ask, PeerLink& link);
    void TakeEnergyGift(const CSTakeEnergyGift& ask, PeerLink& link);
    // With the lock held.
    void SendFriendCount(PeerLink& link);

    // ---- The lottery (StandInLottery.cpp): a draw of one or ten for gold or gems, free while
    // its offer stands, dealt in turn from the demo's list; a drawn hero is gained as any other.
    PeerScript& AnswerLottery(PeerScript& script);
    void DrawLottery(const CSAskLottery& ask, PeerLink& link);
    // Pays one prize (a hero, hero parts, items or an amount) into the player kept and tells the
    // client; with the lock held.
    void PayPrize(int kind, int id, int count, PeerLink& link);
    size_t m_nLotteryDealt = 0;
    // ---- The tower (StandInTower.cpp): its state, the team, rewards taken once (the daily one
    // once a day), resets by the day's count or for gems, and a floor's settlement played again
    // by the show's own rule; every request but a lost floor's is answered with the tower's state
    // so that the client stops waiting. Answers take the lock themselves.
    PeerScript& AnswerTower(PeerScript& script);
    void SetTowerTeam(const CSBabelSetTeam& ask);
    void TakeTowerReward(int level, PeerLink& link);
    // Pays one reward of the tower's own kinds; the caller holds the lock.
    void PayTowerReward(int kind, int id, int count, PeerLink& link);
    void ResetTower(int kind, PeerLink& link);
    void SettleTowerFloor(const CSBabelCalc& ask, PeerLink& link);

    // The game server's thread changes the player while tests and the program read it.
    mutable std::mutex m_mutex;
    GameAccount m_account;
    BabelBattleData m_tower = DemoTower();
    PlayedStage m_played;
    // Building id -> the time (seconds) its production last started.
    std::map<int, long long> m_productionSince;
    bool m_bGiftCodeTaken = false;
    // The three servers' threads log through one folder, under a lock of its own.
    std::mutex m_logMutex;
    std::function<void(const std::string&)> m_log;
    LogLineFolder m_logFolder;
    ScriptedServer m_login{"login"};
    ScriptedServer m_game{"game"};
    GameHttpSide m_http;
};

}  // namespace testpeer

#endif  // TESTS_PEER_STANDIN_H
