// What a UI event handler is told: the base event (its used flag) and the pointer event with the
// pointer's id, position, press and drag state, the objects it touched and its raycast hits.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/input/Input.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/events/RaycastResult.h"

namespace engine {

class PointerEventData;

// Handed to every handler; a handler that acts on it may Use() it so that others can tell.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    // Clears the used flag; the event system does it before each event it sends.
    void Reset() { m_Used = false; }

    // The pointer event this is, or nullptr (selection events carry no pointer).
    virtual PointerEventData* AsPointer() { return nullptr; }

private:
    bool m_Used = false;
};

enum class PointerButton : std::uint8_t { Left, Right, Middle };

// One per pointer (the mouse is pointer -1, touches 0, 1, ...), kept by the event system while the
// pointer exists, so that fields persist between frames. Positions in screen pixels, origin
// bottom-left. Object fields are checked references: an object freed meanwhile reads as none.
class PointerEventData final : public BaseEventData {
public:
    PointerEventData* AsPointer() override { return this; }

    int PointerId = MousePointerId;
    Vector2 Position;
    Vector2 Delta;          // moved since the previous frame's event
    Vector2 PressPosition;  // where the current (or last) press began
    Vector2 ScrollDelta;    // wheel steps this frame (mouse only)
    PointerButton Button = PointerButton::Left;

    // Presses on the same object in quick succession count up (a double click reads 2); ClickTime is
    // the unscaled time of the last press in seconds.
    int ClickCount = 0;
    float ClickTime = 0.0f;
    // A release may still click: cleared when a drag takes the pointer over.
    bool EligibleForClick = false;
    bool Dragging = false;
    // An initialize-potential-drag handler may clear it to start the drag on the first movement.
    bool UseDragThreshold = true;

    Ref<GameObject> PointerEnter;     // the object under the pointer, deepest first
    Ref<GameObject> PointerPress;     // the object that took the press (handler of down or click)
    Ref<GameObject> RawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> LastPress;        // the press handler of the previous press
    Ref<GameObject> PointerDrag;      // the drag handler found at the press
    std::vector<Ref<GameObject>> Hovered;  // PointerEnter and its ancestors that were sent enter

    RaycastResult PointerCurrentRaycast;  // the topmost hit this frame
    RaycastResult PointerPressRaycast;    // the topmost hit at the press

    bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return ScrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
