#ifndef TESTS_EXTENSIONS_EDITOR_READER_SCENETESTSUPPORT_H
#define TESTS_EXTENSIONS_EDITOR_READER_SCENETESTSUPPORT_H

// A fixture for scene files: the layout fixture's director, view and content folder, plus the
// files a scene's components load, and a clean trigger manager, armature store and audio engine
// after every test.

#include <gtest/gtest.h>

#include <string>

#include "audio/SimpleAudioEngine.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Trigger/TriggerMng.h"
#include "tests/extensions/editor/Reader/ReaderTestSupport.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/content/Particles.h"
#include "tests/support/content/Scene.h"
#include "tests/support/content/SpriteSheet.h"
#include "tests/support/content/TileMap.h"

namespace reader_test {

class SceneLoadTest : public LayoutLoadTest {
protected:
    void TearDown() override
    {
        engine::extension::TriggerMng::destroyInstance();
        engine::extension::CCArmatureDataManager::purge();
        audio::SimpleAudioEngine::end();
        LayoutLoadTest::TearDown();
    }

    // Every file the component kinds load, under "scene/", "sound/" and "ui/":
    // scene/tree.png (a picture), scene/leaves.plist with the frame "leaf.png", scene/ground.tmx,
    // scene/spark.plist, scene/hero.ExportJson (armature "hero": "stand" and "attack"),
    // ui/panel.ExportJson (a layout holding the image view "badge"), sound/hit.wav,
    // sound/theme.wav and scene/stats.json ({"hp": 12}).
    void writeComponentFiles()
    {
        ASSERT_TRUE(contentkit::WritePicture(content, "scene/tree.png", 32, 48));
        contentkit::SpriteSheet leaves("scene/leaves.plist");
        leaves.Add("leaf.png", contentkit::Canvas::Flat(20, 10, {30, 200, 40, 255}));
        ASSERT_TRUE(leaves.WriteTo(content));
        ASSERT_TRUE(contentkit::TileMap{"scene/ground.tmx"}.WriteTo(content));
        contentkit::ParticleEffect spark;
        spark.path = "scene/spark.plist";
        ASSERT_TRUE(spark.WriteTo(content));
        ASSERT_TRUE(
            contentkit::ArmatureFile::Sample("scene/hero.ExportJson", "hero").WriteTo(content));
        ASSERT_TRUE(contentkit::WritePicture(content, "ui/badge.png", 24, 24));
        writeText("ui/panel.ExportJson",
                  currentFile(R"({"classname": "ImageView", "options": {"name": "badge",
                  "fileNameData": {"resourceType": 0, "path": "badge.png"}}})"));
        ASSERT_TRUE(content.Write("sound/hit.wav", contentkit::SilentWav(200)));
        ASSERT_TRUE(content.Write("sound/theme.wav", contentkit::SilentWav(200)));
        writeText("scene/stats.json", R"({"hp": 12})");
    }
};

}  // namespace reader_test

#endif  // TESTS_EXTENSIONS_EDITOR_READER_SCENETESTSUPPORT_H
