// EventSystem: the component that routes pointer input to the UI each frame (through its pointer
// module and the enabled raycasters) and holds the selected object; one of them is current.
#pragma once

#include <memory>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/events/EventData.h"
#include "runtime/engine/ui/events/PointerInputModule.h"
#include "runtime/engine/ui/events/RaycastResult.h"

namespace engine {

class TemplateFields;

// Runs in the frame's Input stage, right after Input::BeginFrame (the engine subscribes that first),
// so pointer handlers run before the scene's Update of the same frame and see this frame's input.
// Rectangles read current, but layouts marked since the last UI stage run only in the next one. Only
// the current event system processes: the newest enabled one; disabling it hands over to the one
// enabled before.
// Every pointer id is processed on its own, so a held touch and a tapping one do not disturb each
// other; which touches exist (multi-touch on or off) is Input's decision. Only the mouse's left button
// presses; the wheel scrolls. Selection: pressing elsewhere than on the selected object's select
// handler clears it; the selected object gets update-selected each frame before the pointers run.
class EventSystem final : public Behaviour<EventSystem> {
public:
    EventSystem() = default;
    // A copy starts with no pointers and no selection.
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    static EventSystem* Current();

    // Pixels a pointer must move from its press position before a drag begins. Default 10.
    int PixelDragThreshold() const { return m_PixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_PixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // The input to read; nullptr (default) reads the running engine's. A set input must outlive every
    // frame this component processes.
    void SetInput(const Input* input) { m_Input = input; }
    const Input* GetInput() const;

    GameObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    // Sends deselect to the old object and select to the new one; refused (error logged) while a
    // select or deselect handler is running.
    void SetSelectedGameObject(GameObject* selected);
    bool AlreadySelecting() const { return m_Selecting; }

    // Every enabled raycaster's hits for `eventData`, topmost first (RaycastComesFirst); `results`
    // is cleared first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The pointer is over some object that raycasts (mouse: -1).
    bool IsPointerOverGameObject(int pointerId = MousePointerId) const;
    const PointerEventData* GetPointerEventData(int pointerId) const { return m_Module->Find(pointerId); }

    // One pass over this frame's input; the Input stage calls it. Does nothing unless current and
    // active, or without an input.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PointerInputModule;
    void DeselectIfSelectionChanged(GameObject* pressed);

    static inline std::vector<EventSystem*> s_Enabled;

    std::unique_ptr<PointerInputModule> m_Module = std::make_unique<PointerInputModule>();
    const Input* m_Input = nullptr;
    FrameLoop* m_Loop = nullptr;  // the loop whose Input stage runs Process while enabled
    SubscriptionToken m_StageToken = 0;
    Ref<GameObject> m_Selected;
    BaseEventData m_SelectionEvent;
    int m_PixelDragThreshold = 10;
    bool m_Selecting = false;
};

}  // namespace engine
