/*
 * Sells the upgrades of one track in order and keeps three places in step: the soldier records in
 * the save file, the bought count in the preferences and the records given to the battle state.
 * OnCreate compares file and preference, settles a difference and repairs the file; the first
 * frame then builds the panel and passes the records on. A purchase writes the file first and the
 * count and price second, and that order lets the next start recognise and finish an interrupted
 * one.
 */
#include "game/meta/UpgradeManager.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/UpgradeView.h"

namespace game {
namespace {
void AddToStat(UpgradeSaver::UpgradeSaveData& r, UpgradeType type, float amount) {
    switch (type) {
        case UpgradeType::HEALTH: r.healthAmount += amount; break;
        case UpgradeType::ATTACK: r.damageAmount += amount; break;
        case UpgradeType::DEFENSE: r.armourAmount += amount; break;
        case UpgradeType::SPEED: r.attackSpeed += amount; break;
    }
}
}  // namespace

void UpgradeManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(upgradeView);
    map.Remap(upgradeSaver);
}

void UpgradeManager::SetUpgradeView(bool isOpened) {
    if (upgradeView) upgradeView->SetUpgradePanel(isOpened);
}

int UpgradeManager::BoughtCount() const {
    // The stored count may not fit the track: with 10 entries, 12 counts as 10 and -1 as 0, which
    // keeps the loops over the entries in range.
    return std::clamp(currentItemIndexToUpgrade, 0, static_cast<int>(upgradeData.upgradeInfos.size()));
}

// Rebuilds a record by replaying the track: base health 100 with entries health 10, attack 5,
// health 20 and two bought gives health 110 and attack raised by 5.
UpgradeManager::Record UpgradeManager::BaseWithBought(const SoldierData::SoldierInfo& soldier, int bought) const {
    const SoldierData::SoldierDetailedInfo& base = soldier.soldierDetailedInfo;
    Record r(static_cast<int>(soldier.type), base.healthAmount, base.armourAmount, base.damageAmount, base.attackSpeed);
    const int count = std::clamp(bought, 0, static_cast<int>(upgradeData.upgradeInfos.size()));
    for (int i = 0; i < count; ++i) AddToStat(r, upgradeData.upgradeInfos[i].type, upgradeData.upgradeInfos[i].amount);
    return r;
}

// The file's count is believed when its records agree: 3, 3, 3 gives 3, while 3, 3, 4, a record
// without a count or no records at all gives kNotStored.
int UpgradeManager::StoredCount(const std::vector<Record>& readable) {
    int count = Record::kNotStored;
    for (const Record& r : readable) {
        if (r.upgradesBought == Record::kNotStored || (count != Record::kNotStored && r.upgradesBought != count))
            return Record::kNotStored;
        count = r.upgradesBought;
    }
    return count;
}

std::vector<UpgradeManager::Record> UpgradeManager::ReadRecords(const std::vector<Record>& readable, size_t lineCount, int bought,
                                                bool& damaged) const {
    // Fewer parsed records than lines means that some lines could not be read.
    damaged = readable.size() != lineCount;
    std::vector<bool> used(readable.size(), false);
    std::vector<Record> records;
    for (const SoldierData::SoldierInfo& soldier : soldierData.soldiers) {
        const int type = static_cast<int>(soldier.type);
        // Takes the first matching line not yet used, so two soldiers of the same type get two
        // different lines.
        size_t i = 0;
        while (i < readable.size() && (used[i] || readable[i].soldierType != type)) ++i;
        if (i < readable.size()) {
            used[i] = true;
            records.push_back(readable[i]);
        } else {
            damaged = true;
            records.push_back(BaseWithBought(soldier, bought));
        }
    }
    // Lines that match no soldier are kept at the end and do not count as damage, so a rewrite
    // does not lose them.
    for (size_t i = 0; i < readable.size(); ++i)
        if (!used[i]) records.push_back(readable[i]);
    return records;
}

// Needs upgradeSaver to be set. The records are taken by value, so the count is stamped on a copy,
// giving them the agreement that StoredCount looks for.
bool UpgradeManager::Write(std::vector<Record> records, int bought) {
    upgradeSaver->InitSavedUpgradeData();
    for (Record& r : records) {
        r.upgradesBought = bought;
        upgradeSaver->SetUpgradeDataList(r);
    }
    return upgradeSaver->SaveUpgradeData();
}

void UpgradeManager::Reconcile(int fileCount) {
    engine::Preferences& prefs = runtime().prefs();
    const int stored = prefs.GetInt(ItemIndexKey, 0);
    const int track = static_cast<int>(upgradeData.upgradeInfos.size());
    const std::string& file = upgradeSaver->SaveFilePath();
    // Stopped between the purchase's two writes: the file has the upgrade, the store not its price.
    if (fileCount == stored + 1 && stored >= 0 && stored < track) {
        // The count is also the index of the next entry: with 3 stored and 4 in the file, the
        // unpaid one is upgradeInfos[3]. At a price of 200, money of 500 becomes 300 and the count
        // 4.
        const float price = upgradeData.upgradeInfos[stored].price;
        const float money = prefs.GetFloat(MoneyManager::MoneyAmountKey);
        if (money >= price) {
            // Price and count go in one write; if the price alone were stored, the next start
            // would take it again.
            engine::Preferences::Batch together(prefs);
            prefs.SetFloat(MoneyManager::MoneyAmountKey, money - price);
            prefs.SetInt(ItemIndexKey, fileCount);
            currentItemIndexToUpgrade = fileCount;
            std::cerr << "kingsroll: " << file << ": upgrade " << fileCount
                      << " was applied but the game stopped before its price was taken; paid now (" << price << ")\n";
            return;
        }
    }
    std::cerr << "kingsroll: preference \"" << ItemIndexKey << "\" = " << stored << " disagrees with the " << fileCount
              << " upgrades that " << file << " holds: using " << fileCount << "\n";
    // The file wins because it holds the stats themselves: 5 stored against 2 in the file becomes
    // 2. An unpaid upgrade that the money cannot cover also ends here, and no money is taken.
    prefs.SetInt(ItemIndexKey, fileCount);
    currentItemIndexToUpgrade = fileCount;
}

