// RectTransform: the rectangle of a UI object inside its parent's rectangle (anchors, pivot, anchored
// position, size delta). A component beside the object's Transform, whose local x and y it places.
#pragma once

#include <array>

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/internal/UIParts.h"

namespace engine {

namespace detail {
class CanvasWalk;
}

// Units are the parent's local units (canvas units under a canvas: screen pixels / scale factor).
// Anchors and pivot are normalised: (0, 0) the bottom-left of the parent's (own) rectangle, (1, 1)
// the top-right. A rectangle whose parent has no RectTransform lies in a zero-size parent rectangle
// at the parent's origin; a root canvas drives its own rectangle from the screen.
//
// The Transform stays the one source of the object's pose: the local position's x and y are the anchor
// reference point plus the anchored position, and z, rotation and scale are the Transform's own.
// Moving the Transform directly (a tween of its position, SetParent keeping the world pose) is read
// back into the anchored position; re-parenting with local values kept keeps the anchored position.
// Every change that alters a rectangle's size or shape re-places the children at once, so reads of
// any rectangle, corner or world position are current. Main thread only.
class RectTransform final : public Behaviour<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 AnchorMin() const { return m_AnchorMin; }  // default (0.5, 0.5)
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return m_AnchorMax; }  // default (0.5, 0.5)
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return m_Pivot; }  // default (0.5, 0.5)
    void SetPivot(Vector2 pivot);
    // The pivot's offset from the anchor reference point (the pivot's place between the anchors).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The size beyond the distance between the anchors; the size itself while the anchors meet.
    Vector2 SizeDelta() const { return m_SizeDelta; }  // default (100, 100)
    void SetSizeDelta(Vector2 size);
    // The lower-left / upper-right corner's offset from the lower-left / upper-right anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in this object's local space (the pivot at the origin).
    Rect GetRect() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Sets the size along one axis, keeping the anchors (the size delta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this axis to one edge of the parent, `inset` units inside it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Re-places this rectangle and everything below it from the parents (after re-parenting a subtree).
    void ForceUpdate();

    // The parent's RectTransform, or nullptr when the parent has none or there is no parent.
    RectTransform* ParentRectTransform() const;
    // The UI parts of this object (its components sorted by what they are), for the UI's walks.
    const std::vector<detail::UIPart>& Parts() const { return m_Parts.Of(gameObject()); }
    unsigned PartKinds() const {
        Parts();
        return m_Parts.AllKinds();
    }
    // The children in sibling order with their RectTransforms (Ref: read it once per use).
    const std::vector<detail::ChildRect>& ChildRects() const { return m_Children.Of(transform()); }
    // Room in that list for this many children, so that children joining in play add none.
    void ReserveChildRects(int count) { m_Children.Reserve(count); }

private:
    friend class detail::CanvasWalk;

    // Brings this rectangle in line with its parent (which is brought in line first).
    void Sync() const;
    // Places the Transform and recomputes the rectangle from the parent's rectangle; tells the
    // object's UI components and re-places the children when the rectangle changed.
    void Apply(const Rect& parentRect) const;
    // Sync, change fields with `edit`, apply again.
    template <class Edit> void Change(Edit edit);
    void DimensionsChanged() const;
    void ApplySubtree(const Rect& parentRect) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    mutable Vector2 m_AnchoredPosition;
    // What the last Apply saw and wrote.
    mutable Rect m_Rect;
    mutable Vector2 m_AppliedLocal;  // local x, y last written: any other value was set from outside
    mutable ObjectId m_ParentTransform = 0;
    mutable Ref<RectTransform> m_ParentRect;
    mutable detail::UIParts m_Parts;
    mutable detail::UIChildren m_Children;
};

}  // namespace engine
