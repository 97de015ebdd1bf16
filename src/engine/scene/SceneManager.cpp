/*
 * Notes down which scene is wanted next, at once or in the background; neither call switches
 * scenes itself.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    pending_ = name;
    // A direct load drops the background one.
    async_.reset();
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = name;
    async_ = load;
    Runtime* rt = Runtime::CurrentOrNull();
    asyncFrame_ = rt ? rt->time().frame : 0;
    return load;
}

}  // namespace engine
