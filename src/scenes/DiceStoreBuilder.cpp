/*
 * Builds the shelf's interface elements into the puzzle panel, behind the dice, then matches the
 * file's slot list to the built objects and fills the store from it. The panel must already be in
 * the scene, and the elements come first because the slot paths are looked up among the panel's
 * children. The store must start with no slots, as a slot's index is compared with the number
 * already added.
 */
#include "scenes/DiceStoreBuilder.h"

#include <cstdint>

#include "engine/scene/Layout.h"
#include "engine/ui/Image.h"
#include "game/puzzle/DiceStore.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

namespace {
constexpr const char* kDiceStoreFile = "scenes/DiceStore.json";
constexpr const char* kPanel = "Canvas/PanelArea/PuzzlePanel";
// The panel's children that hold dice: the shelf goes in front of them.
constexpr const char* kDiceLayers[] = {"DiceArea", "CardGroup"};
}  // namespace

void BuildDiceStore(engine::Scene& scene, const SceneAssets& assets, game::DiceStore& store,
                    std::vector<std::string>& errors) {
    engine::GameObject* panel = Require(scene, assets, kPanel, errors);
    const std::string where = assets.DocumentPath(kDiceStoreFile);
    std::string error;
    const nlohmann::json* document = assets.Document(kDiceStoreFile, error);
    if (!document) errors.push_back(error);
    // Tested only after both lookups, so a missing panel does not hide a missing document.
    if (!panel || !document) return;
    const nlohmann::json* elements = engine::Layout::Elements(*document, where, errors);
    if (!elements) return;
    if (!document->contains("slots") || !(*document)["slots"].is_array()) {
        errors.push_back(where + ": slots: must be a list");
        return;
    }

    // Finds the lowest sibling index among the dice layers; -1 means none was found, and the shelf
    // then stays where Build put it. With the layers at 3 and 5, the first shelf element goes to 3
    // and the next to 4, which keeps the file's order.
    int front = -1;
    for (const char* name : kDiceLayers)
        if (engine::GameObject* layer = panel->Find(name))
            if (front < 0 || layer->SiblingIndex() < front) front = layer->SiblingIndex();
    for (const auto& e : *elements) {
        engine::GameObject& built = engine::Layout::Build(scene, panel, e, where, errors);
        if (front >= 0) built.SetSiblingIndex(front++);
    }

    const nlohmann::json& slots = (*document)["slots"];
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string at = "slots[" + std::to_string(i) + "]";
        const nlohmann::json& s = slots[i];
        if (!s.is_object() || !s.contains("path") || !s["path"].is_string() || !s.contains("slotIndex") ||
            !s["slotIndex"].is_number_integer()) {
            errors.push_back(where + ": " + at + ": needs \"path\" (a text) and \"slotIndex\" (a whole number)");
            continue;
        }
        const std::string path = s["path"].get<std::string>();
        // Read as 64 bits and compared before the cast to int; narrowed first, 4294967296 would
        // pass for 0.
        const std::int64_t slotIndex = s["slotIndex"].get<std::int64_t>();
        // The saved records name a slot by its slotIndex and are put back by list position.
        if (slotIndex != static_cast<std::int64_t>(store.diceSlotItems.size())) {
            errors.push_back(where + ": " + at + ".slotIndex: is " + std::to_string(slotIndex) + ", must be " +
                             std::to_string(store.diceSlotItems.size()) + " (its place in the list)");
            continue;
        }
        engine::GameObject* slot = panel->Find(path);
        if (!slot || !slot->rect()) {
            errors.push_back(where + ": " + at + ": " + std::string(kPanel) + "/" + path +
                             (slot ? ": must be an interface element (a parked die sits on it)" : ": is missing"));
            continue;
        }
        engine::GameObject* icon = slot->Find("Icon");
        engine::Image* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (!image || !image->raycastTarget) {
            errors.push_back(where + ": " + at + ": " + path + "/Icon: needs an image that takes the pointer (the drop target)");
            continue;
        }
        game::DiceStore::StoreItem& item = store.diceSlotItems.emplace_back();
        item.slotIndex = static_cast<int>(slotIndex);
        item.diceSlotIcon = image;
        // Added even when the slot has no Highlight child, so that both lists keep the same
        // positions.
        store.slotHighlights.emplace_back(slot->Find("Highlight"));
    }
}

}  // namespace scenes
