// The engine's services: random numbers, preferences and data files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/services/Trace.h"
#include "support/TempDataDir.h"

using namespace engine;

// Tests three services through what can be observed from outside: values returned, files on disk
// and events in a captured trace. The file tests each work in a temporary folder of their own.
// Preferences writes through DataFiles, so its writes pass the same hook that the tests use to
// count writes or refuse them. A second Preferences on the same files plays the part of a restart,
// as it can learn the stored values only from disk.
TEST(RandomTest, SameSeedSameNumbersAndEveryValueOfTheRangeComesUp) {
    Random a(42), b(42);
    int counts[4] = {};
    for (int i = 0; i < 4000; ++i) {
        int v = a.Range(3, 7);
        ASSERT_EQ(v, b.Range(3, 7));
        // These checks end the test at once, since a value outside 3 to 6 would index counts out
        // of its bounds below.
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        ++counts[v - 3];
    }
    // 4000 draws over 4 values give 1000 each on average; 850 leaves room for chance, and the
    // fixed seed makes the counts repeat from run to run.
    for (int c : counts) EXPECT_GT(c, 850);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
    for (int i = 0; i < 1000; ++i) {
        float f = a.Range(0.95f, 1.05f);
        ASSERT_GE(f, 0.95f);
        ASSERT_LE(f, 1.05f);
    }
    EXPECT_EQ(a.Range(1.0f, 1.0f), 1.0f);
}

TEST(PreferencesTest, WritesGoThroughAtOnceAndReloadAfterARestart) {
    test::TempDataDir dir;
    Time time;
    Trace trace(time);
    trace.SetCapture(true);
    DataFiles files(dir.str(), &trace);
    {
        Preferences p(files, &trace);
        EXPECT_EQ(p.GetInt("LevelIndex"), 0);
        EXPECT_EQ(p.GetInt("ThemeSong", -1), -1);
        EXPECT_EQ(p.GetFloat("MoneyAmount"), 0.0f);
        p.SetInt("LevelIndex", 2);
        p.SetFloat("MoneyAmount", 12.5f);
    }
    Preferences again(files, &trace);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("LevelIndex"), 2);
    // 12.5 has an exact binary form, so it can be compared for equality after the trip through the
    // file.
    EXPECT_EQ(again.GetFloat("MoneyAmount"), 12.5f);
    EXPECT_EQ(again.GetInt("MoneyAmount", 7), 7) << "a float key is no int";
    auto sets = trace.Events("pref_set");
    // One event per Set call, in call order; the reads and the reload add none.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]["key"], "LevelIndex");
    EXPECT_EQ(sets[0]["value"], 2);
    EXPECT_EQ(sets[1]["value"], 12.5);
}

TEST(PreferencesTest, ABatchReachesTheFileInOneWriteWhenItsOutermostScopeEnds) {
    test::TempDataDir dir;
    int writes = 0;
    DataFiles files(dir.str(), nullptr);
    files.SetOnWrite([&] { ++writes; return true; });
    Preferences p(files, nullptr);
    // Reads through a fresh store, so the answer comes from the file and not from p's memory; with
    // nothing written yet it is GetInt's default, 0.
    auto stored = [&](const char* key) {
        Preferences fresh(files, nullptr);
        fresh.Load();
        return fresh.GetInt(key);
    };
    {
        Preferences::Batch outer(p);
        p.SetInt("WaveCounter", 7);
        {
            Preferences::Batch inner(p);
            p.SetInt("GameContinues", 1);
        }
        EXPECT_EQ(p.GetInt("GameContinues"), 1) << "the store itself changes at once";
        EXPECT_EQ(writes, 0) << "an inner batch's end writes nothing";
        EXPECT_EQ(stored("WaveCounter"), 0);
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored("WaveCounter"), 7);
    EXPECT_EQ(stored("GameContinues"), 1);
    { Preferences::Batch empty(p); }
    EXPECT_EQ(writes, 1) << "a batch without writes writes nothing";
    p.SetInt("WaveCounter", 0);
    EXPECT_EQ(writes, 2) << "outside a batch every write goes through";
}

TEST(PreferencesTest, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    // The text lacks its two closing braces. The stream is a temporary, closed at the end of this
    // statement, so the text is written out before Load reads it.
    std::ofstream(dir.File("preferences.json")) << "{\"ints\": {\"LevelIndex\": 3";
    Preferences p(files, nullptr);
    std::string message;
    EXPECT_FALSE(p.Load(&message));
    EXPECT_NE(message.find("preferences.json"), std::string::npos);
    // Nothing is salvaged from the damaged text, not even the 3 that stands before the cut.
    EXPECT_EQ(p.GetInt("LevelIndex"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("preferences.json.broken")));
}

