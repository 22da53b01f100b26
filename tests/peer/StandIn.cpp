/*
 * Builds the demo account and serves it through a login server, a game server and an HTTP server.
 * The game server runs a script of standing answers that read and change the account. The login
 * server answers every login with the game server's port and a fresh key. The HTTP server lists
 * one zone that points at the login port. m_account is shared with the answers and guarded by
 * m_mutex. Log lines from all three servers pass through Log, where m_logFolder folds repeats
 * under m_logMutex.
 */
#include "tests/peer/StandIn.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <random>

#include "Classes/data/BeginnerData.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoShop.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/tables/TableTree.h"

namespace testpeer {

namespace {

const int kDemoGuid = 1005;
// The item id the account's sweep tickets are stored under.
const int kSweepTicket = 90004;
// The client's codes for a request it cannot have meant, and for a fight against another player
// with nobody to fight (the demo has no other player's team to send).
const int kNotPlayedCode = 47;
const int kNoOpponentCode = 28;
// Handed to the HTTP server as its announcement.
const char* const kAnnouncement =
    "<html><body><p>Ravlin demo: these servers are a local stand-in and the art is "
    "generated.</p></body></html>";

// A fresh key for each run of the servers: the game server takes a login only with the key the
// login server gave.
std::string RandomKey()
{
    // 32 draws of 0 to 15, each picking a lowercase hex digit, give a 32-character key.
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string key;
    for (int i = 0; i < 32; ++i) {
        key += "0123456789abcdef"[digit(source)];
    }
    return key;
}

HeroDynamicData DemoHero(const demoworld::Hero& hero, int serial)
{
    HeroDynamicData data;
    data.m_Guid = HeroGuid(0, serial);
    data.m_nHeroId = hero.id;
    data.m_nLevel = hero.level;
    for (int slot = 0; slot < demoworld::kHeroSkillSlots; ++slot) {
        // serial counts from 1, so hero n takes row n-1 of kHeroSkills; a slot with no skill id
        // gets level 0.
        data.m_anSkillId[slot] = demoworld::kHeroSkills[serial - 1][slot];
        data.m_aucSkillLevel[slot] = data.m_anSkillId[slot] > 0 ? 1 : 0;
    }
    return data;
}

Building DemoBuilding(const demoworld::Building& building)
{
    Building record;
    record.m_nObjectId = building.objectId;
    record.m_nType = building.type;
    record.m_nLogicType = building.logicType;
    record.m_nLevel = building.level;
    record.m_nState = building.state;
    record.m_nStored = building.stored;
    const int perHour = demoworld::HourlyOutput(building.level);
    // Seconds until the building is full: with capacity 1000, 400 stored and 300 an hour,
    // (1000-400)*3600/300 = 7200.
    record.m_nCountdown = (demoworld::Capacity(building.level) - building.stored) * 3600 / perHour;
    return record;
}

PeerScript LoginAnswers(int guid, const std::string& key, int gamePort)
{
    PeerScript script;
    // The request's content is ignored: every login gets the same guid, port, address and key.
    script.Answer<CLAskLogin>([guid, key, gamePort](const CLAskLogin&, PeerLink& link) {
        LCAskLoginRet reply;
        reply.m_nGuid = guid;
        reply.m_nPort = gamePort;
        reply.SetAddress("127.0.0.1");
        reply.SetKey(key);
        link.Send(reply);
    });
    return script;
}

}  // namespace

void Refuse(PeerLink& link, int code)
{
    SCErrorCode refused;
    refused.m_nErrorCode = code;
    link.Send(refused);
}

GameAccount DemoAccount()
{
    GameAccount account;
    account.guid = kDemoGuid;
    account.player.m_nLevel = demoworld::kStartLevel;
    account.player.m_nEnergy = 60;
    account.player.SetNickName("Ayla");
    account.player.m_nBeginnerGuideFlags = BeginnerData::kSkippedStep;
    account.base.m_SimpleInfo.m_nGold = 12000;
    account.base.m_SimpleInfo.m_nGems = 300;
    account.base.m_SimpleInfo.m_nMoonlight = 600;
    for (int cell = 0; cell < SuperItemBag::CELLS; ++cell) {
        // cell indexes both the material id, counted up from kFirstMaterial, and its count in
        // kMaterialsHeld.
        account.base.m_mapItems[demoworld::kFirstMaterial + cell] = demoworld::kMaterialsHeld[cell];
    }
    // The artifact that gives the super skill: its level is its lowest cell's.
    SuperItemBag& artifact = account.base.m_aSuperItems[demoworld::kSuperSkillArtifact];
    std::fill(std::begin(artifact.m_anCellLevel), std::end(artifact.m_anCellLevel),
              demoworld::kSuperSkillLevel);
    artifact.m_nItemLevel = demoworld::kSuperSkillLevel;
    account.base.m_nActiveTeam = 0;
    int serial = 1;
    for (const demoworld::Hero& hero : demoworld::kHeroes) {
        const HeroDynamicData data = DemoHero(hero, serial);
        account.base.m_mapHeroes[data.m_Guid] = data;
        account.base.m_mapHandbook[hero.id] = 1;
        // Only the first kTeamSize heroes are put in team slots 0 onward; every hero goes into the
        // handbook.
        if (serial <= demoworld::kTeamSize) {
            account.base.m_mapTeamSlots[serial - 1] = data.m_Guid;
        }
        ++serial;
    }
    account.base.m_anTeamLeaders[0] = 0;
    AddSpareHeroes(account);
    account.player.m_sHeroBagPlaces = demoshop::kHeroPlacesAtStart;
    account.base.m_mapItems[kSweepTicket] = demoworld::kSweepTickets;
    AddDemoShop(account);
    for (const demoworld::Building& building : demoworld::kBuildings) {
        account.buildings.push_back(DemoBuilding(building));
    }
    // A stage's win away from the next level, so that the demo shows a level rising.
    account.player.m_nExp = demoworld::NextLevelExp(demoworld::kStartLevel) - 10;
    AddDemoQuests(account);
    AddDemoSkills(account);
    AddDemoHeroScreens(account);
    AddDemoObtain(account);
    AddDemoDestiny(account);
    AddDemoFriends(account);
    AddDemoMail(account);
    AddDemoBloodline(account);
    AddDemoRewardsHub(account);
    AddDemoResolve(account);
    AddDemoEvolve(account);
    return account;
}

StandIn::StandIn(int httpPort) : m_account(DemoAccount()), m_http(httpPort)
{
    // The key is set after DemoAccount, so each StandIn gets its own key.
    m_account.loginKey = RandomKey();
    // Each call copies the account under the lock, so the answers see changes made later by
    // FillHeroPlaces or SetHeroLevel.
    const AccountSource account = [this] { return Account(); };
    PeerScript game;
    AnswerGameLogin(game, account);
    AnswerHomeEntry(game, account);
    AnswerPlayer(game);
    AnswerStages(game);
    AnswerTeams(game);
    AnswerHeroes(game);
    AnswerTown(game);
    const long long now = std::time(nullptr);
    for (const Building& building : m_account.buildings) {
        // Every building's production is counted from the moment the StandIn was built.
        m_productionSince[building.m_nObjectId] = now;
    }
    AnswerQuests(game);
    AnswerShop(game);
    AnswerObtain(game);
    AnswerFriends(game);
    AnswerLottery(game);
    AnswerMail(game);
    AnswerTower(game);
    // Nobody reads what the servers received: they keep none of it.
    m_login.KeepReceived(false);
    m_game.KeepReceived(false);
    m_http.KeepRequests(false);
    m_game.Run(game);
    // The login answer carries m_game.port(), so the client is sent on to this game server with
    // the key it will check.
    m_login.Run(LoginAnswers(m_account.guid, m_account.loginKey, m_game.port()));
    // The real server names its zones in GBK.
    m_http.AddZone({demoworld::kZoneId, tablefixture::Gbk(demoworld::kZoneName), 0, "127.0.0.1",
                    m_login.port()});
    m_http.SetAnnouncement(kAnnouncement);
}

GameAccount StandIn::Account() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_account;
}

