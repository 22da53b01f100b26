// The resource updater against a scripted HTTP peer on 127.0.0.1: the version list check, the
// worker's downloads and unpacking, the local version list, and what it refuses. Messages reach
// the delegate through frames of the director; the worker and the peer are waited for with
// bounded waits only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/ResourcesManager/PackageUnpacker.h"
#include "Classes/ResourcesManager/ResourcesManager.h"
#include "base/Utility.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/peer/UpdateServer.h"
#include "tests/support/Gate.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/tables/TreeFolder.h"

namespace fs = std::filesystem;
using testing_support::Gate;
using testing_support::OpenOnExit;
using testpeer::PeerPackage;

namespace {

using Clock = std::chrono::steady_clock;
using Log = std::vector<std::string>;
constexpr auto kWait = kHangDeadline;

class Recorder : public ResourcesManagerDelegateProtocol {
public:
    void onNewVersion() override { newVersion = true; }
    void onCheckProgress(int sized) override { sizesKnown.push_back(sized); }
    void onError(ResourcesManager::ErrorCode code) override
    {
        log.push_back("error " + std::to_string(code));
    }
    void onProgress(int percent) override { progress.push_back(percent); }
    void onOnePackageUpdateSuccess() override { log.push_back("updated"); }
    void onSuccess() override { log.push_back("success"); }

    Log log;
    std::vector<int> progress;
    std::vector<int> sizesKnown;
    bool newVersion = false;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The updater's log lines while it lives.
class LogLines : public LogCapture {
public:
    size_t Count(const std::string& words) const
    {
        return std::count_if(lines().begin(), lines().end(), [&words](const std::string& line) {
            return line.find(words) != std::string::npos;
        });
    }
};

PeerPackage Package(const std::string& name, const std::string& version, const std::string& file,
                    const std::string& content,
                    contentkit::Packing packing = contentkit::Packing::Deflated)
{
    PeerPackage package;
    package.name = name;
    package.version = version;
    package.file = file;
    package.bytes = contentkit::UpdateArchive({{name, content, false, packing}});
    return package;
}

uint32_t ReadLittle32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void WriteLittle32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
    }
}

// An archive of one member as a broken or hostile server may send it: the unpacked size its
// member's header and its table of contents both state raised by `more` bytes, and, when
// `damaged`, one byte of its packed data changed. A member whose bytes stand in the archive as
// they are (stored, or deflated without compression) still unpacks, to other bytes.
std::string Tampered(std::string archive, uint32_t more, bool damaged)
{
    const size_t header = archive.find("PK\x03\x04");
    const size_t contents = archive.find("PK\x01\x02");
    if (header == std::string::npos || contents == std::string::npos) {
        return std::string();
    }
    const size_t kHeaderSize = 22, kContentsSize = 24, kNameLength = 26, kFixedHeader = 30;
    WriteLittle32(archive, header + kHeaderSize,
                  ReadLittle32(archive, header + kHeaderSize) + more);
    WriteLittle32(archive, contents + kContentsSize,
                  ReadLittle32(archive, contents + kContentsSize) + more);
    if (damaged) {
        const uint32_t lengths = ReadLittle32(archive, header + kNameLength);
        const size_t data = header + kFixedHeader + (lengths & 0xffff) + (lengths >> 16);
        // Past the few bytes that head a deflated block left uncompressed.
        archive[data + 100] ^= 0x20;
    }
    return archive;
}

uint32_t ReadLittle16(const std::string& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

void WriteLittle16(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xff);
}

void AddToLittle64(std::string& bytes, size_t at, int64_t delta)
{
    const uint64_t value =
        (static_cast<uint64_t>(ReadLittle32(bytes, at + 4)) << 32 | ReadLittle32(bytes, at)) +
        static_cast<uint64_t>(delta);
    WriteLittle32(bytes, at, static_cast<uint32_t>(value));
    WriteLittle32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

// An extra field's zip64 record holding the values in order.
std::string Zip64Record(const std::vector<uint32_t>& values)
{
    std::string record(4, '\0');
    WriteLittle16(record, 0, 0x0001);
    WriteLittle16(record, 2, static_cast<uint32_t>(8 * values.size()));
    for (uint32_t value : values) {
        std::string field(8, '\0');
        WriteLittle32(field, 0, value);
        record += field;
    }
    return record;
}

// Which figures the entries of the table of contents give in zip64 form: the uncompressed size,
// as `zip -fz` writes it; both sizes, as writers set to use zip64 always do; the place of the
// member's own header, as every writer does past 4 GiB; all three, as writers set to use zip64
// always do; or all three but those of 0, as Python's zipfile with its zip64 limit lowered to
// nothing does, so that only the first member's header gives its place plain.
struct Zip64Figures {
    bool uncompressed;
    bool compressed;
    bool headerPlace;
    bool zeroPlain;
};
const Zip64Figures kUncompressedSize{true, false, false, false};
const Zip64Figures kBothSizes{true, true, false, false};
const Zip64Figures kHeaderPlace{false, false, true, false};
const Zip64Figures kEveryFigure{true, true, true, false};
const Zip64Figures kEveryFigureButZero{true, true, true, true};

// Where the parts of an archive's last member lie.
struct LastMember {
    size_t header;      // its own header
    size_t data;        // its data, past that header
    size_t record;      // its entry's zip64 record
    size_t lastFigure;  // the last figure of that record
};

// An archive of members without data descriptors and without a comment rewritten as zip64
// writers write it: each entry of the table of contents marks the figures in zip64 form
// 0xFFFFFFFF and gives them, in order, in its zip64 record; a member whose entry gives a size
// so marks both of its own header's sizes so and gives them in its header's zip64 record.
std::string Zip64Form(const std::string& archive, const Zip64Figures& figures, LastMember* last)
{
    const uint32_t kMark = 0xFFFFFFFF;
    const size_t kFixedHeader = 30, kFixedEntry = 46, kEndRecord = 22;
    const size_t end = archive.size() - kEndRecord;
    const bool sizes = figures.uncompressed || figures.compressed;
    std::string members;
    std::string contents;
    size_t entry = ReadLittle32(archive, end + 16);
    for (uint32_t i = 0; i < ReadLittle16(archive, end + 10); ++i) {
        const uint32_t compressed = ReadLittle32(archive, entry + 20);
        const uint32_t uncompressed = ReadLittle32(archive, entry + 24);
        const size_t header = ReadLittle32(archive, entry + 42);
        const size_t data = header + kFixedHeader + ReadLittle16(archive, header + 26) +
                            ReadLittle16(archive, header + 28);

        std::string member = archive.substr(header, data - header);
        if (sizes) {
            const std::string headerRecord = Zip64Record({uncompressed, compressed});
            member += headerRecord;
            WriteLittle32(member, 18, kMark);
            WriteLittle32(member, 22, kMark);
            WriteLittle16(member, 28, ReadLittle16(member, 28) + headerRecord.size());
        }
        last->header = members.size();
        last->data = last->header + member.size();
        members += member + archive.substr(data, compressed);

        const size_t extraEnd =
            kFixedEntry + ReadLittle16(archive, entry + 28) + ReadLittle16(archive, entry + 30);
        const size_t entryEnd = extraEnd + ReadLittle16(archive, entry + 32);
        std::string rewritten = archive.substr(entry, extraEnd);
        WriteLittle32(rewritten, 42, static_cast<uint32_t>(last->header));
        std::vector<uint32_t> values;
        for (const std::pair<bool, size_t> figure :
             {std::make_pair(figures.uncompressed, 24), std::make_pair(figures.compressed, 20),
              std::make_pair(figures.headerPlace, 42)}) {
            const uint32_t value = ReadLittle32(rewritten, figure.second);
            if (figure.first && (value != 0 || !figures.zeroPlain)) {
                values.push_back(value);
                WriteLittle32(rewritten, figure.second, kMark);
            }
        }
        const std::string record = Zip64Record(values);
        WriteLittle16(rewritten, 30, ReadLittle16(rewritten, 30) + record.size());
        last->record = contents.size() + extraEnd;
        last->lastFigure = last->record + record.size() - 8;
        contents += rewritten + record + archive.substr(entry + extraEnd, entryEnd - extraEnd);
        entry += entryEnd;
    }
    last->record += members.size();
    last->lastFigure += members.size();
    std::string endRecord = archive.substr(end);
    WriteLittle32(endRecord, 12, static_cast<uint32_t>(contents.size()));
    WriteLittle32(endRecord, 16, static_cast<uint32_t>(members.size()));
    return members + contents + endRecord;
}

// A download the speed floor ended took a window at least, as the floor measures the window
// from the request, and a few windows at most, however busy the machine: a server's deadline,
// or a floor on the average since the start, would have given it minutes.
void ExpectEndedAboutAWindowIn(Clock::duration took, std::chrono::seconds window)
{
    const double seconds = std::chrono::duration<double>(took).count();
    EXPECT_GE(seconds, window.count());
    EXPECT_LE(seconds, 6.0 * window.count());
}

// Rows of text, `bytes` long.
std::string Rows(size_t bytes)
{
    std::string rows;
    for (int i = 0; rows.size() < bytes; ++i) {
        rows += "row " + std::to_string(i) + "\n";
    }
    rows.resize(bytes);
    return rows;
}

// Unpacks the package over an older version of its target: the rows take the target's place,
// or, refused for the reason given, the target stays as it was; no unfinished file is left.
void ExpectUnpackedUnlessRefused(const std::string& package, const std::string& rows,
                                 const char* refusal)
{
    enginetest::TempFolder temp;
    const std::string archive = temp.write("package.zip", package);
    const std::string target = temp.write("res/table/x.txt", "old version");
    LogCapture log;

    const PackageUnpacker::Outcome outcome =
        PackageUnpacker::unpack(archive, "p1.zip", target, 1 << 20);

    EXPECT_EQ(outcome, refusal == nullptr ? PackageUnpacker::Outcome::Unpacked
                                          : PackageUnpacker::Outcome::Refused);
    // Compared whole, not printed: a failure would print the whole rows.
    EXPECT_TRUE(ReadFile(target) == (refusal == nullptr ? rows : "old version"));
    EXPECT_FALSE(fs::exists(target + ResourcesManager::kUnfinishedSuffix));
    if (refusal != nullptr) {
        EXPECT_TRUE(log.Contains("the package p1.zip for " + target + ": " + refusal))
            << ::testing::PrintToString(log.lines());
    }
}

class ResourcesManagerTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        fs::create_directories(writable());
    }

    void TearDown() override
    {
        manager.reset();
        DirectorTest::TearDown();
    }

    std::string writable() const { return folder / "writable/"; }
    std::string storage() const { return writable() + "res_" + version + "/"; }
    std::string localList() const { return writable() + "version_" + version + ".txt"; }

    ResourcesManager* Make(const std::string& base)
    {
        manager = std::make_unique<ResourcesManager>(
            (base + "/download/" + version + "/").c_str(),
            (base + "/version/" + version + ".txt").c_str(), storage().c_str());
        manager->setDelegate(&recorder);
        return manager.get();
    }
    ResourcesManager* Make() { return Make(side.Url("")); }

    // Frames until the condition holds or the wait runs out.
    bool RunUntil(const std::function<bool()>& done)
    {
        const Clock::time_point deadline = Clock::now() + kWait;
        while (!done() && Clock::now() < deadline) {
            frame();
            std::this_thread::yield();
        }
        return done();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // Runs the check to its outcome; true when it found packages to download.
    bool Check(ResourcesManager* checked)
    {
        recorder.newVersion = false;
        const size_t errorsBefore = recorder.log.size();
        if (!checked->checkUpdate()) {
            return false;
        }
        RunUntil([&] { return recorder.newVersion || recorder.log.size() > errorsBefore; });
        return recorder.newVersion;
    }

    bool RunToSuccess()
    {
        return RunUntil(
            [this] { return !recorder.log.empty() && recorder.log.back() == "success"; });
    }

    tablefixture::TreeFolder folder;
    testpeer::GameHttpSide side;
    const std::string version = Game::sharedGame()->GetVersionName();
    Recorder recorder;
    std::unique_ptr<ResourcesManager> manager;
};

