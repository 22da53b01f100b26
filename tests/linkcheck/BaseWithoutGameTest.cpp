// Linked with the base and engine libraries only: the table catalogue that Public/ reads must
// live on the base side, so that the base library stands without the game's.
#include <gtest/gtest.h>

#include "Classes/table/TableDefine.h"
#include "Public/BuildingConfig.h"
#include "Public/TableRows.h"
#include "engine/platform/CCFileUtils.h"

TEST(BaseWithoutGame, LoadsTheCatalogueAndAnswersNothingForMissingFiles)
{
    engine::CCFileUtils::sharedFileUtils()->addSearchPath("/nonexistent-content-folder");
    testing::internal::CaptureStdout();
    EXPECT_EQ(gLoadAllTables(), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
        EXPECT_NE(log.find(entry.path), std::string::npos) << entry.path;
    }
    EXPECT_EQ(FindTableRow(TABLE_HERO, 1001), nullptr);
    gUnloadAllTables();
    engine::CCFileUtils::purgeFileUtils();
}
