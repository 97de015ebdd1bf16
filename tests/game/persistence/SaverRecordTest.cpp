// The records of the save files: their exact lines, reading them back, and lines that are not
// records (skipped and reported, never a crash).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SaverFixture.h"
#include "game/config/ConfigRanges.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/persistence/UpgradeSaver.h"

using namespace game;
using Army = ArmySaver::ArmySaveData;
using Dice = DiceStoreSaver::DiceStoreData;
using Upgrade = UpgradeSaver::UpgradeSaveData;

TEST(SaverRecordTest, LinesAreCompactWithMembersInFieldOrder) {
    EXPECT_EQ(Army(3, {1.5f, 0.0f, -2.0f}).ToJSON(), R"({"soldierType":3,"soldierPosition":{"x":1.5,"y":0,"z":-2}})");
    EXPECT_EQ(Dice(4, 1).ToJSON(), R"({"diceNumber":4,"slotIndex":1})");
    EXPECT_EQ(Upgrade(2, 100.0f, 0.1f, 12.5f, 1.0f).ToJSON(),
              R"({"soldierType":2,"healthAmount":100,"armourAmount":0.1,"damageAmount":12.5,"attackSpeed":1})");
    Upgrade counted(2, 100.0f, 0.1f, 12.5f, 1.0f);
    counted.upgradesBought = 3;
    const std::string countedLine =
        R"({"soldierType":2,"healthAmount":100,"armourAmount":0.1,"damageAmount":12.5,"attackSpeed":1,"upgradesBought":3})";
    EXPECT_EQ(counted.ToJSON(), countedLine);
    EXPECT_EQ(Upgrade::CreateFromJSON(countedLine), counted);
    EXPECT_EQ(Army(25, {-0.3f, 1e-7f, 3.4e38f}).ToJSON(),
              R"({"soldierType":25,"soldierPosition":{"x":-0.3,"y":1e-07,"z":3.4e+38}})");
}

