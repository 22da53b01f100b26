#ifndef TESTS_CLASSES_UI_SCREENTESTSUPPORT_H
#define TESTS_CLASSES_UI_SCREENTESTSUPPORT_H

// A started game with a running scene on the off-screen context, a content folder that the
// content kit fills with the layouts a test names, a recorder of the game events the screens
// queue, and the server's side: the requests sent, replies received through the real handlers,
// the server's clock, in UTC.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/GameSettingData.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Action/ActionManager.h"
#include "tests/Classes/Game/GameFixture.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/SentRequests.h"
#include "tests/support/content/ContentKit.h"

namespace screentest {

// Where the game's sounds went, in order.
class RecordingSound : public GameSettingData::SoundOutput {
public:
    void playBackgroundMusic(const char* file, bool) override
    {
        calls.push_back(std::string("music ") + file);
    }
    void stopBackgroundMusic() override { calls.push_back("stop music"); }
    unsigned int playEffect(const char* file, bool) override
    {
        calls.push_back(std::string("effect ") + file);
        return 1;
    }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override { calls.push_back("stop effects"); }
    void preloadEffect(const char*) override {}
    void unloadEffect(const char*) override {}

    std::vector<std::string> calls;
};

// The content folder is written once for the tests of a suite: its first test writes what
// `writeSuiteContent` adds and the tables; every test starts its own game on it, with the settings
// and saved files of the test before removed.
class ScreenFixture : public gametest::GameFixture {
public:
    static void SetUpTestSuite()
    {
        s_suiteFolder = std::make_unique<tablefixture::TreeFolder>();
        s_tablesWritten = false;
    }
    static void TearDownTestSuite() { s_suiteFolder.reset(); }

protected:
    const tablefixture::TreeFolder& contentFolder() const override { return *s_suiteFolder; }
    bool contentWritten() const override { return s_tablesWritten; }

    // Content the whole suite reads, written before the tables (which then win where both
    // write one).
    virtual bool writeSuiteContent(contentkit::ContentFolder& /*content*/) { return true; }

    void SetUp() override
    {
        for (const char* written : {"home", "data", "writable"}) {
            folder.Remove(written);
        }
        if (!s_tablesWritten) {
            contentkit::ContentFolder content(folder.Path());
            ASSERT_TRUE(writeSuiteContent(content));
        }
        GameFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        s_tablesWritten = true;
        ASSERT_TRUE(attachView(640, 960));
        // The splash state shows its own scene at the first update; ours replaces it.
        frame();
        scene = engine::CCScene::create();
        scene->retain();
        director->replaceScene(scene);
        events.beginHandler();
        frame();
        ASSERT_EQ(director->getRunningScene(), scene);
    }

    void TearDown() override
    {
        events.endHandler();
        engine::releaseIfSet(scene);
        UITreasureCard::purgeItemLayout();
        UIHeroCardBase::purgeCachedModels();
        engine::extension::ActionManager::shareManager()->releaseActions();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        GameFixture::TearDown();
    }

    // Writes the layouts of the manifests with those names, and the pictures the screens load.
    void writeLayouts(const std::vector<std::string>& names)
    {
        contentkit::ContentFolder content(folder.Path());
        for (const std::string& name : names) {
            ASSERT_TRUE(contentkit::WriteLayout(content, name)) << name;
        }
        for (const char* picture : {"item/item_gold_01.png", "item/item_diamond.png",
                                    "item/item_moon.png", "item/item_exp.png"}) {
            ASSERT_TRUE(contentkit::WritePicture(content, picture, 48, 48));
        }
    }

    // The first integers of the touch-block events delivered so far, in order.
    std::vector<int> touchBlocks() const
    {
        std::vector<int> values;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_TOUCH_BLOCK) {
                values.push_back(event.nParam1);
            }
        }
        return values;
    }

    // Frames of the given step until the time has passed; queued events arrive in them.
    void step(double seconds, double each = 0.01) { run(seconds, each); }

    // What the screens sent, read back as frames (packet id and body bytes). The first call gives
    // the game a network manager on a memory connection, so a test that never asks keeps the
    // game's own.
    testing_support::SentRequests& requests()
    {
        if (m_requests == nullptr) {
            m_requests = std::make_unique<testing_support::SentRequests>(game);
        }
        return *m_requests;
    }

    // A reply of the server, through the game's own handlers.
    MSG_HANDLER_RETURN receive(Packet& reply) { return game->GetNetworkManager()->OnMsg(&reply); }

    // The server's clock reads `seconds` now and moves on with the device clock.
    void setServerTime(int seconds) { game->OnReceiveServerTime(seconds); }
    // The device clock, and with it the server's, moves on by whole seconds, then one frame.
    void passSeconds(int seconds)
    {
        deviceSeconds += seconds;
        frame();
    }

    engine::CCScene* scene = nullptr;
    gametest::RecordingHandler events;
    // Local dates and times read the same on every machine.
    ScopedTimeZone utc{"UTC"};
    // The suite's folder, in place of the fixture's own.
    const tablefixture::TreeFolder& folder = *s_suiteFolder;

private:
    std::unique_ptr<testing_support::SentRequests> m_requests;
    static inline std::unique_ptr<tablefixture::TreeFolder> s_suiteFolder;
    static inline bool s_tablesWritten = false;
};

// Whether a saved frame shows more than one colour: something was drawn on the clear colour.
inline bool drewSomething()
{
    const std::vector<testing_support::Pixel> pixels =
        testing_support::OffscreenGL::shared()->readFrame();
    std::set<unsigned> colours;
    for (const testing_support::Pixel& pixel : pixels) {
        colours.insert(static_cast<unsigned>(pixel.r) << 16 | pixel.g << 8 | pixel.b);
    }
    return colours.size() > 1;
}

}  // namespace screentest

#endif
