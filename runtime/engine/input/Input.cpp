// Per-frame input state: edges of keys and buttons, touches with stable ids, the pointer list.
// SDL-free; the SDL translation lives in InputSdl.cpp.
#include "runtime/engine/input/Input.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/input/ScriptedInput.h"

namespace engine {
namespace {
// Enough for every finger of two hands and a burst of events, so that a steady frame allocates nothing.
constexpr std::size_t kReservedTouches = 10;
constexpr std::size_t kReservedEvents = 64;
}  // namespace

Input::Input() {
    m_Queue.reserve(kReservedEvents);
    m_Applying.reserve(kReservedEvents);
    m_Touches.reserve(kReservedTouches);
    // One more than the touches, for the mouse pointer.
    m_Pointers.reserve(kReservedTouches + 1);
}

// Defined here because the header only declares ScriptedInput, and unique_ptr needs the complete
// type to delete it.
Input::~Input() = default;

void Input::Queue(const InputEvent& event) { m_Queue.push_back(event); }

void Input::SetScreenSize(int widthPixels, int heightPixels, float pixelsPerPoint) {
    assert(widthPixels > 0 && heightPixels > 0 && pixelsPerPoint > 0.0f);
    m_ScreenWidth = widthPixels;
    m_ScreenHeight = heightPixels;
    m_PixelsPerPoint = pixelsPerPoint;
}

// The frame counter is not reset: a script set later is first asked for the then current frame,
// not for frame 0. A null script ends scripted input.
void Input::SetScript(std::unique_ptr<ScriptedInput> script) { m_Script = std::move(script); }

// The order is fixed: old edges are cleared before new events set theirs, and the pointer list is
// built last from the finished state.
void Input::BeginFrame() {
    ++m_FrameIndex;
    StartFrame();
    // Delivered before the swap, so that events the script queues count in this very frame, after
    // those that had already arrived.
    if (m_Script) m_Script->Deliver(m_FrameIndex, *this);
    // m_Applying was cleared last frame, so the swap leaves m_Queue empty for the events of the
    // next frame.
    std::swap(m_Queue, m_Applying);
    for (const InputEvent& event : m_Applying) Apply(event);
    m_Applying.clear();
    BuildPointers();
}

void Input::StartFrame() {
    constexpr auto kEdges = static_cast<std::uint8_t>(kWentDown | kWentUp);
    for (auto& flags : m_Keys) flags &= static_cast<std::uint8_t>(~kEdges);
    for (auto& flags : m_Buttons) flags &= static_cast<std::uint8_t>(~kEdges);
    // Taken before any event is applied, so the pointer's Delta covers all mouse moves of the
    // frame.
    m_PreviousMousePosition = m_MousePosition;
    m_ScrollDelta = Vector2::Zero();
    m_MouseCanceled = false;

    // Frees the ids of touches that ended last frame. Cancel events and focus loss set Released as
    // well, so a touch that is still Canceled in the loop below can only come from the multi-touch
    // switch.
    std::erase_if(m_Touches, [](const Touch& t) { return t.Released; });
    for (Touch& touch : m_Touches) {
        if (touch.Canceled) {  // cancelled by the multi-touch switch last frame: ignored from now on
            touch.Canceled = false;
            touch.Counts = false;
        }
        touch.Pressed = false;
        touch.PreviousPosition = touch.Position;
    }
    // Runs after the loop above, which would otherwise clear the new Canceled marks at once. With
    // touches of Order 3, 4 and 5 the first stays; the others read Canceled for this frame and are
    // ignored from the next until they lift.
    if (!m_MultiTouchEnabled) {
        const Touch* earliest = nullptr;
        for (const Touch& touch : m_Touches)
            if (touch.Counts && (!earliest || touch.Order < earliest->Order)) earliest = &touch;
        for (Touch& touch : m_Touches)
            if (touch.Counts && &touch != earliest) touch.Canceled = true;
    }
}

// Records changes only: a repeated down of a held key sets no new edge. A press and release within
// one frame keeps both edges: the flags go from 0 to 3 (held, went down), then to 6 (went down,
// went up).
template <std::size_t N>
void Input::Press(std::array<std::uint8_t, N>& flags, int index, bool down) {
    if (index < 0 || index >= static_cast<int>(N)) return;
    std::uint8_t& f = flags[static_cast<std::size_t>(index)];
    const bool held = (f & kHeld) != 0;
    if (down && !held) f |= kHeld | kWentDown;
    if (!down && held) f = static_cast<std::uint8_t>((f & ~kHeld) | kWentUp);
}

void Input::Apply(const InputEvent& event) {
    switch (event.Type) {
        case InputEventType::TouchDown: TouchDown(event.Finger, event.Position); break;
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel: TouchMoveOrEnd(event); break;
        case InputEventType::MouseMove: m_MousePosition = event.Position; break;
        case InputEventType::MouseButtonDown:
            // Tested before Press marks the button held, so a repeated down does not move the
            // press position. That position comes from the last mouse move applied, not from the
            // button event.
            if (event.Button == MouseButton::Left && !GetMouseButton(MouseButton::Left))
                m_MousePressPosition = m_MousePosition;
            Press(m_Buttons, static_cast<int>(event.Button), true);
            break;
        case InputEventType::MouseButtonUp: Press(m_Buttons, static_cast<int>(event.Button), false); break;
        case InputEventType::Scroll: m_ScrollDelta += event.Delta; break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            // None is the absence of a key and must not set a flag, or AnyKey would report it as
            // held.
            if (event.Key != KeyCode::None)
                Press(m_Keys, static_cast<int>(event.Key), event.Type == InputEventType::KeyDown);
            break;
        case InputEventType::FocusLost: LoseFocus(); break;
    }
}

void Input::TouchDown(std::int64_t finger, Vector2 position) {
    if (Touch* existing = FindActiveTouch(finger)) {  // a repeated down of a finger already down
        existing->Position = position;
        return;
    }
    Touch touch;
    touch.Finger = finger;
    // With multi-touch off a finger counts only if no other counting touch is down; one that
    // lifted earlier in this frame does not block it.
    touch.Counts = m_MultiTouchEnabled ||
                   std::none_of(m_Touches.begin(), m_Touches.end(), [](const Touch& t) {
                       return t.Counts && !t.Released && !t.Canceled;
                   });
    // The 0 of an ignored touch is a filler. Code that reads ids has to test Counts first, as
    // LowestFreeTouchId and BuildPointers do.
    touch.Id = touch.Counts ? LowestFreeTouchId() : 0;
    touch.Pressed = true;
    // Landing order cannot be read from the ids, since those are reused: when finger 0 lifts and
    // lands again it gets id 0, yet touch 1 is the older one.
    touch.Order = m_NextTouchOrder++;
    touch.Position = touch.PreviousPosition = touch.PressPosition = position;
    m_Touches.push_back(touch);
}

void Input::TouchMoveOrEnd(const InputEvent& event) {
    Touch* touch = FindActiveTouch(event.Finger);
    if (!touch) return;  // a finger that landed before a focus loss, or never
    // A cancelled touch keeps its last position, while a lift below first moves to the place where
    // the finger left.
    if (event.Type == InputEventType::TouchCancel) {
        touch->Released = touch->Canceled = true;
        return;
    }
    touch->Position = event.Position;
    if (event.Type == InputEventType::TouchUp) touch->Released = true;
}

void Input::LoseFocus() {
    for (int key = 0; key < KeyCodeCount; ++key) Press(m_Keys, key, false);
    // Must be read before the next loop releases the buttons; BuildPointers then reports Canceled
    // instead of Ended.
    m_MouseCanceled = GetMouseButton(MouseButton::Left);
    for (int button = 0; button < MouseButtonCount; ++button) Press(m_Buttons, button, false);
    for (Touch& touch : m_Touches)
        if (!touch.Released) touch.Released = touch.Canceled = true;
}

// Skips released touches because the same finger can land again in the frame it lifted, leaving
// two entries for it. The pointer is valid until m_Touches grows or shrinks.
Input::Touch* Input::FindActiveTouch(std::int64_t finger) {
    for (Touch& touch : m_Touches)
        if (touch.Finger == finger && !touch.Released) return &touch;
    return nullptr;
}

// Touches that ended this frame are still in the list and hold their ids. With 0, 1 and 2 in use
// and 1 just lifted, a new finger gets 3 in this frame but 1 in the next.
int Input::LowestFreeTouchId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(m_Touches.begin(), m_Touches.end(),
                                      [id](const Touch& t) { return t.Counts && t.Id == id; });
        if (!used) return id;
    }
}

