// The shared preference keys: their exact strings, the conquest key family, and their values on a
// fresh install.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "game/persistence/Global.h"

using game::Global;

TEST(GlobalTest, KeyStringsAreTheStoredOnes) {
    EXPECT_STREQ(Global::FirstCountryConquredKey, "FirstCountryConqured");
    EXPECT_STREQ(Global::LevelIndexKey, "LevelIndex");
    EXPECT_STREQ(Global::TargetCountryKey, "TargetCountry");
    EXPECT_STREQ(Global::ConquerKeyPrefix, "CountryConqured");
    EXPECT_STREQ(Global::WaveCounterKey, "WaveCounter");
    EXPECT_STREQ(Global::BossEliminatedKey, "IsBossEliminated");
}

TEST(GlobalTest, ConquestKeyIsThePrefixAndThePlainListPosition) {
    EXPECT_EQ(Global::ConquerKey(0), "CountryConqured0");
    EXPECT_EQ(Global::ConquerKey(9), "CountryConqured9");
    EXPECT_EQ(Global::ConquerKey(10), "CountryConqured10");
    EXPECT_EQ(Global::ConquerKey(123), "CountryConqured123");
}

TEST(GlobalTest, FreshInstallReadsEverySharedKeyAsZero) {
    test::EngineFixture f;
    ASSERT_TRUE(f.rt.prefs().Load());
    for (const char* key : {Global::FirstCountryConquredKey, Global::LevelIndexKey, Global::TargetCountryKey,
                            Global::WaveCounterKey, Global::BossEliminatedKey}) {
        EXPECT_EQ(f.rt.prefs().GetInt(key), 0) << key;
        EXPECT_FALSE(f.rt.prefs().HasKey(key)) << key;
    }
    EXPECT_EQ(f.rt.prefs().GetInt(Global::TargetCountryKey, 0), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f.rt.prefs().GetInt(Global::ConquerKey(i)), 0) << i;

    f.rt.prefs().SetInt(Global::ConquerKey(10), 1);
    EXPECT_EQ(f.rt.prefs().GetInt("CountryConqured10"), 1);
}
