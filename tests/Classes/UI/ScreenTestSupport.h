#ifndef TESTS_CLASSES_UI_SCREENTESTSUPPORT_H
#define TESTS_CLASSES_UI_SCREENTESTSUPPORT_H

// A started game with a running scene on the off-screen context, a content folder that the
// content kit fills with the layouts a test names, a recorder of the game events the screens
// queue, and the server's side: the requests sent, replies received through the real handlers,
// the server's clock, in UTC.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/data/GameSettingData.h"
#include "engine/actions/CCActionManager.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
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

// One started game for all the screen tests of a program. The director, its view on the
// off-screen context and its caches (textures, shaders, sprite frames, found files) stay from
// test to test, and the tables and configuration the game read stay for the tests of a suite:
// the content folder is written once per suite (`writeSuiteContent`, then the tables with the
// suite's `Customise`) and then read by the game again. Each test gets a game restarted on that
// configuration, so a new state machine, event queue, network manager, data center with its
// player, building manager and server clock, and its own scene; the settings and saved files
// of the test before are gone. What a test leaves in the director (its scene's nodes, touch
// delegates, actions, timers of its nodes) goes when it ends.
class ScreenFixture : public gametest::StartedGameTest {
public:
    static void SetUpTestSuite() { s_suiteContentWritten = false; }

protected:
    // Content the whole suite reads, written before the tables (which then win where both
    // write one).
    virtual bool writeSuiteContent(contentkit::ContentFolder& /*content*/) { return true; }

    void SetUp() override
    {
        director = engine::CCDirector::sharedDirector();
        director->setClock([this] { return clock.now(); });
        // Layers and labels compile their shaders when made.
        ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr);
        game = Game::sharedGame();
        const bool newContent = !s_suiteContentWritten;
        if (newContent) {
            writeContent();
            if (HasFatalFailure()) {
                return;
            }
        } else {
            for (const char* written : {"home", "data", "writable"}) {
                folder.Remove(written);
            }
        }
        engine::CCUserDefault::purgeSharedUserDefault();
        engine::CCSettingsStore::purgeSharedStore();
        if (director->getOpenGLView() != &s_view) {
            takeDirector();
        }
        engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        startGame(newContent);
        director->getScheduler()->scheduleUpdateForTarget(game, 0, false);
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
        if (engine::CCScene* running = director->getRunningScene()) {
            running->removeAllChildrenWithCleanup(true);
        }
        if (scene != nullptr) {
            scene->removeAllChildrenWithCleanup(true);
        }
        engine::releaseIfSet(scene);
        director->getTouchDispatcher()->removeAllDelegates();
        director->getActionManager()->removeAllActions();
        director->getScheduler()->unscheduleUpdateForTarget(game);
        m_requests.reset();
        game->shutdown();
        BeginnerGuideLayer::CleanUp();
        UITreasureCard::purgeItemLayout();
        UIHeroCardBase::purgeCachedModels();
        engine::extension::ActionManager::shareManager()->releaseActions();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        // What the test made and let go of goes now, while what it points at still lives.
        engine::CCPoolManager::sharedPoolManager()->pop();
        // The test's clock goes with it.
        director->setClock(nullptr);
    }

    // Writes the layouts of the manifests with those names, and the pictures the screens load.
    // What a test of the suite wrote before and no test changed since stays as it is.
    void writeLayouts(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            writeOnce(name, [&name](contentkit::ContentFolder& content) {
                return contentkit::WriteLayout(content, name);
            });
        }
        writeOnce("item pictures", [](contentkit::ContentFolder& content) {
            bool written = true;
            for (const char* picture : {"item/item_gold_01.png", "item/item_diamond.png",
                                        "item/item_moon.png", "item/item_exp.png"}) {
                written = contentkit::WritePicture(content, picture, 48, 48) && written;
            }
            return written;
        });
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

    // What the screens sent, read back as frames (packet id, body bytes and the request the
    // body decodes to). The first call gives the game a network manager on a memory connection,
    // so a test that never asks keeps the game's own.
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
    // The program's content folder, written anew for each suite.
    const tablefixture::TreeFolder& folder = programFolder();