void StandIn::FillHeroPlaces()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Sets the bag's places to the number of heroes held, so the bag is exactly full.
    m_account.player.m_sHeroBagPlaces = static_cast<short>(m_account.base.m_mapHeroes.size());
}

void StandIn::SetHeroLevel(const HeroGuid& hero, int level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto owned = m_account.base.m_mapHeroes.find(hero);
    if (owned != m_account.base.m_mapHeroes.end()) {
        owned->second.m_nLevel = level;
    }
    // A friend's assisting hero with the same guid is changed as well; an unknown guid changes
    // nothing.
    for (PlayerPrimInfoWithAssisHero& friendOf : m_account.friends) {
        if (friendOf.m_Hero.m_Guid == hero) {
            friendOf.m_Hero.m_nLevel = level;
        }
    }
}

PeerScript& StandIn::AnswerStages(PeerScript& script)
{
    return script
        .Answer<CSAskPVEInfo>(
            [this](const CSAskPVEInfo& ask, PeerLink& link) { StartStage(ask, link); })
        .Answer<CSAskCalcBattle>(
            [this](const CSAskCalcBattle& ask, PeerLink& link) { Settle(ask, link); })
        .Answer<CSSweepPVE>([this](const CSSweepPVE& ask, PeerLink& link) { Sweep(ask, link); })
        .Answer<CSAskPVPInfo>([this](const CSAskPVPInfo&, PeerLink& link) {
            // Every request for a fight against another player gets this refusal.
            Log("game: a fight against another player is refused: the demo has no opponent");
            Refuse(link, kNoOpponentCode);
        });
}

