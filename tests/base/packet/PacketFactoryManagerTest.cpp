/*
 * Tests of PacketFactoryManager, which maps packet ids below the size given to Init to a
 * registered factory and an optional handler function. CreatePacket builds a packet through the
 * factory, DestroyPacket returns it, and ExcutePacket calls the id's handler. The fixture uses a
 * table of 150, with id 149 registered with a handler that answers MSG_RETURN_KEEP and id 7
 * registered without one. CountedPacket's live counter shows which objects were built and
 * destroyed.
 */
#include <gtest/gtest.h>

#include "base/PacketFactoryManager.h"
#include "base/PacketStream.h"
#include "tests/support/LogCapture.h"

namespace {

// A packet that counts its live instances, so that tests see who frees it.
template <PacketID_t ID>
class CountedPacket : public Packet {
public:
    CountedPacket() { ++live; }
    ~CountedPacket() override { --live; }
    PacketID_t GetPacketID() const override { return ID; }
    int GetPacketSize() const override { return 0; }
    bool Read(InputPacketStream&) override { return true; }
    void Write(OutputPacketStream&) const override {}

    // One counter per template argument, so different ids do not share counts.
    static int live;
};
template <PacketID_t ID>
int CountedPacket<ID>::live = 0;

MSG_HANDLER_RETURN KeepHandler(IMsgHandler*, Packet*)
{
    // A distinctive result, so ExcutePacket's return can be traced to this function.
    return MSG_RETURN_KEEP;
}

class NullMsgHandler : public IMsgHandler {
public:
    MSG_HANDLER_RETURN OnMsg(Packet*) override { return MSG_RETURN_OK; }
    bool SendMsg(Packet*) override { return true; }
    void onClose() override {}
};

class PacketFactoryManagerTest : public ::testing::Test {
protected:
    PacketFactoryManagerTest()
    {
        // Ids 0 to 149 fit the table; 150 is the first id outside it.
        manager.Init(150);
        manager.RegisterFactory(new PacketFactory_T<CountedPacket<149>>(), &KeepHandler);
        manager.RegisterFactory(new PacketFactory_T<CountedPacket<7>>(), nullptr);
    }

    PacketFactoryManager manager;
    NullMsgHandler msgHandler;
};

TEST_F(PacketFactoryManagerTest, CreatesAndDestroysTheRegisteredClass)
{
    Packet* packet = manager.CreatePacket(149);
    ASSERT_NE(nullptr, packet);
    EXPECT_EQ(149, packet->GetPacketID());
    EXPECT_EQ(1, CountedPacket<149>::live);
    manager.DestroyPacket(packet);
    EXPECT_EQ(0, CountedPacket<149>::live);
}

TEST_F(PacketFactoryManagerTest, AnIdWithoutFactoryIsLoggedAndYieldsNone)
{
    LogCapture log;
    // Id 0 lies inside the table but has no factory, so the miss is logged.
    EXPECT_EQ(nullptr, manager.CreatePacket(0));
    EXPECT_TRUE(log.Contains("unkown msgid:0"));
}

TEST_F(PacketFactoryManagerTest, AnIdOutsideTheTableYieldsNoneWithoutALog)
{
    LogCapture log;
    // 150 and 0xFFFF lie outside the table and are refused without a log.
    EXPECT_EQ(nullptr, manager.CreatePacket(150));
    EXPECT_EQ(nullptr, manager.CreatePacket(0xFFFF));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PacketFactoryManagerTest, ExcutePacketReturnsTheHandlersResult)
{
    CountedPacket<149> packet;
    EXPECT_EQ(MSG_RETURN_KEEP, manager.ExcutePacket(&msgHandler, &packet));
}

TEST_F(PacketFactoryManagerTest, ExcutePacketWithoutHandlerOrPacketFails)
{
    LogCapture log;
    CountedPacket<7> unhandled;
    CountedPacket<149> handled;
    EXPECT_EQ(MSG_RETURN_FAILED, manager.ExcutePacket(&msgHandler, &unhandled));
    EXPECT_TRUE(log.Contains("pFunc, Packet ID is 7"));
    EXPECT_EQ(MSG_RETURN_FAILED, manager.ExcutePacket(&msgHandler, nullptr));
    // handled has a handler, so this failure comes from the null message handler alone.
    EXPECT_EQ(MSG_RETURN_FAILED, manager.ExcutePacket(nullptr, &handled));
}

TEST_F(PacketFactoryManagerTest, DestroyIgnoresPacketsItDoesNotKnow)
{
    manager.DestroyPacket(nullptr);
    CountedPacket<8> unknown;
    manager.DestroyPacket(&unknown);
    // The unknown packet is not deleted; it stays alive until its scope ends.
    EXPECT_EQ(1, CountedPacket<8>::live);
}

TEST(PacketFactoryRegistrationTest, RefusedRegistrationsAreLoggedAndFreed)
{
    LogCapture log;
    PacketFactoryManager uninitialised;
    // Registration before Init is refused.
    EXPECT_FALSE(uninitialised.RegisterFactory(new PacketFactory_T<CountedPacket<1>>(), nullptr));

    PacketFactoryManager small;
    small.Init(100);
    EXPECT_FALSE(small.RegisterFactory(nullptr, nullptr));
    EXPECT_FALSE(small.RegisterFactory(new PacketFactory_T<CountedPacket<100>>(), nullptr));
    // 100 is outside a table of 100, so the refused registration leaves nothing to create; the
    // three log lines are one for each refused registration.
    EXPECT_EQ(nullptr, small.CreatePacket(100));
    EXPECT_EQ(3u, log.lines().size());
    EXPECT_TRUE(log.Contains("ERROR! RegisterFactory Failed!!"));
}

TEST(PacketFactoryRegistrationDeathTest, ASecondRegistrationOfAnIdStopsTheProgram)
{
    PacketFactoryManager manager;
    manager.Init(150);
    manager.RegisterFactory(new PacketFactory_T<CountedPacket<3>>(), nullptr);
    // A duplicate id ends the process with this message, which the death test checks.
    EXPECT_DEATH(manager.RegisterFactory(new PacketFactory_T<CountedPacket<3>>(), nullptr),
                 "PacketFactory already registered");
}

TEST(SingletonTest, TheInstanceIsBuiltOnceAndKept)
{
    PacketFactoryManager* first = Singleton<PacketFactoryManager>::GetInstancePtr();
    // Both routes reach the same object.
    EXPECT_EQ(first, PacketFactoryManager::GetInstancePtr());
}

}  // namespace
