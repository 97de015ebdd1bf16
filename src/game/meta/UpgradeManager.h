// The soldiers' upgrade track in the main menu. The upgrades are bought strictly in track order;
// each purchase raises one stat of every soldier kind at once in "/UpgradeData.json" (one line per
// kind, seeded from the kinds' base stats) and counts the purchase in "UpgradeItemIndex". The
// battle state's upgrade records mirror the file: rebuilt at creation and after each purchase.
//
// A purchase is two writes, in this order, so that a stop at any moment keeps the upgrade file
// holding exactly the upgrades paid for and the money exactly what is left:
//   1. the upgrade file with the new stats, each line counting the upgrades it holds;
//   2. the price taken from "MoneyAmount" and the new "UpgradeItemIndex", in one write of the store.
// At creation the file's count decides: a file one upgrade ahead of the store is a purchase stopped
// between the two writes, and is paid now; any other disagreement (a damaged or reset store) takes
// the file's count, with a message on stderr, so no upgrade is applied twice or lost. A file from
// before the count was stored follows "UpgradeItemIndex".
//
// A damaged file (unreadable lines, soldier kinds without a line) is repaired at creation: every
// readable line of a kind is kept, and a missing kind gets its base stats plus the upgrades bought
// so far, so no bought upgrade is lost. A stored index beyond the track counts as all bought.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/SoldierData.h"
#include "game/config/UpgradeData.h"
#include "game/persistence/UpgradeSaver.h"

namespace game {

class MoneyManager;
class TutorialManager;
class UpgradeView;

class UpgradeManager : public engine::ComponentOf<UpgradeManager> {
public:
    SoldierData soldierData;                // configured
    UpgradeData upgradeData;                // configured
    engine::Handle<UpgradeView> upgradeView;    // configured
    engine::Handle<UpgradeSaver> upgradeSaver;  // configured
    MoneyManager* moneyManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
    int currentItemIndexToUpgrade = 0;

    void Init(MoneyManager* money, TutorialManager* tutorial) {
        moneyManager = money;
        tutorialManager = tutorial;
    }
    MoneyManager* GetMoneyManager() const { return moneyManager; }
    TutorialManager* GetTutorialManager() const { return tutorialManager; }
    void SetUpgradeView(bool isOpened);
    // Buys the entry at currentItemIndexToUpgrade and pays its price (the caller has checked the
    // money). Does nothing and returns false when every entry is bought or the file cannot be written.
    bool Upgrade();

    // The number of entries bought, as far as the track goes (0..the number of entries).
    int BoughtCount() const;
    bool IsEverythingBought() const { return BoughtCount() >= static_cast<int>(upgradeData.upgradeInfos.size()); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static constexpr const char* ItemIndexKey = "UpgradeItemIndex";

    using Record = UpgradeSaver::UpgradeSaveData;

    void LoadUpgradeAmounts();
    void UpgradeLoader();
    bool SetUpgrade(UpgradeType type, float _amount);
    // The number of upgrades the readable lines say they hold, or Record::kNotStored when none
    // says (a file from before the count) or they disagree.
    static int StoredCount(const std::vector<Record>& readable);
    // Makes "UpgradeItemIndex" agree with the `fileCount` upgrades the file holds (see above).
    void Reconcile(int fileCount);
    // The file's records, one per soldier kind in soldier order (then any further readable lines),
    // with a missing kind rebuilt with `bought` upgrades; `damaged` tells whether the file needed that.
    std::vector<Record> ReadRecords(const std::vector<Record>& readable, size_t lineCount, int bought,
                                    bool& damaged) const;
    // A kind's base stats with the first `bought` entries of the track applied.
    Record BaseWithBought(const SoldierData::SoldierInfo& soldier, int bought) const;
    // Replaces the file by the records, each counting `bought` upgrades.
    bool Write(std::vector<Record> records, int bought);
};

}  // namespace game