void StandIn::StartStage(const CSAskPVEInfo& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (demoworld::FindStage(ask.m_nStageId) == nullptr) {
        Log("game: no stage " + std::to_string(ask.m_nStageId) + " in the demo");
        Refuse(link, kNotPlayedCode);
        return;
    }
    // When TakeEntryEnergy returns false, no stage is sent and m_played stays as it was.
    if (!TakeEntryEnergy(ask.m_nStageId, link)) {
        return;
    }
    // The fresh battle key must come back unchanged in CSAskCalcBattle for Settle to pay.
    m_played = {ask.m_nStageId, RandomKey()};
    SCSendCopysceneInfo stage;
    stage.m_Data.m_nStageId = m_played.stage;
    stage.m_Data.m_nKind = 0;
    stage.m_Data.SetBattleKey(m_played.battleKey);
    link.Send(stage);
}

// A settlement counts once, and only with the key of the stage being played: an old or forged
// key is turned away without a result, as the real server would.
void StandIn::Settle(const CSAskCalcBattle& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_played.stage < 0 || ask.GetBattleKey() != m_played.battleKey) {
        Log("game: a settlement without the played stage's key is turned away");
        return;
    }
    const int stageId = m_played.stage;
    // m_played is cleared before anything is paid, so this key cannot settle a second time.
    m_played = {};
    SCBattleResult result;
    result.m_Result.m_nResult = ask.m_nBattleResult;
    // Only a win is paid; any other result goes back with just its code.
    if (ask.m_nBattleResult == BATTLE_RESULT_WIN) {
        result.m_Result = PayRun(stageId, link);
        PayPrizes(result.m_Result, link);
    }
    link.Send(result);
}

void StandIn::SetLog(const std::function<void(const std::string&)>& log)
{
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log = log;
    }
    // All three servers log through Log, so their lines share one repeat folder and one callback.
    const auto folded = [this](const std::string& line) { Log(line); };
    m_http.SetLog(folded);
    m_login.SetLog(folded);
    m_game.SetLog(folded);
}

void StandIn::Log(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    int repeats = 0;
    // With no callback set, nothing is logged. A line the folder counts as a repeat is held back.
    // Otherwise any repeats it counted are reported before the line.
    if (!m_log || m_logFolder.Repeats(line, &repeats)) {
        return;
    }
    if (repeats > 0) {
        m_log(LogLineFolder::RepeatNote(repeats));
    }
    m_log(line);
}

void StandIn::StopGameServers()
{
    // Only the login and game servers stop; the HTTP server keeps answering.
    m_login.Stop();
    m_game.Stop();
}

StandIn::~StandIn()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    // Repeats still held back when the StandIn goes away are reported once here, so the count is
    // not lost.
    const int repeats = m_logFolder.TakeRepeats();
    if (m_log && repeats > 0) {
        m_log(LogLineFolder::RepeatNote(repeats));
    }
}

}  // namespace testpeer
