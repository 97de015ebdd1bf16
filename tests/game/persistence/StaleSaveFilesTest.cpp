// The temporary files of killed save writes are removed at start; the save files themselves and
// files the savers do not own are left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/persistence/StaleSaveFiles.h"
#include "support/EngineFixture.h"

TEST(StaleSaveFilesTest, OnlyTheSaversTemporaryFilesGo) {
    test::EngineFixture f;
    struct Case {
        const char* file;
        bool kept;
    };
    const Case cases[] = {{"ArmyData.json.tmp", false},    {"DiceStoreData.json.tmp", false},
                          {"UpgradeData.json.tmp", false}, {"ArmyData.json", true},
                          {"Other.json.tmp", true},        {"preferences.json", true}};
    for (const Case& c : cases) std::ofstream(f.dir.File(c.file)) << "{\"soldierType\":1}\n";
    game::RemoveStaleSaveFiles(f.rt.files());
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(f.dir.File(c.file)), c.kept) << c.file;
    EXPECT_EQ(f.rt.trace().Events("file_deleted").size(), 3u);
}
