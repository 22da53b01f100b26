/*
 * Exercises the Linux file-lookup singleton against real folders in a temporary tree. It covers
 * how search paths, resolution folders and a filename lookup dictionary combine to turn a name
 * into a full path, how those answers are cached, and how file and zip member bytes are read. Each
 * FileUtilsTest case starts from a purged singleton whose content and writable folders point into
 * that case's own TempFolder, so no state leaks between cases. WritablePathTest instead builds its
 * own instances after changing HOME and XDG_DATA_HOME, and restores both afterwards. ZipMemberTest
 * writes archives with minizip and patches their bytes to check that bad sizes and checksums are
 * refused, one case watching allocations through the sanitizer's hook interface.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "tests/support/TempFolder.h"

using engine::CCDictionary;
using engine::CCFileUtils;
using engine::CCFileUtilsLinux;
using engine::CCPoolManager;
using engine::CCString;
using enginetest::TempFolder;

// Declared weak so the binary still links without a sanitizer runtime; the function's address is
// then null and installAllocationWatch returns false.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            size_t),
                                                         void (*freeHook)(const volatile void*))
    __attribute__((weak));

namespace {

using Paths = std::vector<std::string>;

// The sanitizer allocator reports every allocation to installed hooks; a test uses them to see
// that a size read from a file was refused before anything was allocated for it.
bool g_watchAllocations = false;
// Running maximum of single allocation sizes seen while watching is on; a test resets it to 0 just
// before the call it measures.
size_t g_largestAllocation = 0;

// Malloc hook: records a size only while g_watchAllocations is set, so allocations made by gtest
// or the fixture outside the measured window are not counted.
void watchAllocation(const volatile void*, size_t size)
{
    if (g_watchAllocations && size > g_largestAllocation) {
        g_largestAllocation = size;
    }
}

// The install call takes a free hook as well, but only allocation sizes matter here, so this one
// does nothing.
void ignoreFree(const volatile void*) {}

// The function-local static makes the install happen at most once per process. The result is false
// when the weak symbol is absent or the install call returns 0, and the caller then skips its
// test.
bool installAllocationWatch()
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks != nullptr &&
        __sanitizer_install_malloc_and_free_hooks(watchAllocation, ignoreFree) != 0;
    return installed;
}

// Splices the version and raw key/string entries into a plist text. For example, lookupFile("1",
// "<key>a.png</key><string>b.png</string>") maps a.png to b.png under metadata version 1.
std::string lookupFile(const std::string& version, const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>metadata</key><dict><key>version</key><integer>" +
           version + "</integer></dict><key>filenames</key><dict>" + entries +
           "</dict></dict></plist>";
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Purging first discards any singleton left by an earlier case, along with its cache and
    // search lists. The cast assumes sharedFileUtils hands out the Linux subclass on this
    // platform.
    void SetUp() override
    {
        CCFileUtils::purgeFileUtils();
        utils = static_cast<CCFileUtilsLinux*>(CCFileUtils::sharedFileUtils());
        utils->setContentFolder(tree / "content");
        utils->setWritablePath(tree / "writable");
    }

    // Purging again, together with the pool manager, keeps the singleton and any pooled objects
    // made during the case from reaching the next one.
    void TearDown() override
    {
        CCFileUtils::purgeFileUtils();
        CCPoolManager::purgePoolManager();
    }

    std::string resolve(const std::string& name)
    {
        return utils->fullPathForFilename(name.c_str());
    }

    // The buffer from getFileData is owned by the unique_ptr. A null result becomes the marker
    // "<null>", which keeps a failed read distinct from a readable empty file, whose result is "".
    std::string readAll(const std::string& name)
    {
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> data(utils->getFileData(name.c_str(), "rb", &size));
        return data ? std::string(reinterpret_cast<char*>(data.get()), size) : "<null>";
    }

    // Each fixture instance owns its own temporary tree; "tree / x" names a path inside it.
    TempFolder tree;
    CCFileUtilsLinux* utils = nullptr;
};

// The same name exists in two search folders. The first listed wins for both the path and the
// data. The second resolve gives a new answer despite name caching, so setting the search paths
// must drop cached answers, unlike addSearchPath in ResolvedNamesStayCachedUntilPurged.
TEST_F(FileUtilsTest, TheFirstSearchPathHoldingTheFileWinsUntilTheOrderChanges)
{
    const std::string first = tree.write("one/a.png", "1");
    const std::string second = tree.write("two/a.png", "2");

    utils->setSearchPaths({tree / "one", tree / "two"});
    EXPECT_EQ(first, resolve("a.png"));
    EXPECT_EQ("1", readAll("a.png"));

    utils->setSearchPaths({tree / "two", tree / "one"});
    EXPECT_EQ(second, resolve("a.png"));
}

TEST_F(FileUtilsTest, SearchPathsAreTheOuterLoopAndResolutionFoldersTheInner)
{
    tree.write("content/hd/ui/a.png", "bundle hd");
    tree.write("content/ui/a.png", "bundle");
    tree.write("download/ui/a.png", "download");
    tree.write("content/ui/hd/only.png", "hd only");
    // The resolution list becomes {"hd/", ""}, so for each search path ui/hd/x is tried and then
    // ui/x, before the next search path is tried.
    utils->setSearchResolutionsOrder({"hd"});

    // Resolution folders sit after the name's own folder: ui/hd/, not hd/ui/.
    EXPECT_EQ(tree / "content/ui/hd/only.png", resolve("ui/only.png"));
    // content/hd/ui/a.png is never considered, and content/ui/hd/a.png does not exist yet, so the
    // plain ui/a.png is found.
    EXPECT_EQ(tree / "content/ui/a.png", resolve("ui/a.png"));

    // The download folder in front wins over a resolution folder of the bundle.
    tree.write("content/ui/hd/a.png", "bundle ui hd");
    // The empty entry stands for the content folder. download/ui/hd/a.png is tried first and
    // missing, then download/ui/a.png matches before the content folder is reached.
    utils->setSearchPaths({tree / "download", ""});
    EXPECT_EQ(tree / "download/ui/a.png", resolve("ui/a.png"));

    // With only the content folder left, the now-present ui/hd/a.png is preferred over ui/a.png.
    utils->setSearchPaths({""});
    EXPECT_EQ(tree / "content/ui/hd/a.png", resolve("ui/a.png"));
}

// Setting a list gives every non-empty entry a trailing slash and appends an empty entry when none
// is present. An existing empty entry stays where it was, as in {"", "hd"}, and duplicates such as
// {"a", "a"} are kept.
TEST_F(FileUtilsTest, ListsAreNormalisedAsTheyAreSet)
{
    struct Case {
        Paths given;
        Paths expected;
    };
    const Case resolutionCases[] = {
        {{"hd"}, {"hd/", ""}},
        {{"", "hd"}, {"", "hd/"}},
        {{"hd/", "sd"}, {"hd/", "sd/", ""}},
    };
    for (const Case& c : resolutionCases) {
        utils->setSearchResolutionsOrder(c.given);
        EXPECT_EQ(c.expected, utils->getSearchResolutionsOrder());
    }
    const Case searchCases[] = {
        {{"/abs/dir", "rel"}, {"/abs/dir/", "rel/", ""}},
        {{"/abs/dir", ""}, {"/abs/dir/", ""}},
        {{"a", "a"}, {"a/", "a/", ""}},
    };
    for (const Case& c : searchCases) {
        utils->setSearchPaths(c.given);
        EXPECT_EQ(c.expected, utils->getSearchPaths());
    }

    // addSearchResolutionsOrder appends the entry as given, without a slash, while addSearchPath
    // adds one.
    utils->addSearchResolutionsOrder("sd");
    EXPECT_EQ("sd", utils->getSearchResolutionsOrder().back());
    utils->addSearchPath("more");
    EXPECT_EQ("more/", utils->getSearchPaths().back());
    // "a" is matched after normalising to "a/", and only one of the two duplicates goes. A path
    // not in the list is ignored.
    utils->removeSearchPath("a");
    utils->removeSearchPath("not/there");
    EXPECT_EQ((Paths{"a/", "", "more/"}), utils->getSearchPaths());
}

TEST_F(FileUtilsTest, ResolvedNamesStayCachedUntilPurged)
{
    const std::string original = tree.write("content/a.png", "old");
    EXPECT_EQ(original, resolve("a.png"));

    // The file moves to a newly added folder; the earlier answer is kept, stale.
    ASSERT_EQ(0, std::remove(original.c_str()));
    tree.write("newer/a.png", "new");
    utils->addSearchPath((tree / "newer").c_str());
    // The cached path is still returned although the file is gone and a folder holding a new copy
    // was added. Reading through that cached path then fails.
    EXPECT_EQ(original, resolve("a.png"));
    EXPECT_EQ("<null>", readAll("a.png"));

    // Purging the cache makes the next lookup search again and find the copy in the newly added
    // folder.
    utils->purgeCachedEntries();
    EXPECT_EQ(tree / "newer/a.png", resolve("a.png"));
    EXPECT_EQ("new", readAll("a.png"));

    // Removing the folder leaves the cached answer in place as well.
    utils->removeSearchPath((tree / "newer").c_str());
    EXPECT_EQ(tree / "newer/a.png", resolve("a.png"));
    utils->purgeCachedEntries();
    // After both the folder removal and a purge, nothing matches, and a miss returns the name
    // unchanged.
    EXPECT_EQ("a.png", resolve("a.png"));
}

// A miss is not remembered, so a file written after the first lookup is found by the very next
// call without purging. An empty name comes back empty.
TEST_F(FileUtilsTest, AMissIsReturnedUnchangedAndNotCached)
{
    EXPECT_EQ("ui/late.png", resolve("ui/late.png"));
    const std::string late = tree.write("content/ui/late.png", "x");
    EXPECT_EQ(late, resolve("ui/late.png"));
    EXPECT_EQ("", resolve(""));
}

// Absolute names come back as given, whether or not the file exists and regardless of search
// paths, and getFileData opens them directly.
TEST_F(FileUtilsTest, AbsoluteNamesPassUnchanged)
{
    const std::string existing = tree.write("elsewhere/b.bin", "abc");
    const std::string missing = tree / "elsewhere/none.bin";
    utils->setSearchPaths({tree / "elsewhere"});

    EXPECT_EQ(existing, resolve(existing));
    EXPECT_EQ(missing, resolve(missing));
    EXPECT_EQ("abc", readAll(existing));
    // A name with ".." that the program itself gives is its own business.
    EXPECT_EQ("abc", readAll(tree / "elsewhere/../elsewhere/b.bin"));
}

TEST_F(FileUtilsTest, LookupDictionaryRenamesBeforeTheSearch)
{
    tree.write("content/b.png", "b");
    tree.write("content/lookup.plist",
               lookupFile("1",
                          "<key>a.png</key><string>b.png</string>"
                          "<key>same.png</key><string></string>"
                          "<key>up.png</key><string>../outside.png</string>"
                          "<key>abs.png</key><string>/etc/hostname</string>"));
    tree.write("content/same.png", "same");
    tree.write("content/up.png", "up");
    tree.write("outside.png", "outside");

    // The lookup file itself is found through the search, here in the content folder.
    utils->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(tree / "content/b.png", resolve("a.png"));
    // An empty replacement string leaves the name as asked.
    EXPECT_EQ(tree / "content/same.png", resolve("same.png"));
    // Replacements that would leave the search folder are ignored.
    EXPECT_EQ(tree / "content/up.png", resolve("up.png"));
    // An absolute replacement is dropped too; abs.png does not exist in the content folder, so
    // this is an ordinary miss.
    EXPECT_EQ("abs.png", resolve("abs.png"));

    // The answer is cached under the name asked for, not under its replacement.
    ASSERT_EQ(0, std::remove((tree / "content/b.png").c_str()));
    EXPECT_EQ(tree / "content/b.png", resolve("a.png"));
    // b.png was only reached through a.png, so asking for it directly finds no cached answer, and
    // with the file deleted it misses.
    EXPECT_EQ("b.png", resolve("b.png"));
}

TEST_F(FileUtilsTest, LookupFilesOfOtherVersionsAreIgnored)
{
    tree.write("content/b.png", "b");
    tree.write("content/c.png", "c");
    tree.write("content/v1.plist", lookupFile("1", "<key>a.png</key><string>b.png</string>"));
    tree.write("content/v2.plist", lookupFile("2", "<key>a.png</key><string>c.png</string>"));
    tree.write("content/none.plist",
               "<plist><dict><key>filenames</key><dict><key>a.png</key><string>c.png</string>"
               "</dict></dict></plist>");
    // Version 1 is the accepted version; every later load in the loop must leave this dictionary
    // in place.
    utils->loadFilenameLookupDictionaryFromFile("v1.plist");

    // Each load fails in a different way: wrong version, no metadata section, or no file at all.
    // After each one and a purge, a.png must still map to b.png.
    for (const char* ignored : {"v2.plist", "none.plist", "missing.plist"}) {
        utils->loadFilenameLookupDictionaryFromFile(ignored);
        utils->purgeCachedEntries();
        EXPECT_EQ(tree / "content/b.png", resolve("a.png")) << ignored;
    }

    // A null dictionary removes all renaming, so a.png is searched for as itself and misses.
    utils->setFilenameLookupDictionary(nullptr);
    EXPECT_EQ("a.png", resolve("a.png"));
}

// The folder part of relativeTo, up to its last slash, is joined to the renamed file name, without
// any search or existence check. Names that would leave that folder give "" instead.
TEST_F(FileUtilsTest, FullPathFromRelativeFileJoinsTheFoldersWithoutSearching)
{
    CCDictionary* lookup = CCDictionary::create();
    lookup->setObject(CCString::create("renamed.png"), std::string("old.png"));
    utils->setFilenameLookupDictionary(lookup);

    struct Case {
        const char* file;
        const char* relativeTo;
        const char* expected;
    };
    const Case cases[] = {
        {"b.png", "sheets/a.plist", "sheets/b.png"},
        {"b.png", "a.plist", "b.png"},
        {"old.png", "/abs/sheets/a.plist", "/abs/sheets/renamed.png"},
        {"sub/../b.png", "sheets/a.plist", "sheets/sub/../b.png"},
        // Names from a content file that would leave its folder are refused.
        {"../b.png", "sheets/a.plist", ""},
        {"sub/../../b.png", "/abs/sheets/a.plist", ""},
        {"/etc/passwd", "/abs/sheets/a.plist", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.expected, utils->fullPathFromRelativeFile(c.file, c.relativeTo))
            << c.file << " from " << c.relativeTo;
    }
}

// Regular files are read whole, including an empty file, which gives a non-null buffer and size 0,
// and embedded NUL bytes. Folders, given relative or absolute, a FIFO and a missing file all give
// null with the size reset to 0.
TEST_F(FileUtilsTest, GetFileDataReadsOnlyRegularFiles)
{
    tree.write("content/empty.txt", "");
    tree.write("content/data.bin", std::string("a\0b", 3));
    tree.makeFolder("content/folder");
    const std::string pipe = tree / "content/pipe";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));

    unsigned long size = 99;
    std::unique_ptr<unsigned char[]> empty(utils->getFileData("empty.txt", "rb", &size));
    EXPECT_NE(nullptr, empty);
    EXPECT_EQ(0u, size);
    EXPECT_EQ(std::string("a\0b", 3), readAll("data.bin"));

    for (const std::string& refused :
         {std::string("folder"), tree / "content/folder", pipe, std::string("missing.bin")}) {
        // The size is preset to 99 so the check proves it is written on failure.
        size = 99;
        EXPECT_EQ(nullptr, utils->getFileData(refused.c_str(), "rb", &size)) << refused;
        EXPECT_EQ(0u, size) << refused;
    }
}

TEST_F(FileUtilsTest, AMissIsNotReadFromTheCurrentFolder)
{
    tree.write("cwd/here.txt", "here");
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir((tree / "cwd").c_str()));
    // The result is stored and the old folder restored before any check, so a failing expectation
    // cannot leave later cases running in the temporary folder.
    const std::string got = readAll("here.txt");
    ASSERT_EQ(0, ::chdir(previous));
    EXPECT_EQ("<null>", got);
}

// Relative names are checked against the content folder only; x.txt under other/ is not found that
// way. Folders count as existing here, unlike in getFileData. Absolute names are checked directly.
TEST_F(FileUtilsTest, FileExistenceLooksInTheContentFolderForRelativePaths)
{
    tree.write("content/root.txt", "r");
    tree.write("content/ui/a.png", "a");
    const std::string absolute = tree.write("other/x.txt", "x");

    EXPECT_FALSE(utils->isFileExist(""));
    EXPECT_TRUE(utils->isFileExist("root.txt"));
    EXPECT_TRUE(utils->isFileExist("ui/a.png"));
    EXPECT_TRUE(utils->isFileExist("ui"));
    EXPECT_FALSE(utils->isFileExist("x.txt"));
    EXPECT_TRUE(utils->isFileExist(absolute));
    EXPECT_FALSE(utils->isFileExist(tree / "other/none.txt"));
}

// A relative content folder is made absolute against the working folder at the time of the call
// and given a trailing slash. Changing the working folder afterwards does not move it.
TEST_F(FileUtilsTest, ARelativeContentFolderIsTakenFromTheCurrentFolder)
{
    tree.write("cwd/assets/a.png", "a");
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir((tree / "cwd").c_str()));
    utils->setContentFolder("assets");
    ASSERT_EQ(0, ::chdir(previous));

    EXPECT_EQ(tree / "cwd/assets/", utils->getContentFolder());
    EXPECT_EQ(tree / "cwd/assets/a.png", resolve("a.png"));
}

class WritablePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saveVariable("HOME");
        saveVariable("XDG_DATA_HOME");
    }

    void TearDown() override
    {
        // Each saved variable is put back with its old value, or unset if it was unset before.
        for (const auto& saved : m_saved) {
            if (saved.second.first) {
                ::setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            } else {
                ::unsetenv(saved.first.c_str());
            }
        }
    }

    // The bool records whether the variable was set, so an unset variable is told apart from one
    // set to an empty string.
    void saveVariable(const char* name)
    {
        const char* value = std::getenv(name);
        m_saved.push_back({name, {value != nullptr, value != nullptr ? value : ""}});
    }

    static bool isFolder(const std::string& path)
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    TempFolder tree;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_saved;
};

TEST_F(WritablePathTest, LiesUnderTheDataFolderAndIsCreatedOnFirstUse)
{
    ::setenv("HOME", (tree / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (tree / "data").c_str(), 1);
    // Each instance is built after the environment is changed, so it sees the values in force at
    // that point. The first call to getWritablePath also creates the folder.
    CCFileUtilsLinux utils;
    const std::string path = utils.getWritablePath();
    EXPECT_EQ(tree / "data/ravlin/", path);
    EXPECT_TRUE(isFolder(path));

    ::unsetenv("XDG_DATA_HOME");
    CCFileUtilsLinux fallback;
    EXPECT_EQ(tree / "home/.local/share/ravlin/", fallback.getWritablePath());

    // A relative value is not a usable base folder: the fallback applies.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    CCFileUtilsLinux relative;
    EXPECT_EQ(tree / "home/.local/share/ravlin/", relative.getWritablePath());

    // setWritablePath adds a trailing slash and creates the folder, intermediate levels included.
    relative.setWritablePath(tree / "chosen/deeper");
    EXPECT_EQ(tree / "chosen/deeper/", relative.getWritablePath());
    EXPECT_TRUE(isFolder(tree / "chosen/deeper"));
}

// Zip archives built with minizip's writer.
class ZipMemberTest : public FileUtilsTest {
protected:
    // Recreates pack.zip on every call and writes the members in order with zeroed file info.
    // Method 0 stores the bytes as they are; Z_DEFLATED compresses them.
    std::string buildZip(const std::vector<std::pair<std::string, std::string>>& members,
                         int method)
    {
        const std::string path = tree / "pack.zip";
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(nullptr, zip);
        for (const auto& member : members) {
            zip_fileinfo info = {};
            EXPECT_EQ(ZIP_OK,
                      zipOpenNewFileInZip(zip, member.first.c_str(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, method, Z_DEFAULT_COMPRESSION));
            EXPECT_EQ(ZIP_OK, zipWriteInFileInZip(zip, member.second.data(),
                                                  static_cast<unsigned>(member.second.size())));
            EXPECT_EQ(ZIP_OK, zipCloseFileInZip(zip));
        }
        EXPECT_EQ(ZIP_OK, zipClose(zip, nullptr));
        return path;
    }

    // The size is preset to 99 so a failed read must be seen to reset it to 0 before "<null>" is
    // returned.
    std::string member(const std::string& zip, const char* name)
    {
        unsigned long size = 99;
        std::unique_ptr<unsigned char[]> data(utils->getFileDataFromZip(zip.c_str(), name, &size));
        if (!data) {
            EXPECT_EQ(0u, size);
            return "<null>";
        }
        return std::string(reinterpret_cast<char*>(data.get()), size);
    }

    // Overwrites 4 little-endian bytes at the offset from the start of the first record with
    // the given signature.
    static void patch(const std::string& path, const std::string& signature, size_t offset,
                      unsigned int value)
    {
        // Only the first occurrence of the signature is patched. The value is written low byte
        // first; for example, 0x7FFFFFF0 becomes F0 FF FF 7F. The whole file is then rewritten.
        std::string bytes = TempFolder::read(path);
        const size_t at = bytes.find(signature);
        ASSERT_NE(std::string::npos, at);
        for (int i = 0; i < 4; ++i) {
            bytes[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(ZipMemberTest, ReadsMembersByExactName)
{
    const std::string text(5000, 'z');
    const std::string zip =
        buildZip({{"a.txt", "alpha"}, {"dir/b.txt", text}, {"e", ""}}, Z_DEFLATED);

    EXPECT_EQ("alpha", member(zip, "a.txt"));
    EXPECT_EQ(text, member(zip, "dir/b.txt"));
    EXPECT_EQ("", member(zip, "e"));
    // Member names match case-sensitively.
    EXPECT_EQ("<null>", member(zip, "A.TXT"));
    EXPECT_EQ("<null>", member(zip, "missing"));
    EXPECT_EQ("<null>", member(tree / "none.zip", "a.txt"));
    EXPECT_EQ("<null>", member("", "a.txt"));
    // The archive's path is used as given, not looked up.
    tree.write("content/in-bundle.zip", TempFolder::read(zip));
    EXPECT_EQ("<null>", member("in-bundle.zip", "a.txt"));

    unsigned long size = 99;
    // Null archive or member names give null. After both calls, the size preset to 99 reads 0.
    EXPECT_EQ(nullptr, utils->getFileDataFromZip(nullptr, "a.txt", &size));
    EXPECT_EQ(nullptr, utils->getFileDataFromZip(zip.c_str(), nullptr, &size));
    EXPECT_EQ(0u, size);
}

TEST_F(ZipMemberTest, RefusesAnOversizedDeclaredSizeBeforeAllocating)
{
    if (!installAllocationWatch()) {
        GTEST_SKIP() << "needs the sanitizer allocator's hooks";
    }
    // Method 0 stores the data uncompressed, so the patched size is the only thing wrong with the
    // archive.
    const std::string zip = buildZip({{"a.txt", "alpha"}}, 0);
    // The central directory record's uncompressed size sits 24 bytes in.
    patch(zip, "PK\x01\x02", 24, 0x7FFFFFF0u);

    g_largestAllocation = 0;
    // Only allocations inside this window are measured. The declared size is near 2 GiB and must
    // be refused, with nothing of 256 MiB (0x10000000) or more allocated.
    g_watchAllocations = true;
    const std::string got = member(zip, "a.txt");
    g_watchAllocations = false;
    EXPECT_EQ("<null>", got);
    EXPECT_LT(g_largestAllocation, 0x10000000u);
}

TEST_F(ZipMemberTest, RefusesAMemberWhoseBytesDoNotMatchItsChecksum)
{
    // Because the data is stored, "alpha" appears verbatim in the file. Changing one of its bytes
    // leaves the sizes intact but breaks the CRC.
    const std::string zip = buildZip({{"a.txt", "alpha"}}, 0);
    std::string bytes = TempFolder::read(zip);
    const size_t stored = bytes.find("alpha");
    ASSERT_NE(std::string::npos, stored);
    bytes[stored] = 'A';
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ("<null>", member(zip, "a.txt"));
}

}  // namespace
