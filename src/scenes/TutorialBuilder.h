// The tutorial of a scene: its TutorialManager with the scene's messages, its TutorialView, the
// finger targets and, in the battle, the finger in the field. Each scene's layout is its own file:
//   assets/scenes/TutorialBattle.json and assets/scenes/TutorialMainMenu.json
//   {"elements": [...]            the finger ("TutorialFinger", a "Hand" inside) and the message
//                                 panel ("TutorialMessage": Window/Text, Window/Picture,
//                                 Window/CloseButton), built into the canvas
//    "fingerTargets": [{"parent": "PanelArea/PuzzlePanel", "element": {...}, "holder": "A/B"}]
//                                 (battle) by index: an element built under the canvas object "parent"; the
//                                 target is the element itself, or its descendant "holder"
//    "mainMenuFingers": ["TutorialFinger/Upgrade", ...]   (main menu) the ready-placed fingers,
//                                 which are also the menu's finger targets
//    "worldFinger": {"shapes": [...]}   (battle) the finger in the field, see ShapeList.h
//    "dieFinger": {"offset": [0, 90], "rotation": 0}    (battle, optional) the finger on a die
//    "slotFingers": [{"offset": [0, -85], "rotation": 180}, ...]  (battle, optional) on a card
//                                 slot, tried in order: the tip this far from the centre, the
//                                 finger turned about its tip (a target element's own "rotation"
//                                 turns the finger on it)
//    "fieldMessage": {"pos": [0, -760]}  (battle, optional) the message panel's anchored position
//                                 while the field is in view (a fight)
//    "readingTime": 2.5           (battle, optional) seconds an open message is left to be read
//                                 before a lesson of the turn replaces it
//    "bob": {"duration": 0.45, "screenOffset": [0, 24], "worldOffset": [0, 0.5, 0]}}
// Every "Hand" of a finger bobs; the fingers and the panel's background never catch the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class TutorialManager;
}

namespace scenes {

class SceneAssets;

// The main menu's tutorial and the battle's: each scene's own layout and messages.
game::TutorialManager& BuildMainMenuTutorial(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);
game::TutorialManager& BuildBattleTutorial(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors);

}  // namespace scenes
