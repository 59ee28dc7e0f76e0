// The per-pointer event rules: press, release, click, hover, drag and scroll for the mouse and each
// touch, in the order the pointers are listed by Input (mouse first, then touches by id).
#include "runtime/engine/ui/events/PointerInputModule.h"

#include <algorithm>

#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/events/EventHandlers.h"
#include "runtime/engine/ui/events/EventSystem.h"
#include "runtime/engine/ui/events/ExecuteEvents.h"

namespace engine {
namespace {

// Presses on the same object closer together than this (unscaled seconds) count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;

// Compares squared lengths, which spares a square root; reaching the threshold exactly counts.
// With a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 against 100 and starts the drag.
bool ShouldStartDrag(const PointerEventData& data, int threshold) {
    if (!data.UseDragThreshold) return true;
    const float limit = static_cast<float>(threshold);
    return (data.PressPosition - data.Position).SqrMagnitude() >= limit * limit;
}

// The nearest object that is `a` or above it and also `b` or above it; nullptr when none.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    // `b` must not be null; ExitAndEnter calls this only when both objects exist. For buttons A
    // and B under one panel, A fails the test and the panel passes, so the panel is returned.
    for (GameObject* x = a; x; x = ExecuteEvents::ParentObject(*x))
        if (b->transform().IsChildOf(x->transform())) return x;
    return nullptr;
}

}  // namespace

const PointerEventData* PointerInputModule::Find(int pointerId) const {
    for (const auto& pointer : m_Pointers)
        if (pointer->data.PointerId == pointerId) return &pointer->data;
    return nullptr;
}

// Inserting at the lower bound keeps m_Pointers sorted, which the binary search of the next call
// depends on. The returned reference survives growth of the vector, as each Pointer has its own
// allocation, but after Remove the same object may be handed out for another id.
PointerInputModule::Pointer& PointerInputModule::FindOrAdd(int pointerId, Vector2 position) {
    const auto at = std::lower_bound(m_Pointers.begin(), m_Pointers.end(), pointerId,
                                     [](const auto& p, int id) { return p->data.PointerId < id; });
    if (at != m_Pointers.end() && (*at)->data.PointerId == pointerId) return **at;
    std::unique_ptr<Pointer> pointer;
    if (m_Spare.empty()) {
        pointer = std::make_unique<Pointer>();
    } else {
        pointer = std::move(m_Spare.back());
        m_Spare.pop_back();
        // Emptied and moved out first, because assigning fresh event data would replace the vector
        // along with its storage.
        pointer->data.Hovered.clear();
        std::vector<Ref<GameObject>> hovered = std::move(pointer->data.Hovered);
        pointer->data = PointerEventData{};
        pointer->data.Hovered = std::move(hovered);  // keeps its capacity
    }
    pointer->data.PointerId = pointerId;
    // Starting at the current position makes the first Delta zero instead of a jump from the
    // origin.
    pointer->data.Position = position;
    pointer->data.PressPosition = position;
    return **m_Pointers.insert(at, std::move(pointer));
}

void PointerInputModule::Remove(int pointerId) {
    const auto at = std::find_if(m_Pointers.begin(), m_Pointers.end(),
                                 [&](const auto& p) { return p->data.PointerId == pointerId; });
    if (at == m_Pointers.end()) return;
    // Ownership moves to the spare list before the erase, so a caller's reference to the pointer's
    // data stays valid.
    m_Spare.push_back(std::move(*at));
    m_Pointers.erase(at);
}

