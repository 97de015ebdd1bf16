// The JSON form of every configuration record.
#include "game/config/ConfigRecordReader.h"

namespace game {

namespace {

using engine::NumberLimits;
using Fields = ConfigNode::Fields;
using TextRule = ConfigNode::TextRule;

// Every number a die shows or a slot asks for.
const NumberLimits kDieNumber = NumberLimits::Between(1, 6);
// A second slot asks for 0 when the card has only its first slot.
const NumberLimits kSecondSlotNumber = NumberLimits::Between(0, 6);
const NumberLimits kNotNegative = NumberLimits::AtLeast(0);
const NumberLimits kPositive = NumberLimits::Above(0);

void ReadDiceInfo(const ConfigNode& node, DiceData::DiceInfo& d) {
    node.Object(d, [](Fields& f, DiceData::DiceInfo& d) {
        f["dice_1_Number"].Int(d.dice_1_Number, kDieNumber);
        f["dice_2_Number"].Int(d.dice_2_Number, kDieNumber);
    });
}

}  // namespace

bool ConfigRecordReader::ReadLevelFile(const ConfigNode& root, LevelFile& out) {
    return root.Object(out, [](Fields& f, LevelFile& file) {
        f["cardPlaces"].Int(file.cardPlaces, NumberLimits::AtLeast(1));
        f["levels"].List(
            file.levels,
            [](const ConfigNode& node, LevelEntry& e) {
                node.Object(e, [](Fields& f, LevelEntry& e) {
                    f["waveData"].Text(e.names.waveData, TextRule::AssetName);
                    f["bossTemplate"].Text(e.level.bossTemplate, TextRule::NonEmpty);
                    f["cardData"].Text(e.names.cardData, TextRule::AssetName);
                    f["diceData"].Text(e.names.diceData, TextRule::AssetName);
                });
            },
            1);
    });
}

bool ConfigRecordReader::ReadEnemyWaveData(const ConfigNode& root, EnemyWaveData& out) {
    using W = EnemyWaveData;
    return root.Object(out, [](Fields& f, W& data) {
        f["enemyTypes"].List(data.enemyTypes, [](const ConfigNode& n, EnemyMonsterType& t) { n.Enum(t); });
        f["waves"].List(
            data.waves,
            [](const ConfigNode& node, W::WaveInfo& wave) {
                node.Object(wave, [](Fields& f, W::WaveInfo& w) {
                    f["hasBossBeforeThisWave"].Bool(w.hasBossBeforeThisWave);
                    f["rewardMoneyAmount"].Float(w.rewardMoneyAmount, kNotNegative);
                    f["waveEnemies"].List(
                        w.waveEnemies,
                        [](const ConfigNode& node, W::WaveEnemyInfo& group) {
                            node.Object(group, [](Fields& f, W::WaveEnemyInfo& g) {
                                f["waitingTime"].Float(g.waitingTime, kNotNegative);
                                f["enemyNumber"].Int(g.enemyNumber, NumberLimits::AtLeast(1));
                                f["enemyType"].Enum(g.enemyType);
                            });
                        },
                        1);
                });
            },
            1);
    });
}

bool ConfigRecordReader::ReadCardData(const ConfigNode& root, CardData& out) {
    return root.Object(out, [](Fields& f, CardData& data) {
        f["cards"].List(data.cards, [](const ConfigNode& node, CardData::CardWaveInfo& turn) {
            node.Object(turn, [](Fields& f, CardData::CardWaveInfo& t) {
                f["cardInfos"].List(t.cardInfos, [](const ConfigNode& node, CardData::CardInfo& card) {
                    node.Object(card, [](Fields& f, CardData::CardInfo& c) {
                        f["soldierType"].Enum(c.soldierType);
                        f["cardIndex"].Int(c.cardIndex);
                        // A one-slot card names its number in either slot (3 and 0, or 0 and 4);
                        // the slot shown asks for the one that is there, so one must be.
                        const ConfigNode first = f["dice_1_Number"];
                        const bool read = first.Int(c.dice_1_Number, kSecondSlotNumber);
                        f["is_dice_1_special"].Bool(c.is_dice_1_special);
                        const bool readSecond = f["dice_2_Number"].Int(c.dice_2_Number, kSecondSlotNumber);
                        f["is_dice_2_special"].Bool(c.is_dice_2_special);
                        if (read && readSecond && c.dice_1_Number == 0 && c.dice_2_Number == 0)
                            first.Fault("is 0 and dice_2_Number is 0 too: the card's slot must ask for a number from 1 to 6");
                    });
                });
            });
        });
    });
}

bool ConfigRecordReader::ReadDiceData(const ConfigNode& root, DiceData& out) {
    return root.Object(out, [](Fields& f, DiceData& data) {
        f["dices"].List(data.dices, [](const ConfigNode& node, DiceData::DiceWaveInfo& turn) {
            node.Object(turn, [](Fields& f, DiceData::DiceWaveInfo& t) {
                ReadDiceInfo(f["standartDiceInfo"], t.standartDiceInfo);
                f["diceInfos"].List(t.diceInfos, ReadDiceInfo);
            });
        });
    });
}

bool ConfigRecordReader::ReadSoldierData(const ConfigNode& root, SoldierData& out) {
    using S = SoldierData;
    return root.Object(out, [](Fields& f, S& data) {
        f["soldiers"].List(data.soldiers, [](const ConfigNode& node, S::SoldierInfo& soldier) {
            node.Object(soldier, [](Fields& f, S::SoldierInfo& s) {
                f["type"].Enum(s.type);
                f["name"].Text(s.name, TextRule::NonEmpty);
                f["soldierTemplate"].Text(s.soldierTemplate, TextRule::NonEmpty);
                f["soldierSprite"].Text(s.soldierSprite, TextRule::NonEmpty);
                f["soldierDetailedInfo"].Object(s.soldierDetailedInfo, [](Fields& f, S::SoldierDetailedInfo& d) {
                    f["healthAmount"].Float(d.healthAmount, kPositive);
                    f["armourAmount"].Float(d.armourAmount, kNotNegative);
                    f["damageAmount"].Float(d.damageAmount, kNotNegative);
                    // It scales the attack animations; 0 would stop them.
                    f["attackSpeed"].Float(d.attackSpeed, kPositive);
                });
            });
        });
    });
}

bool ConfigRecordReader::ReadUpgradeData(const ConfigNode& root, UpgradeData& out) {
    return root.Object(out, [](Fields& f, UpgradeData& data) {
        f["upgradeInfos"].List(data.upgradeInfos, [](const ConfigNode& node, UpgradeData::UpgradeInfo& upgrade) {
            node.Object(upgrade, [](Fields& f, UpgradeData::UpgradeInfo& u) {
                f["type"].Enum(u.type);
                f["icon"].Text(u.icon, TextRule::NonEmpty);
                f["amount"].Float(u.amount, kPositive);
                f["price"].Float(u.price, kNotNegative);
            });
        });
    });
}

bool ConfigRecordReader::ReadTutorialMessageData(const ConfigNode& root, TutorialMessageData& out) {
    return root.Object(out, [](Fields& f, TutorialMessageData& data) {
        f["messages"].List(data.messages, [](const ConfigNode& node, TutorialMessageData::MessageInfo& message) {
            node.Object(message, [](Fields& f, TutorialMessageData::MessageInfo& m) {
                f["messageIndex"].Int(m.messageIndex);
                f["message"].Text(m.message);
            });
        });
    });
}

bool ConfigRecordReader::ReadWorldMap(const ConfigNode& root, WorldMapData& out) {
    return root.Object(out, [](Fields& f, WorldMapData& map) {
        f.AllowUnknown();
        f["countries"].List(
            map.countries,
            [](const ConfigNode& node, WorldMapData::CountryInfo& country) {
                node.Object(country, [](Fields& f, WorldMapData::CountryInfo& c) {
                    f.AllowUnknown();
                    f["name"].Text(c.name, TextRule::NonEmpty);
                    f["countryIndex"].Int(c.countryIndex, kNotNegative);
                });
            },
            1);
    });
}

}  // namespace game
