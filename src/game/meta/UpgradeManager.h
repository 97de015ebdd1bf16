// The soldiers' upgrade track in the main menu. (Being built: for now the calls do nothing.)
#pragma once

#include "engine/core/Component.h"

namespace game {

class MoneyManager;
class TutorialManager;

class UpgradeManager : public engine::ComponentOf<UpgradeManager> {
public:
    MoneyManager* moneyManager = nullptr;
    TutorialManager* tutorialManager = nullptr;

    void Init(MoneyManager* money, TutorialManager* tutorial) {
        moneyManager = money;
        tutorialManager = tutorial;
    }
    MoneyManager* GetMoneyManager() const { return moneyManager; }
    TutorialManager* GetTutorialManager() const { return tutorialManager; }
    void SetUpgradeView(bool /*isOpened*/) {}
    void Upgrade() {}
};

}  // namespace game