TEST(VersionList, OnlyWholeEntriesCountAndEveryOtherLineIsRefused)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;    // name|version|file
        std::vector<std::string> refused;  // the start of each refusal
    };
    const std::vector<Case> cases = {
        {"plain lines",
         "a.png\t1\tp1.zip\nb.png\t2\tp2.zip\n",
         {"a.png|1|p1.zip", "b.png|2|p2.zip"},
         {}},
        {"carriage return before the line feed", "a.png\t1\tp1.zip\r\n", {"a.png|1|p1.zip"}, {}},
        {"last line without a line feed", "a.png\t1\tp1.zip", {"a.png|1|p1.zip"}, {}},
        {"blank lines and lines of tabs",
         "\n\r\n\t\t\na.png\t1\tp1.zip\n\n",
         {"a.png|1|p1.zip"},
         {}},
        {"doubled tabs are empty fields", "a.png\t\t1\t\tp1.zip\n", {"a.png|1|p1.zip"}, {}},
        {"package file in a folder", "a.png\t1\tv2/p1-a_b.zip\n", {"a.png|1|v2/p1-a_b.zip"}, {}},
        {"tab and carriage return after the version",
         "a.png\t1\t\r\n",
         {},
         {"line 1: it has no package file"}},
        {"empty version field", "a.png\t\tp1.zip\n", {}, {"line 1: it has no package file"}},
        {"two fields",
         "x\na.png\t1\n",
         {},
         {"line 1: it has no package file", "line 2: it has no package file"}},
        {"four fields", "a.png\t1\tp1.zip\textra\n", {}, {"line 1: it has more than three"}},
        {"name leaving the folder", "../a.png\t1\tp1.zip\n", {}, {"line 1: its resource name"}},
        {"name of an unfinished file",
         "table/a.png.part\t1\tp1.zip\n",
         {},
         {"line 1: its resource name ends in .part"}},
        {"control character in the version", "a.png\t1\x01\tp1.zip\n", {}, {"line 1: its version"}},
        {"package file that is an address",
         "a.png\t1\thttp://elsewhere/p.zip\n",
         {},
         {"line 1: its package file"}},
        {"package file leaving the folder",
         "a.png\t1\t../p.zip\n",
         {},
         {"line 1: its package file"}},
        {"package file with a query", "a.png\t1\tp.zip?x=1\n", {}, {"line 1: its package file"}},
        {"package file with a blank", "a.png\t1\tp 1.zip\n", {}, {"line 1: its package file"}},
        {"package file naming a folder", "a.png\t1\tv2/\n", {}, {"line 1: its package file"}},
        {"refused line among good ones",
         "a.png\t1\tp1.zip\n<html>\nb.png\t1\tp2.zip\n",
         {"a.png|1|p1.zip", "b.png|1|p2.zip"},
         {"line 2: it has no package file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResourcesManager::VersionList list = ResourcesManager::parseVersionList(c.text);
        std::vector<std::string> lines;
        for (const FileInfo& entry : list.entries) {
            lines.push_back(entry.name + "|" + entry.version + "|" + entry.file);
        }
        EXPECT_EQ(lines, c.lines);
        ASSERT_EQ(list.refused.size(), c.refused.size()) << ::testing::PrintToString(list.refused);
        for (size_t i = 0; i < c.refused.size(); ++i) {
            EXPECT_EQ(list.refused[i].rfind(c.refused[i], 0), 0u) << list.refused[i];
        }
    }
}

TEST(ResourceNames, OnlyPlainPathsInsideTheFolderAreAccepted)
{
    struct Case {
        const char* name;
        std::string path;
        bool safe;
    };
    const std::vector<Case> cases = {
        {"file", "a.png", true},
        {"file in a folder", "table/x.txt", true},
        {"folder", "table/", true},
        {"parent", "../x", false},
        {"parent inside", "table/../../x", false},
        {"absolute", "/etc/x", false},
        {"backslash", "table\\x.txt", false},
        {"NUL byte", std::string("a\0b", 3), false},
        {"empty segment", "table//x.txt", false},
        {"empty", "", false},
        {"only a slash", "/", false},
        {"512 bytes", std::string(512, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResourcesManager::isSafeResourceName(c.path), c.safe);
    }
}

// An archive of many entries: only the last one's bytes are unpacked, to the target; one of more
// entries than a package may hold is refused whole, without a byte unpacked.
TEST(PackageUnpacking, OnlyTheLastOfManyEntriesIsUnpackedAndTooManyAreRefused)
{
    struct Case {
        const char* name;
        unsigned long entries;
        PackageUnpacker::Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"as many entries as a package may hold", PackageUnpacker::kMaxEntries,
         PackageUnpacker::Outcome::Unpacked},
        {"one entry more", PackageUnpacker::kMaxEntries + 1, PackageUnpacker::Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<contentkit::ArchiveMember> members;
        for (unsigned long i = 0; i < c.entries; ++i) {
            members.push_back({"m" + std::to_string(i), "entry " + std::to_string(i) + " "});
        }
        members.back().bytes = "the last entry's bytes";
        enginetest::TempFolder temp;
        const std::string archive = temp.write("package.zip", contentkit::UpdateArchive(members));
        const std::string target = temp.write("res/table/x.txt", "old version");
        long long mostUnpacked = 0;
        LogCapture log;

        const PackageUnpacker::Outcome outcome = PackageUnpacker::unpack(
            archive, "p1.zip", target, 1 << 20, [&mostUnpacked](long long unpacked) {
                mostUnpacked = std::max(mostUnpacked, unpacked);
                return false;
            });

        EXPECT_EQ(outcome, c.outcome);
        const bool unpacked = c.outcome == PackageUnpacker::Outcome::Unpacked;
        EXPECT_EQ(ReadFile(target), unpacked ? members.back().bytes : "old version");
        EXPECT_EQ(mostUnpacked, unpacked ? static_cast<long long>(members.back().bytes.size()) : 0)
            << "no entry but the last is unpacked";
        EXPECT_FALSE(fs::exists(target + ResourcesManager::kUnfinishedSuffix));
        EXPECT_EQ(log.Contains("the package p1.zip for " + target + ": the package holds " +
                               std::to_string(c.entries) + " entries, more than the"),
                  !unpacked)
            << ::testing::PrintToString(log.lines());
    }
}

// A stop requested once the unpacking has written its first block ends it there, in the middle
// of the entry: the target keeps its old bytes and no unfinished file is left.
TEST(PackageUnpacking, AStopRequestEndsTheUnpackingWithinAnEntry)
{
    std::string large;
    for (int i = 0; large.size() < (64u << 10); ++i) {
        large += "row " + std::to_string(i) + "\n";
    }
    enginetest::TempFolder temp;
    const std::string archive =
        temp.write("package.zip", contentkit::UpdateArchive({{"first", "small"}, {"last", large}}));
    const std::string target = temp.write("res/x.txt", "old version");
    long long stoppedAt = -1;

    const PackageUnpacker::Outcome outcome = PackageUnpacker::unpack(
        archive, "p1.zip", target, 4 << 20, [&stoppedAt](long long unpacked) {
            if (unpacked > 0 && stoppedAt < 0) {
                stoppedAt = unpacked;
            }
            return unpacked > 0;
        });

    EXPECT_EQ(outcome, PackageUnpacker::Outcome::Stopped);
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, static_cast<long long>(large.size())) << "the entry was unfinished";
    EXPECT_EQ(ReadFile(target), "old version");
    EXPECT_FALSE(fs::exists(target + ResourcesManager::kUnfinishedSuffix));
}

// Packers write folder entries, and one may come last: the last file entry is unpacked, wherever
// the folders stand; a package of folders alone, for a file, is refused. A target naming a
// folder is made as a folder, whatever the package holds.
TEST(PackageUnpacking, TheLastFileEntryIsUnpackedAndAFolderEntryNeverIs)
{
    struct Case {
        const char* name;
        std::vector<contentkit::ArchiveMember> members;
        const char* refusal;  // null when it unpacks
    };
    const std::string rows = Rows(20000);
    const char* const kFoldersOnly = "the package holds only folder entries, no file";
    const std::vector<Case> cases = {
        {"a file, then a folder", {{"big.bin", rows}, {"probe/", ""}}, nullptr},
        {"a file, then two folders",
         {{"big.bin", rows}, {"probe/", ""}, {"probe/in/", ""}},
         nullptr},
        {"a folder, then a file", {{"probe/", ""}, {"big.bin", rows}}, nullptr},
        {"an older file, a folder, then the file",
         {{"old.bin", "older bytes"}, {"probe/", ""}, {"big.bin", rows}},
         nullptr},
        {"a folder only", {{"probe/", ""}}, kFoldersOnly},
        {"folders only", {{"probe/", ""}, {"probe/in/", ""}}, kFoldersOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectUnpackedUnlessRefused(contentkit::UpdateArchive(c.members), rows, c.refusal);
    }

    enginetest::TempFolder temp;
    const std::string archive =
        temp.write("package.zip", contentkit::UpdateArchive({{"probe/", ""}}));
    const std::string folder = temp.path() + "/res/probe/";
    EXPECT_EQ(PackageUnpacker::unpack(archive, "p1.zip", folder, 1 << 20),
              PackageUnpacker::Outcome::Unpacked);
    EXPECT_TRUE(fs::is_directory(folder));
}

// Only bytes whose count and CRC are those the entry states take the target's place, though an
// entry's data may end short of the size it states.
TEST(PackageUnpacking, AnEntryTakesTheTargetsPlaceOnlyWhenItsBytesHaveTheStatedSizeAndCrc)
{
    using contentkit::Packing;
    struct Case {
        const char* name;
        Packing packing;
        uint32_t statedMore;
        bool damaged;
        const char* refusal;  // null when it unpacks
    };
    const char* const kCrc = "the package's bytes fail their CRC check";
    const char* const kSize = "the package's data unpacks to 70000 bytes where its entry states";
    const std::vector<Case> cases = {
        {"deflated, as stated", Packing::Deflated, 0, false, nullptr},
        {"stored, as stated", Packing::Stored, 0, false, nullptr},
        {"deflated, damaged", Packing::DeflatedUncompressed, 0, true, kCrc},
        {"stored, damaged", Packing::Stored, 0, true, kCrc},
        {"deflated, damaged, stating more than it inflates to", Packing::DeflatedUncompressed,
         30000, true, kSize},
        {"deflated, stating more than it inflates to", Packing::DeflatedUncompressed, 30000, false,
         kSize},
        {"stored, damaged, its data short of the size it states", Packing::Stored, 30000, true,
         kSize},
        {"stored, its data short of the size it states", Packing::Stored, 1, false, kSize},
    };
    const std::string rows = Rows(70000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectUnpackedUnlessRefused(
            Tampered(contentkit::UpdateArchive({{"x.txt", rows, false, c.packing}}), c.statedMore,
                     c.damaged),
            rows, c.refusal);
    }
}

// A package whose entry gives its sizes or its own header's place in zip64 form unpacks to its
// member's bytes, with no more than the table of contents after its data, alone or after another
// member; one of its bytes damaged, in the data, the figures, the member's own header or before
// the archive, it is refused for what is wrong.
TEST(PackageUnpacking, AnEntryGivingItsFiguresInZip64FormUnpacksAndDamagedIsRefusedForWhatIsWrong)
{
    using contentkit::Packing;
    using Damage = void (*)(std::string & archive, const LastMember& at);
    enum class Members { One, AfterAnother };
    struct Case {
        const char* name;
        Zip64Figures figures;
        Packing packing;
        Members members;
        Damage damage;        // null for the package as written
        const char* refusal;  // null when it unpacks
    };
    // Past the few bytes that head a deflated block left uncompressed.
    const Damage dataByte = [](std::string& a, const LastMember& at) { a[at.data + 100] ^= 0x20; };
    const char* const kCrc = "the package's bytes fail their CRC check";
    const char* const kDisagrees = "the entry's own header disagrees with the table of contents";
    const char* const kNoHeader =
        "there is no entry header at the place the table of contents gives";
    const char* const kHeaderPastTheEnd = "the entry's own header lies past the end of the package";
    const std::vector<Case> cases = {
        {"uncompressed size in zip64 form, deflated", kUncompressedSize, Packing::Deflated,
         Members::One, nullptr, nullptr},
        {"uncompressed size in zip64 form, stored", kUncompressedSize, Packing::Stored,
         Members::One, nullptr, nullptr},
        {"both sizes in zip64 form, deflated", kBothSizes, Packing::Deflated, Members::One, nullptr,
         nullptr},
        {"both sizes in zip64 form, stored", kBothSizes, Packing::Stored, Members::One, nullptr,
         nullptr},
        {"header's place in zip64 form, deflated", kHeaderPlace, Packing::Deflated, Members::One,
         nullptr, nullptr},
        {"header's place in zip64 form, stored", kHeaderPlace, Packing::Stored, Members::One,
         nullptr, nullptr},
        {"every figure in zip64 form, deflated, after another member", kEveryFigure,
         Packing::Deflated, Members::AfterAnother, nullptr, nullptr},
        {"every figure in zip64 form, stored, after another member", kEveryFigure, Packing::Stored,
         Members::AfterAnother, nullptr, nullptr},
        {"header's place in zip64 form, after another member", kHeaderPlace, Packing::Deflated,
         Members::AfterAnother, nullptr, nullptr},
        {"every figure but the first header's place in zip64 form, after another member",
         kEveryFigureButZero, Packing::Deflated, Members::AfterAnother, nullptr, nullptr},
        {"uncompressed size in zip64 form, deflated, a byte of its data damaged", kUncompressedSize,
         Packing::DeflatedUncompressed, Members::One, dataByte, kCrc},
        {"uncompressed size in zip64 form, stored, a byte of its data damaged", kUncompressedSize,
         Packing::Stored, Members::One, dataByte, kCrc},
        {"both sizes in zip64 form, deflated, a byte of its data damaged", kBothSizes,
         Packing::DeflatedUncompressed, Members::One, dataByte, kCrc},
        {"both sizes in zip64 form, stored, a byte of its data damaged", kBothSizes,
         Packing::Stored, Members::One, dataByte, kCrc},
        {"every figure in zip64 form, after another member, a byte of its data damaged",
         kEveryFigure, Packing::DeflatedUncompressed, Members::AfterAnother, dataByte, kCrc},
        {"its zip64 uncompressed size one more", kUncompressedSize, Packing::Deflated, Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, 1); },
         "the package's data unpacks to 70000 bytes where its entry states 70001"},
        {"its zip64 uncompressed size one less", kUncompressedSize, Packing::Stored, Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, -1); },
         "the package's data unpacks to more bytes than the 69999 its entry states"},
        {"its zip64 compressed size one less, deflated", kBothSizes, Packing::Deflated,
         Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, -1); },
         "the package's data does not end within its stated compressed size"},
        {"its zip64 compressed size one more, deflated", kBothSizes, Packing::Deflated,
         Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, 1); },
         "the package's data ends before its stated compressed size"},
        {"its zip64 compressed size one less, stored", kBothSizes, Packing::Stored, Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, -1); },
         "the package's data unpacks to 69999 bytes where its entry states 70000"},
        {"its zip64 compressed size far past the end of the package", kBothSizes, Packing::Stored,
         Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, 1LL << 40); },
         "the entry's data runs past the end of the package"},
        {"its zip64 record cut short of the size it marks", kUncompressedSize, Packing::Deflated,
         Members::One, [](std::string& a, const LastMember& at) { a[at.record + 2] = 4; },
         "an entry marks a size for zip64 that its zip64 record does not hold"},
        {"its zip64 header's place one more, within its header", kEveryFigure, Packing::Deflated,
         Members::AfterAnother,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, 1); },
         kNoHeader},
        {"its zip64 header's place at the member before it", kEveryFigure, Packing::Stored,
         Members::AfterAnother,
         [](std::string& a, const LastMember& at) {
             AddToLittle64(a, at.lastFigure, -static_cast<int64_t>(at.header));
         },
         kDisagrees},
        {"its zip64 header's place far past the end of the package", kHeaderPlace,
         Packing::Deflated, Members::One,
         [](std::string& a, const LastMember& at) { AddToLittle64(a, at.lastFigure, 1LL << 40); },
         kHeaderPastTheEnd},
        {"its zip64 header's place leaving no room for a header before the end", kHeaderPlace,
         Packing::Deflated, Members::One,
         [](std::string& a, const LastMember& at) {
             AddToLittle64(a, at.lastFigure, static_cast<int64_t>(a.size() - 29 - at.header));
         },
         kHeaderPastTheEnd},
        {"its zip64 record cut short before the header's place", kEveryFigure, Packing::Deflated,
         Members::AfterAnother, [](std::string& a, const LastMember& at) { a[at.record + 2] = 16; },
         "an entry marks its header's place for zip64 that its zip64 record does not hold"},
        {"its own header's CRC unlike its entry's", kBothSizes, Packing::Deflated, Members::One,
         [](std::string& a, const LastMember& at) { a[at.header + 14] ^= 0x01; }, kDisagrees},
        {"its own header's CRC unlike its entry's, its place in zip64 form", kEveryFigure,
         Packing::Deflated, Members::AfterAnother,
         [](std::string& a, const LastMember& at) { a[at.header + 14] ^= 0x01; }, kDisagrees},
        {"its own header's compressed size unlike its entry's", kHeaderPlace, Packing::Deflated,
         Members::AfterAnother,
         [](std::string& a, const LastMember& at) { a[at.header + 18] ^= 0x01; }, kDisagrees},
        {"its own header's name length unlike its entry's", kHeaderPlace, Packing::Deflated,
         Members::One, [](std::string& a, const LastMember& at) { a[at.header + 26] ^= 0x01; },
         kDisagrees},
        {"bytes before the archive", kUncompressedSize, Packing::Deflated, Members::AfterAnother,
         [](std::string& a, const LastMember&) { a.insert(0, 100, 'x'); },
         "the package has bytes before its archive"},
    };
    const std::string rows = Rows(70000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<contentkit::ArchiveMember> members;
        if (c.members == Members::AfterAnother) {
            members.push_back({"before.txt", Rows(3000), false, c.packing});
        }
        members.push_back({"x.txt", rows, false, c.packing});
        LastMember last{};
        std::string package = Zip64Form(contentkit::UpdateArchive(members), c.figures, &last);
        if (c.damage != nullptr) {
            c.damage(package, last);
        }
        ExpectUnpackedUnlessRefused(package, rows, c.refusal);
    }
}

