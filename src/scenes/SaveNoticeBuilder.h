// The notice that progress cannot be saved or could not all be read (game::SaveFailureNotice),
// built from assets/scenes/SaveNotice.json into the loading scene, from where it survives every
// scene load:
//   {"showSeconds": 6,          how long it stays up unless a press closes it first
//    "sortingOrder": 100,       its canvas is drawn over the scenes' own (higher is in front)
//    "elements": [{"name": "SaveNotice", ..., "children": [{"name": "Panel", ..., "children": [
//        {"name": "CannotSave", ...}, {"name": "CannotRead", ...}]}]}]}
// The one root element becomes a screen canvas holding the notice; "Panel" is what shows, with
// its text for the case: "CannotSave" (progress cannot be saved) or "CannotRead" (some saved
// progress could not be read).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace scenes {

class SceneAssets;

void BuildSaveNotice(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
