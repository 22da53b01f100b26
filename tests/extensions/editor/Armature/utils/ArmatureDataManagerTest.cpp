/*
 * Checks how the armature data manager and the data reader keep track of files: a path is read
 * once until it is removed, removing a file drops the records it named, failed paths are
 * remembered, only some extensions are decoded, purge forgets everything, and records can be added
 * and removed by name directly. armatureFile makes a minimal JSON text whose armature, animation
 * and texture records are all named after one armature, so a test looks all three up by that name.
 * A second fixture checks that sprite sheets named in a data file enter the frame cache and leave
 * with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"
#include "tests/extensions/editor/Armature/utils/ArmatureTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::extension;
using armature_test::ArmatureDataTest;
using armature_test::logOf;
using Names = std::vector<std::string>;

namespace {

// One armature holding one bone, one animation of the same name and a texture with .png added; for
// hero that gives the records hero, hero and hero.png.
std::string armatureFile(const std::string& armature, const std::string& bone = "arm")
{
    return R"({"armature_data": [{"name": ")" + armature + R"(", "bone_data": [{"name": ")" + bone +
           R"("}]}], "animation_data": [{"name": ")" + armature +
           R"("}], "texture_data": [{"name": ")" + armature + R"(.png"}]})";
}

class ArmatureDataManagerTest : public ArmatureDataTest {
protected:
    // Writes the text under the test's temporary folder and returns the full path the manager is
    // given.
    std::string write(const std::string& name, const std::string& text)
    {
        return folder.write(name, text);
    }

    enginetest::TempFolder folder;
};

TEST_F(ArmatureDataManagerTest, AFileIsReadOncePerPathUntilItIsRemoved)
{
    const std::string path = write("anim/anim_npc_hero.ExportJson", armatureFile("hero"));
    manager()->addArmatureFileInfo(path.c_str());
    ASSERT_NE(manager()->getArmatureData("hero"), nullptr);
    EXPECT_NE(manager()->getAnimationData("hero"), nullptr);
    EXPECT_NE(manager()->getTextureData("hero.png"), nullptr);

    // The same path holds new contents, but it is already marked as read, so adding it again reads
    // nothing and its relative data still lists only hero.
    write("anim/anim_npc_hero.ExportJson", armatureFile("villain"));
    manager()->addArmatureFileInfo(path.c_str());
    EXPECT_EQ(manager()->getArmatureData("villain"), nullptr) << "not read a second time";
    EXPECT_EQ(manager()->getRelativeData(path.c_str())->armatures, Names{"hero"});

    // Clearing the reader's mark for this path is enough for the next add to read the new
    // contents.
    CCDataReaderHelper::sharedDataReaderHelper()->removeConfigFile(path.c_str());
    manager()->addArmatureFileInfo(path.c_str());
    EXPECT_NE(manager()->getArmatureData("villain"), nullptr) << "read again once removed";
}

TEST_F(ArmatureDataManagerTest, RemovingAFileDropsWhatItBroughtAndLetsItBeReadAgain)
{
    const std::string first = write("a.ExportJson", armatureFile("hero", "arm"));
    const std::string second = write("b.json", armatureFile("hero", "leg"));
    const std::string other = write("c.json", armatureFile("villain"));
    manager()->addArmatureFileInfo(first.c_str());
    manager()->addArmatureFileInfo(second.c_str());
    manager()->addArmatureFileInfo(other.c_str());
    ASSERT_NE(manager()->getArmatureData("hero"), nullptr);
    // Both files define hero; the second read replaces the record, so its bone is leg, yet each
    // file's relative data lists hero.
    EXPECT_NE(manager()->getArmatureData("hero")->getBoneData("leg"), nullptr)
        << "the later file's record replaces the earlier";
    EXPECT_EQ(manager()->getRelativeData(first.c_str())->armatures, Names{"hero"});
    EXPECT_EQ(manager()->getRelativeData(second.c_str())->armatures, Names{"hero"});

    // Removing the first file drops, by name, every record it listed, even though the second file
    // also brought hero; villain, from another file, stays.
    manager()->removeArmatureFileInfo(first.c_str());
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr) << "removed by name";
    EXPECT_EQ(manager()->getAnimationData("hero"), nullptr);
    EXPECT_EQ(manager()->getTextureData("hero.png"), nullptr);
    EXPECT_NE(manager()->getArmatureData("villain"), nullptr) << "other files' records stay";

    // The removal also cleared the read mark, so adding the first file again restores hero with
    // its own bone, arm.
    manager()->addArmatureFileInfo(first.c_str());
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr) << "read again";
    EXPECT_NE(manager()->getArmatureData("hero")->getBoneData("arm"), nullptr);
}

TEST_F(ArmatureDataManagerTest, RemovingAPathNeverRegisteredOnlyForgetsThatItWasRead)
{
    const std::string missing = folder / "late.json";
    CCDataReaderHelper* reader = CCDataReaderHelper::sharedDataReaderHelper();
    // The file does not exist yet, so reading fails with a message naming the path.
    const std::string log = logOf([&] { reader->addDataFromFile(missing.c_str()); });
    EXPECT_NE(log.find("armature file " + missing + " cannot be read"), std::string::npos) << log;

    write("late.json", armatureFile("late"));
    manager()->addArmatureFileInfo(write("kept.json", armatureFile("kept")).c_str());
    // Once written, the failed path still counts as read and is skipped, while another file
    // registered in the meantime is read normally.
    reader->addDataFromFile(missing.c_str());
    EXPECT_EQ(manager()->getArmatureData("late"), nullptr) << "a failed path is not tried again";

    // Removing a path that brought no records only clears its read mark: kept survives, and the
    // next read of late succeeds.
    manager()->removeArmatureFileInfo(missing.c_str());
    EXPECT_NE(manager()->getArmatureData("kept"), nullptr);
    reader->addDataFromFile(missing.c_str());
    EXPECT_NE(manager()->getArmatureData("late"), nullptr);
}

TEST_F(ArmatureDataManagerTest, OnlyKnownExtensionsAreDecoded)
{
    // The match is case sensitive: .JSON and .exportjson are skipped like .txt and a name with no
    // extension, silently, so no armature is stored.
    const Names names = {"a.txt", "b.JSON", "c.exportjson", "noextension"};
    for (const std::string& name : names) {
        const std::string path = write(name, armatureFile("hero"));
        const std::string log = logOf([&] { manager()->addArmatureFileInfo(path.c_str()); });
        EXPECT_EQ(log, "") << name;
    }
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);

    // An .xml file is decoded as XML and its armature stored.
    write("d.xml", R"(<skeleton version="1.5"><armatures><armature name="hero"/></armatures>
        <animations/><TextureAtlas/></skeleton>)");
    manager()->addArmatureFileInfo((folder / "d.xml").c_str());
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr);
}

TEST_F(ArmatureDataManagerTest, PurgeEmptiesTheStoreAndForgetsTheFilesRead)
{
    const std::string path = write("hero.json", armatureFile("hero"));
    manager()->addArmatureFileInfo(path.c_str());
    // Adding a file turns on the auto-load of sprite files; purge turns it off again, empties the
    // store and clears the read marks, so the same path is read anew.
    EXPECT_TRUE(manager()->isAutoLoadSpriteFile());
    CCArmatureDataManager::purge();
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
    manager()->addArmatureFileInfo(path.c_str());
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr) << "read again after the purge";
}

TEST_F(ArmatureDataManagerTest, RecordsAreStoredListedAndRemovedByName)
{
    CCArmatureData* first = CCArmatureData::create();
    CCArmatureData* second = CCArmatureData::create();
    manager()->addArmatureData("hero", first, "x.json");
    // Adding under a name already in use replaces the record, yet the file's relative data lists
    // the name once per add.
    manager()->addArmatureData("hero", second, "x.json");
    EXPECT_EQ(manager()->getArmatureData("hero"), second);
    EXPECT_EQ(manager()->getRelativeData("x.json")->armatures, (Names{"hero", "hero"}));
    manager()->removeArmatureData("hero");
    // Removing a name never stored passes quietly, and a null name gives null.
    manager()->removeArmatureData("absent");
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getArmatureData(nullptr), nullptr);

    manager()->addTextureData("arm.png", CCTextureData::create());
    EXPECT_NE(manager()->getTextureData("arm.png"), nullptr);
    manager()->removeTextureData("arm.png");
    EXPECT_EQ(manager()->getTextureData("arm.png"), nullptr);
    // Animation data added with no file is listed under the empty path, and neither texture nor
    // animation records count among the armature records.
    manager()->addAnimationData("hero", CCAnimationData::create());
    EXPECT_EQ(manager()->getRelativeData("")->animations, Names{"hero"});
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);
}

// Sprite sheets named by a registered file are loaded, and dropped with the file.
class ArmatureSpriteSheets : public sprite_test::SpriteTest {
protected:
    // This fixture derives from the sprite fixture rather than the data fixture, so it pushes its
    // own pool and empties the manager itself.
    void SetUp() override
    {
        SpriteTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
        CCArmatureDataManager::purge();
    }

    // Purging the frame cache as well keeps sprite frames loaded in one test from showing up in
    // the next.
    void TearDown() override
    {
        CCArmatureDataManager::purge();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCPoolManager::sharedPoolManager()->pop();
        SpriteTest::TearDown();
    }
};

TEST_F(ArmatureSpriteSheets, ConfigFilePathsLoadSheetsBesideTheDataFile)
{
    writePng("anim/hero.png", 4, 4, sprite_test::quadrants(4));
    writeBytes("anim/hero.plist",
               R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
        <key>frames</key><dict><key>hero_arm.png</key><dict>
            <key>frame</key><string>{{0,0},{2,2}}</string><key>rotated</key><false/>
            <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,2}</string>
        </dict></dict>
        <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
        </dict></plist>)");
    // The data file names hero.png in config_file_path; it is resolved beside the data file, so
    // anim/hero.plist is loaded, its one frame hero_arm.png enters the frame cache, and the plist
    // is recorded in the file's relative data.
    writeBytes("anim/hero.ExportJson",
               R"({"armature_data": [{"name": "hero"}], "config_file_path": ["hero.png"]})");

    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo("anim/hero.ExportJson");
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    EXPECT_NE(frames->spriteFrameByName("hero_arm.png"), nullptr);
    EXPECT_EQ(manager->getRelativeData("anim/hero.ExportJson")->plistFiles,
              Names{"anim/hero.plist"});

    // Removing the data file unloads the sheet it brought, so the frame is gone from the cache.
    manager->removeArmatureFileInfo("anim/hero.ExportJson");
    EXPECT_EQ(frames->spriteFrameByName("hero_arm.png"), nullptr);
}

}  // namespace
