// Transform hierarchy edits (re-parenting, sibling order, path lookup) and the world-space maths.
#include "runtime/engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {
namespace {

// Shortest-arc rotation taking unit vector `from` onto unit vector `to`.
Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const float d = Vector3::Dot(from, to);
    // Near the opposite direction both the cross product and 1 + d approach zero, which leaves the
    // general formula below nothing to normalize.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Forward(), from);
        // The first cross product vanishes when `from` lies along the forward axis; the right axis
        // is then perpendicular to it.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Right(), from);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(from, to);
    // Normalizing (cross, 1 + dot) halves the angle without trigonometry. From (1,0,0) to (0,1,0),
    // c is (0,0,1) and d is 0, so (0,0,1,1) becomes about (0,0,0.707,0.707), a quarter turn about
    // z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

// A parent flattened to zero scale on an axis has no local scale that gives the wanted world
// scale; the fallback avoids an infinite or NaN value there.
float DivideOrKeep(float value, float divisor, float fallback) {
    return std::fabs(divisor) > 1e-8f ? value / divisor : fallback;
}

}  // namespace

// The cache lines promised at the members (offsetof on a class with a virtual base's table is
// conditionally supported; GCC and Clang give the offsets of this single-inheritance layout).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void Transform::CheckLayout() {
    constexpr auto line = [](std::size_t offset) { return offset / 64; };
    static_assert(alignof(Transform) == 64);
    static_assert(line(offsetof(Transform, m_WorldRotation)) == 0 && line(offsetof(Transform, m_GameObject)) == 0);
    static_assert(line(offsetof(Transform, m_LocalScale)) == 0);
    // A move: the position and rotation, the changed flags, the follower, its count and key, and the
    // read's check.
    static_assert(line(offsetof(Transform, m_LocalPosition)) == 1 && line(offsetof(Transform, m_Follower)) == 1);
    static_assert(offsetof(Transform, m_Follower) + sizeof(TransformFollower*) <= 2 * 64);
    // A read: the matrix and its stamps.
    static_assert(line(offsetof(Transform, m_LocalToWorld)) == 2 && line(offsetof(Transform, m_LocalLinearIdentity)) == 2);
    static_assert(sizeof(Transform) == 4 * 64);
}
#pragma GCC diagnostic pop

Transform::~Transform() { assert(!m_Follower && "a followed transform went away before its follower let go"); }

// The count of this transform includes its own follower, so it is raised here and then in each
// ancestor. The told flag is cleared so that the new follower hears of the next change even if no
// read came between.
bool Transform::Follow(TransformFollower& follower, std::uint32_t key) {
    if (m_Follower) return false;
    m_Follower = &follower;
    m_FollowKey = key;
    m_FollowerTold = false;
    ++m_FollowersBelow;
    CountFollowersAbove(1);
    return true;
}

void Transform::Unfollow() {
    if (!m_Follower) return;
    m_Follower = nullptr;
    --m_FollowersBelow;
    CountFollowersAbove(-1);
}

// A negative count wraps when cast to unsigned, and the addition wraps back: adding -1 to 3 gives
// 2. Callers must run this while m_Parent still leads to the ancestors they mean.
void Transform::CountFollowersAbove(int count) {
    for (Transform* t = m_Parent; t; t = t->m_Parent) t->m_FollowersBelow += static_cast<std::uint32_t>(count);
}

// Each follower is told once and then left alone until a read of its matrix clears the flag, so
// repeated moves between reads cost no repeated notices.
void Transform::TellFollowers() {
    if (m_Follower && !m_FollowerTold) {
        m_FollowerTold = true;
        m_Follower->FollowedMoved(m_FollowKey);
    }
    // The count includes this transform's own follower; if nothing remains beyond that, no child
    // needs a visit.
    if (m_FollowersBelow == (m_Follower ? 1u : 0u)) return;
    for (const auto& child : m_Children) {
        if (child->m_Transform.m_FollowersBelow != 0) child->m_Transform.TellFollowers();
    }
}

// ---- Hierarchy

Transform::ObjectList& Transform::Siblings() const {
    return m_Parent ? m_Parent->m_Children : m_GameObject.m_Scene.m_Roots;
}

std::size_t Transform::SiblingPlace() const {
    const ObjectList& list = Siblings();
    const std::size_t count = list.size();
    // The list may have shrunk since the hint was stored, so the hint is brought back into range.
    const std::size_t hint = std::min<std::size_t>(m_SiblingHint, count == 0 ? 0 : count - 1);
    // Outwards from the hint: an erase or insert before this object shifts it by one or a few.
    for (std::size_t distance = 0; distance < count; ++distance) {
        // With hint 5 the places tried are 5, 6, 4, 7, 3 and so on. The bounds skip places past
        // either end, and distance <= hint keeps the unsigned subtraction from wrapping.
        if (hint + distance < count && list[hint + distance].get() == &m_GameObject) {
            m_SiblingHint = std::uint32_t(hint + distance);
            return hint + distance;
        }
        if (distance != 0 && distance <= hint && list[hint - distance].get() == &m_GameObject) {
            m_SiblingHint = std::uint32_t(hint - distance);
            return hint - distance;
        }
    }
    assert(false && "a transform missing from its siblings");
    return 0;
}

