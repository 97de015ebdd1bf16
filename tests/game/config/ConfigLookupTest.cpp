// The configuration records' lookups (first match wins, none for a missing key), the card slot
// rule, the turn count of a level, and the enumerations' stored numbering and names.
#include <gtest/gtest.h>

#include "game/config/CardData.h"
#include "game/config/DeathType.h"
#include "game/config/EnemyMonsterType.h"
#include "game/config/EnemyWaveData.h"
#include "game/config/LongRangeWeaponType.h"
#include "game/config/OwnerType.h"
#include "game/config/SoldierData.h"
#include "game/config/SoldierType.h"
#include "game/config/TutorialMessageData.h"
#include "game/config/UpgradeType.h"

using namespace game;

namespace {

// Builds waves that differ from the defaults in nothing but the boss flag: (10, {3, 7}) gives ten
// waves with waves 3 and 7 flagged. Each flagged index must be below count, because operator[]
// does not check it.
EnemyWaveData WavesWithBossFlags(int count, std::initializer_list<int> flagged) {
    EnemyWaveData data;
    data.waves.resize(static_cast<std::size_t>(count));
    for (int i : flagged) data.waves[static_cast<std::size_t>(i)].hasBossBeforeThisWave = true;
    return data;
}

}  // namespace

// The counter's 0 has three possible causes, and all three are pinned here: no flag, a flag on
// wave 0, and no waves at all. Code that must tell them apart needs HasBoss() as well.
TEST(EnemyWaveDataTest, BossWaveIsTheFirstFlaggedWaveAndZeroWithoutOne) {
    EXPECT_EQ(WavesWithBossFlags(10, {3, 7}).GetBossWaveCounter(), 3);
    EXPECT_EQ(WavesWithBossFlags(10, {}).GetBossWaveCounter(), 0);
    EXPECT_EQ(WavesWithBossFlags(10, {0}).GetBossWaveCounter(), 0);
    EXPECT_EQ(EnemyWaveData{}.GetBossWaveCounter(), 0);
}

// The turn count is the number of waves plus one if any wave is flagged, so card and dice lists
// are sized by it and not by the waves alone.
TEST(EnemyWaveDataTest, TheBossFightHasAPuzzleTurnOfItsOwn) {
    // 14 waves with a boss before wave index 7: turn indexes 0 to 14.
    EXPECT_EQ(WavesWithBossFlags(14, {7}).GetTurnCount(), 15);
    EXPECT_TRUE(WavesWithBossFlags(14, {7}).HasBoss());
    // A boss before the first wave still adds its turn, although its boss wave reads 0 as for no boss.
    EXPECT_EQ(WavesWithBossFlags(4, {0}).GetTurnCount(), 5);
    EXPECT_EQ(WavesWithBossFlags(4, {}).GetTurnCount(), 4);
    EXPECT_FALSE(WavesWithBossFlags(4, {}).HasBoss());
    // Only one boss fight, however many waves are flagged.
    EXPECT_EQ(WavesWithBossFlags(8, {2, 5}).GetTurnCount(), 9);
}

// The key is the entry's cardIndex and not its position, so -1 is simply a key that nothing
// matches and gives null like any other.
TEST(CardDataTest, GetCardInfoReturnsTheFirstEntryOfThatIndexOrNull) {
    CardData::CardWaveInfo turn;
    // Two entries share index 1 but differ in kind, so the result shows which of them the lookup
    // took.
    turn.cardInfos = {{SoldierType::Archer, 0}, {SoldierType::Wizard, 1}, {SoldierType::Catapult, 1}};
    ASSERT_NE(turn.GetCardInfo(1), nullptr);
    // Comparing addresses shows that the result points into the record's own list. Such a pointer
    // dies when cardInfos reallocates or the record goes away.
    EXPECT_EQ(turn.GetCardInfo(1), &turn.cardInfos[1]);
    EXPECT_EQ(turn.GetCardInfo(1)->soldierType, SoldierType::Wizard);
    EXPECT_EQ(turn.GetCardInfo(5), nullptr);
    EXPECT_EQ(turn.GetCardInfo(-1), nullptr);
    EXPECT_EQ(CardData::CardWaveInfo{}.GetCardInfo(0), nullptr);
}

TEST(CardDataTest, ACardHasTwoSlotsOnlyWhenBothAskForANumber) {
    // A 0 means that the slot asks for no number. {0, 4} still counts one slot, so the number may
    // stand in either place, and {0, 0} counts one too, so the result does not drop to 0.
    struct Case {
        int d1, d2, slots;
    } cases[] = {{3, 4, 2}, {3, 0, 1}, {0, 4, 1}, {0, 0, 1}, {6, 6, 2}};
    for (const Case& c : cases) {
        CardData::CardInfo info;
        info.dice_1_Number = c.d1;
        info.dice_2_Number = c.d2;
        EXPECT_EQ(info.GetNumberOfDiceSlots(), c.slots) << c.d1 << ", " << c.d2;
    }
}

