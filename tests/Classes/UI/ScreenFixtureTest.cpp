/*
 * Checks ScreenFixture itself by calling TearDown and SetUp inside one test body. State a test
 * leaves behind in the player data, event queue, server clock, request capture, scene, user
 * defaults and guide step must be gone for the next test. Textures in the director's cache stay,
 * and captured requests decode back into their packet classes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/network/NetWorkManager.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/Classes/UI/ScreenTestSupport.h"

namespace {

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    // Sets the protected static step that BeginnerGuideLayer keeps; the fixture must reset it to
    // -1.
    static void Step(int step) { s_nCurStep = step; }
};

// The fixture every screen test shares, checked by ending a test and starting the next inside
// one test body.
class ScreenFixtureTest : public screentest::ScreenFixture {
protected:
    PlayerInfo& player() { return game->GetDataCenter()->getPlayerData()->m_playerInfo; }

    void nextTest()
    {
        // The test framework still calls TearDown once more after the body, which undoes this
        // second SetUp.
        TearDown();
        SetUp();
    }
};

TEST_F(ScreenFixtureTest, ATestFindsNothingOfWhatTheTestBeforeLeft)
{
    player().m_nLevel = 42;
    player().SetNickName("someone else");
    game->TransformEvent(EVENT_SYSTEM_TIP, "left in the queue");
    setServerTime(1234);
    requests();
    ASSERT_TRUE(game->GetNetworkManager()->SendNickName("Lancelot"));
    scene->addChild(engine::CCNode::create());
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("left", 7);
    engine::CCUserDefault::sharedUserDefault()->flush();
    GuideAt::Step(104);

    nextTest();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(player().m_nLevel, PlayerInfo().m_nLevel);
    EXPECT_EQ(player().GetNickName(), "试玩者");
    EXPECT_EQ(game->GetEventManager()->GetQueuedCount(), 0u);
    EXPECT_EQ(game->GetServerTimeNow(), deviceSeconds) << "the server's clock is the device's";
    EXPECT_TRUE(requests().frames().empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(engine::CCUserDefault::sharedUserDefault()->getIntegerForKey("left", -1), -1);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), -1);
}

TEST_F(ScreenFixtureTest, WhatTheDirectorLoadedStaysForTheNextTest)
{
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::WritePicture(content, "item/kept.png", 8, 8));
    engine::CCTexture2D* loaded =
        engine::CCTextureCache::sharedTextureCache()->addImage("item/kept.png");
    ASSERT_NE(loaded, nullptr);
    // Retained so the texture outlives the reset and the pointer compared after it still refers to
    // a live object.
    loaded->retain();

    nextTest();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::CCTextureCache::sharedTextureCache()->textureForKey("item/kept.png"), loaded);
    loaded->release();
}

TEST_F(ScreenFixtureTest, RequestsReadBackAsTheirMessages)
{
    requests();
    ASSERT_TRUE(game->GetNetworkManager()->SendNickName("Lancelot"));
    ASSERT_TRUE(game->GetNetworkManager()->SendAskPlayerInfo(77));
    ASSERT_TRUE(game->GetNetworkManager()->SendNickName("Gawain"));

    std::vector<std::string> names;
    // decoded takes only the frames with that packet ID, so the player info request between the
    // two is skipped.
    for (const auto& request : requests().decoded<CSInputNickName>(CSInputNickName::PACKET_ID)) {
        ASSERT_NE(request, nullptr);
        names.push_back(request->m_strNickName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Lancelot", "Gawain"}));
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_EQ(frames.size(), 3u);
    // Frames keep the order they were sent in, so the second one is the player info request.
    const auto* ask = frames[1].as<CSAskPlayerInfo>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_nGuid, 77);
    EXPECT_EQ(frames[1].as<CSInputNickName>(), nullptr) << "a request is only its own class";
}

}  // namespace
