// The JSON form of every configuration record.
#include "game/config/ConfigRecordReader.h"

#include "engine/data/Counted.h"
#include "game/config/ConfigRanges.h"

namespace game {

namespace {

using Fields = ConfigNode::Fields;
using TextRule = ConfigNode::TextRule;
using R = ConfigRanges;

// A list whose number of entries lies in `count`: fewer than its least is refused as List refuses
// it, and more than its most is refused before any entry is read (twenty thousand entries make one
// fault, not one per entry).
template <class T, class ReadElement>
void CountedList(const ConfigNode& node, std::vector<T>& out, ReadElement&& readElement, ConfigRanges::Count count) {
    // A missing value or one that is no list falls through to List, which words that fault, so
    // this test must not report it as well. A list of exactly count.max entries still passes.
    const auto* value = node.Value();
    if (value && value->is_array() && value->size() > count.max) {
        node.Fault("has " + engine::Counted(value->size(), "entry", "entries") + ", must have at most " +
                   engine::Counted(count.max, "entry", "entries"));
        // The target list stays as it was. No result is returned because the enclosing Object
        // compares the number of faults before and after its fields, and so fails by itself.
        return;
    }
    node.List(out, readElement, count.min);
}

// A named function rather than a lambda because ReadDiceData uses it twice: for the single
// standard roll and as the element reader of the special rolls. Unlike a card's slot, a die cannot
// be 0 here.
void ReadDiceInfo(const ConfigNode& node, DiceData::DiceInfo& d) {
    node.Object(d, [](Fields& f, DiceData::DiceInfo& d) {
        f["dice_1_Number"].Int(d.dice_1_Number, R::kDieNumber);
        f["dice_2_Number"].Int(d.dice_2_Number, R::kDieNumber);
    });
}

}  // namespace

bool ConfigRecordReader::ReadLevelFile(const ConfigNode& root, LevelFile& out) {
    // The results of the single field reads are dropped here and in the readers below: Object
    // returns false once any fault was added while its fields were read. So reading goes on after
    // a bad field, and one run reports all the bad fields of a file.
    return root.Object(out, [](Fields& f, LevelFile& file) {
        // A refused number leaves cardPlaces at its default of 0, which ConfigValidator takes as
        // unknown: it then skips its comparisons with the card places instead of adding faults
        // that follow from this one.
        f["cardPlaces"].Int(file.cardPlaces, R::kCardPlaces);
        CountedList(
            f["levels"], file.levels,
            [](const ConfigNode& node, LevelEntry& e) {
                node.Object(e, [](Fields& f, LevelEntry& e) {
                    // The three asset names go into names, apart from the level, since they become
                    // file names through ConfigPaths::LevelAsset; hence the strict rule, which
                    // refuses a '/' or a '.'. The boss template is looked up by name and need only
                    // be non-empty.
                    f["waveData"].Text(e.names.waveData, TextRule::AssetName);
                    f["bossTemplate"].Text(e.level.bossTemplate, TextRule::NonEmpty);
                    f["cardData"].Text(e.names.cardData, TextRule::AssetName);
                    f["diceData"].Text(e.names.diceData, TextRule::AssetName);
                });
            },
            R::kLevels);
    });
}

bool ConfigRecordReader::ReadEnemyWaveData(const ConfigNode& root, EnemyWaveData& out) {
    using W = EnemyWaveData;
    return root.Object(out, [](Fields& f, W& data) {
        // An empty list of types is accepted here; ConfigValidator::CheckEnemyWaveData then faults
        // every group whose type is not in it.
        CountedList(
            f["enemyTypes"], data.enemyTypes, [](const ConfigNode& n, EnemyMonsterType& t) { n.Enum(t); },
            R::kEnemyTypes);
        CountedList(
            f["waves"], data.waves,
            [](const ConfigNode& node, W::WaveInfo& wave) {
                node.Object(wave, [](Fields& f, W::WaveInfo& w) {
                    f["hasBossBeforeThisWave"].Bool(w.hasBossBeforeThisWave);
                    f["rewardMoneyAmount"].Float(w.rewardMoneyAmount, R::kRewardMoney);
                    // Objects and lists nest here, and each node carries its full path, so a fault
                    // deep inside is reported at a place such as
                    // "waves[1].waveEnemies[0].enemyType".
                    CountedList(
                        f["waveEnemies"], w.waveEnemies,
                        [](const ConfigNode& node, W::WaveEnemyInfo& group) {
                            node.Object(group, [](Fields& f, W::WaveEnemyInfo& g) {
                                f["waitingTime"].Float(g.waitingTime, R::kWaitingTime);
                                // Bounds one group only. Four groups of 100 monsters pass here,
                                // and their sum of 400 is refused by CheckEnemyWaveData, where a
                                // wave may hold 300.
                                f["enemyNumber"].Int(g.enemyNumber, R::kGroupMonsters);
                                f["enemyType"].Enum(g.enemyType);
                            });
                        },
                        R::kWaveGroups);
                });
            },
            R::kWaves);
    });
}

bool ConfigRecordReader::ReadCardData(const ConfigNode& root, CardData& out) {
    return root.Object(out, [](Fields& f, CardData& data) {
        CountedList(
            f["cards"], data.cards,
            [](const ConfigNode& node, CardData::CardWaveInfo& turn) {
                node.Object(turn, [](Fields& f, CardData::CardWaveInfo& t) {
                    // A plain List without a greatest count, because the limit is the cardPlaces
                    // of another file; CheckCardData compares the two. A turn without cards is
                    // accepted.
                    f["cardInfos"].List(t.cardInfos, [](const ConfigNode& node, CardData::CardInfo& card) {
                        node.Object(card, [](Fields& f, CardData::CardInfo& c) {
                            f["soldierType"].Enum(c.soldierType);
                            // Read without a range, since the right value depends on the card's
                            // position in the list, which CheckCardData compares it with.
                            f["cardIndex"].Int(c.cardIndex);
                            // A one-slot card names its number in either slot (3 and 0, or 0 and 4);
                            // the slot shown asks for the one that is there, so one must be.
                            const ConfigNode first = f["dice_1_Number"];
                            const bool read = first.Int(c.dice_1_Number, R::kSlotNumber);
                            f["is_dice_1_special"].Bool(c.is_dice_1_special);
                            const bool readSecond = f["dice_2_Number"].Int(c.dice_2_Number, R::kSlotNumber);
                            f["is_dice_2_special"].Bool(c.is_dice_2_special);
                            // Both reads must have succeeded, or a refused slot could be judged by
                            // whatever its field held before: a 9 beside a 0 gives the range fault
                            // alone. With 3 and 0 the card passes; with 0 and 0 the fault is
                            // placed at the first slot, which is why its node was kept.
                            if (read && readSecond && c.dice_1_Number == 0 && c.dice_2_Number == 0)
                                first.Fault(
                                    "is 0 and dice_2_Number is 0 too: "
                                    "the card's slot must ask for a number from 1 to 6");
                        });
                    });
                });
            },
            R::kTurns);
    });
}

bool ConfigRecordReader::ReadDiceData(const ConfigNode& root, DiceData& out) {
    return root.Object(out, [](Fields& f, DiceData& data) {
        CountedList(
            f["dices"], data.dices,
            [](const ConfigNode& node, DiceData::DiceWaveInfo& turn) {
                node.Object(turn, [](Fields& f, DiceData::DiceWaveInfo& t) {
                    // The standard roll is a required object of its own, while diceInfos may be an
                    // empty list, though the field itself must be there.
                    ReadDiceInfo(f["standartDiceInfo"], t.standartDiceInfo);
                    CountedList(f["diceInfos"], t.diceInfos, ReadDiceInfo, R::kSpecialRolls);
                });
            },
            R::kTurns);
    });
}

bool ConfigRecordReader::ReadSoldierData(const ConfigNode& root, SoldierData& out) {
    using S = SoldierData;
    return root.Object(out, [](Fields& f, S& data) {
        // No limit on the number of soldiers here. That a kind is listed once, and that the
        // templates and sprites exist, is left to CheckSoldierData.
        f["soldiers"].List(data.soldiers, [](const ConfigNode& node, S::SoldierInfo& soldier) {
            node.Object(soldier, [](Fields& f, S::SoldierInfo& s) {
                f["type"].Enum(s.type);
                f["name"].Text(s.name, TextRule::NonEmpty);
                f["soldierTemplate"].Text(s.soldierTemplate, TextRule::NonEmpty);
                f["soldierSprite"].Text(s.soldierSprite, TextRule::NonEmpty);
                f["soldierDetailedInfo"].Object(s.soldierDetailedInfo, [](Fields& f, S::SoldierDetailedInfo& d) {
                    // These ranges apply to the stats a soldier starts with. CheckUpgradeData
                    // holds the same ranges against the stats with all upgrades added, so a change
                    // to one of them in ConfigRanges moves both checks.
                    f["healthAmount"].Float(d.healthAmount, R::kHealth);
                    f["armourAmount"].Float(d.armourAmount, R::kArmour);
                    f["damageAmount"].Float(d.damageAmount, R::kDamage);
                    f["attackSpeed"].Float(d.attackSpeed, R::kAttackSpeed);
                });
            });
        });
    });
}

bool ConfigRecordReader::ReadUpgradeData(const ConfigNode& root, UpgradeData& out) {
    return root.Object(out, [](Fields& f, UpgradeData& data) {
        CountedList(
            f["upgradeInfos"], data.upgradeInfos,
            [](const ConfigNode& node, UpgradeData::UpgradeInfo& upgrade) {
                node.Object(upgrade, [](Fields& f, UpgradeData::UpgradeInfo& u) {
                    f["type"].Enum(u.type);
                    f["icon"].Text(u.icon, TextRule::NonEmpty);
                    // An amount must be above 0, so an accepted upgrade can only raise a stat.
                    // CheckUpgradeData relies on this when it tests just the highest total. A
                    // price of 0 is allowed.
                    f["amount"].Float(u.amount, R::kUpgradeAmount);
                    f["price"].Float(u.price, R::kUpgradePrice);
                });
            },
            R::kUpgrades);
    });
}

bool ConfigRecordReader::ReadTutorialMessageData(const ConfigNode& root, TutorialMessageData& out) {
    return root.Object(out, [](Fields& f, TutorialMessageData& data) {
        CountedList(
            f["messages"], data.messages,
            [](const ConfigNode& node, TutorialMessageData::MessageInfo& message) {
                node.Object(message, [](Fields& f, TutorialMessageData::MessageInfo& m) {
                    // Any int is accepted here, because the allowed indexes run up to the number
                    // of messages; CheckTutorialMessages tests them once the whole list is read.
                    // The text itself may be empty.
                    f["messageIndex"].Int(m.messageIndex);
                    f["message"].Text(m.message);
                });
            },
            R::kMessages);
    });
}

bool ConfigRecordReader::ReadWorldMap(const ConfigNode& root, WorldMapData& out) {
    return root.Object(out, [](Fields& f, WorldMapData& map) {
        // The permission belongs to this one object's Fields and does not pass down to nested
        // objects, so each country has to ask for it again below. Without the second call, every
        // scene field of a country would be reported as unknown.
        f.AllowUnknown();
        f["countries"].List(
            map.countries,
            [](const ConfigNode& node, WorldMapData::CountryInfo& country) {
                node.Object(country, [](Fields& f, WorldMapData::CountryInfo& c) {
                    f.AllowUnknown();
                    f["name"].Text(c.name, TextRule::NonEmpty);
                    // Only negative indexes are refused; there is no upper bound. The 1 passed to
                    // List below makes a map without countries a fault.
                    f["countryIndex"].Int(c.countryIndex, engine::NumberLimits::AtLeast(0));
                });
            },
            1);
    });
}

}  // namespace game
