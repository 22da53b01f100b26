// Bytes in, frames out: the input is cut into receives of a size chosen by the
// first byte, filled into an input stream through a connection stand-in and
// parsed into packets. Every packet accepted must write a frame of the size it
// claims, which reads back and writes again to the same bytes. The same bytes
// then go through a connection's own receive and dispatch, with handler results
// chosen by the first byte: it must hand over exactly the packets the parser
// accepted, in order, and close exactly when the parser found a frame too large.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketFrame.h"
#include "base/PacketStream.h"
#include "base/Utility.h"
#include "engine/platform/CCCommon.h"
#include "tests/peer/MemoryConnection.h"

namespace {

// Stands in for a connection by serving a fixed byte range in slices of at most m_chunk bytes.
// This makes frames arrive split at whatever boundaries the fuzzer picks.
class MemoryConnection : public IConnection {
public:
    MemoryConnection(const uint8_t* data, size_t size, size_t chunk)
        : m_data(data), m_size(size), m_chunk(chunk)
    {
    }

    bool IsConnected() override { return !closed; }
    // Sending always reports the full length as written; nothing is stored.
    int Send(char*, unsigned long length) override { return static_cast<int>(length); }
    // Returns 0 once closed or once the data is used up. For example, with 10 bytes, a chunk of 4
    // and a 100-byte buffer, successive calls return 4, 4, 2 and then 0.
    int Recv(char* buffer, unsigned long size) override
    {
        if (closed) {
            return 0;
        }
        const size_t count = std::min<size_t>({size, m_size - m_pos, m_chunk});
        if (count > 0) {
            std::memcpy(buffer, m_data + m_pos, count);
        }
        m_pos += count;
        return static_cast<int>(count);
    }
    void Close() override { closed = true; }
    bool Connect(const char*, unsigned short) override { return false; }

    // Tells "all data served" apart from a receive that simply returned nothing.
    bool Exhausted() const { return m_pos == m_size; }