// The third entry repeats Archer with different texts in every field, so a lookup that took the
// last match would fail on name, template and sprite alike.
TEST(SoldierDataTest, LookupsTakeTheFirstEntryOfAKindAndGiveNothingForAMissingKind) {
    SoldierData data;
    data.soldiers = {
        {SoldierType::Archer, "Archer", "ArcherTemplate", "ArcherIcon", {}},
        {SoldierType::Ballista, "Ballista", "BallistaTemplate", "BallistaIcon", {}},
        {SoldierType::Archer, "Second Archer", "OtherTemplate", "OtherIcon", {}},
    };
    EXPECT_EQ(data.GetSoldierName(SoldierType::Archer), "Archer");
    EXPECT_EQ(data.GetSoldierTemplate(SoldierType::Archer), "ArcherTemplate");
    EXPECT_EQ(data.GetSoldierSprite(SoldierType::Archer), "ArcherIcon");
    EXPECT_EQ(data.GetSoldierSprite(SoldierType::Ballista), "BallistaIcon");
    EXPECT_EQ(data.FindSoldier(SoldierType::Archer), &data.soldiers[0]);

    // The text lookups answer a missing kind with an empty optional and FindSoldier answers with
    // null, so callers have to test the result before using it.
    EXPECT_FALSE(data.GetSoldierName(SoldierType::Catapult).has_value());
    EXPECT_FALSE(data.GetSoldierSprite(SoldierType::Catapult).has_value());
    EXPECT_FALSE(data.GetSoldierTemplate(SoldierType::Catapult).has_value());
    EXPECT_EQ(data.FindSoldier(SoldierType::Catapult), nullptr);
}

// Keys may have gaps and repeats: index 6 lies beyond the three entries, and 4 appears twice. A
// missing index reads as an empty string, which cannot be told from a message whose text is empty.
TEST(TutorialMessageDataTest, GetMessageTakesTheFirstTextOfAnIndexAndIsEmptyForAMissingOne) {
    TutorialMessageData data;
    data.messages = {{0, "Roll"}, {4, "First four"}, {4, "Second four"}};
    EXPECT_EQ(data.GetMessage(0), "Roll");
    EXPECT_EQ(data.GetMessage(4), "First four");
    EXPECT_EQ(data.GetMessage(6), "");
    EXPECT_EQ(TutorialMessageData{}.GetMessage(0), "");
}

TEST(EnumerationTest, StoredNumberingAndNamesAreFixed) {
    // A count of 26 together with a last value of 25 pins both ends of the numbering; inserting a
    // kind in the middle would shift Catapult and fail here.
    EXPECT_EQ(engine::EnumCount<SoldierType>(), 26);
    EXPECT_EQ(static_cast<int>(SoldierType::HorseArcher_Gold), 13);
    EXPECT_EQ(static_cast<int>(SoldierType::Catapult), 25);

    EXPECT_EQ(engine::EnumCount<EnemyMonsterType>(), 27);
    // MonsterNN_Size is 3 * (NN - 1) plus 0, 1 or 2 for Small, Medium and Big.
    const char* sizes[] = {"Small", "Medium", "Big"};
    // Nine families of three sizes cover all 27 values. Monster03_Medium, for instance, must be 3
    // * (3 - 1) + 1 = 7.
    for (int family = 1; family <= 9; ++family)
        for (int size = 0; size < 3; ++size) {
            const std::string name = "Monster0" + std::to_string(family) + "_" + sizes[size];
            auto value = engine::EnumFromName<EnemyMonsterType>(name);
            // Stops the test before the empty optional would be dereferenced on the next line.
            ASSERT_TRUE(value.has_value()) << name;
            EXPECT_EQ(static_cast<int>(*value), 3 * (family - 1) + size) << name;
        }

    EXPECT_EQ(engine::EnumCount<LongRangeWeaponType>(), 6);
    EXPECT_EQ(engine::EnumName(LongRangeWeaponType::BallistaBolt01), "BallistaBolt01");
    EXPECT_EQ(static_cast<int>(LongRangeWeaponType::Magic02), 5);
    EXPECT_EQ(engine::EnumCount<DeathType>(), 4);
    EXPECT_EQ(static_cast<int>(DeathType::BOUNCE), 3);
    EXPECT_EQ(engine::EnumCount<UpgradeType>(), 4);
    EXPECT_EQ(engine::EnumName(UpgradeType::DEFENSE), "DEFENSE");
    EXPECT_EQ(static_cast<int>(UpgradeType::SPEED), 3);
    EXPECT_EQ(engine::EnumCount<OwnerType>(), 2);
    EXPECT_EQ(static_cast<int>(OwnerType::ENEMY), 1);
}

// Every value from 0 to 25 must survive the way to its name and back, which also requires that no
// two kinds share a name.
TEST(EnumerationTest, NamesAndValuesRoundTripAndUnknownsGiveNothing) {
    for (int v = 0; v < engine::EnumCount<SoldierType>(); ++v) {
        const auto type = static_cast<SoldierType>(v);
        EXPECT_EQ(engine::EnumFromName<SoldierType>(engine::EnumName(type)), type);
        EXPECT_EQ(engine::EnumFromValue<SoldierType>(v), type);
    }
    // Names are matched with their case, so "archer" is not Archer.
    EXPECT_FALSE(engine::EnumFromName<SoldierType>("archer").has_value());
    EXPECT_FALSE(engine::EnumFromName<SoldierType>("").has_value());
    EXPECT_FALSE(engine::EnumFromValue<SoldierType>(26).has_value());
    EXPECT_FALSE(engine::EnumFromValue<SoldierType>(-1).has_value());
    // The casts make values just outside the range, 26 and -1; the name lookup has to give an
    // empty name for them instead of reading outside its names.
    EXPECT_EQ(engine::EnumName(static_cast<SoldierType>(26)), "");
    EXPECT_EQ(engine::EnumName(static_cast<UpgradeType>(-1)), "");
}
