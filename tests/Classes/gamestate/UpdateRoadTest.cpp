// The splash state's update against an update server that fails or misbehaves, on the real update
// screen pressed with a finger: a check that fails ends in the box whose button checks again, the
// check shows how far it has got while it asks the packages' sizes, a download shows how far it
// has got within a package, and a download of which a package failed (or ran out of time) says
// so in a box that tries again or goes on with the content there is. A "client.ini" that names
// no version list says so, in the log and in the box.
#include <limits>

#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "tests/Classes/gamestate/StartUpRoad.h"
#include "tests/peer/UpdateServer.h"
#include "tests/support/Gate.h"
#include "tests/support/LogCapture.h"

using namespace startup_road;
using testpeer::HttpPeerReply;
using testpeer::HttpPeerRequest;
using testpeer::UpdateServer;

namespace {

const char* const kUpdateFailedKey = "IDS_RESOURCE_UPDATE_FAILED";
const char* const kUpdateFailedText = "%d个文件未能更新";
const char* const kDisconnectKey = "IDS_20140812_NETWORK_DISCONNECT";
const char* const kRefusedKey = "IDS_RESOURCE_UPDATE_REFUSED";
const char* const kNoAddressKey = "IDS_RESOURCE_UPDATE_NO_ADDRESS";
const char* const kSizeUnknownKey = "IDS_RESOURCE_UPDATE_SIZE_UNKNOWN";
const char* const kSizeUnknownText = "本次更新文件数量为%d,总大小未知,是否现在更新?";

std::string Prompt(int files, double kilobytes)
{
    char text[256];
    std::snprintf(text, sizeof text, "本次更新文件数量为%d,总大小为%.2fK,是否现在更新?", files,
                  kilobytes);
    return text;
}

class UpdateRoadTest : public StartUpRoadWithScreensTest {
protected:
    using Answer = UpdateServer::Answer;

    void Customise(tablefixture::TableTree& tree) override
    {
        StartUpRoadWithScreensTest::Customise(tree);
        tree.Table(TABLE_DICT)
            .Row({{0, "400"}, {1, kUpdateFailedKey}, {2, kUpdateFailedText}})
            .Row({{0, "401"}, {1, kRefusedKey}, {2, TipText(kRefusedKey)}})
            .Row({{0, "402"}, {1, kNoAddressKey}, {2, TipText(kNoAddressKey)}})
            .Row({{0, "403"}, {1, kSizeUnknownKey}, {2, kSizeUnknownText}});
    }

    std::string ClientIni() override { return testpeer::GameHttpSide::ClientIniFor(server.Port()); }

    ResourcesManager* updater() { return splash()->GetResourcesManager(); }

    // From start-up to the first check, the updater bound by the limits.
    void StartCheck(const ResourcesManager::TransferLimits& limits)
    {
        frame();
        run(GameStateSplash::kShowLogoDelay + 0.1, 1.0 / 60);
        ASSERT_NE(updater(), nullptr);
        updater()->setTransferLimits(limits);
        run(GameStateSplash::kCheckUpdateDelay, 1.0 / 60);
    }

    // The box that is not the one given, once it shows.
    UIMsgBox* AwaitBoxOtherThan(const std::string& text)
    {
        UIMsgBox* box = nullptr;
        RunUntil([&] {
            box = OnScreen<UIMsgBox>();
            return box != nullptr && BoxText(box) != text;
        });
        return box;
    }

    static HttpPeerReply Reply(int status, const std::string& body)
    {
        return UpdateServer::Reply(status, body);
    }