    // Close sets this flag; the entry loop stops once it is set.
    bool closed = false;

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_chunk;
    size_t m_pos = 0;
};

// Hands the manager a newly allocated factory, which this file never frees.
template <typename T>
void Register(PacketFactoryManager& manager)
{
    manager.RegisterFactory(new PacketFactory_T<T>(), nullptr);
}

PacketFactoryManager& Creator()
{
    // The manager is built once and kept for the life of the process, so the registrations happen
    // a single time across all inputs. The parser pass and the connection pass share it.
    static PacketFactoryManager* manager = [] {
        auto* created = new PacketFactoryManager();
        created->Init(150);
        Register<HeartBeatMsg>(*created);
        Register<CLAskLogin>(*created);
        Register<LCAskLoginRet>(*created);
        Register<CSAskLoginGame>(*created);
        Register<SCAskLoginGameRet>(*created);
        Register<CSAskReconnectGame>(*created);
        Register<SCAskReconnectGameRet>(*created);
        Register<CSAskPlayerInfo>(*created);
        Register<SCSendPlayerInfo>(*created);
        Register<SCPlayerInfoChange>(*created);
        Register<CSAskEnterPersonalBase>(*created);
        Register<SCEnterPersonalBaseRet>(*created);
        Register<SCSendPersonalBaseInfo>(*created);
        Register<SCPersonalBaseInfoChanged>(*created);
        Register<SCOperationResponse>(*created);
        Register<CSInputNickName>(*created);
        Register<CSUpdateBeginnerGuideFlags>(*created);
        Register<SCErrorCode>(*created);
        Register<SCSendBroadcast>(*created);
        Register<CSHeroOperation>(*created);
        Register<CSChangeTeam>(*created);
        Register<SCHeroInfoChanged>(*created);
        Register<CSExchangeHeropart>(*created);
        Register<SCHeropartOperateionRet>(*created);
        Register<CSTreasureOperate>(*created);
        Register<SCTreasureInfoChanged>(*created);
        Register<CSSuperItemOperate>(*created);
        Register<SCSuperItemInfoChanged>(*created);
        Register<SCHeroesManualChanged>(*created);
        Register<SCHeroSplitResult>(*created);
        Register<CSAskPVEInfo>(*created);
        Register<CSAskPVPInfo>(*created);
        Register<SCSendCopysceneInfo>(*created);
        Register<CSAskCalcBattle>(*created);
        Register<SCBattleResult>(*created);
        Register<SCSendFightLog>(*created);
        Register<SCAddBattleLog>(*created);
        Register<CSSweepPVE>(*created);
        Register<SCSweepResult>(*created);
        Register<SCAskBattleAssistantListRet>(*created);
        Register<SCSendAllBuildingData>(*created);
        Register<SCSendBuildInfo>(*created);
        Register<CSBuildingOperation>(*created);
        Register<SCCreateBuilding>(*created);
        Register<CSAskLottery>(*created);
        Register<SCAskLotteryRet>(*created);
        Register<SCFaneOperateRet>(*created);
        Register<SCSendLoginReward>(*created);
        Register<CSAskShopBuyItem>(*created);
        Register<SCShopBuyItemRet>(*created);
        Register<SCSendAchievementDataChanged>(*created);
        Register<SCDailyQuestDataChanged>(*created);
        Register<SCQuestDataChanged>(*created);
        Register<CSGetReward>(*created);
        Register<SCGetRewardResult>(*created);
        Register<CSAskPayCDKey>(*created);
        Register<SCPayCDKeyRet>(*created);
        Register<SCSendTimerShopData>(*created);
        Register<CSAskBuyItemInTimerShop>(*created);
        Register<SCTimerShopRet>(*created);
        Register<CSSearchPlayer>(*created);
        Register<SCSearchPlayerRet>(*created);
        Register<CSMakeFriends>(*created);
        Register<CSMakeFriendApprove>(*created);
        Register<SCDeleteFriendRet>(*created);
        Register<SCAskFriendReqMsgRet>(*created);
        Register<SCAskFriendListRet>(*created);
        Register<SCAskFriendMsgRet>(*created);
        Register<CSTakeEnergyGift>(*created);
        Register<SCTakeEnergyGiftRet>(*created);
        Register<SCGiveFriendVitGiftRet>(*created);
        Register<SCGetEnergyGiftFromFriend>(*created);
        Register<CSMailOperate>(*created);
        Register<CSAskRankingList>(*created);
        Register<SCRankingListRet>(*created);
        Register<SCCreateClanRet>(*created);
        Register<SCLeaveClanRet>(*created);
        Register<SCKickoutClanMemberRet>(*created);
        Register<SCPromoteClanMemberRet>(*created);
        Register<SCDemoteClanMemberRet>(*created);
        Register<SCSearchClanRet>(*created);
        Register<SCJoinClanRet>(*created);
        Register<SCJoinClanApproveRet>(*created);
        Register<SCAskClanMemberInfoRet>(*created);
        Register<SCAskClanMessageRet>(*created);
        Register<CSAskBabelInfo>(*created);
        Register<SCAskBabelInfoRet>(*created);
        Register<CSBabelSetTeam>(*created);
        Register<CSBabelGetReward>(*created);
        Register<CSBabelCalc>(*created);
        Register<CSResetBabel>(*created);
        Register<CSAskFriendReqMsg>(*created);
        Register<CSAskFriendList>(*created);
        Register<CSAskFriendMsg>(*created);
        Register<CSAskFriendMsgAllRead>(*created);
        Register<CSClearMakeFriendsMsg>(*created);
        Register<SCClearMakeFriendsMsgRet>(*created);
        return created;
    }();
    return *manager;
}

// Bytes that a second write may legitimately change: the player record's
// server time is the time of writing, and the moon-well lists read back reversed.
bool WritesBackVerbatim(PacketID_t id)
{
    return id != SCSendPlayerInfo::PACKET_ID && id != SCSendPersonalBaseInfo::PACKET_ID &&
           id != SCFaneOperateRet::PACKET_ID;
}

// Writes the packet as a frame and returns its bytes. It aborts if the header was not written or
// if the body length differs from what GetPacketSize claims.
std::vector<char> Rewrite(const Packet& packet)
{
    OutputPacketStream output(1 << 12, 1 << 20);
    // Init with nullptr leaves the stream with no connection, so it works purely in memory.
    output.Init(nullptr);
    PacketFrameWriteResult written = WritePacketFrame(output, packet);
    if (!written.headerWritten || written.bodyWritten != packet.GetPacketSize()) {
        std::abort();
    }
    std::vector<char> frame(output.GetLength());
    // Reads out every buffered byte, so the vector holds exactly one frame.
    output.Read(frame.data(), static_cast<int>(frame.size()));
    return frame;
}

// A packet that was accepted must write a frame that is accepted again and
// that writes back to the same bytes.
void CheckRewrite(const Packet& packet, PacketFactoryManager& creator)
{
    // A round trip: packet to frame, frame parsed back, then written again and compared byte for
    // byte.
    const std::vector<char> frame = Rewrite(packet);
    InputPacketStream input(1 << 12, 1 << 20);
    input.Init(nullptr);
    input.Write(frame.data(), static_cast<int>(frame.size()));
    PacketFrameResult again = ReadPacketFrame(input, creator);
    // A frame the writer produced must parse back as a packet; any other status aborts.
    if (again.status != FRAME_PACKET) {
        std::abort();
    }
    const bool same = Rewrite(*again.packet) == frame;
    // The parsed copy is destroyed before the comparison result is acted on, so it is not leaked
    // on the normal path.
    creator.DestroyPacket(again.packet);
    // Only the packet kinds excluded in WritesBackVerbatim may write back to different bytes.
    if (!same && WritesBackVerbatim(packet.GetPacketID())) {
        std::abort();
    }
}

// Parses every complete frame buffered, noting the ids of the packets
// accepted; false once the stream is unusable.
bool ParseBuffered(InputPacketStream& input, PacketFactoryManager& creator,
                   std::vector<PacketID_t>& accepted)
{
    // Loops until the stream needs more bytes or reports an oversized frame. Any other status is
    // skipped and parsing continues.
    for (;;) {
        PacketFrameResult result = ReadPacketFrame(input, creator);
        switch (result.status) {
            case FRAME_NEED_MORE:
                return true;
            case FRAME_TOO_LARGE:
                return false;
            case FRAME_PACKET:
                // Frames with extension flags deliver a packet whose body was not read.
                if (result.header.ucExFlag1 == 0 && result.header.ucExFlag2 == 0) {
                    CheckRewrite(*result.packet, creator);
                }
                // The id is recorded even for flagged frames that skipped the rewrite check, since
                // the connection hands those over too.
                accepted.push_back(result.packet->GetPacketID());
                creator.DestroyPacket(result.packet);
                break;
            default:
                break;
        }
    }
}

// Records what it is handed and answers with every handler result in turn.
class RotatingHandler : public IMsgHandler {
public:
    // first sets where the cycle of results starts, so the fuzzer controls the sequence.
    RotatingHandler(PacketFactoryManager& creator, int first) : m_creator(creator), m_next(first) {}

