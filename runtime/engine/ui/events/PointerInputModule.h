// The pointer half of the event system: turns each frame's pointers (mouse and touches, each id on
// its own) into enter/exit, down/up/click, drag and scroll events on the objects under them.
#pragma once

#include <memory>
#include <vector>

#include "runtime/engine/input/Input.h"
#include "runtime/engine/ui/events/EventData.h"
#include "runtime/engine/ui/events/RaycastResult.h"

namespace engine {

class EventSystem;

// Owned by one EventSystem. Per frame and pointer: raycast; on a press, enter, down (to
// the first handler up the hierarchy; the click handler takes the press when none handles down),
// initialize-potential-drag on the drag handler; on a release, up, click when released over the
// object that took the press, drop, end drag, exit (touches); otherwise hover enter/exit, begin drag
// once the pointer is `threshold` pixels from its press position, drag on every move. A canceled
// touch gets up and end drag but no click and no drop.
class PointerInputModule {
public:
    PointerInputModule() = default;
    PointerInputModule(const PointerInputModule&) = delete;
    PointerInputModule& operator=(const PointerInputModule&) = delete;

    void Process(EventSystem& system, const Input& input);
    // Ends every press and drag (no click) and leaves every hovered object; the pointers are forgotten.
    void ReleaseAll();

    // The event data of a pointer the module tracks, or nullptr.
    const PointerEventData* Find(int pointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        bool seenThisFrame = false;
    };

    Pointer& FindOrAdd(int pointerId, Vector2 position);
    void Remove(int pointerId);
    void ProcessPointer(EventSystem& system, Pointer& pointer, Vector2 position, bool pressed, bool released,
                        bool canceled, Vector2 scrollDelta);
    void Press(EventSystem& system, PointerEventData& data, GameObject* current);
    void Release(PointerEventData& data, GameObject* current, bool canceled);
    void Drag(EventSystem& system, PointerEventData& data);
    static void ExitAndEnter(PointerEventData& data, GameObject* newEnter);

    std::vector<std::unique_ptr<Pointer>> m_Pointers;  // sorted by id
    std::vector<std::unique_ptr<Pointer>> m_Spare;      // reused so that new touches allocate nothing
    std::vector<RaycastResult> m_Hits;
    Vector2 m_LastMousePosition;
    bool m_MouseSeen = false;  // the mouse moved or pressed since the module began
    bool m_MouseStartKnown = false;
};

}  // namespace engine