    UpdateServer server;
};

// Each check that fails ends in a box and offers nothing to download: a server out of reach or
// out of time in the box a refused connection shows, a server that answered with nothing to use
// in one that says so; its button checks again, and the check that succeeds goes on.
TEST_F(UpdateRoadTest, EveryFailedCheckEndsInTheBoxWhoseButtonChecksAgain)
{
    const std::string list = UpdateServer::ListOf(2);
    struct Case {
        const char* name;
        Answer answer;
        long checkSeconds;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"a version list answered 500",
         [list](const HttpPeerRequest& r) {
             return UpdateServer::ForTheList(r) ? Reply(500, list) : Reply(200, "zip");
         },
         30, kRefusedKey},
        {"a package whose size is answered 404",
         [list](const HttpPeerRequest& r) {
             return UpdateServer::ForTheList(r) ? Reply(200, list) : Reply(404, "");
         },
         30, kRefusedKey},
        {"a version list trickled a byte a second",
         [list](const HttpPeerRequest& r) {
             HttpPeerReply reply = Reply(200, UpdateServer::ForTheList(r) ? list : "zip");
             reply.drip = std::chrono::seconds(1);
             return reply;
         },
         1, kDisconnectKey},
        {"a version list of 5,000 packages",
         [](const HttpPeerRequest& r) {
             return Reply(200, UpdateServer::ForTheList(r) ? UpdateServer::ListOf(5000) : "zip");
         },
         30, kRefusedKey},
        {"packages announcing the largest size there is",
         [list](const HttpPeerRequest& r) {
             HttpPeerReply reply = Reply(200, UpdateServer::ForTheList(r) ? list : "zip");
             if (!UpdateServer::ForTheList(r)) {
                 reply.announcedLength = std::numeric_limits<long long>::max();
             }
             return reply;
         },
         30, kRefusedKey},
    };
    UIMsgBox* box = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith(c.answer);
        ResourcesManager::TransferLimits limits;
        limits.checkSeconds = c.checkSeconds;
        if (box == nullptr) {
            StartCheck(limits);
        } else {
            updater()->setTransferLimits(limits);
            PressButton(box, 2);
        }
        box = AwaitBoxOtherThan("");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(box), TipText(c.told)) << "not the prompt to download";
        EXPECT_EQ(updater()->getNewFileCount(), 0);
        EXPECT_TRUE(states()->IsInState(kGameStateSplash));
    }
    EXPECT_EQ(server.Asked("HEAD", "p1.zip"), 0u) << "no size was asked after a failure";
    EXPECT_EQ(server.Asked("GET", "p0.zip"), 0u) << "nothing was downloaded";

    server.AnswerWith([](const HttpPeerRequest& r) {
        return Reply(UpdateServer::ForTheList(r) ? 200 : 404, "");
    });
    PressButton(box, 2);
    EXPECT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }))
        << "an empty list: nothing to update, on to the login";
}