TEST(DataFilesTest, ReadAppendDeleteAndAtomicReplace) {
    test::TempDataDir dir;
    Time time;
    Trace trace(time);
    trace.SetCapture(true);
    DataFiles files(dir.str(), &trace);
    std::string path = files.PersistentDataPath() + "/ArmyData.json";
    // A missing file gives no value, while an existing file without lines gives an empty list, as
    // after the empty replace below.
    EXPECT_FALSE(files.ReadAllLines(path).has_value());
    files.AppendLines(path, {"{\"a\":1}", "{\"a\":2}"});
    EXPECT_EQ(*files.ReadAllLines(path), (std::vector<std::string>{"{\"a\":1}", "{\"a\":2}"}));
    // A leftover temporary file from a crash does not matter; the replace is whole.
    std::ofstream(path + ".tmp") << "half a li";
    EXPECT_TRUE(files.ReplaceAllLines(path, {"{\"b\":3}"}));
    EXPECT_EQ(*files.ReadAllLines(path), std::vector<std::string>{"{\"b\":3}"});
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(files.ReplaceAllLines(path, {}));
    EXPECT_TRUE(files.Exists(path));
    EXPECT_TRUE(files.ReadAllLines(path)->empty());
    files.Delete(path);
    files.Delete(path);  // nothing to delete: nothing happens
    EXPECT_FALSE(files.Exists(path));
    auto written = trace.Events("file_written");
    // One append and two replaces; the text put into the .tmp file directly bypasses DataFiles and
    // is not counted.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0]["file"], "ArmyData.json");
    EXPECT_EQ(written[0]["lines"], 2);
    EXPECT_EQ(trace.Events("file_deleted").size(), 1u);
}

// A file the system will not remove: a folder the user cannot write to, or for root (who may write
// anywhere), a file marked unchangeable where the file system has that mark. False when neither can be.
namespace {
bool MakeUndeletable(const std::string& folder, const std::string& file, bool undo = false) {
    // Removing a file needs write permission on its folder, not on the file, so it is the folder's
    // mode that changes.
    if (geteuid() != 0) return chmod(folder.c_str(), undo ? 0755 : 0555) == 0;
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = undo ? flags & ~FS_IMMUTABLE_FL : flags | FS_IMMUTABLE_FL;
    // Runs only if the flags were read, as this call sets all of them together: the file's other
    // marks must go back unchanged with the one bit altered.
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}
}  // namespace

TEST(DataFilesTest, AFileThatCannotBeDeletedIsAFailedWriteAndStays) {
    test::TempDataDir dir;
    Time time;
    Trace trace(time);
    trace.SetCapture(true);
    DataFiles files(dir.str(), &trace);
    const std::string path = dir.File("ArmyData.json");
    files.ReplaceAllLines(path, {"{\"a\":1}"});
    if (!MakeUndeletable(dir.str(), path)) GTEST_SKIP() << "no way here to make a file that cannot be removed";
    const bool deleted = files.Delete(path);
    // Undone before any check, because a failing ASSERT leaves the test early and the file would
    // stay locked.
    MakeUndeletable(dir.str(), path, true);
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(files.Exists(path));
    EXPECT_EQ(files.WriteFailures(), 1);
    EXPECT_TRUE(trace.Events("file_deleted").empty()) << "not reported as done";
    const auto failed = trace.Events("file_write_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["file"], "ArmyData.json");
    EXPECT_NE(failed[0]["error"].get<std::string>().find("cannot delete"), std::string::npos) << failed[0]["error"];
    EXPECT_TRUE(files.Delete(path)) << "once it can be removed, it is";
    EXPECT_FALSE(files.Exists(path));
}

TEST(DataFilesTest, FailedReplaceLeavesTheOldFile) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("UpgradeData.json");
    files.ReplaceAllLines(path, {"old"});
    // The temporary name is taken by a directory, so the new content cannot be written.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(files.ReplaceAllLines(path, {"new"}));
    EXPECT_EQ(*files.ReadAllLines(path), std::vector<std::string>{"old"});
    EXPECT_FALSE(files.LastError().empty());
}

TEST(DataFilesTest, AWriteThePlatformsStorageRefusesCountsAsFailed) {
    test::TempDataDir dir;
    Time time;
    Trace trace(time);
    trace.SetCapture(true);
    DataFiles files(dir.str(), &trace);
    bool keeps = false;
    // The hook reads keeps by reference, so changing the variable later changes the verdict on the
    // next write.
    files.SetOnWrite([&] { return keeps; });
    EXPECT_FALSE(files.ReplaceAllLines(dir.File("ArmyData.json"), {"a"}));
    EXPECT_FALSE(files.AppendLines(dir.File("ArmyData.json"), {"b"}));
    EXPECT_EQ(files.WriteFailures(), 2);
    EXPECT_EQ(trace.Events("file_write_failed").size(), 2u);
    keeps = true;
    EXPECT_TRUE(files.ReplaceAllLines(dir.File("ArmyData.json"), {"c"}));
    // The total is not reset by a later success.
    EXPECT_EQ(files.WriteFailures(), 2);
}