void UpgradeManager::OnCreate() {
    if (BattleManager::Instance) BattleManager::Instance->InitUpgradeSaveDatas();
    if (!upgradeSaver) return;
    upgradeSaver->Init();
    upgradeSaver->InitSavedUpgradeData();
    // The repair needs the number bought before the first frame reads it for the panel.
    currentItemIndexToUpgrade = runtime().prefs().GetInt(ItemIndexKey, 0);
    const auto lines = upgradeSaver->LoadUpgradeData();
    const bool hasLines = lines && !lines->empty();
    const std::vector<Record> readable = LineSaver::ParseLines<Record>(hasLines ? *lines : std::vector<std::string>{});
    const int fileCount = StoredCount(readable);
    // Without an agreed count in the file, the preference stands.
    if (fileCount != Record::kNotStored && fileCount != currentItemIndexToUpgrade) Reconcile(fileCount);
    bool damaged = false;
    // Comes after Reconcile, so soldiers without a line are rebuilt with the settled count.
    const std::vector<Record> records = ReadRecords(readable, hasLines ? lines->size() : 0, BoughtCount(), damaged);
    if (hasLines && !damaged) return;
    if (hasLines)
        std::cerr << "kingsroll: " << upgradeSaver->SaveFilePath()
                  << ": unreadable lines or soldier kinds without a line; repaired from the base stats with the "
                  << BoughtCount() << " upgrades bought\n";
    else if (BoughtCount() > 0)
        std::cerr << "kingsroll: " << upgradeSaver->SaveFilePath() << ": " << (lines ? "empty" : "missing")
                  << "; rebuilt from the base stats with the " << BoughtCount() << " upgrades bought\n";
    // A first start comes here without a message and writes the base stats with a count of 0.
    Write(records, BoughtCount());
}

void UpgradeManager::OnFirstFrame() {
    // Read again because OnCreate returns before reading it when there is no saver.
    currentItemIndexToUpgrade = runtime().prefs().GetInt(ItemIndexKey, 0);
    if (upgradeView) upgradeView->CreateUpgradeItems(upgradeData, BoughtCount(), this);
    LoadUpgradeAmounts();
}

void UpgradeManager::LoadUpgradeAmounts() {
    if (upgradeSaver && upgradeSaver->LoadUpgradeData()) UpgradeLoader();
}

void UpgradeManager::UpgradeLoader() {
    if (!upgradeSaver || !BattleManager::Instance) return;
    const auto lines = upgradeSaver->LoadUpgradeData();
    if (!lines) return;
    // This adds records without removing earlier ones, so Upgrade clears the battle state's list
    // before calling it again.
    for (const Record& r : LineSaver::ParseLines<Record>(*lines))
        BattleManager::Instance->AddToUpgradeSaveDatas(std::make_shared<Record>(r));
}

// The count in memory moves on after the file is written, so a failed write leaves it unchanged
// and Upgrade takes no money. Without a saver the count still advances.
bool UpgradeManager::SetUpgrade(UpgradeType type, float _amount) {
    const int bought = BoughtCount() + 1;
    if (upgradeSaver) {
        const auto lines = upgradeSaver->LoadUpgradeData().value_or(std::vector<std::string>{});
        // The flag is not needed here, because the write below replaces the file in either case.
        bool damaged = false;
        std::vector<Record> records =
            ReadRecords(LineSaver::ParseLines<Record>(lines), lines.size(), BoughtCount(), damaged);
        // Rebuilt records hold the old count's upgrades up to this point, so the new amount is
        // added once to every soldier.
        for (Record& r : records) AddToStat(r, type, _amount);
        if (!Write(std::move(records), bought)) return false;
    }
    currentItemIndexToUpgrade = bought;
    return true;
}

bool UpgradeManager::Upgrade() {
    // Also guards the index below, which would be one past the end on a finished track. The
    // balance is not checked here.
    if (IsEverythingBought()) return false;
    const UpgradeData::UpgradeInfo& e = upgradeData.upgradeInfos[BoughtCount()];
    if (!SetUpgrade(e.type, e.amount)) return false;
    {
        // A stop before this block leaves the file one upgrade ahead, the case Reconcile settles.
        // DecreaseMoneyAmount stores at once, so the price joins the same batch as the count.
        engine::Preferences::Batch together(runtime().prefs());
        runtime().prefs().SetInt(ItemIndexKey, currentItemIndexToUpgrade);
        if (moneyManager) moneyManager->DecreaseMoneyAmount(e.price);
    }
    // Cleared and loaded again from the file, so the battle state gets the new amounts without a
    // second set of records.
    if (BattleManager::Instance) BattleManager::Instance->ClearUpgradeSaveDatas();
    UpgradeLoader();
    runtime().analytics().Send("upgrade", {{"upgradeName", std::string(engine::EnumName(e.type))},
                                           {"upgradeLevel", currentItemIndexToUpgrade}});
    return true;
}

}  // namespace game
