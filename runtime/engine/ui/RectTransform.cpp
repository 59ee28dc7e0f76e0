// RectTransform: the rectangle maths (anchors, pivot, offsets, edges), the placing of the Transform and
// the eager re-placing of children when a rectangle changes.
#include "runtime/engine/ui/RectTransform.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// Keeps a rectangle and its Transform's position in step. Setters go through Change, which syncs
// from the topmost ancestor down, edits the fields and calls Apply; Apply derives size and
// position from the parent's rectangle and, when the rectangle changed, notifies the components
// and re-places the children. Reads of the position or rectangle sync first, so a Transform moved
// directly is picked up then.
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = transform().Parent();
    if (!parent) {
        m_ParentTransform = 0;
        m_ParentRect.Reset();
        return nullptr;
    }
    if (parent->Id() == m_ParentTransform) {
        // Only a found parent is served from the cache. A parent without a RectTransform is asked
        // again each time, so one added later is noticed.
        if (RectTransform* cached = m_ParentRect.Get(); cached && !cached->IsDestroying()) return cached;
    }
    m_ParentTransform = parent->Id();
    RectTransform* found = parent->gameObject().GetComponent<RectTransform>();
    m_ParentRect = found;
    return found;
}

void RectTransform::Sync() const {
    const RectTransform* parent = ParentRectTransform();
    // Ancestors first, since Apply reads the parent's stored rectangle as it stands.
    if (parent) parent->Sync();
    Apply(parent ? parent->m_Rect : Rect{});
}

void RectTransform::Apply(const Rect& parentRect) const {
    const Vector2 anchorMinPoint = parentRect.Min() + Vector2::Scale(m_AnchorMin, parentRect.Size());
    const Vector2 anchorMaxPoint = parentRect.Min() + Vector2::Scale(m_AnchorMax, parentRect.Size());
    // A parent spanning -100 to 100 with anchors 0.25 and 0.75 gives anchor points -50 and 50; a
    // size delta of 20 makes the size 120. With pivot 0.5 the reference is 0, so an anchored
    // position of 10 puts the Transform at 10.
    const Vector2 size = anchorMaxPoint - anchorMinPoint + m_SizeDelta;
    const Vector2 reference{anchorMinPoint.x + (anchorMaxPoint.x - anchorMinPoint.x) * m_Pivot.x,
                            anchorMinPoint.y + (anchorMaxPoint.y - anchorMinPoint.y) * m_Pivot.y};

    Transform& t = transform();
    const Vector3 local = t.LocalPosition();
    if (local.x != m_AppliedLocal.x || local.y != m_AppliedLocal.y) {
        // Moved from outside since the last placing: the Transform wins.
        m_AnchoredPosition = Vector2{local.x, local.y} - reference;
        m_AppliedLocal = {local.x, local.y};
    } else {
        const Vector2 target = reference + m_AnchoredPosition;
        if (target.x != local.x || target.y != local.y) t.SetLocalPosition({target.x, target.y, local.z});
        m_AppliedLocal = target;
    }

    const Rect rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    if (rect != m_Rect) {
        // Stored before the listeners run, so one that reads the rectangle gets the new value and
        // does not set off the same notification again. The rectangle is relative to the pivot, so
        // a move alone notifies nobody.
        m_Rect = rect;
        DimensionsChanged();
    }
}

void RectTransform::DimensionsChanged() const {
    // Index loops: if a listener adds components or children, the lists are refreshed in place.
    const auto& parts = Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const detail::UIPart part = parts[i];
        if (part.behaviour && !part.component->IsDestroying()) part.behaviour->OnRectTransformDimensionsChange();
    }
    const auto& children = ChildRects();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (const RectTransform* rect = children[i].Live()) {
            // Filling the child's parent cache here saves it the component lookup.
            rect->m_ParentTransform = transform().Id();
            rect->m_ParentRect = const_cast<RectTransform*>(this);
            rect->Apply(m_Rect);
        }
    }
}

