/*
 * Tests the byte layout of the mail, friend, clan and ranking packets by reading hand-built bodies
 * and writing records back. Bodies are assembled with the chained Bytes writer. Records are read
 * with ReadsWhole or ReadBodyInto and written with WriteBody, and a test usually checks both the
 * fields read and that writing gives back the same bytes. MailHead lays down the fixed part of a
 * mail for the mail tests, and Samples.h supplies filled records where a test starts from a record
 * instead of from bytes.
 */
#include <gtest/gtest.h>

#include "PacketTestSupport.h"
#include "Public/Packets/SocialPackets.h"
#include "Samples.h"

using namespace packet_test;

namespace {

// A mail on the wire up to its attachment flag.
Bytes& MailHead(Bytes& wire, const std::string& text, uint8_t attachFlag)
{
    // The head takes 137 bytes plus the text length: 26 bytes up to and including the length byte,
    // then 4+4+40+51+1+1+1+4+4+1 after the text, so an empty text gives the size of an empty mail.
    return wire.u8(1)
        .i32(21)
        .i64(1420000000LL)
        .i64(-1)
        .i32(11)
        .u8(static_cast<uint8_t>(text.size()))
        .text(text)
        .i32(-1)
        .i32(4242)
        .field("sender", 40)
        .field("title", 51)
        .u8(33)
        .u8(2)
        .u8(1)
        .i32(6)
        .i32(1419999999)
        .u8(attachFlag);
}

TEST(MailRecord, EightBitCountedTextAndTheReadFlagAfterBytesAB)
{
    Bytes body;
    // SCMail has an int and a byte ahead of the mail, and the byte after the mail's zero
    // attachment flag is read as m_ucOperation.
    body.i32(-1).u8(0);
    MailHead(body, "hello", 0).u8(1);
    SCMail packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    const Mail& mail = packet.m_Mail;
    EXPECT_EQ(mail.m_ucCategory, 1);
    EXPECT_EQ(mail.m_nIdA, 21);
    EXPECT_EQ(mail.m_llTime, 1420000000LL);
    EXPECT_EQ(mail.m_nKind, 11);
    EXPECT_EQ(mail.GetText(), "hello");
    EXPECT_EQ(mail.m_nIdB, 4242);
    EXPECT_EQ(mail.GetSenderName(), "sender");
    EXPECT_EQ(mail.GetTitle(), "title");
    EXPECT_EQ(mail.m_ucByteA, 33);
    EXPECT_EQ(mail.m_ucByteB, 2);
    EXPECT_EQ(mail.m_ucRead, 1);
    EXPECT_EQ(mail.m_nSysMailParam, 1419999999);
    EXPECT_FALSE(mail.HasAttachments());
    // With the flag at zero no items are read, so the first slot keeps its default kind of -1.
    EXPECT_EQ(mail.m_aItems[0].m_nKind, -1);
    EXPECT_EQ(packet.m_ucOperation, 1);
    EXPECT_EQ(WriteBody(packet), body.data);
}

TEST(MailRecord, AttachmentsFollowOnlyWhenFlagged)
{
    Bytes body;
    MailHead(body, "0123456789", 1).u8(2).bytes(Hero80(9, 10301, 4));
    for (int i = 0; i < Mail::ITEMS; ++i) {
        body.i32(i == 4 ? -1 : 3).i32(100 + i).i32(i + 1);
    }
    Mail mail;
    const BodyReadResult outcome = ReadBodyInto(mail, body.data);
    ASSERT_TRUE(outcome.ok);
    // The size traces as 137 for the head with an empty text, plus 10 text bytes, 1 attach kind
    // byte, 80 hero bytes and five items of 12 bytes each, which is 288.
    EXPECT_EQ(outcome.consumed, 288);
    EXPECT_EQ(mail.GetWireSize(), 288);
    EXPECT_EQ(mail.m_ucAttachKind, 2);
    EXPECT_EQ(mail.m_AttachHero.m_Guid, HeroGuid(1, 9));
    EXPECT_EQ(mail.m_aItems[3].m_nId, 103);
    EXPECT_EQ(mail.m_aItems[4].m_nKind, -1);
    EXPECT_EQ(WriteBody(mail), body.data);
}

TEST(MailRecord, EmptyMailIsOneHundredThirtySevenBytes)
{
    EXPECT_EQ(WriteBody(Mail()).size(), 137u);
    EXPECT_EQ(Mail().GetWireSize(), 137);
}

TEST(MailRecord, TextIsKeptWithinItsField)
{
    Mail mail;
    mail.SetText(std::string(200, 'x'));
    // SetText keeps at most 128 characters, so a 200-character text leaves a length of 128.
    EXPECT_EQ(mail.m_ucTextLength, 128);
    EXPECT_EQ(mail.GetText(), std::string(128, 'x'));
    mail.m_ucTextLength = 250;  // set directly past the field's limit
    // GetText caps the length at 128 even when m_ucTextLength says more, and the written body
    // still has the size GetWireSize reports.
    EXPECT_EQ(mail.GetText().size(), 128u);
    EXPECT_EQ(static_cast<int>(WriteBody(mail).size()), mail.GetWireSize());
}

TEST(MailLists, SizeIsTheSumOfEachMailsOwnSize)
{
    SCAskFriendReqMsgRet packet;
    packet.m_vecMails = {SampleMail(1, 3, false), SampleMail(2, 40, false)};
    // Eight bytes of packet fields precede the mails, and each mail adds 137 bytes plus its text
    // length.
    EXPECT_EQ(packet.GetPacketSize(), 8 + (137 + 3) + (137 + 40));
    SCAskFriendReqMsgRet received;
    ASSERT_TRUE(ReadsWhole(received, WriteBody(packet)));
    ASSERT_EQ(received.m_vecMails.size(), 2u);
    EXPECT_EQ(received.m_vecMails[1].GetText(), std::string(40, 't'));
}

TEST(MailOperate, CarriesTheIdentityTriple)
{
    CSMailOperate packet;
    packet.SetMail(SampleMail(7, 0, false));
    packet.m_nOperation = CSMailOperate::OP_TAKE_ATTACHMENTS;
    // The operation writes idB, the time, the operation code and idA, which for SampleMail(7, ...)
    // are 4242, 1420000007, 1 and 7.
    EXPECT_EQ(WriteBody(packet), Bytes().i32(4242).i64(1420000007LL).i32(1).i32(7).data);
}

TEST(Friends, EmptyFriendListIsTwelveBytesAndGiftMapsAreKeyed)
{
    SCAskFriendListRet empty;
    // Three zero ints make an empty reply: a leading field and two zero map counts.
    ASSERT_TRUE(ReadsWhole(empty, Bytes().i32(0).i32(0).i32(0)));

    SCAskFriendListRet packet;
    ASSERT_TRUE(ReadsWhole(
        packet, Bytes().i32(0).i32(2).i32(8).i64(500).i32(3).i64(-1).i32(1).i32(8).i32(4)));
    EXPECT_EQ(packet.m_mapGiftTimes, (std::map<int32_t, int64_t>{{3, -1}, {8, 500}}));
    EXPECT_EQ(packet.m_mapGiftCounts, (std::map<int32_t, int32_t>{{8, 4}}));
}

TEST(Friends, RoutedRequestsStartWithEveryIntegerAtMinusOne)
{
    CSDeleteFriends remove;
    remove.m_nFriendId = 55;
    // Only the friend id is set; the other ints keep their -1 default, and the gift request ends
    // with a zero int16.
    EXPECT_EQ(WriteBody(remove), Bytes().i32(-1).i32(55).i32(-1).i32(-1).data);

    CSGiveEnergGift gift;
    gift.m_nFriendId = 66;
    EXPECT_EQ(WriteBody(gift), Bytes().i32(-1).i32(-1).i32(-1).i32(66).i16(0).data);
}

TEST(Friends, SearchSendsTheOwnIdFirst)
{
    CSSearchPlayer packet;
    packet.m_nOwnId = 1;
    packet.m_nSearchedId = 2;
    EXPECT_EQ(WriteBody(packet), Bytes().i32(1).i32(2).data);
}

TEST(Friends, ApprovalReplyFollowsItsRoutingField)
{
    SCMakeFriendApproveRet packet;
    packet.m_Friend = SampleProfile(4);
    const ByteVector body = WriteBody(packet);
    // The body is an 8-byte routing head of -1 and 0 followed by the 145-byte profile, whose name
    // field starts at byte 8.
    ASSERT_EQ(body.size(), 153u);
    EXPECT_EQ(ByteVector(body.begin(), body.begin() + 8), Bytes().i32(-1).i32(0).data);
    EXPECT_EQ(ByteVector(body.begin() + 8, body.begin() + 14), Bytes().text("player").data);
}

TEST(Clans, SearchEntriesAreFoundByIndexWithinTheCount)
{
    Bytes body;
    // Each clan entry is 32 bytes: an id, a 20-byte name, three bytes, the value and one more
    // byte.
    body.i32(0).field("query", 20).i32(2);
    body.i32(70).field("alpha", 20).u8(1).u8(2).u8(3).i32(40).u8(9);
    body.i32(71).field("beta", 20).u8(0).u8(0).u8(0).i32(0).u8(0);
    SCSearchClanRet packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    ASSERT_NE(packet.clanInfo(1), nullptr);
    EXPECT_EQ(packet.clanInfo(0)->GetName(), "alpha");
    EXPECT_EQ(packet.clanInfo(0)->m_nValue, 40);
    EXPECT_EQ(packet.clanInfo(1)->m_nClanId, 71);
    // clanInfo checks the index against the count, so 2 and -1 both give null.
    EXPECT_EQ(packet.clanInfo(2), nullptr);
    EXPECT_EQ(packet.clanInfo(-1), nullptr);
}

TEST(Clans, FixedReplySizes)
{
    // Default-constructed replies still write their full fixed size.
    EXPECT_EQ(WriteBody(SCCreateClanRet()).size(), 139u);
    EXPECT_EQ(WriteBody(SCKickoutClanMemberRet()).size(), 20u);
    EXPECT_EQ(WriteBody(SCPromoteClanMemberRet()).size(), 23u);
    EXPECT_EQ(WriteBody(SCDemoteClanMemberRet()).size(), 21u);
    EXPECT_EQ(WriteBody(SCJoinClanRet()).size(), 77u);
    EXPECT_EQ(WriteBody(SCAskClanMemberInfoRet()).size(), 139u);
}

TEST(Clans, PromotionNamesBothMembersAndTheirLevels)
{
    SCPromoteClanMemberRet packet;
    // A leading int, byte and int come before the two member ids, followed by the clan id and each
    // member's level byte.
    ASSERT_TRUE(ReadsWhole(packet, Bytes().i32(0).u8(1).i32(2).i32(31).i32(32).i32(7).u8(3).u8(1)));
    EXPECT_EQ(packet.m_nMemberA, 31);
    EXPECT_EQ(packet.m_nMemberB, 32);
    EXPECT_EQ(packet.m_nClanId, 7);
    EXPECT_EQ(packet.m_ucLevelA, 3);
    EXPECT_EQ(packet.m_ucLevelB, 1);
}

TEST(Clans, MemberListReadsNamesAndManageLevels)
{
    Bytes body;
    // The header is an int, a 100-byte notice, two ints, a 20-byte clan name, three bytes and the
    // member count.
    body.i32(0).field("notice", 100).i32(1).i32(2).field("clan", 20).u8(0).u8(0).u8(0).i32(1);
    // Each member is an id, a 40-byte name, its manage level and one more byte.
    body.i32(501).field("member", 40).u8(2).u8(0);
    SCAskClanMemberInfoRet packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    ASSERT_EQ(packet.m_vecMembers.size(), 1u);
    EXPECT_EQ(packet.m_vecMembers[0].m_nMemberId, 501);
    EXPECT_EQ(packet.m_vecMembers[0].GetName(), "member");
    EXPECT_EQ(packet.m_vecMembers[0].m_ucManageLevel, 2);
}

TEST(Ranking, RowsCarryAProfileAndFourFieldWiseHeroes)
{
    Bytes body;
    // The 12-byte header is three ints: the second is the own rank and the third is the row count.
    body.i32(2).i32(15).i32(1).i32(999);
    // A row is its value, then a 145-byte profile with an embedded 80-byte hero, then four heroes
    // of 80 bytes, so 4 + 145 + 320 = 469.
    body.field("top", 40).i32(50).i32(8).i64(0).i32(0).bytes(Hero80(1, 10101, 50)).u8(0).i32(0);
    for (int i = 0; i < 4; ++i) {
        body.bytes(Hero80(10 + i, 10201 + i, 40));
    }
    SCRankingListRet packet;
    ASSERT_TRUE(ReadsWhole(packet, body));
    EXPECT_EQ(packet.GetPacketSize(), 12 + 469);
    EXPECT_EQ(packet.m_nOwnRank, 15);
    ASSERT_EQ(packet.m_vecRows.size(), 1u);
    EXPECT_EQ(packet.m_vecRows[0].m_nValue, 999);
    EXPECT_EQ(packet.m_vecRows[0].m_Player.GetName(), "top");
    EXPECT_EQ(packet.m_vecRows[0].m_aHeroes[3].m_nHeroId, 10204);
}

}  // namespace
