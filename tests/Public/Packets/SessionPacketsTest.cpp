/*
 * Checks the body layout of the session packets: login request and reply, game login, reconnect,
 * broadcast, nickname and the fixed-size packets. Each text travels as a 4-byte count followed by
 * its bytes, with no terminator. The tests pin the exact bytes, the size each packet computes and
 * the length limits: the reader refuses over-long address, key, broadcast and nickname texts,
 * while the writer and setters cut them to fit.
 */
#include <gtest/gtest.h>

#include "Public/Packets/SessionPackets.h"
#include "tests/support/PacketBytes.h"

namespace {

// -1 for the guid, eight empty texts of 4-byte zero counts each (32 bytes) and the channel 3 make
// 40 bytes.
TEST(CLAskLoginTest, EmptyTextsMakeA40ByteBody)
{
    CLAskLogin login;
    login.m_nChannelId = 3;
    const ByteVector expected = Bytes().i32(-1).zeros(32).i32(3).data;
    EXPECT_EQ(expected, BodyOf(login));
    EXPECT_EQ(40, login.GetPacketSize());
}

TEST(CLAskLoginTest, TextsFollowInDeviceOrder)
{
    CLAskLogin login;
    login.m_nGuid = 77;
    login.m_strAccountId = "acc";
    login.m_strToken = "tok";
    login.m_strDeviceId = "id";
    login.m_strDeviceName = "name";
    login.m_strSystemName = "Linux";
    login.m_strSystemVersion = "6.1";
    login.m_strModel = "pc";
    login.m_strLocalizedModel = "PC";
    login.m_nChannelId = 12;
    // Each str adds a 4-byte count and the text bytes, and the eight texts sit between the guid
    // and the channel.
    const ByteVector expected = Bytes()
                                    .i32(77)
                                    .str("acc")
                                    .str("tok")
                                    .str("id")
                                    .str("name")
                                    .str("Linux")
                                    .str("6.1")
                                    .str("pc")
                                    .str("PC")
                                    .i32(12)
                                    .data;
    EXPECT_EQ(expected, BodyOf(login));
    EXPECT_EQ(static_cast<int>(expected.size()), login.GetPacketSize());
    CLAskLogin read;
    ASSERT_TRUE(ReadBodyInto(read, expected).ok);
    EXPECT_EQ("tok", read.m_strToken);
    EXPECT_EQ("PC", read.m_strLocalizedModel);
}

TEST(LCAskLoginRetTest, AddressAndKeyAreReadNulTerminated)
{
    // 12 bytes of guid, second value and port, + 4+8 for the address, + 4+32 for the key = 60.
    const ByteVector body =
        Bytes().i32(1234).i32(-1).i32(8001).str("10.0.0.1").str(std::string(32, 'k')).data;
    ASSERT_EQ(60u, body.size());
    LCAskLoginRet reply;
    BodyReadResult result = ReadBodyInto(reply, body);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(60, result.consumed);
    EXPECT_EQ(60, reply.GetPacketSize());
    EXPECT_EQ(1234, reply.m_nGuid);
    EXPECT_EQ(8001, reply.m_nPort);
    EXPECT_STREQ("10.0.0.1", reply.m_szAddress);
    EXPECT_EQ(std::string(32, 'k'), reply.GetKey());
    EXPECT_EQ(body, BodyOf(reply));
}

struct LoginFieldCase {
    const char* name;
    size_t addressLength;
    size_t keyLength;
    bool accepted;
};

class LCAskLoginRetFieldTest : public ::testing::TestWithParam<LoginFieldCase> {};

// The address must fit 16 bytes and the key 128; 17 or 129 bytes make the read fail.
TEST_P(LCAskLoginRetFieldTest, TextsLongerThanTheirFieldsAreRefused)
{
    const LoginFieldCase& c = GetParam();
    const std::string address(c.addressLength, 'a');
    const std::string key(c.keyLength, 'k');
    // Guid 5, second value 0 and port 1 come ahead of the two counted texts.
    const ByteVector body = Bytes().i32(5).i32(0).i32(1).str(address).str(key).data;
    LCAskLoginRet reply;
    EXPECT_EQ(c.accepted, ReadBodyInto(reply, body).ok);
    if (c.accepted) {
        EXPECT_EQ(address, reply.GetAddress());
        EXPECT_EQ(key, reply.GetKey());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LCAskLoginRetFieldTest,
                         ::testing::Values(LoginFieldCase{"both_full", 16, 128, true},
                                           LoginFieldCase{"long_address", 17, 10, false},
                                           LoginFieldCase{"long_key", 9, 129, false}),
                         [](const ::testing::TestParamInfo<LoginFieldCase>& info) {
                             return info.param.name;
                         });

TEST(LCAskLoginRetTest, SettersCutTextsToTheirFields)
{
    LCAskLoginRet reply;
    reply.SetAddress(std::string(40, 'a'));
    reply.SetKey(std::string(200, 'k'));
    EXPECT_EQ(16u, reply.GetAddress().size());
    EXPECT_EQ(128u, reply.GetKey().size());
    // The setters cut 40 to 16 and 200 to 128; 20 = 12 bytes of fixed values + two 4-byte counts.
    EXPECT_EQ(20 + 16 + 128, reply.GetPacketSize());
    EXPECT_EQ(static_cast<size_t>(reply.GetPacketSize()), BodyOf(reply).size());
}

TEST(CSAskLoginGameTest, GuidKeyAndDeviceId)
{
    CSAskLoginGame login;
    login.m_nGuid = 9;
    login.m_strKey = "secret";
    login.m_strDeviceId = "dev";
    EXPECT_EQ(Bytes().i32(9).str("secret").str("dev").data, BodyOf(login));
    // 4 for the guid + two 4-byte counts = 12, plus the 6 and 3 text bytes.
    EXPECT_EQ(12 + 6 + 3, login.GetPacketSize());
}

TEST(CSAskReconnectGameTest, GuidAndDeviceId)
{
    CSAskReconnectGame reconnect;
    reconnect.m_nGuid = 3;
    reconnect.m_strDeviceId = "abcd";
    EXPECT_EQ(Bytes().i32(3).str("abcd").data, BodyOf(reconnect));
    // 4 for the guid + 4 for the count + 4 text bytes = 12.
    EXPECT_EQ(12, reconnect.GetPacketSize());
}

TEST(SCSendBroadcastTest, WithoutParametersTheBodyIs8Bytes)
{
    SCSendBroadcast broadcast;
    broadcast.m_nKind = 4;
    // The kind, then a zero parameter count with nothing after it.
    EXPECT_EQ(Bytes().i32(4).i32(0).data, BodyOf(broadcast));
    EXPECT_EQ(8, broadcast.GetPacketSize());
}

TEST(SCSendBroadcastTest, ParametersAreCountedTexts)
{
    // Kind 2 and count 2, then texts of 3 and 511 bytes.
    const ByteVector body = Bytes().i32(2).i32(2).str("Lee").str(std::string(511, 'g')).data;
    SCSendBroadcast broadcast;
    BodyReadResult result = ReadBodyInto(broadcast, body);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(static_cast<int>(body.size()), broadcast.GetPacketSize());
    EXPECT_EQ((std::vector<std::string>{"Lee", std::string(511, 'g')}), broadcast.getParams());
}

TEST(SCSendBroadcastTest, AParameterLongerThanItsBufferIsRefusedOrCutWhenSent)
{
    SCSendBroadcast received;
    // A 512-byte parameter fails on read, while a 600-byte one is cut to 511 on write; the kind of
    // a new broadcast is -1.
    EXPECT_FALSE(ReadBodyInto(received, Bytes().i32(2).i32(1).str(std::string(512, 'g')).data).ok);

    SCSendBroadcast sent;
    sent.m_vParams = {std::string(600, 'h')};
    const ByteVector body = BodyOf(sent);
    EXPECT_EQ(Bytes().i32(-1).i32(1).str(std::string(511, 'h')).data, body);
    EXPECT_EQ(static_cast<int>(body.size()), sent.GetPacketSize());
}

struct NickCase {
    const char* name;
    int32_t count;
    bool accepted;
    int consumed;
};

class CSInputNickNameReadTest : public ::testing::TestWithParam<NickCase> {};

TEST_P(CSInputNickNameReadTest, CountsOutsideOneTo511AreRefusedAfterTheCount)
{
    const NickCase& c = GetParam();
    // Zero and negative counts get no text bytes, so the body is just the count.
    const size_t textBytes = c.count > 0 ? static_cast<size_t>(c.count) : 0;
    const ByteVector body = Bytes().i32(c.count).fill(textBytes, 'n').data;
    CSInputNickName nick;
    BodyReadResult result = ReadBodyInto(nick, body);
    EXPECT_EQ(c.accepted, result.ok);
    EXPECT_EQ(c.consumed, result.consumed);
    if (c.accepted) {
        EXPECT_EQ(std::string(textBytes, 'n'), nick.m_strNickName);
    }
}

// Any count outside 1..511 fails after only the 4 count bytes are consumed; accepted counts
// consume 4 plus the text, e.g. 515 for 511.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSInputNickNameReadTest,
    ::testing::Values(NickCase{"one_byte", 1, true, 5}, NickCase{"longest", 511, true, 515},
                      NickCase{"too_long", 512, false, 4}, NickCase{"empty", 0, false, 4},
                      NickCase{"negative", -1, false, 4}),
    [](const ::testing::TestParamInfo<NickCase>& info) { return info.param.name; });

TEST(CSInputNickNameTest, ALongNicknameIsSentCutTo511Bytes)
{
    CSInputNickName nick;
    nick.m_strNickName = std::string(511, 'm');
    // 511 bytes plus the count is 515; three more bytes still send only the first 511.
    EXPECT_EQ(Bytes().str(std::string(511, 'm')).data, BodyOf(nick));
    nick.m_strNickName += "xyz";
    EXPECT_EQ(Bytes().str(std::string(511, 'm')).data, BodyOf(nick));
    EXPECT_EQ(515, nick.GetPacketSize());
}

TEST(FixedSessionPacketsTest, BodiesAreTheirValuesInOrder)
{
    SCAskLoginGameRet loginRet;
    loginRet.m_nGuid = 0x0A0B0C0D;
    // The game-login reply writes -1 before the guid, whereas the error code writes its code
    // before -1.
    EXPECT_EQ(Bytes().i32(-1).i32(0x0A0B0C0D).data, BodyOf(loginRet));
    SCAskReconnectGameRet reconnectRet;
    reconnectRet.m_nResult = 0;
    EXPECT_EQ(Bytes().i32(0).data, BodyOf(reconnectRet));
    SCErrorCode error;
    error.m_nErrorCode = 17;
    EXPECT_EQ(Bytes().i32(17).i32(-1).data, BodyOf(error));
    SCOperationResponse response;
    response.m_nResult = 1;
    response.m_nOperationData = 6;
    EXPECT_EQ(Bytes().i32(1).i32(6).data, BodyOf(response));
    CSUpdateBeginnerGuideFlags flags;
    flags.setFlags(0x00030005);
    EXPECT_EQ(Bytes().i32(0x00030005).data, BodyOf(flags));
}

}  // namespace
