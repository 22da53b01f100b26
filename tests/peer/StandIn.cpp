#include "tests/peer/StandIn.h"

#include <ctime>
#include <random>

#include "Classes/data/BeginnerData.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/tables/TableTree.h"

namespace testpeer {

namespace {

const int kDemoGuid = 1005;
const char* const kAnnouncement =
    "<html><body><p>Ravlin demo: these servers are a local stand-in and the art is "
    "generated.</p></body></html>";

// A fresh key for each run of the servers: the game server takes a login only with the key the
// login server gave.
std::string RandomKey()
{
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
    return record;
}

PeerScript LoginAnswers(int guid, const std::string& key, int gamePort)
{
    PeerScript script;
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
    account.base.m_nActiveTeam = 0;
    int serial = 1;
    for (const demoworld::Hero& hero : demoworld::kHeroes) {
        const HeroDynamicData data = DemoHero(hero, serial);
        account.base.m_mapHeroes[data.m_Guid] = data;
        account.base.m_mapHandbook[hero.id] = 1;
        if (serial <= demoworld::kTeamSize) {
            account.base.m_mapTeamSlots[serial - 1] = data.m_Guid;
        }
        ++serial;
    }
    account.base.m_anTeamLeaders[0] = 0;
    AddDemoShop(account);
    for (const demoworld::Building& building : demoworld::kBuildings) {
        account.buildings.push_back(DemoBuilding(building));
    }
    return account;
}

StandIn::StandIn(int httpPort) : m_account(DemoAccount()), m_http(httpPort)
{
    m_account.loginKey = RandomKey();
    const AccountSource account = [this] { return Account(); };
    PeerScript game;
    AnswerGameLogin(game, account);
    AnswerHomeEntry(game, account);
    AnswerStages(game);
    AnswerShop(game);
    // Nobody reads what the servers received: they keep none of it.
    m_login.KeepReceived(false);
    m_game.KeepReceived(false);
    m_http.KeepRequests(false);
    m_game.Run(game);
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

PeerScript& StandIn::AnswerStages(PeerScript& script)
{
    return script
        .Answer<CSAskPVEInfo>(
            [this](const CSAskPVEInfo& ask, PeerLink& link) { StartStage(ask, link); })
        .Answer<CSAskCalcBattle>(
            [this](const CSAskCalcBattle& ask, PeerLink& link) { Settle(ask, link); })
        .Answer<CSChangeTeam>(
            [this](const CSChangeTeam& ask, PeerLink& link) { ChangeTeam(ask, link); });
}

// The battle fights the active team, so a team chosen before a stage becomes the active one
// here and is announced back; the other team commands are not played in the demo.
void StandIn::ChangeTeam(const CSChangeTeam& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (ask.m_nCommand != CSChangeTeam::CMD_SET_ACTIVE_TEAM || ask.m_nTeamIndex < 0 ||
        ask.m_nTeamIndex >= PersonalBaseInfo::TEAMS) {
        Log("game: team command " + std::to_string(ask.m_nCommand) + " is not played here");
        return;
    }
    m_account.base.m_nActiveTeam = ask.m_nTeamIndex;
    SCHeroInfoChanged changed;
    changed.m_nKind = SCHeroInfoChanged::KIND_ACTIVE_TEAM;
    changed.m_nValue = ask.m_nTeamIndex;
    link.Send(changed);
}

void StandIn::StartStage(const CSAskPVEInfo& ask, PeerLink& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (demoworld::FirstChapterStage(ask.m_nStageId) == nullptr) {
        Log("game: no stage " + std::to_string(ask.m_nStageId) + " in the demo");
        return;
    }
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
    m_played = {};
    SCBattleResult result;
    result.m_Result.m_nResult = ask.m_nBattleResult;
    if (ask.m_nBattleResult == BATTLE_RESULT_WIN) {
        const demoworld::Stage& stage = *demoworld::FirstChapterStage(stageId);
        result.m_Result.m_nGold = stage.gold;
        result.m_Result.m_nExp = stage.exp;
        result.m_Result.m_nStars = 3;
        m_account.base.m_SimpleInfo.m_nGold += stage.gold;
        PlayerInfo& player = m_account.player;
        const int levelBefore = player.m_nLevel;
        demoworld::GainExperience(player.m_nLevel, player.m_nExp, stage.exp);
        SCPlayerInfoChange grown;
        grown.m_nChangeBits = PLAYER_CHANGE_EXP;
        if (player.m_nLevel != levelBefore) {
            grown.m_nChangeBits |= PLAYER_CHANGE_LEVEL;
        }
        grown.m_PlayerInfo = player;
        link.Send(grown);
        Battle_Log& log = m_account.base.m_mapStageLogs[stageId];
        log.m_nLastTime = static_cast<int32_t>(std::time(nullptr));
        log.m_ucEntriesToday = static_cast<uint8_t>(log.m_ucEntriesToday + 1);
        log.m_ucStars = 3;
        log.m_ucPassed = 1;
        SCAddBattleLog changed;
        changed.m_nCopysceneId = stageId;
        changed.m_Log = log;
        link.Send(changed);
    }
    link.Send(result);
}

void StandIn::SetLog(const std::function<void(const std::string&)>& log)
{
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log = log;
    }
    const auto folded = [this](const std::string& line) { Log(line); };
    m_http.SetLog(folded);
    m_login.SetLog(folded);
    m_game.SetLog(folded);
}

void StandIn::Log(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    int repeats = 0;
    if (!m_log || m_logFolder.Repeats(line, &repeats)) {
        return;
    }
    if (repeats > 0) {
        m_log(LogLineFolder::RepeatNote(repeats));
    }
    m_log(line);
}

StandIn::~StandIn()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    const int repeats = m_logFolder.TakeRepeats();
    if (m_log && repeats > 0) {
        m_log(LogLineFolder::RepeatNote(repeats));
    }
}

}  // namespace testpeer