TEST_F(ResourcesManagerTest, AnEmptyListMeansNoNewVersion)
{
    ASSERT_FALSE(Check(Make()));
    EXPECT_EQ(manager->getNewFileCount(), 0);
    ASSERT_TRUE(RunUntil([this] { return !recorder.log.empty(); }));
    EXPECT_EQ(recorder.log, Log{"error 2"});
}

TEST_F(ResourcesManagerTest, APackageIsPendingWhenItsVersionDiffersInEitherDirection)
{
    struct Case {
        const char* name;
        std::string local;
        std::string remoteVersion;
        bool pending;
    };
    const std::vector<Case> cases = {
        {"newer", "a.png\t1\tp1.zip\n", "2", true},
        {"same", "a.png\t1\tp1.zip\n", "1", false},
        {"older", "a.png\t2\tp1.zip\n", "1", true},
        {"unknown locally", "b.png\t1\tp1.zip\n", "1", true},
        {"no local list", "", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(localList());
        if (!c.local.empty()) {
            std::ofstream(localList(), std::ios::binary) << c.local;
        }
        const PeerPackage package = Package("a.png", c.remoteVersion, "p1.zip", "pixels");
        side.SetPackages(version, {package});
        EXPECT_EQ(Check(Make()), c.pending);
        EXPECT_EQ(manager->getNewFileCount(), c.pending ? 1 : 0);
        EXPECT_EQ(manager->getNewFileTotalSize(),
                  c.pending ? static_cast<int>(package.bytes.size()) : 0);
    }
}

TEST_F(ResourcesManagerTest, TheSecondOfThreePackagesAnswering404IsSkippedAndTheOthersRecorded)
{
    PeerPackage missing = Package("b.png", "1", "p2.zip", "b");
    missing.status = 404;
    side.SetPackages(version, {Package("a.png", "1", "p1.zip", "first"), missing,
                               Package("c.png", "1", "p3.zip", "third")});
    ASSERT_TRUE(Check(Make()));
    EXPECT_EQ(manager->getNewFileCount(), 3);
    manager->update();
    ASSERT_TRUE(RunToSuccess()) << ::testing::PrintToString(recorder.log);

    EXPECT_EQ(recorder.log, (Log{"updated", "error 4", "updated", "success"}));
    EXPECT_EQ(manager->getUpdatedCount(), 2);
    EXPECT_EQ(ReadFile(localList()), "a.png\t1\tp1.zip\nc.png\t1\tp3.zip\n");
    EXPECT_EQ(ReadFile(storage() + "a.png"), "first");
    EXPECT_EQ(ReadFile(storage() + "c.png"), "third");
    EXPECT_FALSE(fs::exists(storage() + "b.png"));
    EXPECT_FALSE(fs::exists(storage() + ResourcesManager::kTemporaryPackage));
    EXPECT_FALSE(recorder.progress.empty());
}

TEST_F(ResourcesManagerTest, TheLocalListIsWrittenInByteOrderAndANamedFolderIsMade)
{
    std::ofstream(localList(), std::ios::binary) << "m.png\t1\tkept.zip\n";
    side.SetPackages(
        version,
        {Package("z.png", "1", "pz.zip", "z"), Package("table/x.txt", "3", "px.zip", "rows"),
         Package("m.png", "1", "kept.zip", "m"), Package("B.png", "1", "pb.zip", "b")});
    ASSERT_TRUE(Check(Make()));
    EXPECT_EQ(manager->getNewFileCount(), 3);
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(ReadFile(localList()),
              "B.png\t1\tpb.zip\n"
              "m.png\t1\tkept.zip\n"
              "table/x.txt\t3\tpx.zip\n"
              "z.png\t1\tpz.zip\n");
    EXPECT_EQ(ReadFile(storage() + "table/x.txt"), "rows");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat((storage() + "table").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755 & ~mask);
}

TEST_F(ResourcesManagerTest, NamesLeavingTheFolderAreRefusedAndNothingIsWrittenOutsideIt)
{
    side.SetPackages(version, {Package("../x", "1", "p1.zip", "escaped"),
                               Package("/etc/x", "1", "p2.zip", "escaped"),
                               Package("table\\..\\y", "1", "p3.zip", "escaped"),
                               Package("ok.png", "1", "p4.zip", "fine")});
    ASSERT_TRUE(Check(Make()));
    EXPECT_EQ(manager->getNewFileCount(), 1);
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"updated", "success"}));
    EXPECT_EQ(ReadFile(localList()), "ok.png\t1\tp4.zip\n");
    EXPECT_FALSE(fs::exists(writable() + "x"));
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().filename(), "x") << entry.path();
        EXPECT_NE(entry.path().filename(), "y") << entry.path();
    }
    const std::vector<testpeer::HttpPeerRequest> requests = side.Requests();
    for (const testpeer::HttpPeerRequest& request : requests) {
        EXPECT_EQ(request.target.find("p1.zip"), std::string::npos)
            << "refused names are not fetched";
    }
}

