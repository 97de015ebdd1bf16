/*
 * Keeps a scene's root objects, which it owns through `roots_`. A root enters by Adopt and leaves
 * by Release, which hands its ownership to the caller. Find starts at the roots and leaves the
 * deeper levels to GameObject.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent) return parent->AddChild(std::move(name));
    auto o = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *o;
    Adopt(std::move(o));
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // Roots may share a name: when "A/B" is not under the first "A", the next "A" is tried.
    for (auto& r : roots_) {
        if (r->Name() != rootName || r->IsDestroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root, int index) {
    root->parent_ = nullptr;
    GameObject::HierarchyChanged();
    root->SetSceneRecursive(this);
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(std::move(root));
    else
        roots_.insert(roots_.begin() + index, std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    // Moved out first, since erasing the entry would otherwise destroy the object.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
