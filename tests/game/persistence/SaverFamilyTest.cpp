// What the three savers share: their file, save, load and delete, the duplicate rule of the list,
// and a save that replaces its file whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "SaverFixture.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/persistence/UpgradeSaver.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// How a test drives each saver: record i, its line, and the saver's own operation names.
struct ArmyKind {
    using Saver = ArmySaver;
    static constexpr const char* File = "ArmyData.json";
    static constexpr bool KeepsListAfterSave = false;
    static void Init(Saver& s) { s.Init(); }
    static void Add(Saver& s, int i) { s.SetArmyDataList(i, {1.5f * i, 0.0f, -2.0f}); }
    static std::string Line(int i) { return Saver::ArmySaveData(i, {1.5f * i, 0.0f, -2.0f}).ToJSON(); }
    static const std::vector<std::string>& List(Saver& s) { return s.GetSavedArmyData(); }
    static bool Save(Saver& s) { return s.SaveArmyData(); }
    static auto Load(Saver& s) { return s.LoadArmyData(); }
};

struct DiceStoreKind {
    using Saver = DiceStoreSaver;
    static constexpr const char* File = "DiceStoreData.json";
    static constexpr bool KeepsListAfterSave = true;
    static void Init(Saver&) {}  // its creation sets the path
    static void Add(Saver& s, int i) { s.AddToDiceStoreDataList(i + 1, i); }
    static std::string Line(int i) { return Saver::DiceStoreData(i + 1, i).ToJSON(); }
    static const std::vector<std::string>& List(Saver& s) { return s.GetSavedDiceStoreData(); }
    static bool Save(Saver& s) { return s.SaveDiceStoreData(); }
    static auto Load(Saver& s) { return s.LoadDiceStoreData(); }
};

struct UpgradeKind {
    using Saver = UpgradeSaver;
    static constexpr const char* File = "UpgradeData.json";
    static constexpr bool KeepsListAfterSave = false;
    static void Init(Saver& s) { s.Init(); }
    static void Add(Saver& s, int i) { s.SetUpgradeDataList(i, 100.0f, 0.1f, 12.5f * i, 1.0f); }
    static std::string Line(int i) { return Saver::UpgradeSaveData(i, 100.0f, 0.1f, 12.5f * i, 1.0f).ToJSON(); }
    static const std::vector<std::string>& List(Saver& s) { return s.GetSavedUpgradeData(); }
    static bool Save(Saver& s) { return s.SaveUpgradeData(); }
    static auto Load(Saver& s) { return s.LoadUpgradeData(); }
};

template <class Kind>
class SaverFamilyTest : public ::testing::Test, public test::SaverFixture {
protected:
    using Saver = typename Kind::Saver;
    Saver& saver = Create<Saver>();
    void SetUp() override { Kind::Init(saver); }
    std::string Lines(std::initializer_list<int> records) {
        std::string text;
        for (int i : records) text += Kind::Line(i) + "\n";
        return text;
    }
};

using Kinds = ::testing::Types<ArmyKind, DiceStoreKind, UpgradeKind>;
TYPED_TEST_SUITE(SaverFamilyTest, Kinds);

TYPED_TEST(SaverFamilyTest, SavesOneLinePerRecordInOrderAndStoresIdenticalLinesOnce) {
    auto& saver = this->saver;
    EXPECT_EQ(saver.SaveFilePath(), this->dir.str() + "/" + TypeParam::File);
    for (int i : {0, 1, 2, 2}) TypeParam::Add(saver, i);  // the dice store moves an equal line to the end
    EXPECT_EQ(TypeParam::List(saver), (std::vector<std::string>{TypeParam::Line(0), TypeParam::Line(1), TypeParam::Line(2)}));
    EXPECT_FALSE(this->Exists(TypeParam::File)) << "adding writes nothing";

    ASSERT_TRUE(TypeParam::Save(saver));
    EXPECT_EQ(this->Read(TypeParam::File), this->Lines({0, 1, 2}));
    EXPECT_EQ(*TypeParam::Load(saver), (std::vector<std::string>{TypeParam::Line(0), TypeParam::Line(1), TypeParam::Line(2)}));
    EXPECT_EQ(TypeParam::List(saver).size(), TypeParam::KeepsListAfterSave ? 3u : 0u);

    // A second save replaces the file; it is never deleted on the way.
    TypeParam::Add(saver, 5);
    ASSERT_TRUE(TypeParam::Save(saver));
    EXPECT_EQ(this->Read(TypeParam::File), TypeParam::KeepsListAfterSave ? this->Lines({0, 1, 2, 5}) : this->Lines({5}));
    auto written = this->rt.trace().Events("file_written");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]["file"], TypeParam::File);
    EXPECT_EQ(written[0]["lines"], 3);
    EXPECT_TRUE(this->rt.trace().Events("file_deleted").empty());
}

