// The player's King, who stands behind the army and must survive the battle. It is no recruit: it
// holds no formation point and is not in the soldier list. Enemies walk at it when no soldier is
// near, and a blow that finds no soldier falls on it; it takes such blows only while the army has
// no soldier at all. Its death loses the battle: the enemies hear OnDefeated at once (with the
// defeat sound and a vibration), the defeat panel comes 2.5 s later. A fall after the last monster
// of the last wave has died comes too late: the battle is won, and the fall plays and stores nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierHealth.h"

namespace game {

class GameManager;

class King : public engine::ComponentOf<King> {
public:
    static constexpr float kDefeatPanelDelay = 2.5f;

    King() = default;
    King(const King& o) : ComponentOf(o), soldierHealth(o.soldierHealth), kingAnimation(o.kingAnimation) {}

    engine::Handle<SoldierHealth> soldierHealth;     // configured
    engine::Handle<SoldierAnimation> kingAnimation;  // configured
    GameManager* gameManager = nullptr;

    void SetGameManager(GameManager* manager) { gameManager = manager; }
    void DecreaseHealth(float amount);
    bool IsDead() const { return soldierHealth && soldierHealth->isDead; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Die();
    engine::Sequence DieSequence();
};

}  // namespace game
