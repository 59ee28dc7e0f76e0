// ScrollRect: a viewport over a larger content rectangle that drags and the wheel move, with
// elastic or clamped edges, inertia after a release, and normalised positions for lists and pagers.
#pragma once

#include <cstdint>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/UIBehaviour.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {

class TemplateFields;

// Unrestricted: the content goes anywhere. Elastic: it may be pulled past the edges and springs back.
// Clamped: it stops at the edges.
enum class ScrollMovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

// Moves the content's anchored position; the content is a child of the viewport (default: the scroll
// view's own rectangle). Units are the viewport's local units; velocity in units per second.
// After the scene's updates (LateUpdate, unscaled time): a released content glides on and slows by
// DecelerationRate per second, stopping below 1 unit per second; an elastic content past an edge
// springs back within about Elasticity seconds. OnValueChanged reports the normalised position once
// per frame in which the content moved or the content or viewport changed size.
class ScrollRect final : public Behaviour<ScrollRect, UIBehaviour>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    ScrollRect() = default;
    // A copy keeps the settings and rectangles (remapped into the copied tree), no listeners, no motion.
    ScrollRect(const ScrollRect& other);

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content = content; }
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* viewport) { m_Viewport = viewport; }

    bool Horizontal() const { return m_Horizontal; }  // default true
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool Vertical() const { return m_Vertical; }  // default true
    void SetVertical(bool value) { m_Vertical = value; }
    ScrollMovementType MovementType() const { return m_MovementType; }  // default Elastic
    void SetMovementType(ScrollMovementType type) { m_MovementType = type; }
    float Elasticity() const { return m_Elasticity; }  // seconds of the spring back, default 0.1
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool Inertia() const { return m_Inertia; }  // default true
    void SetInertia(bool value) { m_Inertia = value; }
    // The share of the velocity left after one second of gliding, default 0.135.
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    // Content units per wheel step, default 1.
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }

    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    // Ends gliding at once.
    void StopMovement() { m_Velocity = Vector2::Zero(); }

    // (0, 0): the content's bottom-left corner at the viewport's; (1, 1): the top-right at its. A
    // content no larger than the viewport reads 0 (or 1 when it stands past the start edge). Setting
    // moves the content there at once and stops that axis' glide.
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPositionOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOn(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPositionOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOn(value, 1); }

    Signal<Vector2>& OnValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    RectTransform& ViewRect() const;
    // The viewport's and the content's rectangles in the viewport's local space; a content smaller
    // than the viewport counts as the viewport's size, placed by the content's pivot.
    void UpdateBounds(Bounds& view, Bounds& content) const;
    // How far the content must move (after moving by `delta`) to come back inside the edges.
    Vector2 CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPositionOn(int axis) const;
    void SetNormalizedPositionOn(float value, int axis);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
    static bool IsDragButton(const PointerEventData& eventData) { return eventData.Button == PointerButton::Left; }

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    Signal<Vector2> m_OnValueChanged;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    ScrollMovementType m_MovementType = ScrollMovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;

    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    // What the last LateUpdate saw, to tell whether anything moved since.
    Vector2 m_PrevPosition;
    Bounds m_PrevView;
    Bounds m_PrevContent;
    bool m_HasPrev = false;

public:
    // Template references: read by ReadFields, remapped on every copy.
    static constexpr ReferenceFieldList ReferenceFields{
        ReferenceField{"content", &ScrollRect::m_Content},
        ReferenceField{"viewport", &ScrollRect::m_Viewport}};
};

}  // namespace engine