TEST_F(ResourcesManagerTest, AnArchiveHoldingALinkIsRefused)
{
    PeerPackage linked;
    linked.name = "link.png";
    linked.version = "1";
    linked.file = "p1.zip";
    linked.bytes = contentkit::UpdateArchive({{"link.png", "/etc/passwd", true}});
    ASSERT_FALSE(linked.bytes.empty());
    side.SetPackages(version, {linked});
    ASSERT_TRUE(Check(Make()));
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"error 3", "success"}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(storage() + "link.png")));
    EXPECT_FALSE(fs::exists(localList()));
}

TEST_F(ResourcesManagerTest, AnArchiveOfSeveralFilesLeavesItsLastUnderTheListedName)
{
    PeerPackage several;
    several.name = "one.txt";
    several.version = "1";
    several.file = "p1.zip";
    several.bytes =
        contentkit::UpdateArchive({{"first.txt", "first"}, {"../second.txt", "second"}});
    side.SetPackages(version, {several});
    ASSERT_TRUE(Check(Make()));
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(ReadFile(storage() + "one.txt"), "second");
    EXPECT_FALSE(fs::exists(storage() + "first.txt"));
    EXPECT_FALSE(fs::exists(writable() + "second.txt"));
}

// A package whose last entry is a folder installs its last file and is recorded; one of folders
// alone, for the file the list names, is refused: the resource and the local list keep what they
// had, so that the next start fetches it again.
TEST_F(ResourcesManagerTest, AFolderEntryNeverBecomesTheResourceAndFoldersAloneAreRefused)
{
    struct Case {
        const char* name;
        std::vector<contentkit::ArchiveMember> members;
        bool installs;
    };
    const std::vector<Case> cases = {
        {"a file, then a folder", {{"big.bin", "version 2"}, {"probe/", ""}}, true},
        {"folders only", {{"probe/", ""}, {"probe/in/", ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(storage());
        fs::create_directories(storage());
        std::ofstream(storage() + "big.bin", std::ios::binary) << "version 1";
        std::ofstream(localList(), std::ios::binary) << "big.bin\t1\tp0.zip\n";
        PeerPackage package;
        package.name = "big.bin";
        package.version = "2";
        package.file = "p1.zip";
        package.bytes = contentkit::UpdateArchive(c.members);
        side.SetPackages(version, {package});
        recorder = Recorder();
        LogLines log;
        ASSERT_TRUE(Check(Make()));
        manager->update();
        ASSERT_TRUE(RunToSuccess());

        EXPECT_EQ(recorder.log,
                  c.installs ? (Log{"updated", "success"}) : (Log{"error 3", "success"}));
        EXPECT_EQ(ReadFile(storage() + "big.bin"), c.installs ? "version 2" : "version 1");
        EXPECT_EQ(ReadFile(localList()),
                  c.installs ? "big.bin\t2\tp1.zip\n" : "big.bin\t1\tp0.zip\n");
        EXPECT_EQ(log.Count("the package p1.zip for " + storage() +
                            "big.bin: the package holds only folder entries"),
                  c.installs ? 0u : 1u)
            << ::testing::PrintToString(log.lines());
        manager.reset();
    }
}

// A package that is larger when downloaded than the bound, although the size the check was told
// was within it (the check refuses a larger announced size itself).
TEST_F(ResourcesManagerTest, APackageOverTheSizeBoundFailsAndWritesNothing)
{
    PeerPackage large;
    large.name = "big.png";
    large.version = "1";
    large.file = "p1.zip";
    large.bytes = std::string(4096, 'x');
    side.SetPackages(version, {large});
    ASSERT_TRUE(Check(Make()));
    ResourcesManager::TransferLimits limits;
    limits.maxPackageBytes = 1000;
    manager->setTransferLimits(limits);
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"error 1", "success"}));
    EXPECT_FALSE(fs::exists(storage() + "big.png"));
    EXPECT_FALSE(fs::exists(storage() + ResourcesManager::kTemporaryPackage));
}

