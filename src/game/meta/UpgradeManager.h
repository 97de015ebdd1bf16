// The soldiers' upgrade track in the main menu. The upgrades are bought strictly in track order;
// each purchase raises one stat of every soldier kind at once in "/UpgradeData.json" (one line per
// kind, seeded from the kinds' base stats) and counts the purchase in "UpgradeItemIndex". The
// battle state's upgrade records mirror the file: rebuilt at creation and after each purchase.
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
    // Buys the entry at currentItemIndexToUpgrade; does nothing when every entry is bought.
    void Upgrade();

    // The number of entries bought, as far as the track goes (0..the number of entries).
    int BoughtCount() const;
    bool IsEverythingBought() const { return BoughtCount() >= static_cast<int>(upgradeData.upgradeInfos.size()); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static constexpr const char* ItemIndexKey = "UpgradeItemIndex";

    void LoadUpgradeAmounts();
    void UpgradeLoader();
    void SetUpgrade(UpgradeType type, float _amount);
    // The file's records, one per soldier kind in soldier order (then any further readable lines),
    // with a missing kind rebuilt; `damaged` tells whether the file needed that.
    std::vector<UpgradeSaver::UpgradeSaveData> ReadRecords(const std::vector<std::string>& lines, bool& damaged) const;
    // A kind's base stats with the first `bought` entries of the track applied.
    UpgradeSaver::UpgradeSaveData BaseWithBought(const SoldierData::SoldierInfo& soldier, int bought) const;
    void Write(const std::vector<UpgradeSaver::UpgradeSaveData>& records);
};

}  // namespace game