// Must run before m_Parent changes, as Siblings() finds the list through it. Until the caller puts
// the returned pointer into another list, that pointer alone keeps the object, and this transform
// with it, alive.
std::unique_ptr<GameObject> Transform::DetachFromSiblings() {
    ObjectList& list = Siblings();
    const auto it = list.begin() + std::ptrdiff_t(SiblingPlace());
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (m_GameObject.m_Unlinked || (parent && parent->m_GameObject.m_Unlinked)) {
        Log::Error("Transform.SetParent: '" + m_GameObject.Name() + "' or its new parent is being freed");
        return;
    }
    // IsChildOf counts the transform itself, so this refuses self-parenting too. A cycle would
    // make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Transform.SetParent: '" + m_GameObject.Name() + "' cannot become a child of '" +
                   parent->m_GameObject.Name() + "', which is itself or below it");
        return;
    }
    assert(!parent || &parent->m_GameObject.m_Scene == &m_GameObject.m_Scene);

    // Read before anything is unlinked, because the world values depend on the old parent.
    const Vector3 worldPosition = worldPositionStays ? Position() : Vector3{};
    const Quaternion worldRotation = worldPositionStays ? Rotation() : Quaternion{};
    const Vector3 worldScale = worldPositionStays ? LossyScale() : Vector3{};

    std::unique_ptr<GameObject> owned = DetachFromSiblings();
    // The whole branch's followers move from the old ancestors' counts to the new ones', one walk
    // on each side of the change of m_Parent. This transform's own count stays as it is.
    const int followers = static_cast<int>(m_FollowersBelow);
    CountFollowersAbove(-followers);
    m_Parent = parent;
    CountFollowersAbove(followers);
    // The size before the push is the index the object is about to take.
    m_SiblingHint = std::uint32_t(Siblings().size());
    Siblings().push_back(std::move(owned));

    if (worldPositionStays) {
        if (parent) {
            // World values are turned into local ones by undoing the new parent. On an axis where
            // the world scale is 6 and the parent's is 2, the local scale becomes 3.
            const Vector3 parentScale = parent->LossyScale();
            m_LocalPosition = parent->InverseTransformPoint(worldPosition);
            m_LocalRotation = parent->Rotation().Inverse() * worldRotation;
            m_LocalScale = {DivideOrKeep(worldScale.x, parentScale.x, m_LocalScale.x),
                            DivideOrKeep(worldScale.y, parentScale.y, m_LocalScale.y),
                            DivideOrKeep(worldScale.z, parentScale.z, m_LocalScale.z)};
        } else {
            m_LocalPosition = worldPosition;
            m_LocalRotation = worldRotation;
            m_LocalScale = worldScale;
        }
    }
    // Passed as linear even when only the parent differs: the stamps seen belong to the old parent
    // and could equal the new one's by chance, so only the flags make sure of a full computation.
    LocalChanged(true);
    if (m_GameObject.IsDestroying()) {
        // Marked with a former ancestor: it is still freed at the end of this frame, wherever it is now.
        m_GameObject.m_Scene.m_PendingDestroy.push_back(m_GameObject.Id());
    } else if (parent && parent->m_GameObject.IsDestroying()) {
        m_GameObject.MarkDestroying();
    }
    m_GameObject.RefreshActive();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    assert(index >= 0 && index < ChildCount());
    return m_Children[static_cast<std::size_t>(index)]->m_Transform;
}

int Transform::GetSiblingIndex() const { return static_cast<int>(SiblingPlace()); }

// The index is the place the object ends up at. In A B C D, moving A to 2 gives B C A D, and
// moving D to 1 gives A D B C.
void Transform::SetSiblingIndex(int index) {
    ObjectList& list = Siblings();
    const auto from = std::ptrdiff_t(SiblingPlace());
    const auto to = std::ptrdiff_t(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    // A rotation moves the objects between the two places by one, without giving up the slot.
    if (from < to) {
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else if (to < from) {
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
    // Only this object's hint is corrected; the shifted siblings are one place from theirs, which
    // SiblingPlace finds in its next tries.
    m_SiblingHint = std::uint32_t(to);
}

// The size is one past the last place, and SetSiblingIndex clamps it down.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child that matches at each step and does not go back to try a sibling of the
// same name. A trailing slash is ignored, while a leading or doubled one looks for a child with an
// empty name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (!child->IsDestroying() && child->Name() == name) {
                next = &child->m_Transform;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// ---- Local values

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    LocalChanged(true);
}

// ---- World values

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return Read().m_WorldRotation; }

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(m_Parent ? m_Parent->Rotation().Inverse() * rotation : rotation);
}