// Handles one frame in passes: listed pointers and the idle mouse are processed and marked as
// seen, touches left unmarked are canceled, and ended touches are removed last, after their
// release events have gone out. The mouse entry is kept through both removal passes, so its hover
// and click state carry over between frames.
void PointerInputModule::Process(EventSystem& system, const Input& input) {
    for (auto& pointer : m_Pointers) pointer->seenThisFrame = false;

    const Vector2 mousePosition = input.MousePosition();
    // The first frame only records a baseline; otherwise the cursor's initial position would count
    // as a move and the mouse would start hovering untouched.
    if (!m_MouseStartKnown) {
        m_MouseStartKnown = true;
        m_LastMousePosition = mousePosition;
    }
    const bool mouseMoved = mousePosition != m_LastMousePosition;
    m_LastMousePosition = mousePosition;
    m_MouseSeen = m_MouseSeen || mouseMoved || input.FindPointer(MousePointerId).has_value();

    bool mouseListed = false;
    for (const engine::Pointer& raw : input.Pointers()) {
        // A touch that lands and lifts within one frame reads Ended with PressedThisFrame set.
        const bool pressed = raw.PressedThisFrame;
        const bool released = raw.IsUp();
        const bool canceled = raw.Phase == PointerPhase::Canceled;
        const Vector2 scroll = raw.IsMouse() ? input.MouseScrollDelta() : Vector2::Zero();
        mouseListed = mouseListed || raw.IsMouse();
        ProcessPointer(system, FindOrAdd(raw.Id, raw.Position), raw.Position, pressed, released, canceled, scroll);
    }
    // The mouse without its button down still hovers and scrolls, once it has shown itself.
    if (!mouseListed && m_MouseSeen)
        ProcessPointer(system, FindOrAdd(MousePointerId, mousePosition), mousePosition, false, false, false,
                       input.MouseScrollDelta());

    // Touches that vanished without an end (their input was reset) end as canceled.
    for (std::size_t i = m_Pointers.size(); i-- > 0;) {
        // Going backwards lets Remove erase the current entry without skipping one that is still
        // to be visited.
        Pointer& pointer = *m_Pointers[i];
        if (pointer.seenThisFrame || pointer.data.PointerId == MousePointerId) continue;
        Release(pointer.data, nullptr, true);
        ExitAndEnter(pointer.data, nullptr);
        Remove(pointer.data.PointerId);
    }
    // Ended touches are forgotten: the id may be reused by a new finger next frame.
    for (std::size_t i = m_Pointers.size(); i-- > 0;) {
        const PointerEventData& data = m_Pointers[i]->data;
        if (data.PointerId == MousePointerId) continue;
        const auto raw = input.FindPointer(data.PointerId);
        if (raw && raw->IsUp()) Remove(data.PointerId);
    }
}

void PointerInputModule::ProcessPointer(EventSystem& system, Pointer& pointer, Vector2 position, bool pressed,
                                        bool released, bool canceled, Vector2 scrollDelta) {
    pointer.seenThisFrame = true;
    PointerEventData& data = pointer.data;
    const bool touch = data.PointerId != MousePointerId;
    data.Delta = position - data.Position;
    data.Position = position;
    data.ScrollDelta = scrollDelta;
    data.Button = PointerButton::Left;

    system.RaycastAll(data, m_Hits);
    if (m_Hits.empty())
        data.PointerCurrentRaycast.Clear();
    else
        data.PointerCurrentRaycast = m_Hits.front();
    GameObject* current = data.PointerCurrentRaycast.Get();

    // The pointer arrives before it presses (a touch has hovered nothing before its press).
    if (pressed) {
        ExitAndEnter(data, current);
        Press(system, data, current);
    }
    // Tested separately from the press, so a touch that lands and lifts in one frame runs both
    // steps and can still click.
    if (released) {
        Release(data, current, canceled);
        // A lifted finger is over nothing, so a touch leaves all it hovered; the mouse stays over
        // its object.
        ExitAndEnter(data, touch ? nullptr : current);
    } else {
        ExitAndEnter(data, current);
        Drag(system, data);
    }
    if (data.IsScrolling()) {
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(current);
        ExecuteEvents::ExecuteHierarchy(scrollHandler, data, &IScrollHandler::OnScroll);
    }
}

