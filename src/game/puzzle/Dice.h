// A die of the puzzle, an element of the puzzle panel that the player drags with one finger. It
// follows the finger while carried (upright), and when let go it either stays where a slot put it
// or snaps back home at once: its tray position (or its store slot), with its home tilt, under its
// home parent (wherever the panel is by then). Slots decide on the release frame; the die's own
// Release runs 0.05 s later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/IDragHandler.h"
#include "engine/math/Vec.h"
#include "game/puzzle/DiceStore.h"
#include "game/puzzle/DiceView.h"

namespace engine {
class RectTransform;
}

namespace game {

class DiceManager;

class Dice : public engine::ComponentOf<Dice>, public engine::IDragHandler {
public:
    static constexpr float kReleaseDelay = 0.05f;

    Dice();
    Dice(const Dice& o);

    int diceNumber = 1;
    engine::Handle<DiceView> diceView;  // configured
    DiceManager* diceManager = nullptr;
    DiceStore::StoreItem* storeItem = nullptr;
    engine::Vec3 initialPosition;  // home, in its home parent's space: the panel may have moved since
    engine::Vec3 initialEulerAngles;
    engine::Handle<engine::GameObject> initialParent;
    int locationIndex = 0;
    bool isOnSlot = false;
    bool isStored = false;
    bool isAccepted = false;

    int GetDiceNumber() const { return diceNumber; }
    int GetLocationIndex() const { return locationIndex; }
    bool IsStored() const { return isStored; }
    bool IsOnSlot() const { return isOnSlot; }
    bool IsAccepted() const { return isAccepted; }
    engine::Image* GetDiceImageIcon() const { return diceView ? diceView->GetDiceImage() : nullptr; }
    void SetDiceNumber(int number) { diceNumber = number; }
    void SetIsOnSlot(bool onSlot) { isOnSlot = onSlot; }
    void SetIsAccepted(bool accepted) { isAccepted = accepted; }
    void SetIsStored(bool stored, DiceStore::StoreItem* item);
    void SetDiceManagerSavedStoredDice(DiceManager* manager) { diceManager = manager; }
    void ChangeInitialPositionSavedStoredDice(engine::Vec3 newPosition, engine::Transform& parent);
    void ChangeInitialEulerAnglesSavedStoredDice(engine::Vec3 newEulerAngles) { initialEulerAngles = newEulerAngles; }

    // Puts a freshly rolled die at the spawn point and flies it to its tray position.
    void InitDice(engine::Vec3 position, engine::Vec3 eulerAngles, DiceManager* manager,
                  engine::GameObject& spawnPointHolder, int location);
    // Under `parent`, centred on its anchor (a slot taking the die).
    void ReleaseDiceOnNewPosition(engine::RectTransform& parent);

    void OnBeginDrag(const engine::PointerEventData&) override { Hold(); }
    void OnDrag(const engine::PointerEventData&) override { Move(); }
    void OnEndDrag(const engine::PointerEventData&) override { Invoke("Release", kReleaseDelay); }

    void Hold();
    void Move();
    void Release();

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(diceView); }

private:
    void BindMethods();
};

}  // namespace game
