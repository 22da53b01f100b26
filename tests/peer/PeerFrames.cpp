/*
 * Turns packets into wire frames and back through the project's stream and frame functions, and
 * builds hand-made headers and little-endian fields for malformed or golden frames. It also
 * registers the client packet classes a scripted server reads, and gives readable class names for
 * reports. FrameBytes and ReadWholeFrame each work on a fresh stream made one byte larger than the
 * frame.
 */
#include "tests/peer/PeerFrames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeartBeatMsg.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "base/PacketFactoryManager.h"
#include "base/PacketStream.h"

namespace testpeer {

PacketFrameResult ReadWholeFrame(const std::string& frame, IPacketCreator& creator)
{
    // The frame is written into a stream of its own, and ReadPacketFrame then reads header and
    // body from it; an empty frame gives a stream of one byte.
    const int length = static_cast<int>(frame.size());
    InputPacketStream stream(length + 1, length + 1);
    stream.Init(nullptr);
    stream.Write(frame.data(), length);
    return ReadPacketFrame(stream, creator);
}

std::string FrameBytes(const Packet& packet)
{
    // The frame is the header followed by the body, so a 12-byte body gives PacketHeader::SIZE +
    // 12.
    const int frameLength = PacketHeader::SIZE + packet.GetPacketSize();
    OutputPacketStream stream(frameLength + 1, frameLength + 1);
    stream.Init(nullptr);
    WritePacketFrame(stream, packet);
    // The string is sized to what WritePacketFrame actually put in the stream, then filled by
    // reading it back out.
    std::string bytes(stream.GetLength(), '\0');
    stream.Read(&bytes[0], static_cast<int>(bytes.size()));
    return bytes;
}

std::string RawHeader(uint16_t id, uint32_t length, uint16_t index, uint8_t exFlag1,
                      uint8_t exFlag2)
{
    PacketHeader header;
    header.usPacketID = id;
    header.uiLength = length;
    header.usIndex = index;
    header.ucExFlag1 = exFlag1;
    header.ucExFlag2 = exFlag2;
    unsigned char bytes[PacketHeader::SIZE];
    // Encode lays the fields out as the wire header, whatever their values, so the length may
    // disagree with any body that follows.
    header.Encode(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string RawFrame(uint16_t id, const std::string& body, uint16_t index)
{
    // The length comes from the body's size, so only the id or index can break the rules.
    return RawHeader(id, static_cast<uint32_t>(body.size()), index) + body;
}

std::string Int32Bytes(int32_t value)
{
    // Going through unsigned keeps the shifts defined for negative values; low byte first, so 258
    // gives 02 01 00 00 and -1 gives FF FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(value);
    const char bytes[] = {static_cast<char>(bits), static_cast<char>(bits >> 8),
                          static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    return std::string(bytes, sizeof bytes);
}

std::string StringBytes(const std::string& text)
{
    // A 32-bit length followed by the text with no terminator: "ab" gives 02 00 00 00 'a' 'b'.
    return Int32Bytes(static_cast<int32_t>(text.size())) + text;
}

namespace {

// The fold expression registers one new factory per type, in the order listed.
template <typename... T>
void RegisterAll(PacketFactoryManager& creator)
{
    (creator.RegisterFactory(new PacketFactory_T<T>(), nullptr), ...);
}

}  // namespace

std::unique_ptr<PacketFactoryManager> MakeClientPacketCreator()
{
    auto creator = std::make_unique<PacketFactoryManager>();
    // The table is initialised before any factory is registered into it.
    creator->Init(150);
    RegisterAll<HeartBeatMsg, CLAskLogin, CSAskLoginGame, CSAskReconnectGame, CSAskPlayerInfo,
                CSAskEnterPersonalBase, CSBuildingOperation, CSAskPVEInfo, CSAskPVPInfo,
                CSAskCalcBattle, CSExchangeHeropart, CSAskLottery, CSSweepPVE, CSSuperItemOperate,
                CSTreasureOperate, CSAskShopBuyItem, CSAskBabelInfo, CSBabelSetTeam,
                CSBabelGetReward, CSBabelCalc, CSResetBabel, CSChangeTeam, CSInputNickName,
                CSUpdateBeginnerGuideFlags, CSAskFriendMsgAllRead, CSGetReward, CSHeroOperation,
                CSSearchPlayer, CSMakeFriends, CSMakeFriendApprove, CSDeleteFriends,
                CSAskFriendReqMsg, CSAskFriendList, CSAskFriendMsg, CSAskPayCDKey,
                CSClearMakeFriendsMsg, CSMailOperate, CSGiveEnergGift, CSTakeEnergyGift,
                CSAskRankingList, CSAskBuyItemInTimerShop>(*creator);
    return creator;
}

std::string PacketName(const Packet& packet)
{
    const char* mangled = typeid(packet).name();
    int status = 0;
    // On failure __cxa_demangle returns null with a nonzero status, and the mangled name is used
    // instead; free on null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace testpeer