TEST_F(ResourcesManagerTest, CallingUpdateTwiceRunsOneWorker)
{
    side.SetPackages(version,
                     {Package("a.png", "1", "p1.zip", "a"), Package("b.png", "1", "p2.zip", "b")});
    ASSERT_TRUE(Check(Make()));
    manager->update();
    manager->update();
    ASSERT_TRUE(RunToSuccess());
    Frames(10);

    EXPECT_EQ(recorder.log, (Log{"updated", "updated", "success"}));
    int downloads = 0;
    for (const testpeer::HttpPeerRequest& request : side.Requests()) {
        downloads += request.method == "GET" && request.target.find("/download/") == 0;
    }
    EXPECT_EQ(downloads, 2);
}

// A package of members that are each within the bound but together are not (a zip bomb), and
// one that would leave less free space than the updater must keep: refused, with nothing of them
// left and the file of the last version untouched.
TEST_F(ResourcesManagerTest, APackageUnpackingBeyondItsBoundOrTheFreeSpaceIsRefusedWhole)
{
    struct Case {
        const char* name;
        long long maxUnpackedBytes;
        long long keepFreeBytes;
    };
    const std::vector<Case> cases = {
        {"members together beyond the bound", 100 * 1024, 0},
        {"more than the free space allows", 512LL << 20, 1LL << 62},
    };
    const std::string zeros(60 * 1024, '\0');
    PeerPackage bomb;
    bomb.name = "table/bomb.txt";
    bomb.version = "2";
    bomb.file = "bomb.zip";
    bomb.bytes = contentkit::UpdateArchive(
        {{"one", zeros}, {"two", zeros}, {"three", zeros}, {"four", zeros}});
    ASSERT_FALSE(bomb.bytes.empty());
    ASSERT_LT(bomb.bytes.size(), 4096u) << "the package is small; what it unpacks to is not";
    side.SetPackages(version, {bomb});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(storage());
        fs::create_directories(storage() + "table");
        std::ofstream(storage() + "table/bomb.txt", std::ios::binary) << "version 1";
        recorder = Recorder();
        LogLines log;
        Make();
        ResourcesManager::TransferLimits limits;
        limits.maxUnpackedBytes = c.maxUnpackedBytes;
        limits.keepFreeBytes = c.keepFreeBytes;
        manager->setTransferLimits(limits);
        ASSERT_TRUE(Check(manager.get()));
        manager->update();
        ASSERT_TRUE(RunToSuccess());

        EXPECT_EQ(recorder.log, (Log{"error 3", "success"}));
        EXPECT_EQ(manager->getUpdatedCount(), 0);
        EXPECT_EQ(ReadFile(storage() + "table/bomb.txt"), "version 1");
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(storage()),
                                fs::recursive_directory_iterator()),
                  2)
            << "only the folder and the old file are left";
        EXPECT_FALSE(fs::exists(localList()));
        EXPECT_EQ(log.Count("unpacks to more than"), 1u) << ::testing::PrintToString(log.lines());
        manager.reset();
    }
}

TEST_F(ResourcesManagerTest, TheDownloadedPackageIsRemovedWhateverWentWrong)
{
    PeerPackage notZip = Package("a.png", "1", "p1.zip", "");
    notZip.bytes = "this is not an archive";
    PeerPackage refused = Package("b.png", "1", "p2.zip", "");
    refused.status = 500;
    refused.bytes = "a server error page";
    side.SetPackages(version, {notZip, refused});
    ASSERT_TRUE(Check(Make()));
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"error 3", "success"}));
    EXPECT_FALSE(fs::exists(storage() + ResourcesManager::kTemporaryPackage));
    EXPECT_FALSE(fs::exists(storage() + "a.png"));
    EXPECT_FALSE(fs::exists(storage() + "b.png"));
}

// A version list served as it is, and nothing else.
class ListPeerTest : public ResourcesManagerTest {
protected:
    testpeer::HttpPeerReply Answer(const testpeer::HttpPeerRequest& request)
    {
        testpeer::HttpPeerReply reply;
        if (request.target.find("/version/") == 0) {
            std::lock_guard<std::mutex> lock(mutex);
            reply.body = list;
        } else {
            reply.status = 404;
        }
        return reply;
    }

    void Serve(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        list = text;
    }

    std::mutex mutex;
    std::string list;
    testpeer::HttpPeer peer{[this](const testpeer::HttpPeerRequest& r) { return Answer(r); }};
};

TEST_F(ListPeerTest, ABrokenListNeverPromptsAnUpdateAndSaysWhichLinesItRefused)
{
    std::string binary;
    for (int i = 0; i < 3000; ++i) {
        binary += static_cast<char>((i * 7919) % 256);
    }
    std::string manyBadLines;
    for (int i = 0; i < 200; ++i) {
        manyBadLines += "line " + std::to_string(i) + "\twithout a package\n";
    }
    struct Case {
        const char* name;
        std::string list;
        size_t refusalsLogged;
    };
    const std::vector<Case> cases = {
        {"tab and carriage return after the version", "a.png\t1\t\r\n", 1},
        {"an error page", "<html>\n<body>\tNot\tFound\t</body>\n</html>\n", 3},
        {"binary bytes", binary, 5},
        {"two hundred lines without a package", manyBadLines, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.list);
        recorder = Recorder();
        LogLines log;
        EXPECT_FALSE(Check(Make(peer.url(""))));
        EXPECT_EQ(manager->getNewFileCount(), 0);
        ASSERT_TRUE(RunUntil([this] { return !recorder.log.empty(); }));
        EXPECT_EQ(recorder.log, Log{"error 2"});
        EXPECT_EQ(log.Count("the line is refused"), c.refusalsLogged)
            << ::testing::PrintToString(log.lines());
        EXPECT_LE(log.lines().size(), 6u) << "a long list does not flood the log";
        manager.reset();
    }
    for (const testpeer::HttpPeerRequest& request : peer.requests()) {
        EXPECT_EQ(request.target.find("/download/"), std::string::npos)
            << "nothing is fetched as a package: " << request.target;
    }
}

// An update server whose every answer the test decides.
class AnsweringPeerTest : public ResourcesManagerTest {
protected:
    using Answer = testpeer::UpdateServer::Answer;

    static testpeer::HttpPeerReply Reply(int status, const std::string& body)
    {
        return testpeer::UpdateServer::Reply(status, body);
    }
    static bool ForTheList(const testpeer::HttpPeerRequest& request)
    {
        return testpeer::UpdateServer::ForTheList(request);
    }
    static std::string ListOf(int packages) { return testpeer::UpdateServer::ListOf(packages); }

