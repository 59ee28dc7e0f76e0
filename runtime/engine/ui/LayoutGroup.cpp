// LayoutGroup: the children taking part and their signature, the reported sizes, alignment offsets
// and the per-axis child placement shared by every group.
#include "runtime/engine/ui/LayoutGroup.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/LayoutUtility.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {
namespace {

// Both the child list and the signature go through this filter, so they agree on who takes part:
// active, not being destroyed, with a live rectangle and not opted out of layout. The order is
// that of ChildRects.
template <class Call>
void ForEachTakingPart(const RectTransform& group, Call call) {
    for (const detail::ChildRect& child : group.ChildRects()) {
        const GameObject& object = child.transform->gameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroying()) continue;
        RectTransform* rect = child.Live();
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) call(*rect);
    }
}

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Must run before code that uses m_RectChildren. The list holds plain pointers and is rebuilt on
// each run; the signature stored with it records which children it was built from.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    ForEachTakingPart(rectTransform(), [&](RectTransform& rect) { m_RectChildren.push_back(&rect); });
    m_ChildSignature = ChildSignature();
}

std::uint64_t LayoutGroup::ChildSignature() const {
    // FNV-1a over the children's ids in order: joins, leaves and reorders all change it.
    std::uint64_t hash = 1469598103934665603ull;
    ForEachTakingPart(rectTransform(), [&](const RectTransform& rect) {
        hash ^= rect.Id();
        hash *= 1099511628211ull;
    });
    return hash;
}

// Leaves the stored signature alone, so a difference keeps asking for a rebuild until the
// horizontal calculation has run.
void LayoutGroup::CheckChildren() {
    if (ChildSignature() != m_ChildSignature) SetDirty();
}

void LayoutGroup::OnEnable() {
    detail::UIRegistry::Join(detail::UIRegistry::Get().layoutGroups, this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    detail::UIRegistry::Leave(detail::UIRegistry::Get().layoutGroups, this);
    m_RectChildren.clear();
    // Marks directly instead of through SetDirty, so the request does not depend on the group
    // still being active and enabled.
    if (!gameObject().IsDestroying()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Only the direct parent counts. The kind mask rules out most work cheaply, but a group part that
// is not live does not make this one nested, hence the walk over the parts.
bool LayoutGroup::IsRootGroup() const {
    const RectTransform* parent = rectTransform().ParentRectTransform();
    if (!parent || !(parent->PartKinds() & detail::kPartLayoutGroup)) return true;
    for (const detail::UIPart& part : parent->Parts())
        if (part.Is(detail::kPartLayoutGroup) && part.IsLive()) return false;
    return true;
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A group placed by a parent group is laid out in the parent's pass.
    if (IsRootGroup()) SetDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    (axis == 0 ? m_TotalMin.x : m_TotalMin.y) = totalMin;
    (axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y) = totalPreferred;
    (axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y) = totalFlexible;
}

// The alignment counts row by row, three to a row: value 5 gives 5 % 3 = 2, so 1.0 (right), and 5
// / 3 = 1, so 0.5 (middle). On the vertical axis 0 is the top.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(m_ChildAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const float available = AxisOf(rectTransform().GetRect().Size(), axis);
    // With 200 available, 20 of padding (10 on the left) and 100 required, 80 is left over and
    // centring starts at 10 + 40 = 50. Content that is too large makes this negative, so centred
    // content sticks out on both sides.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float scale) {
    // Both anchors go to the parent's top-left corner, the point `position` is measured from. They
    // are set first because the values read next are relative to them.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 size = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        anchored.x = position + size.x * pivot.x * scale;
    } else {
        // Positions grow downwards but local y grows upwards, hence the signs. At position 10 with
        // height 40, pivot 0.5 and scale 1 the pivot lands at -10 - 20 = -30.
        anchored.y = -position - size.y * (1.0f - pivot.y) * scale;
    }
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 sizeDelta = child.SizeDelta();
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    // The size must be stored before placing the child, as the other overload reads it back to
    // find the pivot.
    child.SetSizeDelta(sizeDelta);
    SetChildAlongAxis(child, axis, position, scale);
}

void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine
