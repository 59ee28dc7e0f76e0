// Transform: position, rotation and scale of a GameObject relative to its parent, the parent/child
// hierarchy (which owns the child objects) and world-space conversions with a cached world matrix.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/AffineMatrix.h"
#include "runtime/engine/scene/Object.h"
#include "runtime/engine/scene/TransformFollower.h"

namespace engine {

class GameObject;
class Scene;
namespace detail {
class TreeCloner;
}

enum class Space { World, Self };

// Positions are in world units, angles in degrees (Euler order z, x, y as in Quaternion::Euler).
// The world matrix is computed on demand and cached until this transform or an ancestor changes.
// A transform is part of its GameObject and lives exactly as long.
class Transform : public Object {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

    GameObject& gameObject() const { return m_GameObject; }

    // ---- Hierarchy
    Transform* Parent() const { return m_Parent; }
    // Moves this object under `parent` (nullptr: a root of the scene) as its last child. With
    // worldPositionStays the world position, rotation and (as far as it can be) scale are kept,
    // otherwise the local values are. Refused with an error when `parent` is this object or below
    // it. Same scene only. Setting the current parent again changes nothing.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const;
    // Index among the parent's children (or the scene's roots). Set clamps to the valid range.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True for `ancestor` itself and for anything below it.
    bool IsChildOf(const Transform& ancestor) const;
    // The descendant at a path of child names separated by '/' ("Panel/Ok Button/Label"); inactive
    // objects are found, objects being destroyed are not. nullptr when any step is missing; "" is this.
    Transform* Find(std::string_view path) const;

    // ---- Local values (relative to the parent)
    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position) {
        m_LocalPosition = position;
        MarkDirty();
    }
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation) {
        m_LocalRotation = rotation;
        MarkDirty();
    }
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale) {
        m_LocalScale = scale;
        MarkDirty();
    }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // ---- World values
    Vector3 Position() const { return LocalToWorldMatrix().Translation(); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // World scale read off the world matrix along the object's own axes; exact unless a parent is scaled
    // non-uniformly and this object is rotated against it (then the world shape is skewed).
    Vector3 LossyScale() const;

    // The object's axes in world space (unit length).
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    // Turns the object (shortest arc) so that its axis points along `direction`; zero does nothing.
    void SetRight(Vector3 direction);
    void SetUp(Vector3 direction);

    // Space::Self moves along the object's own axes (ignoring scale), Space::World along the world's.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Euler angles in degrees, about the object's own axes or the world's.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    // ---- Conversions between this object's local space and world space
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocalMatrix().MultiplyPoint(point); }
    // Rotation only: unit directions stay unit.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }
    // Rotation and scale, no translation: offsets and sizes.
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const { return WorldToLocalMatrix().MultiplyVector(vector); }
    const AffineMatrix& LocalToWorldMatrix() const;
    AffineMatrix WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    // Grows whenever the world matrix may have changed (this transform or an ancestor moved, turned,
    // scaled or was re-parented). A watcher that reads the count and then the matrix, and keeps the
    // count, needs to read the matrix again only once the count differs.
    std::uint32_t WorldChangeCount() const { return m_WorldChanges; }

    // ---- Follower: one at a time, told with `key` of changes (see TransformFollower). Follow refuses
    // (returns false, nothing changes) while another follows. The follower must Unfollow before it
    // or this transform goes away; it may change its key meanwhile.
    bool Follow(TransformFollower& follower, std::uint32_t key);
    void SetFollowKey(std::uint32_t key) { m_FollowKey = key; }
    void Unfollow() { m_Follower = nullptr; }

private:
    friend class GameObject;
    friend class Scene;
    friend class detail::TreeCloner;
    using ObjectList = std::vector<std::unique_ptr<GameObject>>;

    explicit Transform(GameObject& owner) : m_GameObject(owner) {}
    // Marks this transform and everything below it for recomputation. A clean transform always has
    // clean ancestors, so a transform that is already dirty has a dirty subtree and the walk stops
    // (also right after a re-parenting: the moved subtree kept that property). Reading the matrix
    // cleans it, so a watcher that read it sees the count grow, and a follower is told, at the next
    // change.
    void MarkDirty() {
        if (!m_WorldDirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void UpdateWorld() const;
    // The list that holds this object: the parent's children or the scene's roots.
    ObjectList& Siblings() const;
    std::unique_ptr<GameObject> DetachFromSiblings();

    // Fields a per-frame move touches come first, on one cache line.
    Vector3 m_LocalPosition;
    mutable bool m_WorldDirty = true;
    // The world matrix is the identity: children take their local matrix as it is. Set with the matrix.
    mutable bool m_WorldIdentity = false;
    std::uint32_t m_WorldChanges = 0;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();
    Transform* m_Parent = nullptr;
    TransformFollower* m_Follower = nullptr;  // cleared by the follower before either goes away
    std::uint32_t m_FollowKey = 0;
    GameObject& m_GameObject;
    ObjectList m_Children;  // owns the child objects, in sibling order
    mutable AffineMatrix m_LocalToWorld;
    mutable Quaternion m_WorldRotation;
};

}  // namespace engine