TEST(SaverRecordTest, EveryRecordReadsBackAsTheSameValues) {
    test::SaverFixture f;  // a line that did not read back would show in the trace
    using L = std::numeric_limits<float>;
    const float largest = L::max(), belowLargest = std::nextafter(largest, 0.0f);
    // Every float field holds each value, the edges of the range among them: the largest float
    // (whose text reads as a double above it) and those below it, the smallest normal and
    // subnormal ones.
    for (float v : {0.0f, 0.1f, 1.0f / 3.0f, -0.75f, 1e-7f, 123456.79f, 16777216.0f, 3.4e38f, -1e30f, largest,
                    -largest, belowLargest, std::nextafter(belowLargest, 0.0f), L::min(), -L::min(),
                    std::nextafter(L::min(), 0.0f), L::denorm_min(), -L::denorm_min()}) {
        for (int field = 0; field < 3; ++field) {
            engine::Vec3 p{0.5f, 0.5f, 0.5f};
            (field == 0 ? p.x : field == 1 ? p.y : p.z) = v;
            Army a(7, p);
            EXPECT_EQ(Army::CreateFromJSON(a.ToJSON()), a) << a.ToJSON();
        }
        // A soldier's stats hold the values within their ranges (the others are refused, below).
        const engine::NumberLimits ranges[4] = {ConfigRanges::kHealth, ConfigRanges::kArmour, ConfigRanges::kDamage,
                                                ConfigRanges::kAttackSpeed};
        for (int field = 0; field < 4; ++field) {
            if (!ranges[field].Contains(v)) continue;
            float f[4] = {1, 2, 3, 4};
            f[field] = v;
            Upgrade u(1, f[0], f[1], f[2], f[3]);
            EXPECT_EQ(Upgrade::CreateFromJSON(u.ToJSON()), u) << u.ToJSON();
        }
    }
    // A text just below the largest float reads as it, and the line written for it reads back.
    auto read = Army::CreateFromJSON(R"({"soldierType":1,"soldierPosition":{"x":0.1,"y":1e-3,"z":3.4028234e38}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->soldierPosition.z, largest);
    EXPECT_EQ(Army::CreateFromJSON(read->ToJSON()), read) << read->ToJSON();
    for (int n : {0, -1, 2147483647, -2147483647 - 1}) {
        Dice d(n, ~n);  // -n - 1, which for the smallest int cannot be negated
        EXPECT_EQ(Dice::CreateFromJSON(d.ToJSON()), d) << d.ToJSON();
    }
    // Another writer's spacing, whole floats written with decimals, extra members and another order.
    EXPECT_EQ(Army::CreateFromJSON(R"({ "soldierPosition": {"z": -2.0, "x": 1.5, "y": 0.0}, "soldierType": 3, "v": 1 })"),
              Army(3, {1.5f, 0.0f, -2.0f}));
    EXPECT_TRUE(f.rt.trace().Events("save_line_skipped").empty());
}

TEST(SaverRecordTest, LineThatIsNoRecordGivesNothingAndIsReportedWithFileLineAndReason) {
    struct Case {
        const char* file;
        bool (*parses)(const std::string&, int);
        std::string line;
        const char* reason;
    };
    auto army = [](const std::string& s, int n) { return Army::CreateFromJSON(s, n).has_value(); };
    auto dice = [](const std::string& s, int n) { return Dice::CreateFromJSON(s, n).has_value(); };
    auto upgrade = [](const std::string& s, int n) { return Upgrade::CreateFromJSON(s, n).has_value(); };
    const Case cases[] = {
        {"DiceStoreData.json", dice, R"({"diceNumber":4,"slot)", "not a JSON object"},
        {"DiceStoreData.json", dice, "", "not a JSON object"},
        {"DiceStoreData.json", dice, "[4,1]", "not a JSON object"},
        {"DiceStoreData.json", dice, "null", "not a JSON object"},
        // Damaged lines: nested far too deep, a NUL byte, a member given twice, a number beyond a double.
        {"DiceStoreData.json", dice, R"({"diceNumber":)" + std::string(200000, '[') + "4", "nested more than 64 levels"},
        {"DiceStoreData.json", dice, std::string("{\"diceNumber\":4,\0\"slotIndex\":1}", 31), "a NUL byte"},
        {"DiceStoreData.json", dice, R"({"diceNumber":4,"slotIndex":1,"slotIndex":2})", "slotIndex: is given twice"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":1e400,"armourAmount":0,"damageAmount":1,"attackSpeed":1})",
         "the number 1e400 is beyond the range of a double"},
        {"DiceStoreData.json", dice, R"({"diceNumber":4})", "\"slotIndex\" is missing"},
        {"DiceStoreData.json", dice, R"({"diceNumber":4,"slotIndex":"1"})", "\"slotIndex\" is not a 32-bit whole"},
        {"DiceStoreData.json", dice, R"({"diceNumber":4,"slotIndex":1.5})", "\"slotIndex\" is not a 32-bit whole"},
        {"DiceStoreData.json", dice, R"({"diceNumber":4294967296,"slotIndex":1})", "\"diceNumber\" is not a 32-bit"},
        {"DiceStoreData.json", dice, R"({"diceNumber":-2147483649,"slotIndex":1})", "\"diceNumber\" is not a 32-bit"},
        {"ArmyData.json", army, R"({"soldierType":3})", "\"soldierPosition\" is missing"},
        {"ArmyData.json", army, R"({"soldierType":3,"soldierPosition":{"x":1,"y":0}})", "\"soldierPosition.z\" is missing"},
        {"ArmyData.json", army, R"({"soldierType":3,"soldierPosition":[1,0,2]})", "\"soldierPosition\" is not a position"},
        {"ArmyData.json", army, R"({"soldierType":3,"soldierPosition":{"x":1,"y":null,"z":2}})",
         "\"soldierPosition.y\" is not a single-precision"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":"100","armourAmount":0,"damageAmount":1,"attackSpeed":1})",
         "\"healthAmount\" is not a single-precision"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":1e39,"armourAmount":0,"damageAmount":1,"attackSpeed":1})",
         "\"healthAmount\" is not a single-precision"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":true,"damageAmount":1,"attackSpeed":1})",
         "\"armourAmount\" is not a single-precision"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":1})",
         "\"attackSpeed\" is missing"},
        {"UpgradeData.json", upgrade,
         R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":1,"attackSpeed":1,"upgradesBought":-1})",
         "\"upgradesBought\" is negative"},
        {"UpgradeData.json", upgrade,
         R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":1,"attackSpeed":1,"upgradesBought":2.5})",
         "\"upgradesBought\" is not a 32-bit whole"},
        // Stats that SoldierData.json and UpgradeData.json could never give: refused as the
        // configuration refuses them.
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":-10,"armourAmount":0,"damageAmount":1,"attackSpeed":1})",
         "member \"healthAmount\" is -10, must be more than 0 and at most 100000"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":0,"armourAmount":0,"damageAmount":1,"attackSpeed":1})",
         "member \"healthAmount\" is 0, must be more than 0"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":1e30,"armourAmount":0,"damageAmount":1,"attackSpeed":1})",
         "member \"healthAmount\" is 1e+30, must be more than 0 and at most 100000"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":-0.5,"damageAmount":1,"attackSpeed":1})",
         "member \"armourAmount\" is -0.5, must be from 0 to 10000"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":20000,"damageAmount":1,"attackSpeed":1})",
         "member \"armourAmount\" is 20000, must be from 0 to 10000"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":-1,"attackSpeed":1})",
         "member \"damageAmount\" is -1, must be from 0 to 10000"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":1,"attackSpeed":0})",
         "member \"attackSpeed\" is 0, must be from 0.1 to 10"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":1,"attackSpeed":-1})",
         "member \"attackSpeed\" is -1, must be from 0.1 to 10"},
        {"UpgradeData.json", upgrade, R"({"soldierType":1,"healthAmount":100,"armourAmount":0,"damageAmount":1,"attackSpeed":1e30})",
         "member \"attackSpeed\" is 1e+30, must be from 0.1 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        test::SaverFixture f;
        EXPECT_FALSE(c.parses(c.line, 7));
        EXPECT_FALSE(c.parses(c.line, 0));
        auto skipped = f.rt.trace().Events("save_line_skipped");
        ASSERT_EQ(skipped.size(), 2u) << "one report per reading";
        EXPECT_EQ(skipped[0]["file"], c.file);
        EXPECT_EQ(skipped[0]["line"], 7);
        EXPECT_EQ(skipped[1]["line"], c.line) << "without a line number the report shows the text";
        EXPECT_NE(skipped[0]["reason"].get<std::string>().find(c.reason), std::string::npos) << skipped[0]["reason"];
    }
}

TEST(SaverRecordTest, ParsingAFileSkipsTheLinesThatAreNoRecords) {
    test::SaverFixture f;
    std::vector<std::string> lines = {Dice(4, 1).ToJSON(), "{\"diceNum", "", Dice(6, 0).ToJSON()};
    EXPECT_EQ(LineSaver::ParseLines<Dice>(lines), (std::vector<Dice>{Dice(4, 1), Dice(6, 0)}));
    auto skipped = f.rt.trace().Events("save_line_skipped");
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0]["line"], 2);
    EXPECT_EQ(skipped[1]["line"], 3);
}
