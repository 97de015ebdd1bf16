#include "game/meta/UpgradeManager.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/BattleManager.h"
#include "game/meta/UpgradeView.h"

namespace game {
namespace {
using Record = UpgradeSaver::UpgradeSaveData;

void AddToStat(Record& r, UpgradeType type, float amount) {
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
    return std::clamp(currentItemIndexToUpgrade, 0, static_cast<int>(upgradeData.upgradeInfos.size()));
}

Record UpgradeManager::BaseWithBought(const SoldierData::SoldierInfo& soldier, int bought) const {
    const SoldierData::SoldierDetailedInfo& base = soldier.soldierDetailedInfo;
    Record r(static_cast<int>(soldier.type), base.healthAmount, base.armourAmount, base.damageAmount, base.attackSpeed);
    const int count = std::clamp(bought, 0, static_cast<int>(upgradeData.upgradeInfos.size()));
    for (int i = 0; i < count; ++i) AddToStat(r, upgradeData.upgradeInfos[i].type, upgradeData.upgradeInfos[i].amount);
    return r;
}

std::vector<Record> UpgradeManager::ReadRecords(const std::vector<std::string>& lines, bool& damaged) const {
    std::vector<Record> readable = LineSaver::ParseLines<Record>(lines);
    damaged = readable.size() != lines.size();
    std::vector<bool> used(readable.size(), false);
    std::vector<Record> records;
    for (const SoldierData::SoldierInfo& soldier : soldierData.soldiers) {
        const int type = static_cast<int>(soldier.type);
        size_t i = 0;
        while (i < readable.size() && (used[i] || readable[i].soldierType != type)) ++i;
        if (i < readable.size()) {
            used[i] = true;
            records.push_back(readable[i]);
        } else {
            damaged = true;
            records.push_back(BaseWithBought(soldier, BoughtCount()));
        }
    }
    for (size_t i = 0; i < readable.size(); ++i)
        if (!used[i]) records.push_back(readable[i]);
    return records;
}

void UpgradeManager::Write(const std::vector<Record>& records) {
    upgradeSaver->InitSavedUpgradeData();
    for (const Record& r : records)
        upgradeSaver->SetUpgradeDataList(r.soldierType, r.healthAmount, r.armourAmount, r.damageAmount, r.attackSpeed);
    upgradeSaver->SaveUpgradeData();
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
    bool damaged = false;
    const std::vector<Record> records = ReadRecords(hasLines ? *lines : std::vector<std::string>{}, damaged);
    if (hasLines && !damaged) return;
    if (hasLines)
        std::cerr << "kingsroll: " << upgradeSaver->SaveFilePath()
                  << ": unreadable lines or soldier kinds without a line; repaired from the base stats with the "
                  << BoughtCount() << " upgrades bought\n";
    else if (BoughtCount() > 0)
        std::cerr << "kingsroll: " << upgradeSaver->SaveFilePath() << ": " << (lines ? "empty" : "missing")
                  << "; rebuilt from the base stats with the " << BoughtCount() << " upgrades bought\n";
    Write(records);
}

void UpgradeManager::OnFirstFrame() {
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
    for (const Record& r : LineSaver::ParseLines<Record>(*lines))
        BattleManager::Instance->AddToUpgradeSaveDatas(std::make_shared<Record>(r));
}

void UpgradeManager::SetUpgrade(UpgradeType type, float _amount) {
    if (upgradeSaver) {
        bool damaged = false;
        std::vector<Record> records = ReadRecords(upgradeSaver->LoadUpgradeData().value_or(std::vector<std::string>{}), damaged);
        for (Record& r : records) AddToStat(r, type, _amount);
        Write(records);
    }
    currentItemIndexToUpgrade = BoughtCount() + 1;
    runtime().prefs().SetInt(ItemIndexKey, currentItemIndexToUpgrade);
}

void UpgradeManager::Upgrade() {
    if (IsEverythingBought()) return;
    const UpgradeData::UpgradeInfo& e = upgradeData.upgradeInfos[BoughtCount()];
    SetUpgrade(e.type, e.amount);
    if (BattleManager::Instance) BattleManager::Instance->ClearUpgradeSaveDatas();
    UpgradeLoader();
    runtime().analytics().Send("upgrade", {{"upgradeName", std::string(engine::EnumName(e.type))},
                                           {"upgradeLevel", currentItemIndexToUpgrade}});
}

}  // namespace game
