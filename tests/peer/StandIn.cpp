#include "tests/peer/StandIn.h"

#include <random>

#include "Classes/data/BeginnerData.h"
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
    account.player.m_nLevel = 8;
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
    for (const demoworld::Building& building : demoworld::kBuildings) {
        account.buildings.push_back(DemoBuilding(building));
    }
    return account;
}

StandIn::StandIn(int httpPort) : m_account(DemoAccount()), m_http(httpPort)
{
    m_account.loginKey = RandomKey();
    PeerScript game;
    AnswerGameLogin(game, m_account);
    AnswerHomeEntry(game, m_account);
    m_game.Run(game);
    m_login.Run(LoginAnswers(m_account.guid, m_account.loginKey, m_game.port()));
    // The real server names its zones in GBK.
    m_http.AddZone({demoworld::kZoneId, tablefixture::Gbk(demoworld::kZoneName), 0, "127.0.0.1",
                    m_login.port()});
    m_http.SetAnnouncement(kAnnouncement);
}

void StandIn::SetLog(const std::function<void(const std::string&)>& log)
{
    m_http.SetLog(log);
    m_login.SetLog(log);
    m_game.SetLog(log);
}

}  // namespace testpeer