void Input::BuildPointers() {
    m_Pointers.clear();
    const std::uint8_t left = m_Buttons[static_cast<std::size_t>(MouseButton::Left)];
    // Went-up is included so that the pointer is listed once more in the frame of its release,
    // with its end phase.
    if ((left & (kHeld | kWentUp)) != 0) {
        Pointer mouse;
        mouse.Id = MousePointerId;
        mouse.Position = m_MousePosition;
        mouse.Delta = m_MousePosition - m_PreviousMousePosition;
        mouse.PressPosition = m_MousePressPosition;
        mouse.PressedThisFrame = (left & kWentDown) != 0;
        // Tested first because a focus loss also clears the held flag, which alone would read as
        // Ended.
        if (m_MouseCanceled) mouse.Phase = PointerPhase::Canceled;
        else if ((left & kHeld) == 0) mouse.Phase = PointerPhase::Ended;
        else if (mouse.PressedThisFrame) mouse.Phase = PointerPhase::Began;
        else mouse.Phase = mouse.Delta == Vector2::Zero() ? PointerPhase::Stationary : PointerPhase::Moved;
        m_Pointers.push_back(mouse);
    }
    const std::size_t firstTouch = m_Pointers.size();
    for (const Touch& touch : m_Touches) {
        if (!touch.Counts) continue;
        Pointer p;
        p.Id = touch.Id;
        p.Position = touch.Position;
        p.Delta = touch.Position - touch.PreviousPosition;
        p.PressPosition = touch.PressPosition;
        p.PressedThisFrame = touch.Pressed;
        if (touch.Canceled) p.Phase = PointerPhase::Canceled;
        else if (touch.Released) p.Phase = PointerPhase::Ended;
        else if (touch.Pressed) p.Phase = PointerPhase::Began;
        else p.Phase = p.Delta == Vector2::Zero() ? PointerPhase::Stationary : PointerPhase::Moved;
        m_Pointers.push_back(p);
    }
    // m_Touches is in landing order, which differs from id order once an id is reused. Sorting
    // starts after the mouse, whose place at the front GetTouch relies on.
    std::sort(m_Pointers.begin() + static_cast<std::ptrdiff_t>(firstTouch), m_Pointers.end(),
              [](const Pointer& a, const Pointer& b) { return a.Id < b.Id; });
}

