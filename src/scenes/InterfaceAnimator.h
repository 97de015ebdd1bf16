// Animators of interface elements (banners, the map's countries): their controller read from a file
// under assets/templates/ and checked for the bool parameters the game sets, and the animator added
// to its element with every part the controller poses checked. Faults name the controller's file.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace scenes {

class SceneAssets;

// The controller `controller` ("animators/Banner.json"), which must have every bool of
// `parameters` (`why` says who sets them); null with the faults in `errors`.
std::shared_ptr<const engine::AnimatorController> LoadInterfaceController(const SceneAssets& assets,
                                                                          const std::string& controller,
                                                                          std::initializer_list<const char*> parameters,
                                                                          const std::string& why,
                                                                          std::vector<std::string>& errors);

// Adds an animator playing `controller` to `element`; a posed part the element lacks is a fault
// naming `where` (the element's layout and path).
engine::Animator& AddInterfaceAnimator(engine::GameObject& element, const std::shared_ptr<const engine::AnimatorController>& controller,
                                       const std::string& where, std::vector<std::string>& errors);

}  // namespace scenes
