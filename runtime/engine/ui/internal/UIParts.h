// The UI parts of one object (its components sorted out once by what they are: graphic, canvas, mask,
// layout element, ...) and its children's RectTransforms, so the per-frame walks need no type tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/engine/scene/Ref.h"

namespace engine {

class Component;
class RectTransform;
class Transform;
class GameObject;
class UIBehaviour;
class Graphic;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Mask;
class RectMask2D;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class ICanvasRaycastFilter;
class IMeshModifier;

namespace detail {

enum UIPartKind : unsigned {
    kPartGraphic = 1u << 0,
    kPartCanvas = 1u << 1,
    kPartCanvasGroup = 1u << 2,
    kPartMask = 1u << 3,
    kPartRectMask = 1u << 4,
    kPartLayoutElement = 1u << 5,
    kPartLayoutController = 1u << 6,
    kPartLayoutSelfController = 1u << 7,
    kPartLayoutGroup = 1u << 8,
    kPartLayoutIgnorer = 1u << 9,
    kPartRaycastFilter = 1u << 10,
    kPartMeshModifier = 1u << 11,
    kPartCanvasScaler = 1u << 12,
};

// One component with its kinds and the interface pointers resolved once.
struct UIPart {
    Component* component = nullptr;
    UIBehaviour* behaviour = nullptr;  // when it is a UI component
    unsigned kinds = 0;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
    ICanvasRaycastFilter* filter = nullptr;
    IMeshModifier* modifier = nullptr;

    bool Is(unsigned kind) const { return (kinds & kind) != 0; }
    // Enabled on an active object and not being destroyed.
    bool IsLive() const;
    Graphic* AsGraphic() const;
    Canvas* AsCanvas() const;
    CanvasGroup* AsCanvasGroup() const;
    CanvasScaler* AsCanvasScaler() const;
    Mask* AsMask() const;
    RectMask2D* AsRectMask() const;
};

// The object's UI components and the components implementing a UI interface, in component order. Re-sorted when the set of
// components changes (told by their ids, which are never reused), so the pointers never dangle.
class UIParts {
public:
    const std::vector<UIPart>& Of(const GameObject& object);
    // Kinds of all the parts.
    unsigned AllKinds() const { return m_AllKinds; }

private:
    std::uint64_t m_Signature = 0;
    int m_Count = -1;
    unsigned m_AllKinds = 0;
    std::vector<UIPart> m_Parts;
};

// One child of an object and its RectTransform, if it has one.
struct ChildRect {
    Transform* transform = nullptr;
    Ref<RectTransform> rect;

    // The RectTransform while it lives and is not being destroyed.
    RectTransform* Live() const;
};

// An object's children in sibling order. Taken again when a child joins, leaves, moves or changes
// its component count; a RectTransform destroyed meanwhile reads as none through its checked reference.
class UIChildren {
public:
    const std::vector<ChildRect>& Of(const Transform& parent);
    void Reserve(int count) { m_Children.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }

private:
    std::uint64_t m_Signature = 0;
    int m_Count = -1;
    std::vector<ChildRect> m_Children;
};

}  // namespace detail
}  // namespace engine