// Both local values are written before one LocalChanged, where the two single setters would report
// two changes.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    if (m_Parent) {
        SetLocalPositionAndRotation(m_Parent->InverseTransformPoint(position),
                                    m_Parent->Rotation().Inverse() * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

Vector3 Transform::LossyScale() const {
    // Diagonal of (world rotation)^-1 * (world linear part): each world axis of the matrix measured
    // along the object's own rotated axis.
    const AffineMatrix& m = LocalToWorldMatrix();
    // Read directly, which is right only after LocalToWorldMatrix() above has brought it up to
    // date. The products keep the sign, so an unrotated root scaled by -2 along x reports -2.
    const Quaternion r = m_WorldRotation;
    return {Vector3::Dot(r * Vector3::Right(), m.MultiplyVector(Vector3::Right())),
            Vector3::Dot(r * Vector3::Up(), m.MultiplyVector(Vector3::Up())),
            Vector3::Dot(r * Vector3::Forward(), m.MultiplyVector(Vector3::Forward()))};
}

// Builds the rotation from the unrotated axis and replaces the old one, so any earlier roll about
// that axis is lost. Lengths below 1e-6 count as zero.
void Transform::SetRight(Vector3 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(FromToRotation(Vector3::Right(), direction.Normalized()));
}

void Transform::SetUp(Vector3 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(FromToRotation(Vector3::Up(), direction.Normalized()));
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // A delta on the right of the local rotation turns about the object's own axes; one on the
    // left of the world rotation turns about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * delta);
    else
        SetRotation(delta * Rotation());
}

// The general path behind UpdateWorld. It brings the parent up to date, compares its stamps with
// those seen last, and then does nothing, moves the translation alone or computes everything.
void Transform::RefreshWorld() const {
    // Pools and roots usually sit at the origin: their many children skip the product.
    bool parentIdentity = true;
    // A root compares against zero stamps, so once computed it is redone only for changes of its
    // own.
    std::uint32_t parentChanges = 0;
    std::uint32_t parentLinearChanges = 0;
    if (m_Parent) {
        // Comes before the stamps are read, as it may raise them. It recurses towards the root and
        // ends at the first ancestor already checked since the last edit.
        m_Parent->UpdateWorld();
        parentIdentity = m_Parent->m_WorldIdentity;
        parentChanges = m_Parent->m_WorldChanges;
        parentLinearChanges = m_Parent->m_LinearChanges;
    }
    // Set even when nothing changed, so that further reads before the next edit return at once.
    m_CheckedAt = s_Edits;
    if (!m_LocalChanged && parentChanges == m_ParentChangesSeen) return;
    // The parent's linear stamp also grows when its matrix becomes or stops being the identity,
    // which forces the full path here and keeps the choice of product in step with the parent.
    const bool linearKept = !m_LinearChanged && parentLinearChanges == m_ParentLinearChangesSeen;
    m_LocalChanged = false;
    m_LinearChanged = false;
    m_ParentChangesSeen = parentChanges;
    m_ParentLinearChangesSeen = parentLinearChanges;
    if (linearKept) {
        // The same products as the full computation below, translation column only.
        MoveTranslation(parentIdentity ? m_LocalPosition : m_Parent->m_LocalToWorld.MultiplyPoint(m_LocalPosition),
                        parentIdentity);
        return;
    }
    // Both stamps grow, so each child sees a linear change at its next read and computes in full
    // as well.
    ++m_WorldChanges;
    ++m_LinearChanges;
    m_ParentWasIdentity = parentIdentity;
    m_LocalLinearIdentity = m_LocalRotation == Quaternion::Identity() && m_LocalScale == Vector3::One();
    if (parentIdentity) {
        m_LocalToWorld = AffineMatrix::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        m_WorldRotation = m_LocalRotation;
    } else if (m_LocalLinearIdentity && m_LocalPosition == Vector3::Zero()) {
        // At its parent's place (a sprite's holder under a moving object, as each body segment has two):
        // the product by the identity is the parent's matrix, up to the sign of a zero.
        m_LocalToWorld = m_Parent->m_LocalToWorld;
        m_WorldRotation = m_Parent->m_WorldRotation;
    } else {
        m_LocalToWorld = m_Parent->m_LocalToWorld * AffineMatrix::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        m_WorldRotation = m_Parent->m_WorldRotation * m_LocalRotation;
    }
    // MoveTranslation keeps this flag current for later position-only moves, and relies on it
    // being false whenever m_LocalLinearIdentity is.
    m_WorldIdentity = parentIdentity && m_LocalLinearIdentity && m_LocalPosition == Vector3::Zero();
}

}  // namespace engine