private:
    // What the program's screen tests hold until the program ends: its end is the end of the
    // test program, not of a suite, so it is a global test environment.
    class ProgramEnd : public ::testing::Environment {
    public:
        void TearDown() override
        {
            if (s_folder == nullptr) {
                return;
            }
            Game::sharedGame()->shutdown();
            gUnloadAllTables();
            engine::CCUserDefault::purgeSharedUserDefault();
            engine::CCSettingsStore::purgeSharedStore();
            dropDirector();
            s_folder.reset();
        }
    };

    static const tablefixture::TreeFolder& programFolder()
    {
        if (s_folder == nullptr) {
            s_folder = std::make_unique<tablefixture::TreeFolder>();
            ::setenv("HOME", (*s_folder / "home").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (*s_folder / "data").c_str(), 1);
        }
        return *s_folder;
    }

    // Purges the director, with every cache of what the content folder held, when it is ours.
    static void dropDirector()
    {
        engine::CCDirector* current = engine::CCDirector::sharedDirector();
        if (current->getOpenGLView() == &s_view) {
            current->end();
            current->mainLoop();
        }
    }

    // The suite's content in an emptied folder; the director goes with what it cached of the
    // suite before.
    void writeContent()
    {
        dropDirector();
        director = engine::CCDirector::sharedDirector();
        director->setClock([this] { return clock.now(); });
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::filesystem::remove_all(entry.path(), error);
            ASSERT_FALSE(error) << entry.path() << ": " << error.message();
        }
        s_written.clear();
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(writeSuiteContent(content));
        folder.Write(Content());
        s_suiteContentWritten = true;
    }

    // A director that is not ours yet (the program's first, or a new one after a purge): it
    // finds files in the content folder and draws through the program's view.
    void takeDirector()
    {
        folder.Use();
        const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        s_view.designSize = engine::CCSize(640, 960);
        s_view.surface =
            engine::CCSize(static_cast<float>(gl->width()), static_cast<float>(gl->height()));
        director->setOpenGLView(&s_view);
    }

    // The game reads its tables and configuration when the suite's content is new, and is
    // restarted on them for each test after that.
    void startGame(bool newContent)
    {
        if (newContent) {
            gUnloadAllTables();
            game->Instance();
        } else {
            game->restart();
        }
        PrepareStartedGame();
    }

    // The size and time of change of each file one write made, by path.
    using FileStamps =
        std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;

    static FileStamps stampsOf(const contentkit::ContentFolder& content)
    {
        FileStamps stamps;
        for (const std::string& written : content.Written()) {
            const std::string path = content.Path(written);
            std::error_code error;
            stamps[path] = {std::filesystem::file_size(path, error),
                            std::filesystem::last_write_time(path, error)};
        }
        return stamps;
    }

    static bool unchanged(const FileStamps& stamps)
    {
        for (const auto& [path, stamp] : stamps) {
            std::error_code error;
            const auto size = std::filesystem::file_size(path, error);
            if (error || size != stamp.first ||
                std::filesystem::last_write_time(path, error) != stamp.second || error) {
                return false;
            }
        }
        return true;
    }

    // Writes what `write` writes unless the suite wrote it already and its files are as written;
    // pictures written again are loaded again.
    void writeOnce(const std::string& what,
                   const std::function<bool(contentkit::ContentFolder&)>& write)
    {
        const auto kept = s_written.find(what);
        if (kept != s_written.end() && unchanged(kept->second)) {
            return;
        }
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(write(content)) << what;
        for (const std::string& written : content.Written()) {
            engine::CCTextureCache::sharedTextureCache()->removeTextureForKey(written.c_str());
        }
        s_written[what] = stampsOf(content);
    }

    std::unique_ptr<testing_support::SentRequests> m_requests;
    static inline std::unique_ptr<tablefixture::TreeFolder> s_folder;
    static inline engine_test::FakeView s_view;
    static inline bool s_suiteContentWritten = false;
    // What writeLayouts wrote in the suite, by what it was asked for.
    static inline std::map<std::string, FileStamps> s_written;
    static inline ::testing::Environment* const s_programEnd =
        ::testing::AddGlobalTestEnvironment(new ProgramEnd());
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
