// The event system's frame hook, the current-system list, selection and the gathering of hits.
#include "runtime/engine/ui/events/EventSystem.h"

#include <algorithm>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/ui/events/BaseRaycaster.h"
#include "runtime/engine/ui/events/EventHandlers.h"
#include "runtime/engine/ui/events/ExecuteEvents.h"

namespace engine {

// Drives UI input once per frame and holds the selection. Enabling adds the system to a shared
// list and subscribes Process to the loop's Input stage; the last system in the list is the
// current one, and the others return early from Process. The current one updates the selected
// object, then hands the input to its pointer module. RaycastAll gathers and sorts the hits under
// a pointer. Disabling unsubscribes, releases the pointers and clears the selection before leaving
// the list.
EventSystem::EventSystem(const EventSystem& other)
    : Behaviour(other), m_Input(other.m_Input), m_PixelDragThreshold(other.m_PixelDragThreshold) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() { return s_Enabled.empty() ? nullptr : s_Enabled.back(); }

const Input* EventSystem::GetInput() const {
    if (m_Input) return m_Input;
    Engine* engine = Engine::Current();
    return engine ? &engine->GetInput() : nullptr;
}

void EventSystem::OnEnable() {
    s_Enabled.push_back(this);
    m_Loop = FrameLoop::Current();
    if (m_Loop) m_StageToken = m_Loop->Stage(FrameStage::Input).Subscribe([this] { Process(); });
}

void EventSystem::OnDisable() {
    // A loop being destroyed is no longer current (and takes its scene, so this component, with it):
    // its stages are gone and need no unsubscription.
    if (m_Loop && FrameLoop::Current() == m_Loop) m_Loop->Stage(FrameStage::Input).Unsubscribe(m_StageToken);
    m_Loop = nullptr;
    m_StageToken = 0;
    m_Module->ReleaseAll();
    SetSelectedGameObject(nullptr);
    // Leaves the list last, so Current() can still return this system while the deselect handlers
    // run.
    std::erase(s_Enabled, this);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (m_Selecting) {
        Log::Error("EventSystem: selection changed from inside a select or deselect handler; ignored");
        return;
    }
    if (selected == m_Selected.Get()) return;
    m_Selecting = true;
    ExecuteEvents::Execute(m_Selected.Get(), m_SelectionEvent, &IDeselectHandler::OnDeselect);
    // Changes between the two calls, so a deselect handler still reads the old object as selected
    // and a select handler already reads the new one.
    m_Selected = selected;
    ExecuteEvents::Execute(selected, m_SelectionEvent, &ISelectHandler::OnSelect);
    m_Selecting = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    // Climbs from the pressed object to its nearest select handler, so pressing a label inside a
    // selected button keeps the button selected. A null press resolves to nullptr and clears any
    // selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(pressed) != m_Selected.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const auto raycasters = BaseRaycaster::All();
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        BaseRaycaster* raycaster = raycasters[i];
        if (raycaster->IsActiveAndEnabled()) raycaster->Raycast(eventData, results);
    }
    // Insertion sort: stable, in place (no buffer, unlike std::stable_sort) and quick for the few hits
    // under one point.
    for (std::size_t i = 1; i < results.size(); ++i) {
        RaycastResult hit = results[i];
        std::size_t j = i;
        // Hits of one raycaster that differ only in depth, 2, 5, 3, become 5, 2, 3 and then 5, 3,
        // 2. The hit is held as a copy because the shifting overwrites its slot.
        for (; j > 0 && RaycastComesFirst(hit, results[j - 1]); --j) results[j] = results[j - 1];
        results[j] = hit;
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = m_Module->Find(pointerId);
    return data && data->PointerEnter.IsValid();
}

void EventSystem::Process() {
    if (Current() != this || !IsActiveAndEnabled()) return;
    const Input* input = GetInput();
    if (!input) return;
    if (GameObject* selected = m_Selected.Get())
        ExecuteEvents::Execute(selected, m_SelectionEvent, &IUpdateSelectedHandler::OnUpdateSelected);
    m_Module->Process(*this, *input);
}

}  // namespace engine
