/*
 * Checks the user default settings, which are backed by a settings store file and by a legacy XML
 * file they migrate from. A global environment points HOME and the XDG data and cache variables
 * into one temporary tree and creates the cache folder; at shutdown it purges the shared
 * singletons before deleting the tree. Each test begins and ends with clearEverything, which
 * purges the settings and the store as a program restart would and deletes every file in the data
 * and cache folders. The tests read the files on disk directly to see when writes happen, what is
 * set aside when the store is damaged, and how legacy entries move into the store.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/support/TempFolder.h"

using engine::CCFileUtils;
using engine::CCSettingsStore;
using engine::CCUserDefault;
using enginetest::TempFolder;

namespace {

// Every folder the settings may touch lies in one temporary tree, never in the real home.
class TemporaryHome : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_tree.reset(new TempFolder());
        ::setenv("HOME", (*m_tree / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (*m_tree / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (*m_tree / "cache").c_str(), 1);
        // writeLegacy opens its file with a plain ofstream, which needs this folder to exist
        // already.
        m_tree->makeFolder("cache/ravlin");
    }

    void TearDown() override
    {
        // Purging the settings can write unflushed values to disk, so this happens while the tree
        // still exists.
        CCUserDefault::purgeSharedUserDefault();
        CCSettingsStore::purgeSharedStore();
        CCFileUtils::purgeFileUtils();
        engine::CCPoolManager::purgePoolManager();
        m_tree.reset();
    }

    static const TempFolder& tree() { return *m_tree; }

private:
    static std::unique_ptr<TempFolder> m_tree;
};

std::unique_ptr<TempFolder> TemporaryHome::m_tree;
::testing::Environment* const kTemporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHome());

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that does not exist gives an empty list instead of an error.
    while (dirent* entry = dir != nullptr ? ::readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    if (dir != nullptr) {
        ::closedir(dir);
    }
    return names;
}

std::string legacyFile(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot>" + entries +
           "</userDefaultRoot>\n";
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { clearEverything(); }
    void TearDown() override { clearEverything(); }

    // What a new run of the program sees: the store is read again from its file.
    static void restart()
    {
        // Settings first, then the store, so the next lookup builds both again and reads the store
        // file from disk.
        CCUserDefault::purgeSharedUserDefault();
        CCSettingsStore::purgeSharedStore();
    }

    void clearEverything()
    {
        restart();
        // Only the files directly inside each folder are removed.
        for (const std::string& folder : {dataFolder(), cacheFolder()}) {
            for (const std::string& name : filesIn(folder)) {
                std::remove((folder + name).c_str());
            }
        }
    }

    // The trailing slash lets callers append file names directly.
    static std::string dataFolder() { return TemporaryHome::tree() / "data/ravlin/"; }
    static std::string cacheFolder() { return TemporaryHome::tree() / "cache/ravlin/"; }
    static std::string storeFile() { return dataFolder() + CCSettingsStore::fileName(); }
    static std::string legacyPath() { return cacheFolder() + "UserDefault.xml"; }

    static void writeLegacy(const std::string& entries)
    {
        std::ofstream(legacyPath(), std::ios::binary) << legacyFile(entries);
    }

    static CCUserDefault* settings() { return CCUserDefault::sharedUserDefault(); }
};

TEST_F(UserDefaultTest, KeysNeverSetGiveTheirDefaults)
{
    EXPECT_FALSE(settings()->getBoolForKey("unset"));
    EXPECT_TRUE(settings()->getBoolForKey("unset", true));
    EXPECT_EQ(0, settings()->getIntegerForKey("unset"));
    EXPECT_EQ(-3, settings()->getIntegerForKey("unset", -3));
    EXPECT_EQ("", settings()->getStringForKey("unset"));
    EXPECT_EQ("fallback", settings()->getStringForKey("unset", "fallback"));
    // Reading alone never creates the store file.
    EXPECT_FALSE(TempFolder::exists(storeFile()));
}

TEST_F(UserDefaultTest, FlushedSettingsSurviveARestart)
{
    settings()->setIntegerForKey("serverId1", 7);
    settings()->setBoolForKey("backmusic", true);
    settings()->setStringForKey("GUID", "player-42");
    settings()->setStringForKey("odd", "a<b>&c\r\nd\te \x01 \xe4\xb8\xad");
    EXPECT_FALSE(TempFolder::exists(storeFile()));
    settings()->flush();
    ASSERT_TRUE(TempFolder::exists(storeFile()));

    struct stat info;
    ASSERT_EQ(0, ::stat(storeFile().c_str(), &info));
    // The store is readable and writable by its owner only, and no temporary copy is left beside
    // it after the write.
    EXPECT_EQ(0600u, info.st_mode & 0777);
    EXPECT_EQ(std::vector<std::string>{CCSettingsStore::fileName()}, filesIn(dataFolder()));

    restart();
    EXPECT_EQ(7, settings()->getIntegerForKey("serverId1"));
    EXPECT_TRUE(settings()->getBoolForKey("backmusic"));
    EXPECT_EQ("player-42", settings()->getStringForKey("GUID"));
    // Markup characters, control characters and bytes outside ASCII all come back unchanged.
    EXPECT_EQ("a<b>&c\r\nd\te \x01 \xe4\xb8\xad", settings()->getStringForKey("odd"));
}

TEST_F(UserDefaultTest, SettersWriteNothingUntilFlush)
{
    settings()->setIntegerForKey("a", 1);
    settings()->flush();
    const std::string before = TempFolder::read(storeFile());
    settings()->setIntegerForKey("a", 2);
    // The unflushed change leaves the file's text identical.
    EXPECT_EQ(before, TempFolder::read(storeFile()));
    settings()->flush();
    EXPECT_NE(before, TempFolder::read(storeFile()));
    restart();
    EXPECT_EQ(2, settings()->getIntegerForKey("a"));
}

// The game sets its sound settings again at every start; a file written for nothing would make
// each start wait for the disk.
TEST_F(UserDefaultTest, SettingWhatIsKeptAlreadyLeavesTheFileUnwritten)
{
    settings()->setIntegerForKey("backmusic", 1);
    settings()->setBoolForKey("autoFight", true);
    settings()->setStringForKey("GUID", "player-42");
    settings()->flush();
    restart();
    struct stat written;
    ASSERT_EQ(0, ::stat(storeFile().c_str(), &written));

    settings()->setIntegerForKey("backmusic", 1);
    settings()->setBoolForKey("autoFight", true);
    settings()->setStringForKey("GUID", "player-42");
    settings()->flush();
    struct stat unchanged;
    ASSERT_EQ(0, ::stat(storeFile().c_str(), &unchanged));
    // An unchanged inode shows the file was not replaced; a write goes to a temporary copy that is
    // renamed over the store, which would give a new inode.
    EXPECT_EQ(written.st_ino, unchanged.st_ino);

    // The same text under another kind is a change: the file says which kind it is.
    settings()->setStringForKey("backmusic", "1");
    settings()->flush();
    struct stat rewritten;
    ASSERT_EQ(0, ::stat(storeFile().c_str(), &rewritten));
    EXPECT_NE(written.st_ino, rewritten.st_ino);
    // The rewritten file records the value as a string.
    EXPECT_NE(std::string::npos, TempFolder::read(storeFile()).find("<string>1</string>"));
}

TEST_F(UserDefaultTest, PurgingAtShutdownKeepsUnflushedSettings)
{
    settings()->setIntegerForKey("a", 3);
    // Purging flushes pending values, and the next call builds a new instance that reads 3 back.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_NE(std::string::npos, TempFolder::read(storeFile()).find("<integer>3</integer>"));
    EXPECT_EQ(3, settings()->getIntegerForKey("a"));
}

TEST_F(UserDefaultTest, ValuesReadAsOtherKindsConvertLikeThePlatformStore)
{
    settings()->setBoolForKey("bool", true);
    settings()->setIntegerForKey("int", 5);
    settings()->setIntegerForKey("zero", 0);
    // true reads as 1 and as "1", 5 reads as true and as "5", and 0 reads as false even with a
    // default of true.
    EXPECT_EQ(1, settings()->getIntegerForKey("bool"));
    EXPECT_EQ("1", settings()->getStringForKey("bool"));
    EXPECT_TRUE(settings()->getBoolForKey("int"));
    EXPECT_EQ("5", settings()->getStringForKey("int"));
    EXPECT_FALSE(settings()->getBoolForKey("zero", true));

    struct Case {
        const char* text;
        bool truth;
        int number;
    };
    // For example, "+0042abc" gives 42 and true, "000" gives 0 and false, and "99999999999" clamps
    // to 2147483647; each default passed differs from the expected result, so a fallback would
    // fail the check.
    const Case cases[] = {
        {"  +0042abc", true, 42}, {"no", false, 0},
        {"T", true, 0},           {"yes", true, 0},
        {"-7", true, -7},         {"000", false, 0},
        {"", false, 0},           {"99999999999", true, 2147483647},
    };
    for (const Case& c : cases) {
        settings()->setStringForKey("text", c.text);
        EXPECT_EQ(c.truth, settings()->getBoolForKey("text", !c.truth)) << c.text;
        EXPECT_EQ(c.number, settings()->getIntegerForKey("text", 12345)) << c.text;
    }
}

TEST_F(UserDefaultTest, ANullKeyFindsNothingAndStoresNothing)
{
    // Setters with a null key are ignored, so flush has nothing to write.
    settings()->setIntegerForKey(nullptr, 3);
    settings()->setStringForKey(nullptr, "x");
    EXPECT_EQ(9, settings()->getIntegerForKey(nullptr, 9));
    EXPECT_EQ("d", settings()->getStringForKey(nullptr, "d"));
    settings()->flush();
    EXPECT_FALSE(TempFolder::exists(storeFile()));
}

TEST_F(UserDefaultTest, ATruncatedStoreIsSetAsideReportedOnceAndNeverLogsValues)
{
    settings()->setStringForKey("GUID", "secret-value-123");
    settings()->setIntegerForKey("xs_1", 4);
    settings()->flush();
    const std::string whole = TempFolder::read(storeFile());
    // Cutting the text to two thirds leaves an unclosed document.
    const std::string truncated = whole.substr(0, whole.size() * 2 / 3);
    restart();
    // Written after the restart, so the next lookup reads the damaged file.
    std::ofstream(storeFile(), std::ios::binary | std::ios::trunc) << truncated;

    ::testing::internal::CaptureStdout();
    // Nothing from the damaged file is used, so the defaults answer.
    EXPECT_EQ("none", settings()->getStringForKey("GUID", "none"));
    EXPECT_EQ(0, settings()->getIntegerForKey("xs_1"));
    settings()->setIntegerForKey("after", 1);
    settings()->flush();
    const std::string logged = ::testing::internal::GetCapturedStdout();

    const std::string aside = storeFile() + ".corrupt";
    EXPECT_EQ(truncated, TempFolder::read(aside));
    EXPECT_NE(std::string::npos, logged.find(aside));
    // find and rfind agree only when the word appears at most once across the loads and the flush.
    EXPECT_EQ(logged.find("damaged"), logged.rfind("damaged"));
    EXPECT_EQ(std::string::npos, logged.find("secret-value-123"));

    // A second damaged file does not replace the first one set aside.
    restart();
    std::ofstream(storeFile(), std::ios::binary | std::ios::trunc) << "<plist><dict><key>";
    EXPECT_EQ(0, settings()->getIntegerForKey("after"));
    EXPECT_EQ(truncated, TempFolder::read(aside));
    // The first name for the set-aside file is taken, so the next one gets .1.
    EXPECT_EQ("<plist><dict><key>", TempFolder::read(aside + ".1"));
}

TEST_F(UserDefaultTest, ADamagedStoreThatCannotBeSetAsideIsNeverOverwritten)
{
    // Every name the damaged file could be set aside under is taken already.
    std::ofstream(storeFile() + ".corrupt") << "earlier";
    // The names .corrupt and .corrupt.1 through .corrupt.99 all exist.
    for (int i = 1; i < 100; ++i) {
        std::ofstream(storeFile() + ".corrupt." + std::to_string(i)) << "earlier";
    }
    std::ofstream(storeFile(), std::ios::binary) << "<plist><dict>";

    ::testing::internal::CaptureStdout();
    settings()->setIntegerForKey("a", 1);
    settings()->flush();
    restart();
    const std::string logged = ::testing::internal::GetCapturedStdout();

    // The damaged store stays byte for byte even though both the flush and the purge would write,
    // and .corrupt.99 keeps its earlier text.
    EXPECT_EQ("<plist><dict>", TempFolder::read(storeFile()));
    EXPECT_EQ("earlier", TempFolder::read(storeFile() + ".corrupt.99"));
    EXPECT_NE(std::string::npos, logged.find("could not be set aside"));
}

TEST_F(UserDefaultTest, AStoreWhoseRootIsNotADictionaryCountsAsDamaged)
{
    std::ofstream(storeFile(), std::ios::binary | std::ios::trunc) << "<plist><array/></plist>";
    ::testing::internal::CaptureStdout();
    // An array root is treated as damage: the file is set aside and the default answers.
    EXPECT_EQ(-1, settings()->getIntegerForKey("a", -1));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(TempFolder::exists(storeFile()));
    EXPECT_TRUE(TempFolder::exists(storeFile() + ".corrupt"));
}

// Another program (or a later version) may have put a value of a kind this store does not write
// into the file: that value is skipped with a log line and the others are kept.
TEST_F(UserDefaultTest, AValueOfAKindTheStoreDoesNotWriteIsSkipped)
{
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"real", "<real>1.5</real>"},
        {"array", "<array><integer>1</integer></array>"},
        {"dictionary", "<dict><key>x</key><true/></dict>"},
        {"64-bit integer", "<integer>4294967297</integer>"},
        {"date", "<date>2020-01-01T00:00:00Z</date>"},
    };
    for (const auto& c : cases) {
        restart();
        std::ofstream(storeFile(), std::ios::binary | std::ios::trunc)
            << "<plist><dict><key>kept</key><integer>7</integer><key>odd</key>" << c.value
            << "<key>name</key><string>hero</string></dict></plist>";
        ::testing::internal::CaptureStdout();
        // The skipped key gives its default, and the log line names it without counting the file
        // as damaged.
        EXPECT_EQ(-1, settings()->getIntegerForKey("odd", -1)) << c.name;
        const std::string logged = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(7, settings()->getIntegerForKey("kept", 0)) << c.name;
        EXPECT_EQ("hero", settings()->getStringForKey("name")) << c.name;
        EXPECT_NE(std::string::npos, logged.find("odd")) << c.name << ": " << logged;
        EXPECT_EQ(std::string::npos, logged.find("damaged")) << c.name;
        EXPECT_FALSE(TempFolder::exists(storeFile() + ".corrupt")) << c.name;
        // Each case starts from empty folders.
        clearEverything();
    }
}

// A process that dies between creating the temporary copy and renaming it leaves the copy behind.
TEST_F(UserDefaultTest, LoadingRemovesTemporaryCopiesOfTheStoreOnly)
{
    settings()->setIntegerForKey("a", 3);
    settings()->flush();
    restart();
    // A suffix shaped like .tmp-Ab12Cd marks a stale copy; .tmp-notes.txt, another file's copy and
    // the set-aside file do not.
    const std::string stale = storeFile() + ".tmp-Ab12Cd";
    const std::string unrelated[] = {storeFile() + ".tmp-notes.txt",
                                     dataFolder() + "other.tmp-Ab12Cd", storeFile() + ".corrupt"};
    std::ofstream(stale) << "<plist><dict/></plist>";
    for (const std::string& path : unrelated) {
        std::ofstream(path) << "keep";
    }
    EXPECT_EQ(3, settings()->getIntegerForKey("a", 0));
    EXPECT_FALSE(TempFolder::exists(stale));
    for (const std::string& path : unrelated) {
        EXPECT_TRUE(TempFolder::exists(path)) << path;
    }

    // Also when the first write never reached the rename.
    restart();
    std::remove(storeFile().c_str());
    std::ofstream(stale) << "<plist><dict/></plist>";
    // With no store at all, the stale copy is still removed and a reads its default.
    EXPECT_EQ(0, settings()->getIntegerForKey("a", 0));
    EXPECT_FALSE(TempFolder::exists(stale));
}

TEST_F(UserDefaultTest, ALegacyEntryMigratesOnReadAndTheFileShrinks)
{
    writeLegacy("<A>5</A><B>hello</B><C>TRUE</C><D>true</D><E>12abc</E>");

    // Reading A moves it from the legacy file into the store and removes only that entry; the
    // other entries wait for their own reads.
    EXPECT_EQ(5, settings()->getIntegerForKey("A", 0));
    const std::string shrunk = TempFolder::read(legacyPath());
    EXPECT_EQ(std::string::npos, shrunk.find("<A>"));
    EXPECT_NE(std::string::npos, shrunk.find("<B>hello</B>"));
    EXPECT_NE(std::string::npos, TempFolder::read(storeFile()).find("<key>A</key>"));

    // The migrated value was flushed to the store and is read from there now.
    restart();
    EXPECT_EQ(5, settings()->getIntegerForKey("A", 0));
    EXPECT_EQ("hello", settings()->getStringForKey("B"));
    // Legacy text "TRUE" reads as false and "true" as true, and "12abc" reads as 12.
    EXPECT_FALSE(settings()->getBoolForKey("C", true));
    EXPECT_TRUE(settings()->getBoolForKey("D", false));
    EXPECT_EQ(12, settings()->getIntegerForKey("E"));

    // The root is empty now; the next lookup deletes the file.
    EXPECT_TRUE(TempFolder::exists(legacyPath()));
    EXPECT_EQ(0, settings()->getIntegerForKey("other"));
    EXPECT_FALSE(TempFolder::exists(legacyPath()));
    restart();
    EXPECT_EQ("hello", settings()->getStringForKey("B"));
}

// The store cannot be written here (a folder stands where its file goes, which even a privileged
// user cannot replace with a file); the legacy entry stays until the value is safely stored.
TEST_F(UserDefaultTest, ALegacyEntryStaysWhenTheStoreCannotBeWritten)
{
    writeLegacy("<A>5</A>");
    ASSERT_EQ(0, ::mkdir(storeFile().c_str(), 0700));
    ::testing::internal::CaptureStdout();
    // The value is still read from the legacy file, but the entry stays because the store write
    // failed.
    EXPECT_EQ(5, settings()->getIntegerForKey("A", 0));
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, TempFolder::read(legacyPath()).find("<A>5</A>"));

    restart();
    ASSERT_EQ(0, ::rmdir(storeFile().c_str()));
    // With the folder gone the store can be written, so the read migrates A and removes it from
    // the legacy file.
    EXPECT_EQ(5, settings()->getIntegerForKey("A", 0));
    EXPECT_EQ(std::string::npos, TempFolder::read(legacyPath()).find("<A>"));
    restart();
    EXPECT_EQ(5, settings()->getIntegerForKey("A", 0));
}

TEST_F(UserDefaultTest, ALegacyNumberBeyondTheIntRangeClamps)
{
    writeLegacy("<big>4294967297</big><small>-4294967297</small>");
    // Both ends clamp to the int range.
    EXPECT_EQ(2147483647, settings()->getIntegerForKey("big", 0));
    EXPECT_EQ(-2147483647 - 1, settings()->getIntegerForKey("small", 0));
}

TEST_F(UserDefaultTest, SettingAKeyDropsItsLegacyEntryUnread)
{
    writeLegacy("<A>5</A><B>6</B>");
    // Setting A drops its legacy entry without reading it, so 5 is never migrated; B still
    // migrates when read.
    settings()->setIntegerForKey("A", 9);
    EXPECT_EQ(std::string::npos, TempFolder::read(legacyPath()).find("<A>"));
    EXPECT_EQ(9, settings()->getIntegerForKey("A"));
    EXPECT_EQ(6, settings()->getIntegerForKey("B"));
}

TEST_F(UserDefaultTest, AnEmptyLegacyRootDeletesTheFile)
{
    // A root with nothing in it and a root with only text both count as empty, and any settings
    // access deletes the file.
    for (const std::string& entries : {std::string(""), std::string("text only")}) {
        writeLegacy(entries);
        settings()->setBoolForKey("any", true);
        EXPECT_FALSE(TempFolder::exists(legacyPath())) << entries;
        EXPECT_TRUE(settings()->getBoolForKey("any"));
    }
}

TEST_F(UserDefaultTest, ALegacyEntryWithoutValueIsRemovedAndReadsFromTheStore)
{
    settings()->setIntegerForKey("A", 3);
    writeLegacy("<A/><B>1</B>");
    // The legacy <A/> has no value, so it is removed and the store's 3 answers.
    EXPECT_EQ(3, settings()->getIntegerForKey("A", 0));
    EXPECT_EQ(std::string::npos, TempFolder::read(legacyPath()).find("<A"));
}

TEST_F(UserDefaultTest, AnUnreadableLegacyFileIsLeftAlone)
{
    settings()->setIntegerForKey("A", 3);
    // The root element is never closed.
    const std::string broken = "<userDefaultRoot><A>5</A>";
    std::ofstream(legacyPath(), std::ios::binary) << broken;

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(3, settings()->getIntegerForKey("A", 0));
    const std::string logged = ::testing::internal::GetCapturedStdout();
    // The parse failure is logged, the legacy file stays byte for byte, and the store still
    // answers.
    EXPECT_NE(std::string::npos, logged.find("read root node error"));
    EXPECT_EQ(broken, TempFolder::read(legacyPath()));
}

}  // namespace
