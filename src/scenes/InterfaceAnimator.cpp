/*
 * Loads animator controllers for interface elements and attaches them, checking at build time that
 * a controller has the parameters its user sets and that the element has the parts it poses. The
 * loader's result is shared, so one controller can serve several elements.
 */
#include "scenes/InterfaceAnimator.h"

#include "scenes/SceneAssets.h"

namespace scenes {

std::shared_ptr<const engine::AnimatorController> LoadInterfaceController(const SceneAssets& assets,
                                                                          const std::string& controller,
                                                                          std::initializer_list<const char*> parameters,
                                                                          const std::string& why,
                                                                          std::vector<std::string>& errors) {
    const std::string file = assets.DocumentPath("templates/" + controller);
    std::vector<std::string> faults;
    auto loaded = engine::AnimatorController::LoadFile(file, faults);
    errors.insert(errors.end(), faults.begin(), faults.end());
    // Any fault rejects the controller, even if something was loaded, so callers must test for
    // null before attaching it.
    if (!loaded || !faults.empty()) return nullptr;
    for (const char* parameter : parameters)
        if (loaded->ParameterIndex(parameter) < 0) {
            errors.push_back(file + ": parameters: needs the bool \"" + std::string(parameter) + "\" (" + why + ")");
            return nullptr;
        }
    return loaded;
}

engine::Animator& AddInterfaceAnimator(engine::GameObject& element, const std::shared_ptr<const engine::AnimatorController>& controller,
                                       const std::string& where, std::vector<std::string>& errors) {
    std::vector<std::string> missing;
    // The controller must not be null here. Missing parts are reported by name, but the animator
    // is added all the same, so callers always get a valid reference.
    if (!controller->CheckParts(element, missing))
        for (const std::string& part : missing)
            errors.push_back("the animator of " + where + " poses " + part + ", which it does not have");
    return element.AddComponent<engine::Animator>(controller);
}

}  // namespace scenes