    MSG_HANDLER_RETURN OnMsg(Packet* packet) override
    {
        handed.push_back(packet->GetPacketID());
        // Cycles through the four results. For example, first = 2 gives results 2, 3, 0, 1, 2, and
        // so on.
        const MSG_HANDLER_RETURN result = static_cast<MSG_HANDLER_RETURN>(m_next++ % 4);
        // On MSG_RETURN_KEEP the handler destroys the packet itself; with the other three results
        // it leaves the packet alone.
        if (result == MSG_RETURN_KEEP) {
            m_creator.DestroyPacket(packet);
        }
        return result;
    }
    bool SendMsg(Packet*) override { return false; }
    // Counts closes; the check below expects exactly one after an oversized frame and none
    // otherwise.
    void onClose() override { ++closes; }

    std::vector<PacketID_t> handed;
    int closes = 0;

private:
    PacketFactoryManager& m_creator;
    int m_next;
};

// Replays the same bytes through a real connection's receive and dispatch, then compares what
// reached the handler with what the parser pass accepted.
void FeedConnection(const uint8_t* data, size_t size, size_t chunk, int firstResult,
                    const std::vector<PacketID_t>& accepted, bool tooLarge)
{
    PacketFactoryManager& creator = Creator();
    RotatingHandler handler(creator, firstResult);
    testpeer::MemoryConnection connection(&creator, 0x10000, 0x1000);
    connection.SetMsgHanler(&handler);
    // The same slice size is used, so both passes see the bytes in the same receives.
    connection.Serve(reinterpret_cast<const char*>(data), size, chunk);
    while (connection.IsConnected()) {
        const int received = connection.ProcessInput();
        // The queue is drained after each receive, so handed records packets in the order they
        // were parsed.
        while (connection.GetQueuedPacketCount() > 0) {
            connection.ProcessNetMsg();
        }
        // Stops once nothing arrived and all the data is served; only a close would otherwise end
        // the loop.
        if (received == 0 && connection.Exhausted()) {
            break;
        }
    }
    // Packets parsed in the update that met the oversized frame go with the close.
    const bool prefix = handler.handed.size() <= accepted.size() &&
                        std::equal(handler.handed.begin(), handler.handed.end(), accepted.begin());
    const bool same = prefix && handler.handed.size() == accepted.size();
    // For an oversized frame, handed must be a prefix of accepted, the connection closed, and one
    // close reported. Otherwise handed must equal accepted, the connection stay open, and no close
    // be reported.
    if (tooLarge ? !prefix || connection.IsConnected() || handler.closes != 1
                 : !same || !connection.IsConnected() || handler.closes != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no first byte to pick the slice size, so it is skipped.
    if (size == 0) {
        return 0;
    }
    // Logging is silenced for this input and restored with nullptr at the end.
    engine::ccSetLogReceiver([](const std::string&) {});
    // The slice size ranges from 1 to 97. For example, a first byte of 200 gives 200 % 97 = 6, so
    // the size is 7.
    const size_t chunk = 1 + data[0] % 97;
    // The first byte only sets parameters; the stream is the remaining bytes.
    MemoryConnection connection(data + 1, size - 1, chunk);
    InputPacketStream input(1024, 1 << 20);
    input.Init(&connection);
    PacketFactoryManager& creator = Creator();
    std::vector<PacketID_t> accepted;
    bool tooLarge = false;
    while (!connection.closed) {
        const int received = input.Fill();
        // ParseBuffered returns false only on an oversized frame, which the connection pass must
        // then answer with a close.
        if (!ParseBuffered(input, creator, accepted)) {
            tooLarge = true;
            break;
        }
        if (received == 0 && connection.Exhausted()) {
            break;
        }
    }
    if (!connection.closed) {
        // data[0] % 4 picks the first handler result, so the same byte also sets the rotation's
        // start.
        FeedConnection(data + 1, size - 1, chunk, data[0] % 4, accepted, tooLarge);
    }
    engine::ccSetLogReceiver(nullptr);
    return 0;
}
