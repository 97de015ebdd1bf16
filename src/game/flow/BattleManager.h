// The battle state carried between scenes: which level and country the next battle is for, the
// soldiers' upgraded stats, and whether the last battle was won. One BattleManager lives for the
// whole run; a copy in a reloaded scene removes itself. It also owns the "GameContinues" key that
// marks a battle in progress.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/persistence/UpgradeSaver.h"

namespace game {

class BattleManager : public engine::ComponentOf<BattleManager> {
public:
    static BattleManager* Instance;

    using UpgradeRecord = std::shared_ptr<UpgradeSaver::UpgradeSaveData>;

    bool isBattleWon = false;
    int currentLevelIndex = 0;
    int countryIndex = 0;
    std::vector<UpgradeRecord> upgradeSaveDatas;

    void OnCreate() override;
    void OnDestroy() override;

    // True when no battle is in progress: "GameContinues" is anything but the checkpoint's 1 (a value
    // other than 0 or 1 is said once on stderr).
    bool IsPreviousBattleFinished() const;
    void SetGameContinue(int index);
    // Sets the flag and always stores "GameContinues" as 0: a battle that ended is over.
    void SetIsBattleWon(bool isBattleWon);

    bool IsBattleWon() const { return isBattleWon; }
    // The main menu has shown the battle's conquest: clears the flag, stores nothing.
    void ForgetBattleWon() { isBattleWon = false; }
    int GetCurrentLevelIndex() const { return currentLevelIndex; }
    int GetCountryIndex() const { return countryIndex; }
    const std::vector<UpgradeRecord>& GetUpgradeSaveDatas() const { return upgradeSaveDatas; }
    void SetCurrentLevelIndex(int index) { currentLevelIndex = index; }
    void SetCountryIndex(int index) { countryIndex = index; }

    void InitUpgradeSaveDatas() { upgradeSaveDatas = {}; }
    void ClearUpgradeSaveDatas() { upgradeSaveDatas.clear(); }
    // Appends the record unless that same record is already in the list.
    void AddToUpgradeSaveDatas(const UpgradeRecord& upgradeSaveData);

private:
    static constexpr const char* GameContinuesKey = "GameContinues";
    mutable bool reportedOddMark_ = false;
};

}  // namespace game
