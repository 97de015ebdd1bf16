// A loaded scene: its name and its root objects. Scenes are assembled by builders registered
// with the SceneManager under the scene's name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Runtime;

class Scene {
public:
    Scene(std::string name, Runtime& runtime) : name_(std::move(name)), runtime_(&runtime) {}
    Scene(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    Runtime& runtime() const { return *runtime_; }

    // A new root object (or a child of `parent`).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // The object at a '/'-separated path of names from a root.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // True once the scene's objects have been created; objects added later are created at once.
    bool IsLive() const { return live_; }

private:
    friend class GameObject;
    friend class Runtime;
    void Adopt(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> Release(GameObject& root);

    std::string name_;
    Runtime* runtime_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool live_ = false;
};

}  // namespace engine
