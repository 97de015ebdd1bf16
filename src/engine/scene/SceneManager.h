// Loads scenes by name, at once or in the background. A scene is switched in the "deferred
// destroys and scene switch" step at the end of a frame; a background load finishes one frame
// later and raises its done flag as the new scene replaces the old.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct AsyncLoad {
    std::string scene;
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder* Find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }

    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Starts a background load; the scene replaces the current one at the end of the next frame.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return active_; }

private:
    friend class Runtime;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;  // load now
    std::shared_ptr<AsyncLoad> async_;
    long long asyncFrame_ = -1;
};

}  // namespace engine
