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
// The world matrix is computed on demand and cached: a read checks the cache against the change
// stamps of the ancestors' matrices, so a move costs the same whatever lies below the moved object.
// A transform is part of its GameObject and lives exactly as long.
class alignas(64) Transform : public Object {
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
    // Room for `count` children, so attaching them later (a pooled object's first show) allocates nothing.
    void ReserveChildren(int count) { m_Children.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }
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
        LocalChanged(false);
    }
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation) {
        m_LocalRotation = rotation;
        LocalChanged(true);
    }
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale) {
        m_LocalScale = scale;
        LocalChanged(true);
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
    const AffineMatrix& LocalToWorldMatrix() const { return Read().m_LocalToWorld; }
    // The same read, with the count that grows whenever the matrix's linear part (its first three
    // columns) may have changed: a watcher that keeps the count knows, while it stays, that only the
    // translation column can differ from the matrix it last read.
    const AffineMatrix& LocalToWorldMatrix(std::uint32_t& linearChanges) const {
        const Transform& read = Read();
        linearChanges = read.m_LinearChanges;
        return read.m_LocalToWorld;
    }
    AffineMatrix WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    // Grows whenever the world matrix may have changed (this transform or an ancestor moved, turned,
    // scaled or was re-parented). A watcher that reads the count and then the matrix, and keeps the
    // count, needs to read the matrix again only once the count differs.
    std::uint32_t WorldChangeCount() const { return Read().m_WorldChanges; }

    // Asks for the memory a world matrix read touches (a full computation included), for callers
    // about to read many scattered transforms in turn.
    void PrefetchWorld() const {
        __builtin_prefetch(&m_CheckedAt, 1);
        __builtin_prefetch(&m_LocalToWorld, 1);
        __builtin_prefetch(&m_WorldRotation, 1);
    }
    // Asks for the memory a move of the position or rotation writes, its follower's notice included
    // (a scale writes a line more), for callers about to move many scattered transforms in turn.
    void PrefetchLocal() const { __builtin_prefetch(&m_LocalPosition, 1); }
    // Asks for the line a change of scale writes besides PrefetchLocal's.
    void PrefetchScale() const { __builtin_prefetch(&m_LocalScale, 1); }

    // ---- Follower: one at a time, told with `key` of changes (see TransformFollower). Follow refuses
    // (returns false, nothing changes) while another follows. The follower must Unfollow before it
    // or this transform goes away; it may change its key meanwhile. Following and letting go cost the
    // depth of the transform: each ancestor counts the followers below it, so that a move tells only
    // the branches that hold some.
    bool Follow(TransformFollower& follower, std::uint32_t key);
    void SetFollowKey(std::uint32_t key) { m_FollowKey = key; }
    void Unfollow();

private:
    friend class GameObject;
    friend class Scene;
    friend class detail::TreeCloner;
    using ObjectList = std::vector<std::unique_ptr<GameObject>>;

    explicit Transform(GameObject& owner) : m_GameObject(owner) {}
    // A local value changed (`linear`: the rotation or scale, not only the position): the matrix is
    // recomputed at the next read, and followers at or below this transform that read their matrix
    // since they were last told are told now.
    void LocalChanged(bool linear) {
        m_LocalChanged = true;
        m_LinearChanged = m_LinearChanged || linear;
        ++s_Edits;
        if (m_FollowersBelow == 0) return;
        // The common notice, inline: a followed leaf (a collider's segment) moved. Under a parent at
        // the identity its position is its world position: the follower gets it and needs no read.
        if (m_FollowersBelow == 1 && m_Follower) {
            if (!linear && m_ParentWasIdentity) {
                m_Follower->MovedTo(m_FollowKey, m_LocalPosition);
            } else if (!m_FollowerTold) {
                m_FollowerTold = true;
                m_Follower->FollowedMoved(m_FollowKey);
            }
            return;
        }
        TellFollowers();
    }
    void TellFollowers();
    // Adds `count` followers to the counts of this transform's ancestors (a negative count removes).
    void CountFollowersAbove(int count);
    // Brings the cached world matrix up to date with the ancestors'. A position-only change under an
    // ancestor whose linear part did not change moves the translation alone.
    void UpdateWorld() const {
        if (m_CheckedAt == s_Edits) return;
        // The common move, inline: the position alone changed, under a parent at the origin that is
        // checked and unchanged since (a root counts as such a parent).
        const Transform* parent = m_Parent;
        if (!m_LinearChanged && (!parent || (parent->m_CheckedAt == s_Edits && parent->m_WorldIdentity &&
                                             parent->m_WorldChanges == m_ParentChangesSeen))) {
            m_CheckedAt = s_Edits;
            if (m_LocalChanged) MoveTranslation(m_LocalPosition, true);
            return;
        }
        RefreshWorld();
    }
    void RefreshWorld() const;
    // The linear part and the parent's stamps stay: only the translation column becomes `t`.
    void MoveTranslation(Vector3 t, bool parentIdentity) const {
        m_LocalChanged = false;
        m_ParentWasIdentity = parentIdentity;
        ++m_WorldChanges;
        m_LocalToWorld.m[0][3] = t.x;
        m_LocalToWorld.m[1][3] = t.y;
        m_LocalToWorld.m[2][3] = t.z;
        // Only a transform whose own rotation and scale are the identity can have an identity matrix
        // (m_WorldIdentity implies m_LocalLinearIdentity): turned or scaled ones, most of those that
        // move, skip the check.
        if (!m_LocalLinearIdentity) return;
        const bool identity = parentIdentity && m_LocalPosition == Vector3::Zero();
        // Children took the identity shortcut or the product by whether this matrix is the identity:
        // a change of that counts as linear, so theirs stays the same products, bit for bit.
        if (identity != m_WorldIdentity) {
            m_WorldIdentity = identity;
            ++m_LinearChanges;
        }
    }
    // Reading the world matrix ends the current notice: the follower is told of the next change.
    const Transform& Read() const {
        UpdateWorld();
        m_FollowerTold = false;
        return *this;
    }
    // The list that holds this object: the parent's children or the scene's roots.
    ObjectList& Siblings() const;
    // This object's place in Siblings(): searched outwards from where it was last found, so that
    // edits near it (a pool handing out and taking back its last objects) keep the search short.
    std::size_t SiblingPlace() const;
    std::unique_ptr<GameObject> DetachFromSiblings();
    // Compile-time checks that the members sit on the cache lines the layout below promises.
    static void CheckLayout();

    // Grows with every local change anywhere: a transform checked at the current count needs no
    // further check, so reads of many objects under one parent walk up to it only once between edits.
    // 64 bits: it never comes round again to a count a transform was checked at.
    static inline std::uint64_t s_Edits = 1;

    // Thousands of transforms are moved, then read, each once a frame, so the fields sit by who touches
    // them, a cache line each (the transform is aligned to a line; CheckLayout pins the offsets):
    // - line 0, after the object's own 16 bytes: what only a full computation or a change of scale
    //   touches, and the cold links;
    // - line 1: everything a move of the position or rotation writes and checks, the follower it tells
    //   included, and the read's own check;
    // - line 2: the world matrix with the stamps a read compares and bumps.
    // A move or turn, followed or not, touches line 1 alone (a scale is written a frame in a few, a
    // followed segment's position at every frame); a read that finds the matrix up to date, or moves
    // its translation only, lines 1 and 2. Below them the child list, read by hierarchy walks.

    // ---- line 0
    mutable Quaternion m_WorldRotation;
    Vector3 m_LocalScale = Vector3::One();
    // The parent's linear stamp as of the last full computation: read by full computations only.
    mutable std::uint32_t m_ParentLinearChangesSeen = 0;
    mutable std::uint32_t m_SiblingHint = 0;  // the place in Siblings() where it was last found or put
    GameObject& m_GameObject;

    // ---- line 1
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    std::uint32_t m_FollowersBelow = 0;  // followers of this transform and those below it
    mutable bool m_LocalChanged = true;   // a local value changed since the matrix was computed
    mutable bool m_LinearChanged = true;  // the rotation or scale among them, or the parent
    mutable bool m_FollowerTold = false;  // told since the matrix was last read
    // The parent's world matrix (none for a root) was the identity at the last computation.
    mutable bool m_ParentWasIdentity = false;
    std::uint32_t m_FollowKey = 0;
    mutable std::uint64_t m_CheckedAt = 0;  // s_Edits when the matrix was last brought up to date
    Transform* m_Parent = nullptr;
    TransformFollower* m_Follower = nullptr;  // cleared by the follower before either goes away

    // ---- line 2
    mutable AffineMatrix m_LocalToWorld;
    // Change stamps: the first grows with every recomputation, the second only when the linear part
    // (or whether the matrix is the identity) changed. A child keeps its parent's world stamp as of its
    // own computation.
    mutable std::uint32_t m_WorldChanges = 0;
    mutable std::uint32_t m_LinearChanges = 0;
    mutable std::uint32_t m_ParentChangesSeen = 0;
    // The world matrix is the identity: children take their local matrix as it is. Set with the matrix.
    mutable bool m_WorldIdentity = false;
    mutable bool m_LocalLinearIdentity = false;  // rotation and scale as of the last full computation

    // ---- line 3
    ObjectList m_Children;  // owns the child objects, in sibling order
};

}  // namespace engine
