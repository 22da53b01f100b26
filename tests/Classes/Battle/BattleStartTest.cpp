/*
 * Checks what starting a battle loads: the armatures the battle plays, the looping stage music,
 * and the sound effects preloaded ahead. The sounds are recorded through a PreloadRecorder
 * installed as the game settings' sound output. BattleStartTest's Customise writes a stage map
 * armature, the stage's table row, and hero and enemy rows that give two enemies the same voice.
 * SetUp installs the recorder once the harness is up, and TearDown removes it before the harness
 * goes. An armature counts as loaded when CCArmature::create succeeds for its name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/ContentKit.h"

using namespace battletest;

namespace {

// The music started and the effects loaded ahead, in order.
class PreloadRecorder : public GameSettingData::SoundOutput {
public:
    // Appends the file with " looping" or " once", so one string shows both what played and how.
    void playBackgroundMusic(const char* file, bool loop) override
    {
        music.push_back(std::string(file) + (loop ? " looping" : " once"));
    }
    void stopBackgroundMusic() override {}
    unsigned int playEffect(const char*, bool) override { return 1; }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override {}
    // Keeps each preload in call order, duplicates included, so a voice loaded twice would show up
    // twice.
    void preloadEffect(const char* file) override { preloaded.push_back(file); }
    void unloadEffect(const char*) override {}

    std::vector<std::string> music;
    std::vector<std::string> preloaded;
};

bool armatureCanBeMade(const char* name)
{
    ::testing::internal::CaptureStdout();
    // The standard output captured around create is read and thrown away, so whatever create
    // prints does not reach the test log.
    const bool made = engine::extension::CCArmature::create(name) != nullptr;
    ::testing::internal::GetCapturedStdout();
    return made;
}

}  // namespace

// A stage with its own map armature and music, whose enemies speak with two voices, the first
// shared by two enemies standing next to each other in the table.
class BattleStartTest : public BattleHarness {
protected:
    static constexpr int kMapStage = 10105;

    void SetUp() override
    {
        BattleHarness::SetUp();
        // The recorder is installed after the base SetUp, since game is used here.
        game->GetDataCenter()->getGameSettingData()->setSoundOutput(&sound);
    }

    void TearDown() override
    {
        // The recorder is removed before the harness tears down, so the settings no longer point
        // at this fixture's recorder.
        game->GetDataCenter()->getGameSettingData()->setSoundOutput(nullptr);
        BattleHarness::TearDown();
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        ASSERT_TRUE(contentkit::ArmatureFile::Sample("effects/stage_map.ExportJson", "stage_map")
                        .WriteTo(content));
        // The stage row: column 5 names the map armature file written above, and column 7 names
        // the music.
        tree.Table(TABLE_COPYSCENEITEM)
            .Row({{0, std::to_string(kMapStage)},
                  {5, "effects/stage_map.ExportJson"},
                  {7, "music/stage.mp3"},
                  {17, "1"}});
        tree.Table(TABLE_HERO)
            .Row({{0, "3001"}, {99, "sound/growl.wav"}})
            .Row({{0, "3002"}, {99, "sound/hiss.wav"}});
        const std::string stage = std::to_string(kMapStage);
        // Enemies 1 and 2 share hero 3001, and enemy 3 uses 3002.
        tree.Table(TABLE_COPYSCENEENEMY)
            .Row({{0, "1"}, {1, stage}, {3, "3001"}})
            .Row({{0, "2"}, {1, stage}, {3, "3001"}})
            .Row({{0, "3"}, {1, stage}, {3, "3002"}});
    }

    PreloadRecorder sound;
};

TEST_F(BattleStartTest, TheArmaturesTheBattlePlaysAreLoadedWhileItRunsAndLetGoWhenItEnds)
{
    const char* const names[] = {"stage_map",
                                 "anim_sill_hit_wall",
                                 "anim_fight_interlude",
                                 "anim_effect_selectnpc",
                                 "skill_reflex_bhit01",
                                 "skill_through_bhit01",
                                 "anim_npc_enemy",
                                 "anim_lose",
                                 "anim_win",
                                 "anim_itemdrop_item",
                                 "anim_itemdrop",
                                 "anim_npc_hitkey",
                                 "keyhit_bhit01",
                                 "skill_impact_1_bhit01",
                                 "anim_npc_story",
                                 "anim_npc_mood",
                                 "anim_sskill_speedline",
                                 "anim_wingeff_01",
                                 "anim_wingeff_06",
                                 "eff_vs_bkz_s",
                                 "eff_vs_kz_s"};
    // Before the battle starts, no name can be made.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(armatureCanBeMade(name));
    }

    ASSERT_NE(startBattle(kMapStage), nullptr);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(armatureCanBeMade(name));
    }

    // Removing the battle with cleanup must let go of every armature it loaded.
    battle->removeFromParentAndCleanup(true);
    battle = nullptr;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(armatureCanBeMade(name));
    }
}

TEST_F(BattleStartTest, TheStageMusicLoopsAndTheEffectsAndEnemyVoicesAreLoadedAhead)
{
    ASSERT_NE(startBattle(kMapStage), nullptr);

    EXPECT_EQ(sound.music, std::vector<std::string>{"music/stage.mp3 looping"});
    // The fixed effect list comes first, followed by one entry for each distinct enemy voice, so
    // growl.wav appears once although two enemies use it.
    const std::vector<std::string> expected = {
        "sound/fanu.wav",        "sound/pengzhuang.wav", "sound/yaohai.wav",
        "sound/guanchuan.wav",   "sound/jiaobu.wav",     "sound/baozha.wav",
        "sound/bossjinggao.wav", "sound/btnclick.wav",   "sound/eatitem.wav",
        "sound/guotuhuixue.wav", "sound/win.wav",        "sound/zhuangqiang.wav",
        "sound/growl.wav",       "sound/hiss.wav"};
    EXPECT_EQ(sound.preloaded, expected);
}

TEST_F(BattleStartTest, AStageWithoutARowPlaysNoMusicYetLoadsTheSharedArmatures)
{
    // Stage 10199 has no table row.
    ASSERT_NE(startBattle(10199), nullptr);

    EXPECT_TRUE(sound.music.empty());
    EXPECT_TRUE(armatureCanBeMade("anim_npc_enemy"));
    EXPECT_FALSE(armatureCanBeMade("stage_map"));
}
