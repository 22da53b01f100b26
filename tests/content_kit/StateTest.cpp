/*
 * Writes each state listed by contentkit::States into its own fresh folder and checks that every
 * file the state names is there in a form the engine accepts. Layouts, the bitmap font, the
 * digits, armatures and three config tables are checked by presence, pictures through the texture
 * cache, particle effects through CCParticleSystemQuad::create, and sounds by their first four
 * bytes. An unknown state name must make WriteState fail. The second test draws the login layout's
 * preview, checks its size and the colour inside one button, then saves six layout previews as PNG
 * files for a person to look at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/content_kit/KitTest.h"
#include "tests/support/content/ContentKit.h"

using contentkit::StateContent;

namespace {

typedef kit_test::KitTest KitState;

}  // namespace

TEST_F(KitState, EveryStateWritesEveryFileItNamesInAFormTheEngineReads)
{
    for (const StateContent& state : contentkit::States()) {
        // One loop covers all states, so this tags each failure below with the state it came from.
        SCOPED_TRACE(state.name);
        contentkit::ContentFolder fresh(content->Path(state.name));
        ASSERT_TRUE(contentkit::WriteState(fresh, state.name));
        // The engine loaders below get the state's name joined to each listed name, while the Has
        // checks ask fresh directly.
        const std::string prefix = std::string(state.name) + "/";
        for (const char* layout : state.layouts) {
            EXPECT_TRUE(fresh.Has(std::string("ui/") + layout)) << layout;
        }
        EXPECT_TRUE(fresh.Has(contentkit::kBitmapFontPath));
        EXPECT_TRUE(fresh.Has(contentkit::kDigitsPath));
        for (const char* picture : state.pictures) {
            EXPECT_NE(nullptr, engine::CCTextureCache::sharedTextureCache()->addImage(
                                   (prefix + picture).c_str()))
                << picture;
        }
        for (const char* effect : state.particles) {
            EXPECT_NE(nullptr, engine::CCParticleSystemQuad::create((prefix + effect).c_str()))
                << effect;
        }
        for (const char* sound : state.sounds) {
            // A WAVE file starts with the bytes "RIFF", so this catches a sound written in another
            // form or left empty.
            EXPECT_EQ("RIFF", Read(prefix + sound).substr(0, 4)) << sound;
        }
        for (const char* armature : state.armatures) {
            EXPECT_TRUE(fresh.Has(armature)) << armature;
        }
        for (const char* table : {"table/t_Tips.txt", "public/GameConfig.ini", "client.ini"}) {
            EXPECT_TRUE(std::filesystem::exists(fresh.Path(table))) << table;
        }
    }
    // "nowhere" is not a state, so writing it must report failure.
    EXPECT_FALSE(contentkit::WriteState(*content, "nowhere"));
}

TEST_F(KitState, ThePreviewShowsEachWidgetInItsColourAndIsSavedForAPerson)
{
    const contentkit::LayoutFile login =
        contentkit::LayoutFor(*contentkit::FindManifest("ui_login_2.ExportJson"));
    const contentkit::Canvas preview = login.Preview();
    ASSERT_EQ(640, preview.Width());
    ASSERT_EQ(960, preview.Height());
    const contentkit::WidgetNode* button = login.Root().Find("Button_server");
    ASSERT_NE(nullptr, button);
    // Just inside the border, below the title text.
    const int x = static_cast<int>(button->box.x) + 3;
    // Preview rows count down from the top while box.y counts up from the bottom of the 960-high
    // layout; with box.y at 100 the sampled row is 856, four rows above the box's lower edge.
    const int y = 960 - static_cast<int>(button->box.y) - 4;
    EXPECT_EQ(contentkit::ColourFor("Button_server"), preview.At(x, y));

    const std::filesystem::path output = std::filesystem::path(RAVLIN_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(output);
    for (const char* layout :
         {"ui_login_2.ExportJson", "ui_zhujm_a.ExportJson", "ui_zhujm_b.ExportJson",
          "ui_tishijm_4.ExportJson", "ui_zhandou.ExportJson", "ui_zhandou_skill.ExportJson"}) {
        const contentkit::LayoutFile file =
            contentkit::LayoutFor(*contentkit::FindManifest(layout));
        std::ofstream(output / ("kit_preview_" + contentkit::StemOf(layout) + ".png"),
                      std::ios::binary)
            << file.Preview().Png();
    }
}