    testpeer::UpdateServer server;
};

// Whatever keeps the check from an answer it can trust, an error page, a package that is not
// there, a server that trickles, an update too large to ask about or a package claiming an
// absurd size, ends the check with an error within its deadline, and nothing is offered for
// download. A server that answered with nothing to use is told apart from one that could not be
// reached or not in time.
TEST_F(AnsweringPeerTest, ACheckThatCannotBeTrustedEndsInAnErrorWithinItsDeadline)
{
    const std::string list = ListOf(2);
    const std::string network = "error " + std::to_string(ResourcesManager::ERROR_NETWORK);
    const std::string badAnswer = "error " + std::to_string(ResourcesManager::ERROR_BAD_ANSWER);
    struct Case {
        const char* name;
        Answer answer;
        long checkSeconds;
        const char* logged;
        size_t sizesAskedAtMost;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a version list answered 500",
         [&](const testpeer::HttpPeerRequest& r) {
             return ForTheList(r) ? Reply(500, list) : Reply(200, "zip");
         },
         30, "the version list was answered with HTTP status 500", 0, badAnswer},
        {"a version list answered 404",
         [&](const testpeer::HttpPeerRequest& r) {
             return ForTheList(r) ? Reply(404, list) : Reply(200, "zip");
         },
         30, "the version list was answered with HTTP status 404", 0, badAnswer},
        {"a package whose size is answered 404",
         [&](const testpeer::HttpPeerRequest& r) {
             return ForTheList(r) ? Reply(200, list) : Reply(404, "");
         },
         30, "p0.zip was answered with HTTP status 404", 1, badAnswer},
        {"a package whose size is answered 500",
         [&](const testpeer::HttpPeerRequest& r) {
             return ForTheList(r) || r.target.find("p0.zip") != std::string::npos
                        ? Reply(200, ForTheList(r) ? list : "zip")
                        : Reply(500, "");
         },
         30, "p1.zip was answered with HTTP status 500", 2, badAnswer},
        {"a version list trickled a byte a second",
         [&](const testpeer::HttpPeerRequest& r) {
             testpeer::HttpPeerReply reply = Reply(200, ForTheList(r) ? list : "zip");
             reply.drip = std::chrono::seconds(1);
             return reply;
         },
         1, "the version list could not be fetched", 0, network},
        {"sizes that together outlast the deadline",
         [&](const testpeer::HttpPeerRequest& r) {
             if (!ForTheList(r)) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(700));
             }
             return Reply(200, ForTheList(r) ? list : "zip");
         },
         1, "the size of", 2, network},
        {"a version list of 5,000 packages",
         [](const testpeer::HttpPeerRequest& r) {
             return Reply(200, ForTheList(r) ? ListOf(5000) : "zip");
         },
         30, "names 5000 packages to download, more than the 500", 0, badAnswer},
        {"packages each announcing the largest size there is",
         [&](const testpeer::HttpPeerRequest& r) {
             testpeer::HttpPeerReply reply = Reply(200, ForTheList(r) ? list : "zip");
             if (!ForTheList(r)) {
                 reply.announcedLength = std::numeric_limits<long long>::max();
             }
             return reply;
         },
         30, "announces 9223372036854775807 bytes, more than the", 1, badAnswer},
        {"a package announcing a byte more than a package may have",
         [&](const testpeer::HttpPeerRequest& r) {
             testpeer::HttpPeerReply reply = Reply(200, ForTheList(r) ? list : "zip");
             if (!ForTheList(r)) {
                 reply.announcedLength = ResourcesManager::TransferLimits().maxPackageBytes + 1;
             }
             return reply;
         },
         30, "a package may have; the check is refused", 1, badAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith(c.answer);
        server.ForgetRequests();
        recorder = Recorder();
        LogLines log;
        Make(server.Url(""));
        ResourcesManager::TransferLimits limits;
        limits.checkSeconds = c.checkSeconds;
        manager->setTransferLimits(limits);

        EXPECT_FALSE(Check(manager.get()));
        EXPECT_EQ(recorder.log, Log{c.error});
        EXPECT_EQ(manager->getNewFileCount(), 0);
        EXPECT_EQ(manager->getNewFileTotalSize(), 0);
        EXPECT_EQ(log.Count(c.logged), 1u) << ::testing::PrintToString(log.lines());
        EXPECT_LE(server.SizesAsked(), c.sizesAskedAtMost);
        manager.reset();
    }
}

// The check says how many of the packages found have their size while it asks, not only when it
// has them all.
TEST_F(AnsweringPeerTest, TheCheckReportsEachSizeWhileItAsks)
{
    Gate gate;
    OpenOnExit opener{gate};
    server.AnswerWith([&](const testpeer::HttpPeerRequest& r) {
        if (testpeer::UpdateServer::ForFile(r, "p1.zip")) {
            gate.Wait();
        }
        return Reply(200, ForTheList(r) ? ListOf(3) : "zip");
    });
    Make(server.Url(""));
    ASSERT_TRUE(manager->checkUpdate());
    ASSERT_TRUE(RunUntil(
        [this] { return !recorder.sizesKnown.empty() && recorder.sizesKnown.back() == 1; }));
    EXPECT_FALSE(recorder.newVersion) << "the second size is still held back";
    EXPECT_EQ(manager->getNewFileCount(), 3);

    gate.Open();
    ASSERT_TRUE(RunUntil([this] { return recorder.newVersion; }));
    EXPECT_EQ(recorder.sizesKnown.back(), 3);
    EXPECT_TRUE(std::is_sorted(recorder.sizesKnown.begin(), recorder.sizesKnown.end()));
    EXPECT_EQ(manager->getNewFileTotalSize(), 9);
}

// A package the server announces no size for makes the update's size unknown, not one byte
// less; the packages with sizes are still counted in full when every size is known.
TEST_F(AnsweringPeerTest, APackageOfUnknownSizeMakesTheTotalUnknown)
{
    struct Case {
        const char* name;
        bool secondSizeKnown;
        long long total;
    };
    const std::vector<Case> cases = {
        {"every size announced", true, 300 + 500},
        {"the second size not announced", false, ResourcesManager::kUnknownSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith([&](const testpeer::HttpPeerRequest& r) {
            if (ForTheList(r)) {
                return Reply(200, ListOf(2));
            }
            const bool second = testpeer::UpdateServer::ForFile(r, "p1.zip");
            testpeer::HttpPeerReply reply = Reply(200, std::string(second ? 500 : 300, 'z'));
            reply.chunked = second && !c.secondSizeKnown;
            return reply;
        });
        recorder = Recorder();
        ASSERT_TRUE(Check(Make(server.Url(""))));
        EXPECT_EQ(manager->getNewFileCount(), 2);
        EXPECT_EQ(manager->getNewFileTotalSize(), c.total);
        manager.reset();
    }
}

// A package trickled so slowly that only its deadline ends it: one the speed floor lets go on
// but whose deadline cannot wait for a transfer that keeps the floor, as when its size is not
// stated, there is no floor, or the server sends more than it stated. The download fails with a
// network error once its deadline has passed, and the run ends.
TEST_F(AnsweringPeerTest, ADrippedPackageFailsOnceItsDeadlinePasses)
{
    struct Case {
        const char* name;
        bool sizeStated;
        bool statedTooSmall;
        long floor;
        long windowSeconds;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"of no stated size, above the floor", false, false, 1, 60, "within its 1 s"},
        {"of a stated size, with no floor", true, false, 0, 60, "within its 1 s"},
        // The deadline of a byte: the connect, then a window as the floor measures it at its
        // longest and the gap to the count after it.
        {"of a stated size of one byte, above the floor", true, true, 1, 3, "within its 9 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith([&c](const testpeer::HttpPeerRequest& r) {
            const std::string package = r.method == "HEAD" && c.statedTooSmall
                                            ? std::string(1, 'z')
                                            : std::string(4000, 'z');
            testpeer::HttpPeerReply reply = Reply(200, ForTheList(r) ? ListOf(1) : package);
            if (!ForTheList(r)) {
                reply.chunked = !c.sizeStated;
                // Fifty bytes a second: far above a floor of a byte a second, yet eighty seconds
                // for the package.
                reply.paceBytesPerSecond = 50;
            }
            return reply;
        });
        recorder = Recorder();
        LogLines log;
        Make(server.Url(""));
        ResourcesManager::TransferLimits limits;
        limits.connectSeconds = 1;
        limits.lowSpeedBytesPerSecond = c.floor;
        limits.lowSpeedSeconds = c.windowSeconds;
        limits.packageSecondsFloor = 1;
        limits.packageBytesPerSecond = 1 << 30;
        manager->setTransferLimits(limits);
        ASSERT_TRUE(Check(manager.get()));
        manager->update();
        ASSERT_TRUE(RunToSuccess()) << ::testing::PrintToString(recorder.log);

        EXPECT_EQ(recorder.log, (Log{"error 1", "success"}));
        EXPECT_EQ(log.Count(std::string("p0.zip could not be downloaded ") + c.logged), 1u)
            << ::testing::PrintToString(log.lines());
        EXPECT_FALSE(fs::exists(storage() + "r0.png"));
        EXPECT_FALSE(fs::exists(storage() + ResourcesManager::kTemporaryPackage));
        manager.reset();
    }
}

