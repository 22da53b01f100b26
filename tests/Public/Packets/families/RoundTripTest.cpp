/*
 * Runs every listed packet class, in empty and filled states, through four checks. First,
 * GetPacketSize must equal the bytes Write appends. Second, a full frame written by
 * WritePacketFrame must come back through ReadPacketFrame and the class's own factory with
 * identical body bytes. Third, a body one byte short must be refused. Fourth, bodies with single
 * bytes overwritten must never be read past their end. AllCases gathers the five family lists, and
 * the parameterised suite names each test after its case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PacketTestSupport.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "Samples.h"
#include "base/PacketFactory.h"
#include "base/PacketFrame.h"

using namespace packet_test;

namespace {

// One packet object to send through a frame and read back through the factory
// that the id table registers for its class.
struct PacketCase {
    // This is the test's parameter name. It must be unique across all families and hold only
    // letters, digits and underscores, as googletest requires of generated names.
    std::string name;
    // Taken from the class's PACKET_ID and compared with the id of the packet the frame reader
    // hands back.
    PacketID_t id;
    // Called once per packet a test needs, so each read goes into a fresh object rather than one
    // left over from an earlier read.
    std::function<std::unique_ptr<Packet>()> make;
    // Returns a new factory on each call, and the caller takes ownership of it, as SingleCreator
    // does.
    std::function<PacketFactory*()> factory;
};

// googletest finds this through argument lookup. When a parameterised test fails, it prints the
// case name instead of the raw bytes of the struct.
void PrintTo(const PacketCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a case for packet class T. With no fill the packet stays default-constructed, which is
// how the _empty and plain cases test default fields. The fill function is captured by value so it
// outlives the call that made the case.
template <typename T>
PacketCase Case(const std::string& name, std::function<void(T&)> fill = nullptr)
{
    return PacketCase{name, T::PACKET_ID,
                      [fill]() {
                          auto packet = std::make_unique<T>();
                          if (fill) {
                              fill(*packet);
                          }
                          return std::unique_ptr<Packet>(std::move(packet));
                      },
                      []() { return new PacketFactory_T<T>(); }};
}

// Creates packets of one class for the frame reader.
class SingleCreator : public IPacketCreator {
public:
    explicit SingleCreator(PacketFactory* factory) : m_factory(factory) {}
    // Answers only the factory's own id and returns null for any other. A frame whose header id
    // disagrees with the class therefore cannot be read as that class.
    Packet* CreatePacket(unsigned short id) override
    {
        return id == m_factory->GetPacketID() ? m_factory->CreatePacket() : nullptr;
    }
    void DestroyPacket(Packet* packet) override { m_factory->DestroyPacket(packet); }

private:
    // Owned here, so the factory produced by PacketCase::factory is freed together with the
    // creator.
    std::unique_ptr<PacketFactory> m_factory;
};

// The length Write appends, through a stream sized for small bodies so that the
// many reads of the corruption test stay cheap.
int WrittenLength(const Packet& packet)
{
    // Each call writes into a fresh stream, so GetLength counts only this packet's bytes.
    OutputPacketStream out(4096, 1 << 22);
    out.Init(nullptr);
    packet.Write(out);
    return out.GetLength();
}

// Cases sit at the limits the hero fixtures pin down: a full 255-hero sell list, six materials,
// six treasure ids, an operation that carries only its count, and empty lists.
std::vector<PacketCase> HeroCases()
{
    return {
        Case<CSHeroOperation>("CSHeroOperation_add_to_team",
                              [](CSHeroOperation& p) {
                                  p.m_Target = HeroGuid(1, 5);
                                  p.m_ucOperation = HERO_OP_ADD_TO_TEAM;
                                  p.m_ucCount = 6;
                              }),
        Case<CSHeroOperation>("CSHeroOperation_sell_full",
                              [](CSHeroOperation& p) {
                                  p.m_ucOperation = HERO_OP_SELL;
                                  // 255 is the most a one-byte count can hold; the fixtures show
                                  // AddHero stopping there.
                                  for (int i = 0; i < 255; ++i) {
                                      p.AddHero(HeroGuid(1, i));
                                  }
                              }),
        Case<CSHeroOperation>("CSHeroOperation_upgrade_full",
                              [](CSHeroOperation& p) {
                                  p.m_ucOperation = HERO_OP_UPGRADE;
                                  for (int i = 0; i < 6; ++i) {
                                      p.AddHero(HeroGuid(1, i));
                                  }
                              }),
        Case<CSHeroOperation>("CSHeroOperation_evolve_empty",
                              [](CSHeroOperation& p) { p.m_ucOperation = HERO_OP_EVOLVE; }),
        Case<CSHeroOperation>("CSHeroOperation_bringup_full",
                              [](CSHeroOperation& p) {
                                  p.m_ucOperation = HERO_OP_BLOOD_BRINGUP;
                                  for (int i = 0; i < 6; ++i) {
                                      p.AddTreasure(300 + i);
                                  }
                              }),
        Case<CSChangeTeam>("CSChangeTeam_set_active",
                           [](CSChangeTeam& p) {
                               p.m_nCommand = CSChangeTeam::CMD_SET_ACTIVE_TEAM;
                               p.m_nTeamIndex = 2;
                           }),
        Case<CSChangeTeam>("CSChangeTeam_set_leader",
                           [](CSChangeTeam& p) {
                               p.m_nCommand = CSChangeTeam::CMD_SET_LEADER;
                               p.m_nLeader = 9;
                           }),
        Case<CSChangeTeam>("CSChangeTeam_set_team_empty",
                           [](CSChangeTeam& p) { p.m_nCommand = CSChangeTeam::CMD_SET_TEAM; }),
        Case<CSChangeTeam>("CSChangeTeam_set_team_full",
                           [](CSChangeTeam& p) {
                               p.m_nCommand = CSChangeTeam::CMD_SET_TEAM;
                               for (int key = 0; key < 20; ++key) {
                                   // Twenty distinct keys give twenty map entries to write and
                                   // read back.
                                   p.m_mapTeamSlots[key] = HeroGuid(1, 100 + key);
                               }
                           }),
        Case<CSChangeTeam>("CSChangeTeam_unlock_cell",
                           [](CSChangeTeam& p) {
                               p.m_nCommand = CSChangeTeam::CMD_UNLOCK_DESTINY_CELL;
                               p.m_nDestinyValue = 4;
                           }),
        Case<SCHeroInfoChanged>("SCHeroInfoChanged_gained_empty",
                                [](SCHeroInfoChanged& p) { p.m_nKind = 0; }),
        Case<SCHeroInfoChanged>("SCHeroInfoChanged_updated_full",
                                [](SCHeroInfoChanged& p) {
                                    p.m_nKind = SCHeroInfoChanged::KIND_HEROES_UPDATED;
                                    for (int i = 0; i < 10; ++i) {
                                        p.m_vecHeroes.push_back(SampleHero(i));
                                    }
                                }),
        Case<SCHeroInfoChanged>("SCHeroInfoChanged_removed",
                                [](SCHeroInfoChanged& p) {
                                    p.m_nKind = SCHeroInfoChanged::KIND_HEROES_REMOVED;
                                    p.m_vecGuids = {HeroGuid(1, 1), HeroGuid(1, 2)};
                                }),
        Case<SCHeroInfoChanged>("SCHeroInfoChanged_destiny_slots",
                                [](SCHeroInfoChanged& p) {
                                    p.m_nKind = SCHeroInfoChanged::KIND_DESTINY_SLOTS;
                                    p.m_mapSlots[3] = HeroGuid(1, 8);
                                    p.m_mapSlots[1] = HeroGuid(1, 9);
                                }),
        Case<SCHeroInfoChanged>("SCHeroInfoChanged_leader",
                                [](SCHeroInfoChanged& p) {
                                    p.m_nKind = SCHeroInfoChanged::KIND_TEAM_LEADER;
                                    p.m_nCount = 1;
                                    p.m_nValue = 6;
                                }),
        Case<SCHeroInfoChanged>("SCHeroInfoChanged_unknown_kind",
                                [](SCHeroInfoChanged& p) {
                                    // 99 is not one of the named kinds, so only the kind and count
                                    // travel, as the unknown-kind fixture shows.
                                    p.m_nKind = 99;
                                    p.m_nCount = 3;
                                }),
        Case<CSExchangeHeropart>("CSExchangeHeropart",
                                 [](CSExchangeHeropart& p) {
                                     p.setHeropartInfo(12);
                                     p.m_nUniversalParts = 3;
                                 }),
        Case<SCHeropartOperateionRet>("SCHeropartOperateionRet_empty"),
        Case<SCHeropartOperateionRet>("SCHeropartOperateionRet_full",
                                      [](SCHeropartOperateionRet& p) {
                                          p.m_nKind = 1;
                                          // Given out of key order; the map sorts them, so the
                                          // bytes written before and after the read are both in
                                          // key order.
                                          p.m_mapParts = {{5, 1}, {2, 7}, {9, 3}};
                                      }),
        Case<CSTreasureOperate>("CSTreasureOperate_synthesise",
                                [](CSTreasureOperate& p) { p.setItemId(31); }),
        Case<CSTreasureOperate>("CSTreasureOperate_list",
                                [](CSTreasureOperate& p) {
                                    p.m_nMode = 1;
                                    p.m_mapItems = {{1, 2}, {3, 4}};
                                }),
        Case<SCTreasureInfoChanged>("SCTreasureInfoChanged_empty"),
        Case<SCTreasureInfoChanged>("SCTreasureInfoChanged_full",
                                    [](SCTreasureInfoChanged& p) {
                                        p.m_mapItems = {{11, 1}, {12, 2}};
                                    }),
        Case<CSSuperItemOperate>("CSSuperItemOperate",
                                 [](CSSuperItemOperate& p) {
                                     p.m_nItemIndex = 4;
                                     p.m_nCellIndex = 2;
                                 }),
        Case<SCSuperItemInfoChanged>("SCSuperItemInfoChanged",
                                     [](SCSuperItemInfoChanged& p) {
                                         p.m_ucItemIndex = 1;
                                         p.m_ucCellIndex = 2;
                                         p.m_ucItemLevel = 3;
                                         p.m_ucCellLevel = 4;
                                     }),
        Case<SCHeroesManualChanged>("SCHeroesManualChanged",
                                    [](SCHeroesManualChanged& p) { p.m_nHeroId = 10301; }),
        Case<SCHeroSplitResult>("SCHeroSplitResult_empty"),
        Case<SCHeroSplitResult>("SCHeroSplitResult_full",
                                [](SCHeroSplitResult& p) {
                                    p.m_nGold = 900;
                                    // 65535 is the largest unsigned 16-bit amount, and 255 entries
                                    // fill both one-byte counts.
                                    p.m_usSecondAmount = 65535;
                                    for (int i = 0; i < 255; ++i) {
                                        p.m_mapItems[i] = i + 1;
                                        p.m_vecHeroes.push_back(HeroGuid(1, i));
                                    }
                                }),
    };
}

// Covers stage requests, copy-scene data, battle calculation and results, fight logs, sweeps and
// assistant lists. Each class that holds a container has both an empty and a filled variant.
std::vector<PacketCase> CampaignCases()
{
    return {
        Case<CSAskPVEInfo>("CSAskPVEInfo", [](CSAskPVEInfo& p) { p.m_nStageId = 1001; }),
        Case<CSAskPVPInfo>("CSAskPVPInfo", [](CSAskPVPInfo& p) { p.m_nValueC = 3; }),
        Case<SCSendCopysceneInfo>("SCSendCopysceneInfo_empty"),
        Case<SCSendCopysceneInfo>("SCSendCopysceneInfo_full",
                                  [](SCSendCopysceneInfo& p) {
                                      p.m_Data.m_nStageId = 1002;
                                      // A 63-character battle key is used here and again in
                                      // CSAskCalcBattle_full.
                                      p.m_Data.SetBattleKey(std::string(63, 'k'));
                                      for (int i = 0; i < 4; ++i) {
                                          p.m_Data.m_mapHeroes[i] = SampleHero(i);
                                          // Drop keys 0, 3, 6 and 9 differ from the hero keys 0 to
                                          // 3, so the two maps are not filled identically.
                                          p.m_Data.m_mapDrops[i * 3] = SampleDrop(i);
                                      }
                                  }),
        Case<CSAskCalcBattle>("CSAskCalcBattle_give_up",
                              [](CSAskCalcBattle& p) { p.setBattleResult(BATTLE_RESULT_GIVE_UP); }),
        Case<CSAskCalcBattle>("CSAskCalcBattle_full",
                              [](CSAskCalcBattle& p) {
                                  ONE_BATTLE_DATA round;
                                  round.m_aucId[0] = 9;
                                  // The guid keys are inserted out of order and the map orders
                                  // them. The second round is default-constructed, so an untouched
                                  // record is also written and read.
                                  round.m_mapValues[HeroGuid(1, 2)] = 5;
                                  round.m_mapValues[HeroGuid(1, 1)] = 6;
                                  p.setBattleData({round, ONE_BATTLE_DATA()});
                                  p.SetBattleKey(std::string(63, 'x'));
                              }),
        Case<SCBattleResult>("SCBattleResult_empty"),
        Case<SCBattleResult>("SCBattleResult_full",
                             [](SCBattleResult& p) { p.m_Result = SampleResult(3, 4); }),
        Case<SCSendFightLog>("SCSendFightLog_empty"),
        Case<SCSendFightLog>("SCSendFightLog_full",
                             [](SCSendFightLog& p) {
                                 FightLogDefine log;
                                 log.m_Hero = SampleHero(3);
                                 log.m_anValues[4] = 8;
                                 // Five copies of one log make a repeated list of nested records,
                                 // each holding a hero.
                                 p.m_vecLogs.assign(5, log);
                             }),
        Case<SCAddBattleLog>("SCAddBattleLog",
                             [](SCAddBattleLog& p) {
                                 p.m_Log.m_ucStars = 3;
                                 p.m_Log.m_ucEntriesToday = 1;
                                 p.m_nCopysceneId = 1005;
                             }),
        Case<CSSweepPVE>("CSSweepPVE", [](CSSweepPVE& p) { p.m_nTimes = 10; }),
        Case<SCSweepResult>("SCSweepResult_empty"),
        Case<SCSweepResult>(
            "SCSweepResult_full",
            [](SCSweepResult& p) {
                // Three results built from different arguments must read back in the same order.
                p.m_vecResults = {SampleResult(0, 0), SampleResult(2, 3), SampleResult(1, 1)};
            }),
        Case<SCAskBattleAssistantListRet>("SCAskBattleAssistantListRet_empty"),
        Case<SCAskBattleAssistantListRet>("SCAskBattleAssistantListRet_full",
                                          [](SCAskBattleAssistantListRet& p) {
                                              for (int i = 0; i < 5; ++i) {
                                                  p.m_vecFirst.push_back(SampleProfile(i));
                                              }
                                              for (int i = 5; i < 8; ++i) {
                                                  p.m_vecSecond.push_back(SampleProfile(i));
                                              }
                                          }),
    };
}

// Building, lottery, shop, quest, reward, pay-code and timer-shop packets. The _longest case uses
// a 511-character code.
std::vector<PacketCase> TownCases()
{
    return {
        Case<SCSendAllBuildingData>("SCSendAllBuildingData_empty"),
        Case<SCSendAllBuildingData>("SCSendAllBuildingData_full",
                                    [](SCSendAllBuildingData& p) {
                                        // Sixteen buildings make a multi-record list.
                                        for (int i = 0; i < 16; ++i) {
                                            p.m_vecBuildings.push_back(SampleBuilding(i));
                                        }
                                    }),
        Case<SCSendBuildInfo>("SCSendBuildInfo", [](SCSendBuildInfo& p) { p.m_nKind = 3; }),
        Case<CSBuildingOperation>(
            "CSBuildingOperation",
            [](CSBuildingOperation& p) { p.m_nOperation = CSBuildingOperation::BO_COLLECT; }),
        Case<SCCreateBuilding>("SCCreateBuilding",
                               [](SCCreateBuilding& p) { p.m_Building = SampleBuilding(4); }),
        Case<CSAskLottery>("CSAskLottery", [](CSAskLottery& p) { p.m_nDraws = 10; }),
        Case<SCAskLotteryRet>("SCAskLotteryRet_empty"),
        Case<SCAskLotteryRet>("SCAskLotteryRet_full",
                              [](SCAskLotteryRet& p) {
                                  for (int i = 0; i < 10; ++i) {
                                      p.m_vecItems.push_back(SampleDrop(i));
                                  }
                              }),
        Case<SCFaneOperateRet>("SCFaneOperateRet_empty"),
        Case<SCFaneOperateRet>("SCFaneOperateRet_full",
                               [](SCFaneOperateRet& p) {
                                   // Reading reverses the list; a palindrome reads back unchanged.
                                   p.m_dqValues = {4, 5, 6, 5, 4};
                                   // A quarter is exact in binary, so the float must come back bit
                                   // for bit in the byte comparison.
                                   p.m_fValue = 0.25f;
                               }),
        Case<SCSendLoginReward>("SCSendLoginReward"),
        Case<CSAskShopBuyItem>("CSAskShopBuyItem", [](CSAskShopBuyItem& p) { p.m_nKind = 3; }),
        Case<SCShopBuyItemRet>("SCShopBuyItemRet", [](SCShopBuyItemRet& p) { p.m_nValueQ = 8; }),
        Case<SCSendAchievementDataChanged>("SCSendAchievementDataChanged"),
        Case<SCDailyQuestDataChanged>("SCDailyQuestDataChanged",
                                      [](SCDailyQuestDataChanged& p) { p.m_cProgress = -1; }),
        Case<SCQuestDataChanged>("SCQuestDataChanged",
                                 [](SCQuestDataChanged& p) { p.m_ucCompleted = 1; }),
        Case<CSGetReward>("CSGetReward", [](CSGetReward& p) { p.m_sKind = 3; }),
        Case<SCGetRewardResult>("SCGetRewardResult", [](SCGetRewardResult& p) { p.m_sResult = 1; }),
        Case<CSAskPayCDKey>("CSAskPayCDKey_longest",
                            [](CSAskPayCDKey& p) { p.SetCode(std::string(511, 'c')); }),
        Case<SCPayCDKeyRet>("SCPayCDKeyRet_empty"),
        Case<SCPayCDKeyRet>("SCPayCDKeyRet_full",
                            [](SCPayCDKeyRet& p) {
                                // A 127-character text together with five items fills both parts
                                // of the reply.
                                p.SetText(std::string(127, 'm'));
                                for (int i = 0; i < 5; ++i) {
                                    p.addItem(SampleDrop(i));
                                }
                            }),
        Case<SCSendTimerShopData>("SCSendTimerShopData",
                                  [](SCSendTimerShopData& p) {
                                      // A cell deep inside the two-dimensional array is set, so
                                      // its position must survive as well as its value.
                                      p.m_Data.m_aCells[2][5].m_nGoodsId = 12;
                                      p.m_Data.m_nRefreshStamp = 2015010112;
                                  }),
        Case<CSAskBuyItemInTimerShop>("CSAskBuyItemInTimerShop",
                                      [](CSAskBuyItemInTimerShop& p) { p.m_nGoodsId = 3007; }),
        Case<SCTimerShopRet>("SCTimerShopRet"),
    };
}

// Friend, mail, ranking and clan packets. Many have no fill, so their default fields must
// round-trip too.
std::vector<PacketCase> SocialCases()
{
    return {
        Case<CSSearchPlayer>("CSSearchPlayer"),
        Case<SCSearchPlayerRet>("SCSearchPlayerRet",
                                [](SCSearchPlayerRet& p) { p.m_Player = SampleProfile(3); }),
        Case<CSMakeFriends>("CSMakeFriends"),
        Case<CSMakeFriendApprove>("CSMakeFriendApprove",
                                  [](CSMakeFriendApprove& p) { p.m_ucAccept = 1; }),
        Case<SCMakeFriendApproveRet>("SCMakeFriendApproveRet"),
        Case<CSDeleteFriends>("CSDeleteFriends", [](CSDeleteFriends& p) { p.m_nFriendId = 9; }),
        Case<SCDeleteFriendRet>("SCDeleteFriendRet"),
        Case<CSAskFriendReqMsg>("CSAskFriendReqMsg"),
        Case<SCAskFriendReqMsgRet>("SCAskFriendReqMsgRet_empty"),
        Case<SCAskFriendReqMsgRet>("SCAskFriendReqMsgRet_full",
                                   [](SCAskFriendReqMsgRet& p) {
                                       for (int i = 0; i < 50; ++i) {
                                           p.m_vecMails.push_back(SampleMail(i, i, i % 2 == 0));
                                       }
                                   }),
        Case<CSAskFriendList>("CSAskFriendList"),
        Case<SCAskFriendListRet>("SCAskFriendListRet_empty"),
        Case<SCAskFriendListRet>("SCAskFriendListRet_full",
                                 [](SCAskFriendListRet& p) {
                                     for (int i = 0; i < 100; ++i) {
                                         p.m_vecFriends.push_back(SampleProfile(i));
                                     }
                                     // One gift time is negative, so the signed 64-bit map values
                                     // must keep their sign through the round trip.
                                     p.m_mapGiftTimes = {{1, 1400000000LL}, {2, -5}};
                                     p.m_mapGiftCounts = {{1, 2}};
                                 }),
        Case<CSAskFriendMsg>("CSAskFriendMsg"),
        Case<SCAskFriendMsgRet>("SCAskFriendMsgRet_empty"),
        Case<SCAskFriendMsgRet>("SCAskFriendMsgRet_full",
                                [](SCAskFriendMsgRet& p) {
                                    for (int i = 0; i < 50; ++i) {
                                        p.m_vecMails.push_back(SampleMail(i, 128, true));
                                    }
                                }),
        Case<CSAskFriendMsgAllRead>("CSAskFriendMsgAllRead"),
        Case<CSClearMakeFriendsMsg>("CSClearMakeFriendsMsg"),
        Case<SCClearMakeFriendsMsgRet>("SCClearMakeFriendsMsgRet"),
        Case<CSGiveEnergGift>("CSGiveEnergGift", [](CSGiveEnergGift& p) { p.m_nFriendId = 4; }),
        Case<CSTakeEnergyGift>("CSTakeEnergyGift"),
        Case<SCTakeEnergyGiftRet>("SCTakeEnergyGiftRet"),
        Case<SCGiveFriendVitGiftRet>("SCGiveFriendVitGiftRet",
                                     [](SCGiveFriendVitGiftRet& p) { p.m_llTime = 1LL << 40; }),
        Case<SCGetEnergyGiftFromFriend>("SCGetEnergyGiftFromFriend"),
        Case<SCMail>("SCMail_plain"),
        Case<SCMail>("SCMail_attachments",
                     [](SCMail& p) {
                         p.m_Mail = SampleMail(1, 10, true);
                         p.m_ucOperation = 1;
                     }),
        Case<CSMailOperate>("CSMailOperate",
                            [](CSMailOperate& p) { p.SetMail(SampleMail(5, 0, false)); }),
        Case<CSAskRankingList>("CSAskRankingList"),
        Case<SCRankingListRet>("SCRankingListRet_empty"),
        Case<SCRankingListRet>("SCRankingListRet_full",
                               [](SCRankingListRet& p) {
                                   for (int i = 0; i < 20; ++i) {
                                       PlayerInfoInRankingList row;
                                       row.m_nValue = i;
                                       row.m_Player = SampleProfile(i);
                                       // Only slot 3 of each row's hero array is filled, so the
                                       // empty slots around it must round-trip too.
                                       row.m_aHeroes[3] = SampleHero(i);
                                       p.m_vecRows.push_back(row);
                                   }
                               }),
        Case<SCCreateClanRet>("SCCreateClanRet"),
        Case<SCLeaveClanRet>("SCLeaveClanRet"),
        Case<SCKickoutClanMemberRet>("SCKickoutClanMemberRet"),
        Case<SCPromoteClanMemberRet>("SCPromoteClanMemberRet"),
        Case<SCDemoteClanMemberRet>("SCDemoteClanMemberRet"),
        Case<SCSearchClanRet>("SCSearchClanRet_empty"),
        Case<SCSearchClanRet>("SCSearchClanRet_full",
                              [](SCSearchClanRet& p) {
                                  // Fifty default clan records with only the last one changed, so
                                  // a record landing in the wrong place would alter the bytes.
                                  p.m_vecClans.resize(50);
                                  p.m_vecClans[49].m_nClanId = 49;
                              }),
        Case<SCJoinClanRet>("SCJoinClanRet"),
        Case<SCJoinClanApproveRet>("SCJoinClanApproveRet"),
        Case<SCAskClanMemberInfoRet>("SCAskClanMemberInfoRet_empty"),
        Case<SCAskClanMemberInfoRet>("SCAskClanMemberInfoRet_full",
                                     [](SCAskClanMemberInfoRet& p) {
                                         // Fifty default members with only the first changed,
                                         // checking the start of the list the same way.
                                         p.m_vecMembers.resize(50);
                                         p.m_vecMembers[0].m_ucManageLevel = 2;
                                     }),
        Case<SCAskClanMessageRet>("SCAskClanMessageRet_empty"),
        Case<SCAskClanMessageRet>("SCAskClanMessageRet_full",
                                  [](SCAskClanMessageRet& p) {
                                      for (int i = 0; i < 50; ++i) {
                                          p.m_vecMails.push_back(SampleMail(i, 3, false));
                                      }
                                  }),
    };
}

// Tower packets, including a settled-floor reply that carries hp maps, float lists, taken rewards,
// one team slot and drops.
std::vector<PacketCase> TowerCases()
{
    return {
        Case<CSAskBabelInfo>("CSAskBabelInfo"),
        Case<SCAskBabelInfoRet>("SCAskBabelInfoRet_empty"),
        Case<SCAskBabelInfoRet>(
            "SCAskBabelInfoRet_settled_full",
            [](SCAskBabelInfoRet& p) {
                p.m_nLevel = 12;
                // The guid keys are inserted out of order; the map's key order fixes the written
                // order.
                p.m_mapTeamHp = {{HeroGuid(1, 3), 0.5f}, {HeroGuid(1, 1), 1.0f}};
                p.m_vecEnemyHp = {0.25f, 0.0f, 1.0f};
                p.m_vecTakenRewards = {5, 10};
                p.m_aTeam[2] = HeroGuid(1, 3);
                // The settled reply kind is set together with five default drops.
                p.m_ucReplyKind = SCAskBabelInfoRet::REPLY_FLOOR_SETTLED;
                p.m_vecDrops.resize(5);
            }),
        Case<CSBabelSetTeam>("CSBabelSetTeam",
                             [](CSBabelSetTeam& p) { p.SetTeam(3, HeroGuid(1, 44)); }),
        Case<CSBabelGetReward>("CSBabelGetReward"),
        Case<CSBabelCalc>("CSBabelCalc_empty"),
        Case<CSBabelCalc>("CSBabelCalc_full",
                          [](CSBabelCalc& p) {
                              for (int i = 0; i < 4; ++i) {
                                  // Four heroes get 0, 0.1, 0.2 and 0.3 as floats. The round trip
                                  // compares bytes, so each float must come back bit for bit.
                                  p.AddHeroHPPercent(HeroGuid(1, i), 0.1f * i);
                              }
                              p.SetTargetPercent({0.5f, 0.75f, 1.0f});
                              p.m_nWaitFlag = 1;
                          }),
        Case<CSResetBabel>("CSResetBabel",
                           [](CSResetBabel& p) { p.m_nKind = CSResetBabel::RESET_BOUGHT; }),
    };
}

std::vector<PacketCase> AllCases()
{
    std::vector<PacketCase> all;
    // Concatenates the families in a fixed order. Each family() returns a fresh vector whose cases
    // are moved into the result.
    for (auto family : {HeroCases, CampaignCases, TownCases, SocialCases, TowerCases}) {
        for (PacketCase& c : family()) {
            all.push_back(std::move(c));
        }
    }
    return all;
}

// Each case in AllCases becomes one instance of every TEST_P below.
class PacketRoundTrip : public ::testing::TestWithParam<PacketCase> {};

TEST_P(PacketRoundTrip, SizeMatchesTheBytesWritten)
{
    const auto packet = GetParam().make();
    // The size a packet reports must match the bytes Write appends, for empty and full cases
    // alike.
    EXPECT_EQ(static_cast<int>(WriteBody(*packet).size()), packet->GetPacketSize());
}

TEST_P(PacketRoundTrip, FrameReadsBackThroughTheFactoryUnchanged)
{
    const PacketCase& c = GetParam();
    const auto sent = c.make();
    const ByteVector body = WriteBody(*sent);

    OutputPacketStream out(1 << 18, 1 << 22);
    out.Init(nullptr);
    // A full frame, header and body, is written to the output stream. headerWritten must be set
    // before the bytes are copied out.
    ASSERT_TRUE(WritePacketFrame(out, *sent).headerWritten);
    ByteVector frame(out.GetLength());
    // The frame bytes are drained from the output stream into a plain buffer.
    out.Read(frame.data(), static_cast<int>(frame.size()));

    InputPacketStream in(1 << 18, 1 << 22);
    in.Init(nullptr);
    // The same bytes are fed into an input stream, as the reader would see them on receipt.
    ASSERT_TRUE(in.Write(frame.data(), static_cast<int>(frame.size())));
    // The creator recognises only this case's id and takes ownership of the factory it is given.
    SingleCreator creator(c.factory());
    const PacketFrameResult result = ReadPacketFrame(in, creator);
    // FRAME_PACKET is required. On failure the message prints the consumed and claimed counts
    // beside the body size.
    ASSERT_EQ(result.status, FRAME_PACKET) << "consumed " << result.consumed << ", claimed "
                                           << result.claimed << ", body " << body.size();
    // The reader hands over the packet, and unique_ptr holds it so it is freed even if a later
    // check fails.
    std::unique_ptr<Packet> received(result.packet);
    EXPECT_EQ(received->GetPacketID(), c.id);
    // Writing the received packet must reproduce the sent body byte for byte, so every field read
    // back equals what was sent.
    EXPECT_EQ(WriteBody(*received), body);
    // The input stream must be empty, showing the reader consumed exactly the frame and left
    // nothing for a following read.
    EXPECT_EQ(in.GetLength(), 0);
}

TEST_P(PacketRoundTrip, ATruncatedBodyIsRefused)
{
    const auto sent = GetParam().make();
    ByteVector body = WriteBody(*sent);
    if (body.empty()) {
        // A packet with an empty body has no byte to remove, so the case is reported as skipped
        // rather than passed.
        GTEST_SKIP() << "no body to cut";
    }
    body.pop_back();
    const auto fresh = GetParam().make();
    // Without its last byte, even a read that gets through every field but the final one must
    // return not ok. A fresh packet keeps earlier state from hiding the shortfall.
    EXPECT_FALSE(ReadBodyInto(*fresh, body).ok);
}

// Overwrites bytes across the body (counts, lengths and kinds among them) with
// large and negative values: every read stays within the body, and a packet
// that accepts such a body still writes exactly the size it claims.
TEST_P(PacketRoundTrip, CorruptedBodiesAreReadSafely)
{
    const ByteVector body = WriteBody(*GetParam().make());
    // Samples about 24 positions. A 63-byte body gives step 2 and positions 0, 2, …, 62. Any body
    // under 48 bytes gives step 1, so every byte is tried, and an empty body runs no iterations.
    const size_t step = std::max<size_t>(1, body.size() / 24);
    for (size_t pos = 0; pos < body.size(); pos += step) {
        for (uint8_t value : {0xFF, 0x7F}) {
            ByteVector corrupted = body;
            corrupted[pos] = value;
            // A new packet for each variant, so no state carries from one corrupted read into the
            // next.
            const auto packet = GetParam().make();
            const BodyReadResult result = ReadBodyInto(*packet, corrupted);
            // Whether or not the read succeeds, the reader must never claim more bytes than the
            // body holds.
            EXPECT_LE(result.consumed, static_cast<int>(corrupted.size()));
            // A refused body is acceptable. An accepted one must still write exactly the size it
            // reports, so a corrupted count cannot leave size and contents out of step.
            if (result.ok) {
                EXPECT_EQ(WrittenLength(*packet), packet->GetPacketSize())
                    << "byte " << pos << " = " << int(value);
            }
        }
    }
}

// Instantiates every case under AllFamilies, naming each instance by PacketCase::name through the
// generator below.
INSTANTIATE_TEST_SUITE_P(AllFamilies, PacketRoundTrip, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<PacketCase>& info) {
                             return info.param.name;
                         });

}  // namespace