// Looks at held keys; mouse buttons do not count, nor does a key pressed and released within the
// frame.
bool Input::AnyKey() const {
    return std::any_of(m_Keys.begin(), m_Keys.end(), [](std::uint8_t f) { return (f & kHeld) != 0; });
}

std::optional<Pointer> Input::FindPointer(int id) const {
    for (const Pointer& p : m_Pointers)
        if (p.Id == id) return p;
    return std::nullopt;
}

// Includes touches that ended or were cancelled this frame, as they are still in the list.
int Input::TouchCount() const {
    return static_cast<int>(std::count_if(m_Pointers.begin(), m_Pointers.end(),
                                          [](const Pointer& p) { return !p.IsMouse(); }));
}

// The index is a position in the list, not an id: with touches 0 and 2 down, index 1 is touch 2.
std::optional<Pointer> Input::GetTouch(int index) const {
    const int first = !m_Pointers.empty() && m_Pointers.front().IsMouse() ? 1 : 0;
    const int at = first + index;
    // The test on index itself is needed: with the mouse listed, -1 would otherwise land on
    // position 0 and return the mouse.
    if (index < 0 || at >= static_cast<int>(m_Pointers.size())) return std::nullopt;
    return m_Pointers[static_cast<std::size_t>(at)];
}

}  // namespace engine