// A package of no stated size sent slowly, in bursts or after a fast start. libcurl's own floor
// measures the speed of the last five seconds or so and counts its window again once a burst
// lifts that above the floor: bursts of six seconds' worth of the floor every eleven seconds,
// each arriving well within the window after the one before has left that measure, never let it
// end a transfer that is at half the floor. The floor over each window ends it, into the box that
// tries again or goes on, about a window after the transfer fell under it, however much came
// before: a fast start of many windows' worth, which a floor on the average since the start
// would let carry the bursts for a quarter of an hour, buys a window at most. One above the
// floor over every window, in bursts or steadily for several windows, or sent whole within the
// first window, is not cut.
TEST_F(AnsweringPeerTest, ADownloadFailsOnceAWindowOfItIsSlowerThanTheFloor)
{
    const long kFloor = 1024;
    struct Case {
        const char* name;
        std::string package;
        size_t fastStart;
        std::chrono::milliseconds pause;
        size_t burst;
        long windowSeconds;
        bool downloads;
    };
    const auto stored = [](size_t bytes) {
        return contentkit::UpdateArchive(
            {{"r0.png", Rows(bytes), false, contentkit::Packing::Stored}});
    };
    const std::string shortPackage = stored(10000);
    ASSERT_FALSE(shortPackage.empty());
    const std::vector<Case> cases = {
        {"at about half the floor on average, for longer than a test waits",
         std::string(400 * kFloor, 'z'), 0, std::chrono::seconds(11), 6 * kFloor, 15, false},
        {"a fast start of many windows' worth, then at about half the floor, for longer than a "
         "test waits",
         std::string(800 * kFloor, 'z'), 400 * kFloor, std::chrono::seconds(11), 6 * kFloor, 15,
         false},
        {"in bursts at twice the floor, for more than a window", stored(40000), 0,
         std::chrono::seconds(3), 6 * kFloor, 15, true},
        {"whole within the first window", shortPackage, 0, std::chrono::seconds(1),
         shortPackage.size() + 1000, 15, true},
        {"steadily at five times the floor, for four windows", stored(80000), 0,
         std::chrono::milliseconds(100), kFloor / 2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith([&c](const testpeer::HttpPeerRequest& r) {
            testpeer::HttpPeerReply reply = Reply(200, ForTheList(r) ? ListOf(1) : c.package);
            if (!ForTheList(r)) {
                reply.chunked = true;
                reply.drip = c.pause;
                reply.dripBytes = c.burst;
                reply.fastStartBytes = c.fastStart;
            }
            return reply;
        });
        recorder = Recorder();
        fs::remove_all(storage());
        fs::remove(localList());
        LogLines log;
        Make(server.Url(""));
        ResourcesManager::TransferLimits limits;
        limits.lowSpeedBytesPerSecond = kFloor;
        limits.lowSpeedSeconds = c.windowSeconds;
        manager->setTransferLimits(limits);
        ASSERT_TRUE(Check(manager.get())) << ::testing::PrintToString(log.lines());
        const Clock::time_point started = Clock::now();
        manager->update();
        ASSERT_TRUE(RunToSuccess()) << ::testing::PrintToString(log.lines());

        EXPECT_EQ(recorder.log,
                  (c.downloads ? Log{"updated", "success"} : Log{"error 1", "success"}));
        EXPECT_EQ(fs::exists(storage() + "r0.png"), c.downloads);
        if (!c.downloads) {
            ExpectEndedAboutAWindowIn(Clock::now() - started,
                                      std::chrono::seconds(c.windowSeconds));
        }
        EXPECT_EQ(log.Count("update: the package p0.zip could not be downloaded: it was slower "
                            "than its floor of 1024 bytes a second over its last " +
                            std::to_string(c.windowSeconds) + " s"),
                  c.downloads ? 0u : 1u)
            << ::testing::PrintToString(log.lines());
        manager.reset();
    }
}

// A package of a stated size sent steadily by the wall clock: at one and a half times the floor
// it installs, though it takes longer than the least its deadline allows and far longer than its
// size at the deadline's own rate would; at a quarter of the floor it ends about a window in,
// long before its deadline or its last byte.
TEST_F(AnsweringPeerTest, APackageKeepingTheFloorInstallsHoweverLongItTakes)
{
    const long kFloor = 1024;
    const long kWindowSeconds = 8;
    // Twelve seconds at one and a half times the floor: a window and a half.
    const std::string package =
        contentkit::UpdateArchive({{"r0.png", Rows(18000), false, contentkit::Packing::Stored}});
    ASSERT_FALSE(package.empty());
    struct Case {
        const char* name;
        double floors;
        bool downloads;
    };
    const std::vector<Case> cases = {
        {"at one and a half times the floor", 1.5, true},
        {"at a quarter of the floor", 0.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.AnswerWith([&](const testpeer::HttpPeerRequest& r) {
            testpeer::HttpPeerReply reply = Reply(200, ForTheList(r) ? ListOf(1) : package);
            if (!ForTheList(r)) {
                reply.paceBytesPerSecond = static_cast<long long>(c.floors * kFloor);
            }
            return reply;
        });
        recorder = Recorder();
        fs::remove_all(storage());
        fs::remove(localList());
        LogLines log;
        Make(server.Url(""));
        ResourcesManager::TransferLimits limits;
        limits.lowSpeedBytesPerSecond = kFloor;
        limits.lowSpeedSeconds = kWindowSeconds;
        limits.packageSecondsFloor = 1;
        manager->setTransferLimits(limits);
        ASSERT_TRUE(Check(manager.get())) << ::testing::PrintToString(log.lines());
        ASSERT_EQ(manager->getNewFileTotalSize(), static_cast<long long>(package.size()));
        const Clock::time_point started = Clock::now();
        manager->update();
        ASSERT_TRUE(RunToSuccess()) << ::testing::PrintToString(log.lines());

        EXPECT_EQ(recorder.log,
                  (c.downloads ? Log{"updated", "success"} : Log{"error 1", "success"}))
            << ::testing::PrintToString(log.lines());
        EXPECT_EQ(fs::exists(storage() + "r0.png"), c.downloads);
        if (!c.downloads) {
            ExpectEndedAboutAWindowIn(Clock::now() - started, std::chrono::seconds(kWindowSeconds));
            // Ended by a floor, not by the deadline, which the log would name.
            EXPECT_EQ(log.Count("update: the package p0.zip could not be downloaded: "), 1u)
                << ::testing::PrintToString(log.lines());
        }
        manager.reset();
    }
}

// A run killed mid-way leaves its partial package and a half-written local list behind; the next
// check removes them, although it lists nothing that would overwrite them.
TEST_F(ResourcesManagerTest, LeftoversOfAKilledUpdateAreRemovedAtTheNextCheck)
{
    fs::create_directories(storage());
    const std::string partialPackage = storage() + ResourcesManager::kTemporaryPackage;
    const std::string halfWrittenList = localList() + ".tmp-a1B2c3";
    std::ofstream(partialPackage, std::ios::binary) << "PK half a package";
    std::ofstream(halfWrittenList, std::ios::binary) << "a.png\t1\tp";
    std::ofstream(localList(), std::ios::binary) << "a.png\t1\tp1.zip\n";
    side.SetPackages(version, {Package("a.png", "1", "p1.zip", "pixels")});
    LogLines log;
    EXPECT_FALSE(Check(Make()));
    ASSERT_TRUE(RunUntil([this] { return !recorder.log.empty(); }));

    EXPECT_EQ(recorder.log, Log{"error 2"});
    EXPECT_FALSE(fs::exists(partialPackage));
    EXPECT_FALSE(fs::exists(halfWrittenList));
    EXPECT_EQ(ReadFile(localList()), "a.png\t1\tp1.zip\n");
    EXPECT_EQ(log.Count("partial package of an interrupted update is removed"), 1u);
}

// A killed unpacking leaves its unfinished file beside the file it was to replace, in any folder
// of the download folder; the next check removes every such file of the updater's own, although
// it has nothing to download, and nothing else: not the resources, not a file of that ending
// outside the download folder, not a folder or a link of that name.
TEST_F(ResourcesManagerTest, UnfinishedFilesOfAKilledUnpackingAreRemovedAtTheNextCheck)
{
    fs::create_directories(storage() + "table");
    fs::create_directories(storage() + "kept.part");
    const std::vector<std::string> unfinished = {storage() + "a.png.part",
                                                 storage() + "table/x.txt.part"};
    for (const std::string& path : unfinished) {
        std::ofstream(path, std::ios::binary) << "half of a file";
    }
    const std::string outside = writable() + "outside.part";
    std::ofstream(outside, std::ios::binary) << "not the updater's";
    fs::create_symlink(outside, storage() + "link.part");
    std::ofstream(storage() + "a.png", std::ios::binary) << "pixels";
    std::ofstream(storage() + "a.partial", std::ios::binary) << "another ending";
    std::ofstream(localList(), std::ios::binary) << "a.png\t1\tp1.zip\n";
    side.SetPackages(version, {Package("a.png", "1", "p1.zip", "pixels")});
    LogLines log;
    EXPECT_FALSE(Check(Make()));
    ASSERT_TRUE(RunUntil([this] { return !recorder.log.empty(); }));

    EXPECT_EQ(recorder.log, Log{"error 2"});
    for (const std::string& path : unfinished) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    EXPECT_EQ(log.Count("left unfinished by an interrupted update, is removed"), 2u)
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(ReadFile(storage() + "a.png"), "pixels");
    EXPECT_EQ(ReadFile(storage() + "a.partial"), "another ending");
    EXPECT_EQ(ReadFile(outside), "not the updater's");
    EXPECT_TRUE(fs::is_symlink(storage() + "link.part"));
    EXPECT_TRUE(fs::is_directory(storage() + "kept.part"));
}

// A package damaged on the way: its bytes unpack, but not to what its CRC says. It is refused,
// and the log says which package and why.
TEST_F(ResourcesManagerTest, APackageFailingItsCrcCheckIsRefusedAndTheLogSaysSo)
{
    PeerPackage damaged = Package("table/a.txt", "1", "p1.zip", "the rows of the table");
    // Both copies of the CRC (the entry's header and the table of contents) are changed alike,
    // so that the archive reads and only the check of the bytes fails.
    size_t changed = 0;
    for (const std::pair<const char*, size_t>& header :
         {std::make_pair("PK\x03\x04", size_t{14}), std::make_pair("PK\x01\x02", size_t{16})}) {
        const size_t at = damaged.bytes.find(std::string(header.first, 4));
        if (at != std::string::npos) {
            damaged.bytes[at + header.second] ^= 0x5a;
            ++changed;
        }
    }
    ASSERT_EQ(changed, 2u);
    side.SetPackages(version, {damaged});
    ASSERT_TRUE(Check(Make()));
    LogLines log;
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"error 3", "success"}));
    EXPECT_EQ(log.Count("the package p1.zip for " + storage() +
                        "table/a.txt: the package's bytes fail their CRC check"),
              1u)
        << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(fs::exists(storage() + "table/a.txt"));
    EXPECT_FALSE(fs::exists(localList()));
}

