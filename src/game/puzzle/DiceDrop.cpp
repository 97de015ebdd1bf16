/*
 * Tests whether the finger let go over a slot's icon and hands the die over to the slot that takes
 * it. The raycast runs at most once per frame and its result is shared through a runtime
 * extension, so each further slot only searches a list.
 */
#include "game/puzzle/DiceDrop.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Pointer.h"
#include "game/puzzle/Dice.h"
#include "game/puzzle/DiceManager.h"

namespace game {

namespace {
// The images under the release, found once a frame for every slot that asks.
struct ReleaseHits {
    explicit ReleaseHits(engine::Runtime&) {}
    // No real frame has this number, so the first query always gathers the hits.
    std::int64_t frame = -1;
    std::vector<const engine::Image*> images;
};
}  // namespace

bool DiceDrop::ReleasedOver(engine::Runtime& runtime, const engine::Image* icon) {
    const engine::Pointer& pointer = engine::Pointer::Of(runtime);
    if (!icon || !pointer.ReleasedThisFrame()) return false;
    ReleaseHits& hits = runtime.Extension<ReleaseHits>();
    if (hits.frame != runtime.time().frame) {
        hits.frame = runtime.time().frame;
        hits.images.clear();
        for (const auto& hit : engine::EventSystem::Of(runtime).RaycastAll(pointer.Position()))
            if (hit.gameObject)
                if (const auto* image = hit.gameObject->GetComponent<engine::Image>()) hits.images.push_back(image);
    }
    return std::find(hits.images.begin(), hits.images.end(), icon) != hits.images.end();
}

void DiceDrop::Take(Dice& dice, engine::GameObject& slot, DiceManager& diceManager) {
    if (engine::RectTransform* r = slot.rect()) dice.ReleaseDiceOnNewPosition(*r);
    // Together with the accepted flag this tells the die's later Release not to send it home.
    dice.SetIsOnSlot(true);
    dice.SetIsStored(false, nullptr);
    dice.SetIsAccepted(true);
    diceManager.ClearDiceHolderPosition(dice.GetLocationIndex());
    diceManager.SetCurrentDice(nullptr);
    // Once forgotten, the die is no longer reached by the end-of-turn cleanup, so the slot has to
    // return it to its pool.
    diceManager.ForgetDice(dice);
}

void DiceDrop::Highlight(const engine::Handle<engine::GameObject>& highlight, bool wouldTake) {
    if (highlight && highlight->ActiveSelf() != wouldTake) highlight->SetActive(wouldTake);
}

}  // namespace game
