// Sorting an object's components into UI parts, once per change of its component set.
#include "runtime/engine/ui/internal/UIParts.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/LayoutElementInterface.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/MeshModifier.h"
#include "runtime/engine/ui/RaycastFilter.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine::detail {
namespace {

// Keeps two cached lists, an object's UI parts and a transform's children with their rectangles.
// Each request hashes the current ids and compares hash and count with the stored ones; the list
// is rebuilt only when they differ, which saves repeating the casts and component lookups. Callers
// get a reference to the cached vector itself, so a later request that rebuilds it invalidates
// references and iterators into it.
std::uint64_t SignatureOf(const GameObject& object) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        // Multiplying after each xor makes the order count, so the same components in another
        // order give a different signature.
        hash ^= object.GetComponentAt(i).Id();
        hash *= 1099511628211ull;
    }
    return hash;
}

UIPart Sort(Component& component) {
    UIPart part;
    part.component = &component;
    part.behaviour = dynamic_cast<UIBehaviour*>(&component);
    if (part.behaviour) {
        if (dynamic_cast<Graphic*>(part.behaviour)) part.kinds |= kPartGraphic;
        if (dynamic_cast<Canvas*>(part.behaviour)) part.kinds |= kPartCanvas;
        if (dynamic_cast<CanvasGroup*>(part.behaviour)) part.kinds |= kPartCanvasGroup;
        if (dynamic_cast<CanvasScaler*>(part.behaviour)) part.kinds |= kPartCanvasScaler;
        if (dynamic_cast<Mask*>(part.behaviour)) part.kinds |= kPartMask;
        if (dynamic_cast<RectMask2D*>(part.behaviour)) part.kinds |= kPartRectMask;
    }
    // The interfaces are looked for on the component itself, outside the behaviour check, so a
    // component that is no UIBehaviour can still supply them.
    if ((part.element = dynamic_cast<ILayoutElement*>(&component))) part.kinds |= kPartLayoutElement;
    if ((part.controller = dynamic_cast<ILayoutController*>(&component))) {
        part.kinds |= kPartLayoutController;
        // Tested only on controllers, so a part with either of these bits also has the controller
        // bit and pointer.
        if (dynamic_cast<ILayoutSelfController*>(part.controller)) part.kinds |= kPartLayoutSelfController;
        if (dynamic_cast<ILayoutGroup*>(part.controller)) part.kinds |= kPartLayoutGroup;
    }
    if ((part.ignorer = dynamic_cast<ILayoutIgnorer*>(&component))) part.kinds |= kPartLayoutIgnorer;
    if ((part.filter = dynamic_cast<ICanvasRaycastFilter*>(&component))) part.kinds |= kPartRaycastFilter;
    if ((part.modifier = dynamic_cast<IMeshModifier*>(&component))) part.kinds |= kPartMeshModifier;
    return part;
}

}  // namespace

// Asked afresh on each call, because enabling or disabling a component leaves the signature
// unchanged and the cached part in place.
bool UIPart::IsLive() const { return component->IsActiveAndEnabled() && !component->IsDestroying(); }
// The static cast relies on the bit, which Sort sets only after a dynamic cast of the same pointer
// succeeded. The accessors below work the same way.
Graphic* UIPart::AsGraphic() const { return Is(kPartGraphic) ? static_cast<Graphic*>(behaviour) : nullptr; }
Canvas* UIPart::AsCanvas() const { return Is(kPartCanvas) ? static_cast<Canvas*>(behaviour) : nullptr; }
CanvasGroup* UIPart::AsCanvasGroup() const {
    return Is(kPartCanvasGroup) ? static_cast<CanvasGroup*>(behaviour) : nullptr;
}
CanvasScaler* UIPart::AsCanvasScaler() const {
    return Is(kPartCanvasScaler) ? static_cast<CanvasScaler*>(behaviour) : nullptr;
}
Mask* UIPart::AsMask() const { return Is(kPartMask) ? static_cast<Mask*>(behaviour) : nullptr; }
RectMask2D* UIPart::AsRectMask() const { return Is(kPartRectMask) ? static_cast<RectMask2D*>(behaviour) : nullptr; }

const std::vector<UIPart>& UIParts::Of(const GameObject& object) {
    const std::uint64_t signature = SignatureOf(object);
    if (signature == m_Signature && object.ComponentCount() == m_Count) return m_Parts;
    m_Signature = signature;
    m_Count = object.ComponentCount();
    m_Parts.clear();
    m_AllKinds = 0;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        UIPart part = Sort(object.GetComponentAt(i));
        // A UIBehaviour of no listed kind is kept with empty kinds; other components without a UI
        // role are dropped.
        if (part.kinds == 0 && !part.behaviour) continue;
        m_AllKinds |= part.kinds;
        m_Parts.push_back(part);
    }
    return m_Parts;
}

RectTransform* ChildRect::Live() const {
    // The reference may have become empty since the list was built, so the result must be checked
    // for null on each use.
    RectTransform* live = rect.Get();
    return live && !live->IsDestroying() ? live : nullptr;
}

const std::vector<ChildRect>& UIChildren::Of(const Transform& parent) {
    std::uint64_t signature = 1469598103934665603ull;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const Transform& child = parent.GetChild(i);
        signature ^= child.Id();
        signature *= 1099511628211ull;
        // Including the component count rebuilds the list when a child gains a RectTransform
        // later, although the child's own id stays the same.
        signature ^= static_cast<std::uint64_t>(child.gameObject().ComponentCount());
        signature *= 1099511628211ull;
    }
    if (signature == m_Signature && parent.ChildCount() == m_Count) return m_Children;
    m_Signature = signature;
    m_Count = parent.ChildCount();
    m_Children.clear();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform& child = parent.GetChild(i);
        // A child without a RectTransform still gets an entry, so positions in the list match the
        // child indices.
        m_Children.push_back({&child, Ref<RectTransform>(child.gameObject().GetComponent<RectTransform>())});
    }
    return m_Children;
}

}  // namespace engine::detail