// While the check asks the sizes of the packages it found, the screen shows how many it has.
TEST_F(UpdateRoadTest, TheCheckShowsHowManySizesItHasWhileItAsks)
{
    testing_support::Gate gate;
    testing_support::OpenOnExit opener{gate};
    server.AnswerWith([&](const HttpPeerRequest& r) {
        if (UpdateServer::ForFile(r, "p1.zip")) {
            gate.Wait();
        }
        return Reply(200,
                     UpdateServer::ForTheList(r) ? UpdateServer::ListOf(3) : std::string(512, 'z'));
    });
    StartCheck(ResourcesManager::TransferLimits());
    UI_GameUpdate* screen = OnScreen<UI_GameUpdate>();
    ASSERT_NE(screen, nullptr);
    const auto counts = [screen] {
        auto* label = static_cast<engine::ui::Label*>(screen->getWidgetByName("Label_shuju"));
        return std::string(label->getStringValue());
    };
    ASSERT_TRUE(RunUntil([&] {
        return screen->getWidgetByName("Panel_update")->isVisible() && counts() == "1/3";
    })) << counts();
    EXPECT_TRUE(screen->getWidgetByName("pic_jiancha")->isVisible());
    EXPECT_EQ(OnScreen<UIMsgBox>(), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("update_check_progress");

    gate.Open();
    UIMsgBox* prompt = AwaitBoxOtherThan("");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(BoxText(prompt), Prompt(3, 1.5));
}

// A version list of two packages, the first of which unpacks as it should; the second fails as
// the answer decides. The download is accepted and runs to the box that ends it.
class FailedPackageTest : public UpdateRoadTest {
protected:
    UIMsgBox* DownloadToTheEnd(const std::string& secondPackage, const Answer& answerForIt,
                               const ResourcesManager::TransferLimits& limits)
    {
        const std::string good = contentkit::UpdateArchive("r0.png", "fine");
        const std::string list = "r0.png\t2\tp0.zip\n" + secondPackage + "\t2\tp1.zip\n";
        server.AnswerWith([=](const HttpPeerRequest& r) {
            if (UpdateServer::ForTheList(r)) {
                return Reply(200, list);
            }
            return UpdateServer::ForFile(r, "p0.zip") ? Reply(200, good) : answerForIt(r);
        });
        StartCheck(limits);
        UIMsgBox* prompt = AwaitBoxOtherThan("");
        if (prompt == nullptr) {
            return nullptr;
        }
        const std::string asked = BoxText(prompt);
        accepted = Clock::now();
        PressButton(prompt, UI_GameUpdate::kAcceptTag);
        return AwaitBoxOtherThan(asked);
    }

    std::string Downloaded(const std::string& name) const
    {
        std::ifstream file(folder / (downloadFolder() + name));
        std::string content;
        std::getline(file, content);
        return content;
    }

    // When the download was accepted.
    Clock::time_point accepted;
};

// A package that would unpack beyond its bound (a zip bomb) is refused; the player is told and
// goes on to the login with the content there is, the good package in it.
TEST_F(FailedPackageTest, ARefusedPackageIsToldAndThePlayerMayGoOnWithTheContentThereIs)
{
    const std::string zeros(60 * 1024, '\0');
    const std::string bomb = contentkit::UpdateArchive(
        {{"one", zeros}, {"two", zeros}, {"three", zeros}, {"four", zeros}});
    ResourcesManager::TransferLimits limits;
    limits.maxUnpackedBytes = 100 * 1024;
    LogCapture log;
    // The server's thread may answer a late request while the test ends: the answer keeps its
    // own copy of what it sends.
    UIMsgBox* box = DownloadToTheEnd(
        "table/bomb.txt", [bomb](const HttpPeerRequest&) { return Reply(200, bomb); }, limits);
    ASSERT_NE(box, nullptr);

    EXPECT_EQ(BoxText(box), "1个文件未能更新");
    EXPECT_TRUE(states()->IsInState(kGameStateSplash)) << "the player is asked first";
    EXPECT_TRUE(log.Contains("1 of 2 packages could not be updated"));
    PressButton(box, UI_GameUpdate::kGoOnTag);
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    EXPECT_EQ(Downloaded("r0.png"), "fine");
    EXPECT_FALSE(fs::exists(folder / (downloadFolder() + "table/bomb.txt")));
}

// A package the server no longer has when it is downloaded: the player is told, and trying again
// checks again and offers that package alone.
TEST_F(FailedPackageTest, AMissingPackageIsToldAndTryingAgainOffersItAlone)
{
    UIMsgBox* box = DownloadToTheEnd(
        "r1.png",
        [](const HttpPeerRequest& r) {
            return r.method == "HEAD" ? Reply(200, std::string(1024, 'z')) : Reply(404, "");
        },
        ResourcesManager::TransferLimits());
    ASSERT_NE(box, nullptr);

    EXPECT_EQ(BoxText(box), "1个文件未能更新");
    EXPECT_EQ(server.Asked("GET", "p1.zip"), 1u);
    PressButton(box, UI_GameUpdate::kRetryTag);
    UIMsgBox* prompt = AwaitBoxOtherThan("");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(BoxText(prompt), Prompt(1, 1.0));
    EXPECT_EQ(Downloaded("r0.png"), "fine");
    EXPECT_TRUE(states()->IsInState(kGameStateSplash));
}

// A package the server announces no size for: the prompt says the size is unknown, not a
// negative one.
TEST_F(UpdateRoadTest, AnUpdateOfUnknownSizeIsOfferedAsOfUnknownSize)
{
    server.AnswerWith([](const HttpPeerRequest& r) {
        if (UpdateServer::ForTheList(r)) {
            return Reply(200, UpdateServer::ListOf(2));
        }
        HttpPeerReply reply = Reply(200, std::string(512, 'z'));
        reply.chunked = UpdateServer::ForFile(r, "p1.zip");
        return reply;
    });
    StartCheck(ResourcesManager::TransferLimits());
    UIMsgBox* prompt = AwaitBoxOtherThan("");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(BoxText(prompt), "本次更新文件数量为2,总大小未知,是否现在更新?");
}

// A package of no stated size trickled slower than its deadline allows ends, once the deadline
// has passed, in the box that offers to try again or to go on; the player goes on to the login.
TEST_F(FailedPackageTest, ADrippedPackageEndsInTheRetryBoxOnceItsDeadlinePasses)
{
    ResourcesManager::TransferLimits limits;
    limits.lowSpeedBytesPerSecond = 1;
    limits.packageSecondsFloor = 1;
    limits.packageBytesPerSecond = 1 << 30;
    LogCapture log;
    UIMsgBox* box = DownloadToTheEnd(
        "r1.png",
        [](const HttpPeerRequest& r) {
            HttpPeerReply reply = Reply(200, std::string(4000, 'z'));
            // Of no stated size: of a stated one, a package above the floor would be given all
            // the time it may take.
            reply.chunked = true;
            if (r.method == "GET") {
                // Five bytes a second: above the speed floor set above, thirteen minutes for the
                // package.
                reply.drip = std::chrono::milliseconds(200);
            }
            return reply;
        },
        limits);
    ASSERT_NE(box, nullptr);

    EXPECT_EQ(BoxText(box), "1个文件未能更新");
    EXPECT_TRUE(log.Contains("p1.zip could not be downloaded within its 1 s"));
    PressButton(box, UI_GameUpdate::kGoOnTag);
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    EXPECT_EQ(Downloaded("r0.png"), "fine");
}

// A package served slower than the speed floor (its window made short here) ends, once the
// window has passed, in the box that offers to try again or to go on, long before the deadline
// its size gives it.
TEST_F(FailedPackageTest, APackageSlowerThanTheSpeedFloorEndsInTheRetryBox)
{
    const std::string good = contentkit::UpdateArchive("r0.png", "fine");
    server.AnswerWith([good](const HttpPeerRequest& r) {
        if (UpdateServer::ForTheList(r)) {
            return Reply(200, UpdateServer::ListOf(2));
        }
        if (UpdateServer::ForFile(r, "p0.zip")) {
            return Reply(200, good);
        }
        HttpPeerReply reply = Reply(200, std::string(1500, 'z'));
        if (r.method == "GET") {
            // About two hundred bytes a second: a few seconds for the package, yet far below a
            // floor that a mobile connection keeps.
            reply.drip = std::chrono::milliseconds(5);
        }
        return reply;
    });
    ResourcesManager::TransferLimits limits;
    limits.lowSpeedSeconds = 1;
    LogCapture log;
    StartCheck(limits);
    UIMsgBox* prompt = AwaitBoxOtherThan("");
    ASSERT_NE(prompt, nullptr);
    const std::string asked = BoxText(prompt);
    PressButton(prompt, UI_GameUpdate::kAcceptTag);
    UIMsgBox* box = nullptr;
    RunUntil([&] {
        box = OnScreen<UIMsgBox>();
        return (box != nullptr && BoxText(box) != asked) || states()->IsInState(kGameStateLogin);
    });

    ASSERT_TRUE(states()->IsInState(kGameStateSplash)) << "the slow package was taken whole";
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "1个文件未能更新");
    EXPECT_TRUE(log.Contains("p1.zip could not be downloaded"));
    PressButton(box, UI_GameUpdate::kGoOnTag);
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    EXPECT_EQ(Downloaded("r0.png"), "fine");
}

// A package that starts fast, with many windows' worth of the floor at once, then comes in bursts
// under it: the fast start buys no more than a window, and the box that offers to try again or
// to go on follows about a window after it, the log naming the floor. The bursts come far enough
// apart that libcurl's own floor, which each burst starts again, never ends the transfer first.
TEST_F(FailedPackageTest, AFastStartThenBurstsUnderTheFloorEndInTheRetryBoxAWindowLater)
{
    const long kFloor = 1024;
    const std::chrono::seconds kWindow(15);
    ResourcesManager::TransferLimits limits;
    limits.lowSpeedBytesPerSecond = kFloor;
    limits.lowSpeedSeconds = kWindow.count();
    LogCapture log;
    UIMsgBox* box = DownloadToTheEnd(
        "r1.png",
        [kFloor](const HttpPeerRequest& r) {
            HttpPeerReply reply = Reply(200, std::string(800 * kFloor, 'z'));
            if (r.method == "GET") {
                // 400 KiB at once, then 6 KiB every 11 s: about half the floor. Held to the floor
                // on the average since the start, the fast start would carry the bursts for a
                // quarter of an hour.
                reply.chunked = true;
                reply.fastStartBytes = 400 * kFloor;
                reply.drip = std::chrono::seconds(11);
                reply.dripBytes = 6 * kFloor;
            }
            return reply;
        },
        limits);
    ASSERT_NE(box, nullptr) << "the slow package was taken whole";
    // The floor measures its window from the request; a few windows at most, however busy the
    // machine, are far from the quarter of an hour.
    const double took = std::chrono::duration<double>(Clock::now() - accepted).count();
    EXPECT_GE(took, kWindow.count());
    EXPECT_LE(took, 6.0 * kWindow.count());

    EXPECT_EQ(BoxText(box), "1个文件未能更新");
    EXPECT_TRUE(
        log.Contains("p1.zip could not be downloaded: it was slower than its floor of "
                     "1024 bytes a second over its last 15 s"))
        << ::testing::PrintToString(log.lines());
    PressButton(box, UI_GameUpdate::kGoOnTag);
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    EXPECT_EQ(Downloaded("r0.png"), "fine");
}