template <class Edit>
void RectTransform::Change(Edit edit) {
    // Must come before the edit: Apply lets an outside move overwrite the anchored position, so a
    // pending move would otherwise discard the value just set.
    Sync();
    edit();
    const RectTransform* parent = ParentRectTransform();
    Apply(parent ? parent->m_Rect : Rect{});
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (anchor != m_AnchorMin) Change([&] { m_AnchorMin = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchor != m_AnchorMax) Change([&] { m_AnchorMax = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min != m_AnchorMin || max != m_AnchorMax) Change([&] {
            m_AnchorMin = min;
            m_AnchorMax = max;
        });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot != m_Pivot) Change([&] { m_Pivot = pivot; });
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Not compared with the stored value first, as that may be out of date until the sync in
    // Change.
    Change([&] { m_AnchoredPosition = position; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (size != m_SizeDelta) Change([&] { m_SizeDelta = size; });
}

Vector2 RectTransform::OffsetMin() const {
    // Read through the getter for its sync. Anchored position 10, size delta 100 and pivot 0.5
    // give -40 here and 60 for OffsetMax.
    const Vector2 anchored = AnchoredPosition();
    return anchored - Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    Change([&] {
        // Moves the min corner and keeps the max one. Going from -40 to -20 with size delta 100,
        // pivot 0.5 and position 10 is a shift of 20: size delta 80, position 20, and OffsetMax is
        // still 60.
        const Vector2 shift = offset - (m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot));
        m_SizeDelta -= shift;
        m_AnchoredPosition += Vector2::Scale(shift, Vector2::One() - m_Pivot);
    });
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 anchored = AnchoredPosition();
    return anchored + Vector2::Scale(m_SizeDelta, Vector2::One() - m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Change([&] {
        const Vector2 shift = offset - (m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::One() - m_Pivot));
        m_SizeDelta += shift;
        // The position follows by the pivot's share of the shift, which keeps OffsetMin where it
        // was.
        m_AnchoredPosition += Vector2::Scale(shift, m_Pivot);
    });
}

Rect RectTransform::GetRect() const {
    Sync();
    return m_Rect;
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = GetRect();
    // Clockwise from the bottom-left: bottom-left, top-left, top-right, bottom-right.
    corners = {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f},
               Vector3{r.XMax(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMin(), 0.0f}};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // Comes before the matrix is read, because its sync may move the Transform.
    GetLocalCorners(corners);
    const AffineMatrix& toWorld = transform().LocalToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint(corner);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Change([&] {
        const int a = static_cast<int>(axis);
        const RectTransform* parent = ParentRectTransform();
        const float parentSize = parent ? AxisOf(parent->m_Rect.Size(), a) : 0.0f;
        // Solves Apply's size formula for the size delta: size 120 in a parent of 200 with anchors
        // 0.25 and 0.75 gives 120 - 100 = 20.
        AxisRef(m_SizeDelta, a) = size - parentSize * (AxisOf(m_AnchorMax, a) - AxisOf(m_AnchorMin, a));
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Change([&] {
        const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
        const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
        const float anchor = fromEnd ? 1.0f : 0.0f;
        AxisRef(m_AnchorMin, axis) = anchor;
        AxisRef(m_AnchorMax, axis) = anchor;
        AxisRef(m_SizeDelta, axis) = size;
        const float pivot = AxisOf(m_Pivot, axis);
        // The position is that of the pivot, measured from the edge. Inset 10, size 40 and pivot
        // 0.5 give 30 from the left edge and -30 from the top.
        AxisRef(m_AnchoredPosition, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    });
}

void RectTransform::ForceUpdate() {
    const RectTransform* parent = ParentRectTransform();
    if (parent) parent->Sync();
    // Apply alone goes down only when a rectangle changed; this visits the live descendants
    // regardless, so direct moves below are picked up too.
    ApplySubtree(parent ? parent->m_Rect : Rect{});
}

void RectTransform::ApplySubtree(const Rect& parentRect) const {
    Apply(parentRect);
    const auto& children = ChildRects();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (const RectTransform* rect = children[i].Live()) {
            rect->m_ParentTransform = transform().Id();
            rect->m_ParentRect = const_cast<RectTransform*>(this);
            rect->ApplySubtree(m_Rect);
        }
    }
}

}  // namespace engine
