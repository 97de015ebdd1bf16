/*
 * Keeps the object tree and decides when its components come to life. Each parent owns its
 * children through unique_ptr, while parent and scene links are plain pointers that AdoptChild and
 * SetSceneRecursive set. Activity is worked out from the parent chain and cached against one
 * version counter shared by all objects. Changes that can wake or silence components compare
 * activity before and after, then hand the subtree to the Runtime, which runs the component
 * callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Runs no destroy steps itself: Runtime::DestroyNow retires the components of the whole subtree
// before it frees the object.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

bool GameObject::ReadActiveInHierarchy() const {
    // Up to the first object that knows its answer, or is inactive itself, or the root: every
    // object below it on the way is active itself, so shares its answer.
    bool active = true;
    const GameObject* stop = nullptr;
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o->activeVersion_ == hierarchyVersion_) {
            active = o->activeInHierarchy_;
            stop = o;
            break;
        }
        if (!o->activeSelf_) {
            active = false;
            // The inactive object shares the false answer, so the walk below must include it. With
            // Root active, Panel inactive and Icon under it, asking Icon caches false for Icon and
            // Panel and leaves Root unread.
            stop = o->parent_;
            break;
        }
    }
    for (const GameObject* o = this; o != stop; o = o->parent_) {
        o->activeInHierarchy_ = active;
        o->activeVersion_ = hierarchyVersion_;
    }
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    // Must come between the two reads, or the second would return the cached answer of the first.
    HierarchyChanged();
    bool now = ActiveInHierarchy();
    // Under an inactive ancestor both reads are false, so only the flag changes and no component
    // is told.
    if (!scene_ || !scene_->IsLive() || was == now) return;
    if (now)
        scene_->runtime().CreateSubtree(*this);
    else
        scene_->runtime().NotifyDeactivated(*this);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->Roots() : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so the index counts places among the others: moving A to 2 in A,
    // B, C leaves B, C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

GameObject& GameObject::AddChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    AdoptChild(std::move(child));
    return ref;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    HierarchyChanged();
    child->SetSceneRecursive(scene_);
    // The default -1, or an index past the end, appends.
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under its own descendant
    bool was = ActiveInHierarchy();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& kids = parent_->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [this](auto& k) { return k.get() == this; });
        self = std::move(*it);
        kids.erase(it);
    } else if (scene_) {
        self = scene_->Release(*this);
    } else {
        return;  // a free-standing object is not owned by anyone here
    }
    parent_ = nullptr;
    HierarchyChanged();
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        scene_->Adopt(std::move(self));
    }
    bool now = ActiveInHierarchy();
    if (scene_ && scene_->IsLive() && was != now) {
        if (now)
            scene_->runtime().CreateSubtree(*this);
        else
            scene_->runtime().NotifyDeactivated(*this);
    } else if (scene_ && scene_->IsLive() && now) {
        // Active before and after, but perhaps moved in from a scene that was not live, so
        // components may still await creation. CreateSubtree skips those already created and
        // enabled.
        scene_->runtime().CreateSubtree(*this);
    }
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// Parents come before their children, so CreateSubtree creates components from the top down.
void GameObject::CollectPreOrder(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->CollectPreOrder(out);
}

// An empty path gives this object. Only the first match at each level is followed, so a same-named
// later sibling is never searched.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == name && !c->destroyPending_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Otherwise the component waits until a later CreateSubtree reaches it.
    if (scene_ && scene_->IsLive() && ActiveInHierarchy()) scene_->runtime().CreateSubtree(*this);
    (void)ref;
}

void GameObject::AttachCopy(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
}

// Frees the component, so ProcessDestroys first retires it and drops it from the runtime's lists.
void GameObject::DetachDestroyed(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