// One package arriving slowly: the screen shows how far it has got before it is whole, not 0 %
// until the end.
TEST_F(UpdateRoadTest, ADownloadShowsHowFarItHasGotWithinAPackage)
{
    server.AnswerWith([](const HttpPeerRequest& r) {
        if (UpdateServer::ForTheList(r)) {
            return Reply(200, UpdateServer::ListOf(1));
        }
        HttpPeerReply reply = Reply(200, std::string(3000, 'z'));
        reply.drip = std::chrono::milliseconds(1);
        return reply;
    });
    StartCheck(ResourcesManager::TransferLimits());
    UIMsgBox* prompt = AwaitBoxOtherThan("");
    ASSERT_NE(prompt, nullptr);
    const std::string asked = BoxText(prompt);
    UI_GameUpdate* screen = OnScreen<UI_GameUpdate>();
    ASSERT_NE(screen, nullptr);
    PressButton(prompt, UI_GameUpdate::kAcceptTag);

    const auto text = [screen](const char* name) {
        return std::string(
            static_cast<engine::ui::Label*>(screen->getWidgetByName(name))->getStringValue());
    };
    const auto percent = [screen] {
        auto* number = static_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName("pic_num"));
        return std::atoi(number->getStringValue());
    };
    const auto ended = [&] {
        UIMsgBox* box = OnScreen<UIMsgBox>();
        return !states()->IsInState(kGameStateSplash) || (box != nullptr && BoxText(box) != asked);
    };
    bool seenWithin = false;
    RunUntil([&] {
        seenWithin = text("Label_shuju") == "0/1" && percent() > 0 && percent() < 100;
        return seenWithin || ended();
    });
    EXPECT_TRUE(seenWithin) << text("Label_shuju") << " at " << percent() << "%";
    auto* bar = static_cast<engine::ui::LoadingBar*>(screen->getWidgetByName("LoadingBar_update"));
    EXPECT_EQ(bar->getPercent(), percent());
    testing_support::OffscreenGL::shared()->saveFrame("update_package_progress");
}

