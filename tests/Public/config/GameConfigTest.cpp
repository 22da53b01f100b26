/*
 * Checks GameConfig::Init against configuration files written into a temporary table folder. Each
 * test builds an IniFile, has the fixture write it as public/GameConfig.ini, calls Init, then
 * reads the public members and GetAutoFreshTime. Init returns 1 on success. It returns 0 for an
 * overlong file or for an energy expiration other than 12 or 24; in the overlong case every key
 * keeps its built-in value, while a bad expiration still lets the other keys be read. A missing
 * file also gives the built-in values but returns 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Public/GameConfig.h"
#include "base/IniReader.h"
#include "tests/support/tables/TreeFolder.h"

using tablefixture::IniFile;
using tablefixture::TableTree;
using tablefixture::TreeFolder;

namespace {

// Each test gets a new folder and a new GameConfig, so built-in values are those of an object
// nobody has loaded yet. The reload tests call Init on the same object twice.
class GameConfigTest : public ::testing::Test {
protected:
    // Writes the configuration file (enciphered like the shipped one) and reads it.
    int Load(const IniFile& ini)
    {
        TableTree tree;
        tree.Config() = ini;
        // The tree replaces what the folder held before, so a second Load in one test sees only
        // the new file.
        folder.Write(tree);
        return config.Init();
    }
    // Stores the text exactly as given through TableTree::Stored. This covers files an IniFile
    // cannot express, such as one longer than the reader's buffer. A plain SetFile of the same
    // text is not read at all.
    int LoadRaw(const std::string& text)
    {
        TableTree tree;
        tree.SetFile("public/GameConfig.ini", TableTree::Stored("public/GameConfig.ini", text));
        folder.Write(tree);
        return config.Init();
    }

    TreeFolder folder;
    GameConfig config;
};

// An energy expiration of 12 is one of the two values Init accepts, so tests built on this file
// expect Init to return 1.
IniFile Valid()
{
    return IniFile().Set("energ_expiration", "energ_expiration_time", "12");
}

}  // namespace

TEST_F(GameConfigTest, AbsentKeysTakeTheirBuiltInValues)
{
    ASSERT_EQ(1, Load(Valid()));

    const std::vector<std::pair<const char*, int>> ints = {
        {"vit", config.m_nInitVit},
        {"reliveherocost", config.m_nReliveHeroCost},
        {"lastloginhourlimit", config.m_nLastLoginHourLimit},
        {"lowleveltoguard", config.m_nLowLevelToGuard},
        {"fake_hero3", config.m_nFakeHero3},
        {"friend_msg_max_len", config.m_nFriendMsgMaxLen},
        {"freegemlotterycdtime", config.m_nFreeGemLotteryCdTime},
        {"lottery10timesCostGold", config.m_nLottery10TimesCostGold},
        {"one_vit_time", config.m_nOneVitTime},
        {"midas_crit_gap", config.m_nMidasCritGap},
        {"star2_boss_round", config.m_nStar2BossRound},
        {"star3_boss_round", config.m_nStar3BossRound},
        {"supershopviplevel", config.m_nSuperShopVipLevel},
        {"gem", config.m_nInitGem},
    };
    // Kept in the same order as ints, so the i-th expected value belongs to the key printed when
    // EXPECT_EQ fails.
    const std::vector<int> expected = {3, 10, 8, 30, -1, 32, 180000, 10, 3600, 5, 20, 10, 11, 0};
    for (size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(expected[i], ints[i].second) << ints[i].first;
    }
    // 1/60 is compared as a float quotient, so the default physics step must be exactly that value
    // within float tolerance.
    EXPECT_FLOAT_EQ(1.0f / 60.0f, config.m_fPhysicsUpdate);
    EXPECT_FLOAT_EQ(0.5f, config.m_fSpeedRate);
    EXPECT_FLOAT_EQ(1.0f, config.m_fScoreSpeedRate);
    EXPECT_FLOAT_EQ(0.0f, config.m_fEFriction);
    EXPECT_FLOAT_EQ(10.0f, config.m_fEFriction2);
    EXPECT_FLOAT_EQ(0.15f, config.m_fSpeedMoment2);
    EXPECT_TRUE(config.m_vecInitTeam.empty());
    EXPECT_TRUE(config.m_vecInitHeroes.empty());
    // Index 0 answers autofreshtime1 and index 3 autofreshtime4; with no timershop keys these are
    // 8 and 21.
    EXPECT_EQ(8, config.GetAutoFreshTime(0));
    EXPECT_EQ(21, config.GetAutoFreshTime(3));
}

TEST_F(GameConfigTest, ValuesAreReadFromTheirOwnSections)
{
    // The speedrate key appears in two sections with different values, which shows each member
    // reads its own section rather than the first match.
    ASSERT_EQ(1, Load(Valid()
                          .Set("physics", "speedrate", "0.25")
                          .Set("battlescorerate", "speedrate", "3.5")
                          .Set("physics", "eFriction", "4.5")
                          .Set("physics", "speedmoment2", "0.15")
                          .Set("init", "gem", "0x1A")
                          .Set("beginner", "fake_hero2", "1003")
                          .Set("timershop", "autofreshtime1", "6")));
    EXPECT_FLOAT_EQ(0.25f, config.m_fSpeedRate);
    EXPECT_FLOAT_EQ(3.5f, config.m_fScoreSpeedRate);
    EXPECT_FLOAT_EQ(4.5f, config.m_fEFriction);
    // Setting eFriction alone also moves m_fEFriction2 from its built-in 10 to 4.5.
    EXPECT_FLOAT_EQ(4.5f, config.m_fEFriction2);
    EXPECT_EQ(0.15f, config.m_fSpeedMoment2);
    // The gem value "0x1A" is read as hexadecimal, 1×16+10 = 26.
    EXPECT_EQ(26, config.m_nInitGem);
    EXPECT_EQ(1003, config.m_nFakeHero2);
    // fake_hero1 keeps its built-in -1 although fake_hero2 in the same section was set.
    EXPECT_EQ(-1, config.m_nFakeHero1);
    EXPECT_EQ(6, config.GetAutoFreshTime(0));
}

TEST_F(GameConfigTest, TeamSlotsWithoutAKeyHoldTheDefaultHero)
{
    ASSERT_EQ(
        1,
        Load(Valid().Set("initteam", "heroteamnum", "3").Set("initteam", "heroteam1", "102005")));
    // Three slots are made and only heroteam1 is given, and it lands at index 1, so team keys
    // count from 0. Slots 0 and 2 hold 101001.
    EXPECT_EQ((std::vector<int>{101001, 102005, 101001}), config.m_vecInitTeam);
}

TEST_F(GameConfigTest, AnAbsurdTeamSizeIsCut)
{
    ASSERT_EQ(1, Load(Valid().Set("initteam", "heroteamnum", "2000000000")));
    // A count of two billion is cut to kMaxInitTeamSize instead of sizing the vector from the
    // file.
    EXPECT_EQ(static_cast<size_t>(GameConfig::kMaxInitTeamSize), config.m_vecInitTeam.size());
}

TEST_F(GameConfigTest, HeroListsKeepInnerEmptyPiecesAsZero)
{
    // A leading or inner empty piece becomes 0, a trailing one is dropped, and an empty value
    // gives no heroes.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"7,,9", {7, 0, 9}}, {"7,8,", {7, 8}}, {",5", {0, 5}}, {"1001", {1001}}, {"", {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(1, Load(Valid().Set("init", "heroes", c.first)));
        EXPECT_EQ(c.second, config.m_vecInitHeroes) << c.first;
    }
}

TEST_F(GameConfigTest, AReloadForgetsWhatTheNewFileNoLongerSays)
{
    // The first file sets heroes and star2_boss_round; the second file omits both.
    ASSERT_EQ(1, Load(Valid().Set("init", "heroes", "1,2").Set("battle", "star2_boss_round", "7")));
    ASSERT_EQ(1, Load(Valid()));
    EXPECT_TRUE(config.m_vecInitHeroes.empty());
    // After the second Init, the value left from the first file is gone and the built-in 20 is
    // back.
    EXPECT_EQ(20, config.m_nStar2BossRound);
}

TEST_F(GameConfigTest, AnEnergyExpirationOtherThan12Or24IsReplacedAndTheRestStillRead)
{
    ASSERT_EQ(1, Load(IniFile().Set("energ_expiration", "energ_expiration_time", "24")));
    EXPECT_EQ(24, config.m_nEnergyExpirationTime);

    // An expiration of 36 makes Init return 0 and is replaced by 12, yet star3_boss_round from the
    // same file is still read as 4.
    EXPECT_EQ(0, Load(IniFile()
                          .Set("energ_expiration", "energ_expiration_time", "36")
                          .Set("battle", "star3_boss_round", "4")));
    EXPECT_EQ(12, config.m_nEnergyExpirationTime);
    EXPECT_EQ(20, config.m_nStar2BossRound);
    EXPECT_EQ(4, config.m_nStar3BossRound);
}

// Both give the built-in values; only the overlong file is a failure, since a game may ship
// without the file and run on the defaults.
TEST_F(GameConfigTest, AnOverlongOrMissingFileGivesTheBuiltInValues)
{
    ASSERT_EQ(1, Load(Valid().Set("battle", "star2_boss_round", "7")));
    // The header and key fit, but the line of kTextSize '#' characters pushes the text past the
    // reader's size. Init returns 0 and the 9 is not taken.
    const std::string overlong = "[battle]\nstar2_boss_round=9\n" + std::string(IniReader::kTextSize, '#') + "\n";
    EXPECT_EQ(0, LoadRaw(overlong));
    // Neither the 9 in the overlong file nor the 7 from the earlier load survives; the built-in 20
    // is back.
    EXPECT_EQ(20, config.m_nStar2BossRound);

    ASSERT_EQ(1, Load(Valid().Set("battle", "star2_boss_round", "7")));
    TableTree missing;
    missing.RemoveFile("public/GameConfig.ini");
    folder.Write(missing);
    // With no file Init returns 1, and both the boss round and the expiration take their built-in
    // values.
    EXPECT_EQ(1, config.Init());
    EXPECT_EQ(20, config.m_nStar2BossRound);
    EXPECT_EQ(12, config.m_nEnergyExpirationTime);
}

TEST_F(GameConfigTest, AFileStoredWithoutCipherIsNotRead)
{
    TableTree tree;
    tree.SetFile("public/GameConfig.ini", "[battle]\r\nstar2_boss_round=7\r\n");
    folder.Write(tree);
    // The return value is not checked here; only the fact that the plain text's 7 is not applied
    // matters.
    config.Init();
    EXPECT_EQ(20, config.m_nStar2BossRound);
}

TEST_F(GameConfigTest, AutoRefreshHoursOutsideTheFourGiveNineteen)
{
    ASSERT_EQ(1, Load(Valid().Set("timershop", "autofreshtime4", "23")));
    EXPECT_EQ(23, config.GetAutoFreshTime(3));
    // Any index other than 0 to 3, including 4 and -1, answers 19.
    EXPECT_EQ(19, config.GetAutoFreshTime(4));
    EXPECT_EQ(19, config.GetAutoFreshTime(-1));
}