void PointerInputModule::Press(EventSystem& system, PointerEventData& data, GameObject* current) {
    data.EligibleForClick = true;
    data.Delta = Vector2::Zero();
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;

    system.DeselectIfSelectionChanged(current);

    GameObject* pressHandler = ExecuteEvents::ExecuteHierarchy(current, data, &IPointerDownHandler::OnPointerDown);
    // With no down handler the click handler becomes the press, because Release clicks only when
    // the press equals the click handler found under the pointer.
    if (!pressHandler) pressHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

    const float now = Time::UnscaledTime();
    // The window runs from press to press and its end is excluded. Presses on one object at 1.0,
    // 1.2 and 1.4 seconds count 1, 2 and 3, since ClickTime moves each time; a next press at 1.9
    // starts again at 1.
    const bool again =
        pressHandler && pressHandler == data.LastPress.Get() && now - data.ClickTime < kMultiClickSeconds;
    data.ClickCount = again ? data.ClickCount + 1 : 1;
    data.ClickTime = now;

    data.PointerPress = pressHandler;
    data.RawPointerPress = current;
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends up, then either click or drop, then end drag, and clears the press and drag. Callers that
// cancel pass a null object and `canceled`, which leaves only up and end drag. Dragging stays true
// until the end, so the handlers called here still see a drag in progress.
void PointerInputModule::Release(PointerEventData& data, GameObject* current, bool canceled) {
    GameObject* press = data.PointerPress.Get();
    ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* drag = data.PointerDrag.Get();
    // A drop needs this test to fail: when the object that holds the press is also the click
    // handler under the pointer and is still eligible, it gets the click instead.
    if (!canceled && press && press == clickHandler && data.EligibleForClick)
        ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
    else if (!canceled && drag && data.Dragging)
        ExecuteEvents::ExecuteHierarchy(current, data, &IDropHandler::OnDrop);

    data.EligibleForClick = false;
    // Kept past the release so that the next Press can recognise a multi-click; a release without
    // a press leaves the earlier value alone.
    if (press) data.LastPress = press;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    if (drag && data.Dragging) ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
    data.Dragging = false;
    data.PointerDrag.Reset();
}

void PointerInputModule::Drag(EventSystem& system, PointerEventData& data) {
    GameObject* drag = data.PointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.Dragging && ShouldStartDrag(data, system.PixelDragThreshold())) {
        ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        // Set after the begin event, so OnBeginDrag runs once per drag and sees Dragging still
        // false. The same frame goes on to send the first OnDrag.
        data.Dragging = true;
    }
    if (!data.Dragging) return;
    // The drag takes the pointer over: the press ends here, without a click.
    if (GameObject* press = data.PointerPress.Get(); press != drag) {
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        if (press) data.LastPress = press;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    ExecuteEvents::Execute(drag, data, &IDragHandler::OnDrag);
}

void PointerInputModule::ExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.PointerEnter.Get();
    // With one end missing there is no common ancestor to stop at, so everything in Hovered is
    // left. The recorded list serves here because a null old object offers no parent chain to
    // climb.
    if (!newEnter || !oldEnter) {
        for (const Ref<GameObject>& hovered : data.Hovered)
            ExecuteEvents::Execute(hovered.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.Hovered.clear();
        data.PointerEnter.Reset();
        if (!newEnter) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    GameObject* commonRoot = oldEnter ? FindCommonRoot(oldEnter, newEnter) : nullptr;
    // Only the part of the hierarchy that differs gets events. Going from button A to button B in
    // one panel, A exits, B enters and the panel hears nothing; going from A to the panel itself,
    // A exits and nothing enters.
    for (GameObject* object = oldEnter; object && object != commonRoot; object = ExecuteEvents::ParentObject(*object)) {
        ExecuteEvents::Execute(object, data, &IPointerExitHandler::OnPointerExit);
        std::erase(data.Hovered, Ref<GameObject>(object));
    }
    data.PointerEnter = newEnter;
    for (GameObject* object = newEnter; object && object != commonRoot; object = ExecuteEvents::ParentObject(*object)) {
        ExecuteEvents::Execute(object, data, &IPointerEnterHandler::OnPointerEnter);
        data.Hovered.push_back(object);
    }
}

// Events go out to every pointer before the first one is removed, so the loop over m_Pointers does
// not erase what it is iterating.
void PointerInputModule::ReleaseAll() {
    for (auto& pointer : m_Pointers) {
        Release(pointer->data, nullptr, true);
        ExitAndEnter(pointer->data, nullptr);
    }
    while (!m_Pointers.empty()) Remove(m_Pointers.back()->data.PointerId);
}

}  // namespace engine