// A "client.ini" with the update server's addresses after comments longer than a small reader
// would take: it is read whole and the check runs.
class CommentedConfigTest : public UpdateRoadTest {
protected:
    std::string ClientIni() override
    {
        std::string comments;
        while (comments.size() < 12 * 1024) {
            comments +=
                "# The addresses below are the update server of the test; the rest is "
                "what a well-commented file says about them.\n";
        }
        return comments + UpdateRoadTest::ClientIni();
    }
};

TEST_F(CommentedConfigTest, ACommentedConfigurationIsReadWholeAndTheCheckRuns)
{
    server.AnswerWith([](const HttpPeerRequest& r) {
        return Reply(UpdateServer::ForTheList(r) ? 200 : 404, "");
    });
    StartCheck(ResourcesManager::TransferLimits());
    EXPECT_TRUE(RunUntil([this] {
        return states()->IsInState(kGameStateLogin) || OnScreen<UIMsgBox>() != nullptr;
    }));
    EXPECT_TRUE(states()->IsInState(kGameStateLogin)) << "nothing new: on to the login";
    EXPECT_EQ(server.Asked("GET", game_version() + ".txt"), 1u);
}

// A "client.ini" without a version list address to use: the log names the file and what is
// missing, and the update screen says so in the box whose button checks again.
TEST_F(UpdateRoadTest, AConfigurationWithoutAVersionListAddressIsTold)
{
    const std::string usable = ClientIni();
    std::string oversized = "[network]\n";
    while (oversized.size() <= 64 * 1024) {
        oversized += "# a comment line of a file grown past what can be read\n";
    }
    oversized += usable;
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"an empty file", "", "has no [network] section"},
        {"a misspelt section", "[netwrok]\nversion_url=http://127.0.0.1:1/\n",
         "has no [network] section"},
        {"no version_url", "[network]\ndownload_url=http://127.0.0.1:1/\n",
         "has no [network] version_url"},
        {"an empty value", "[network]\nversion_url=   \n", "[network] version_url is empty"},
        {"a value cut by a NUL byte",
         std::string("[network]\nversion_url=\0http://127.0.0.1:1/\n", 43),
         "version_url is empty; a NUL byte at byte 22"},
        {"a file too large to read", oversized, "bytes, more than the 65536 it may have"},
    };
    const fs::path file = folder / (downloadFolder() + "client.ini");
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        LogCapture log;
        if (first) {
            frame();
            run(GameStateSplash::kShowLogoDelay + 0.1, 1.0 / 60);
            first = false;
        } else {
            splash()->onShowLogo(0);
        }
        run(GameStateSplash::kCheckUpdateDelay + 0.1, 1.0 / 60);

        UIMsgBox* box = OnScreen<UIMsgBox>();
        ASSERT_NE(box, nullptr) << "the screen does not wait without a word";
        EXPECT_EQ(BoxText(box), TipText(kNoAddressKey));
        const auto told = std::find_if(log.lines().begin(), log.lines().end(), [&](auto& line) {
            return line.find("update: no version list address") != std::string::npos &&
                   line.find(c.logged) != std::string::npos;
        });
        ASSERT_NE(told, log.lines().end()) << ::testing::PrintToString(log.lines());
        EXPECT_NE(told->find(file.string()), std::string::npos) << "the file is named: " << *told;
        EXPECT_TRUE(states()->IsInState(kGameStateSplash));
        box->removeFromParentAndCleanup(true);
    }
}

}  // namespace