// A package damaged on the way whose entry states more bytes than it inflates to: its CRC is
// never checked by the archive reader, yet it is refused, and the resource and the local list
// keep what they had, so that the next start fetches it again.
TEST_F(ResourcesManagerTest, ADamagedPackageStatingMoreThanItInflatesToIsRefused)
{
    std::ofstream(localList(), std::ios::binary) << "table/a.txt\t1\tp0.zip\n";
    fs::create_directories(storage() + "table");
    std::ofstream(storage() + "table/a.txt", std::ios::binary) << "version 1";
    PeerPackage damaged = Package("table/a.txt", "2", "p1.zip", Rows(2 << 20),
                                  contentkit::Packing::DeflatedUncompressed);
    damaged.bytes = Tampered(damaged.bytes, 1 << 20, true);
    ASSERT_FALSE(damaged.bytes.empty());
    side.SetPackages(version, {damaged});
    ASSERT_TRUE(Check(Make()));
    LogLines log;
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"error 3", "success"}));
    EXPECT_EQ(manager->getUpdatedCount(), 0);
    EXPECT_EQ(log.Count("the package p1.zip for " + storage() + "table/a.txt: "), 1u)
        << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(ReadFile(storage() + "table/a.txt") == "version 1")
        << "the resource keeps its bytes";
    EXPECT_EQ(ReadFile(localList()), "table/a.txt\t1\tp0.zip\n");
    EXPECT_FALSE(fs::exists(storage() + "table/a.txt" + ResourcesManager::kUnfinishedSuffix));
}

// The manager goes away while a package unpacks (its player closed the program): the worker
// stops within the entry it unpacks, so that nothing of it is left, rather than finishing it.
TEST_F(ResourcesManagerTest, DestroyingTheManagerStopsTheUnpackingUnderWay)
{
    const PeerPackage large = Package("large.bin", "1", "p1.zip", std::string(128 << 20, '\0'));
    ASSERT_FALSE(large.bytes.empty());
    side.SetPackages(version, {large});
    ASSERT_TRUE(Check(Make()));
    ResourcesManager::TransferLimits limits;
    limits.keepFreeBytes = 0;
    manager->setTransferLimits(limits);
    const std::string target = storage() + "large.bin";
    const std::string unfinished = target + ResourcesManager::kUnfinishedSuffix;
    manager->update();
    ASSERT_TRUE(RunUntil([&] { return fs::exists(unfinished) || fs::exists(target); }));
    ASSERT_TRUE(fs::exists(unfinished)) << "the unpacking is under way";

    manager.reset();

    EXPECT_FALSE(fs::exists(target)) << "the unpacking was stopped before the end of its entry";
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_FALSE(fs::exists(localList()));
}

// A version list naming one package whose download never sends a byte.
class StalledPeerTest : public ResourcesManagerTest {
protected:
    testpeer::HttpPeerReply Answer(const testpeer::HttpPeerRequest& request)
    {
        testpeer::HttpPeerReply reply;
        if (request.target.find("/version/") == 0) {
            reply.body = "s.png\t1\ts.zip\n";
        } else if (request.method == "GET") {
            gate.Wait();
        }
        return reply;
    }

    ResourcesManager::TransferLimits FastLimits() const
    {
        ResourcesManager::TransferLimits limits;
        limits.connectSeconds = 2;
        limits.lowSpeedSeconds = 1;
        return limits;
    }

    Gate gate;
    testpeer::HttpPeer stalled{[this](const testpeer::HttpPeerRequest& r) { return Answer(r); }};
    OpenOnExit opener{gate};
};

TEST_F(StalledPeerTest, AStalledDownloadEndsWithANetworkErrorInBoundedTime)
{
    Make(stalled.url(""))->setTransferLimits(FastLimits());
    ASSERT_TRUE(Check(manager.get()));
    const Clock::time_point start = Clock::now();
    manager->update();
    ASSERT_TRUE(RunToSuccess());

    EXPECT_EQ(recorder.log, (Log{"error 1", "success"}));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(fs::exists(storage() + "s.png"));
}

TEST_F(StalledPeerTest, DestroyingTheManagerAbandonsTheDownloadUnderWay)
{
    Make(stalled.url(""));
    ASSERT_TRUE(Check(manager.get()));
    manager->update();
    ASSERT_TRUE(RunUntil([this] { return stalled.requests().size() >= 3; }));
    const Clock::time_point start = Clock::now();
    manager.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    Frames(10);
    EXPECT_EQ(recorder.log, Log{}) << "nothing reaches the delegate of a manager that is gone";
}

}  // namespace

namespace {

// A version list the peer holds back until the test lets it go, as a silent server would.
class SilentListPeerTest : public ResourcesManagerTest {
protected:
    testpeer::HttpPeerReply Answer(const testpeer::HttpPeerRequest& request)
    {
        testpeer::HttpPeerReply reply;
        if (request.target.find("/version/") == 0) {
            asked = true;
            gate.Wait();
            reply.body = "a.png\t2\tp1.zip\n";
        }
        return reply;
    }

    std::atomic<bool> asked{false};
    Gate gate;
    testpeer::HttpPeer silent{[this](const testpeer::HttpPeerRequest& r) { return Answer(r); }};
    OpenOnExit opener{gate};
};

TEST_F(SilentListPeerTest, FramesGoOnWhileTheVersionListIsOutAndItsOutcomeFollows)
{
    Make(silent.url(""));
    ASSERT_TRUE(manager->checkUpdate());
    ASSERT_TRUE(RunUntil([this] { return asked.load(); }));
    const int kFramesWhileOut = 120;
    Frames(kFramesWhileOut);
    EXPECT_FALSE(recorder.newVersion)
        << "the list is still held back, after " << kFramesWhileOut << " frames drawn";
    EXPECT_EQ(recorder.log, Log{});
    EXPECT_FALSE(manager->checkUpdate()) << "one check at a time";

    gate.Open();
    ASSERT_TRUE(RunUntil([this] { return recorder.newVersion; }));
    EXPECT_EQ(manager->getNewFileCount(), 1);
    EXPECT_EQ(recorder.log, Log{});
}

TEST_F(ResourcesManagerTest, AnUnreachableServerGivesANetworkErrorAndTheCheckMayRunAgain)
{
    testpeer::RefusingPort refusing;
    Make(refusing.url(""));
    EXPECT_FALSE(Check(manager.get()));
    EXPECT_EQ(recorder.log, Log{"error 1"});
    EXPECT_FALSE(Check(manager.get()));
    EXPECT_EQ(recorder.log, (Log{"error 1", "error 1"})) << "a second check runs and says so";
}

// An option libcurl refuses (here an address longer than it takes; a libcurl older than the
// program, an option it does not know) fails the transfer, and the log names the option.
TEST_F(ResourcesManagerTest, AnOptionLibcurlRefusesIsNamedInTheLog)
{
    const size_t kLongerThanLibcurlTakes = 8000001;
    LogLines log;
    Make(side.Url("/") + std::string(kLongerThanLibcurlTakes, 'a'));
    EXPECT_FALSE(Check(manager.get()));
    EXPECT_EQ(recorder.log, Log{"error 1"});
    EXPECT_EQ(log.Count("the version list could not be fetched: libcurl refused the option "
                        "CURLOPT_URL: "),
              1u)
        << ::testing::PrintToString(log.lines());
}

}  // namespace