TYPED_TEST(SaverFamilyTest, MissingFileLoadsAsNothingAndAnEmptySaveAsAnEmptyFile) {
    auto& saver = this->saver;
    EXPECT_FALSE(TypeParam::Load(saver).has_value());
    saver.DeleteSaveFile();  // nothing to delete: nothing happens

    ASSERT_TRUE(TypeParam::Save(saver));
    ASSERT_TRUE(this->Exists(TypeParam::File));
    EXPECT_EQ(this->Read(TypeParam::File), "");
    auto loaded = TypeParam::Load(saver);
    ASSERT_TRUE(loaded.has_value()) << "an empty file is an empty array, not a missing file";
    EXPECT_TRUE(loaded->empty());

    saver.DeleteSaveFile();
    EXPECT_FALSE(this->Exists(TypeParam::File));
    EXPECT_FALSE(TypeParam::Load(saver).has_value());
    saver.DeleteSaveFile();
    EXPECT_EQ(this->rt.trace().Events("file_deleted").size(), 1u);
}

TYPED_TEST(SaverFamilyTest, LeftoverTemporaryFileOfAnInterruptedSaveDoesNotMatter) {
    auto& saver = this->saver;
    TypeParam::Add(saver, 0);
    ASSERT_TRUE(TypeParam::Save(saver));
    // A crash in the middle of the next save left half a line in the temporary file.
    std::string tmp = std::string(TypeParam::File) + ".tmp";
    this->Write(tmp, TypeParam::Line(1).substr(0, 9));
    EXPECT_EQ(*TypeParam::Load(saver), std::vector<std::string>{TypeParam::Line(0)}) << "the saved file is whole";

    TypeParam::Add(saver, 1);
    ASSERT_TRUE(TypeParam::Save(saver));
    EXPECT_EQ(this->Read(TypeParam::File), TypeParam::KeepsListAfterSave ? this->Lines({0, 1}) : this->Lines({1}));
    EXPECT_FALSE(this->Exists(tmp));
}

TYPED_TEST(SaverFamilyTest, SaveThatCannotBeWrittenKeepsThePreviousFile) {
    auto& saver = this->saver;
    TypeParam::Add(saver, 0);
    ASSERT_TRUE(TypeParam::Save(saver));

    // The temporary name is taken by a directory: the new content cannot be written, even as root.
    fs::create_directory(this->Path(std::string(TypeParam::File) + ".tmp"));
    TypeParam::Add(saver, 1);
    EXPECT_FALSE(TypeParam::Save(saver));
    EXPECT_EQ(this->Read(TypeParam::File), this->Lines({0}));
    auto failed = this->rt.trace().Events("save_write_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["file"], TypeParam::File);
    EXPECT_NE(failed[0]["error"].template get<std::string>().find(TypeParam::File), std::string::npos);
    fs::remove(this->Path(std::string(TypeParam::File) + ".tmp"));

    if (::geteuid() == 0) return;  // root writes into a read-only directory anyway
    fs::permissions(this->dir.path(), fs::perms::owner_write, fs::perm_options::remove);
    TypeParam::Add(saver, 2);
    EXPECT_FALSE(TypeParam::Save(saver));
    fs::permissions(this->dir.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(this->Read(TypeParam::File), this->Lines({0}));
}

}  // namespace
