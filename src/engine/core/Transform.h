// The pose of a GameObject in its parent's space, and the derived world pose. Interface objects
// also carry a RectTransform; on the screen-space canvas a world position is a screen position.
#pragma once

#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *owner_; }

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 d) { localRotation_ = Quat::Euler(d); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 d) { SetRotation(Quat::Euler(d)); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void LookAt(Vec3 worldPoint);

    // World point <-> this transform's local space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const;
    // Moves the object under `parent` (null: to the scene root). With keepWorldPose the world
    // position, rotation and scale stay as they were; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int ChildCount() const;
    Transform& Child(int index) const;

    // Interface objects: the rect transform, if this object has one.
    RectTransform* Rect() const { return rect_.get(); }
    RectTransform& EnsureRect();

private:
    friend class GameObject;
    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectTransform> rect_;
};

}  // namespace engine
