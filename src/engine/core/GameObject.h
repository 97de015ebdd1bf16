// A scene object: a name, an active flag, a transform, components and children it owns.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Living {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept between changes: any SetActive or change of parent anywhere makes every object read
    // its chain of parents again, once.
    bool ActiveInHierarchy() const {
        return activeVersion_ == hierarchyVersion_ ? activeInHierarchy_ : ReadActiveInHierarchy();
    }
    // Changes whenever any object is switched on or off or changes parent, or a component is
    // enabled or disabled: what may wake a component waiting to be active.
    static std::uint64_t ActivityVersion() { return hierarchyVersion_; }
    static void HierarchyChanged() { ++hierarchyVersion_; }
    // Activating an object creates the components that were waiting (first activation) and
    // enables them; deactivating disables them and stops their sequences at their next wait.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    RectTransform* rect() const { return transform_.Rect(); }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Creates a child; it is created (and its components) as soon as it becomes active in a scene.
    GameObject& AddChild(std::string name);
    // The descendant at a '/'-separated path of names, relative to this object.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Leaf": the names from the scene root down to this object.
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Scene* scene() const { return scene_; }
    // Still in the world and not waiting to be destroyed.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    void Attach(std::unique_ptr<Component> c);
    void AttachCopy(std::unique_ptr<Component> c);  // no creation: the copy is created as a whole
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    void DetachDestroyed(Component& c);
    void Reparent(GameObject* newParent);
    void SetSceneRecursive(Scene* s);
    void CollectPreOrder(std::vector<GameObject*>& out);

    bool ReadActiveInHierarchy() const;

    std::string name_;
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = false;
    mutable std::uint64_t activeVersion_ = 0;
    static inline std::uint64_t hierarchyVersion_ = 1;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
