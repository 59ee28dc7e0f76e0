// Keyboard, mouse and touch input as the game polls it: raw events are queued as they arrive and
// BeginFrame (the frame's input stage) turns them, in order, into this frame's state and edges.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "runtime/engine/input/InputEvent.h"
#include "runtime/engine/input/KeyCode.h"
#include "runtime/engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class ScriptedInput;

// Pointer ids: the mouse's left button is pointer -1; touches are numbered 0, 1, 2, ... in the order
// they land, each taking the lowest number free. A touch keeps its id while the finger is down and
// through the frame in which it ends; the id is free again from the next frame.
inline constexpr int MousePointerId = -1;

enum class PointerPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One pointer that is down, or went up this frame. Positions in screen pixels, origin bottom-left.
struct Pointer {
    int Id = MousePointerId;
    Vector2 Position;
    Vector2 Delta;          // moved since the previous frame
    Vector2 PressPosition;  // where it went down
    // Ended or Canceled win over Began: a tap that lands and lifts within one frame reads Ended with
    // PressedThisFrame set, so that no press is lost.
    PointerPhase Phase = PointerPhase::Stationary;
    bool PressedThisFrame = false;

    bool IsMouse() const { return Id == MousePointerId; }
    bool IsUp() const { return Phase == PointerPhase::Ended || Phase == PointerPhase::Canceled; }
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Main thread. Applied at the next BeginFrame, in queue order.
    void Queue(const InputEvent& event);
    // Translates one SDL event (mouse, wheel, finger, key, focus loss) into Queue calls; other events
    // are ignored, and so are the mouse events SDL makes up from touches. Defined in InputSdl.cpp.
    void HandleSdlEvent(const SDL_Event& event);
    // The size the SDL translation maps onto: pixels of the drawable, and pixels per window point
    // (above 1 on high-density displays). Until set, 1280 x 720 at 1.
    void SetScreenSize(int widthPixels, int heightPixels, float pixelsPerPoint = 1.0f);

    // A script whose events are queued at their frames by BeginFrame; replaces any earlier script.
    void SetScript(std::unique_ptr<ScriptedInput> script);

    // The frame's input stage: moves last frame's state on, delivers the script's events for this
    // frame, then applies the queue in order. Frames are counted from 0 by the calls of this function.
    void BeginFrame();
    // The frame whose state is current; -1 before the first BeginFrame.
    int FrameIndex() const { return m_FrameIndex; }

    // Off: only the first touch counts while it is down; further fingers are ignored until they
    // lift. Switching off while several touches count cancels all but the earliest at the next frame.
    void SetMultiTouchEnabled(bool enabled) { m_MultiTouchEnabled = enabled; }
    bool MultiTouchEnabled() const { return m_MultiTouchEnabled; }

    bool GetKey(KeyCode key) const { return HasFlag(m_Keys, static_cast<int>(key), kHeld); }
    bool GetKeyDown(KeyCode key) const { return HasFlag(m_Keys, static_cast<int>(key), kWentDown); }
    bool GetKeyUp(KeyCode key) const { return HasFlag(m_Keys, static_cast<int>(key), kWentUp); }
    bool AnyKey() const;

    bool GetMouseButton(MouseButton b) const { return HasFlag(m_Buttons, static_cast<int>(b), kHeld); }
    bool GetMouseButtonDown(MouseButton b) const { return HasFlag(m_Buttons, static_cast<int>(b), kWentDown); }
    bool GetMouseButtonUp(MouseButton b) const { return HasFlag(m_Buttons, static_cast<int>(b), kWentUp); }
    Vector2 MousePosition() const { return m_MousePosition; }
    // Wheel steps summed over this frame.
    Vector2 MouseScrollDelta() const { return m_ScrollDelta; }

    // The mouse pointer (while its left button is down or just went up) first, then the touches that
    // count, by id. Valid until the next BeginFrame.
    std::span<const Pointer> Pointers() const { return m_Pointers; }
    std::optional<Pointer> FindPointer(int id) const;
    // Touches only (the mouse pointer left out), like a phone's touch list.
    int TouchCount() const;
    std::optional<Pointer> GetTouch(int index) const;

private:
    static constexpr std::uint8_t kHeld = 1;
    static constexpr std::uint8_t kWentDown = 2;
    static constexpr std::uint8_t kWentUp = 4;

    struct Touch {
        std::int64_t Finger = 0;
        int Id = 0;
        bool Counts = true;  // false: ignored because multi-touch is off; such a touch has no id
        bool Pressed = false;
        bool Released = false;
        bool Canceled = false;
        std::uint64_t Order = 0;  // when it landed, for "the earliest touch"
        Vector2 Position;
        Vector2 PreviousPosition;
        Vector2 PressPosition;
    };

    template <std::size_t N>
    static bool HasFlag(const std::array<std::uint8_t, N>& flags, int index, std::uint8_t flag) {
        return index >= 0 && index < static_cast<int>(N) && (flags[static_cast<std::size_t>(index)] & flag) != 0;
    }
    template <std::size_t N>
    static void Press(std::array<std::uint8_t, N>& flags, int index, bool down);

    void StartFrame();
    void Apply(const InputEvent& event);
    void TouchDown(std::int64_t finger, Vector2 position);
    void TouchMoveOrEnd(const InputEvent& event);
    void LoseFocus();
    Touch* FindActiveTouch(std::int64_t finger);
    int LowestFreeTouchId() const;
    void BuildPointers();

    std::vector<InputEvent> m_Queue;
    std::vector<InputEvent> m_Applying;  // swapped with m_Queue so that capacity is kept
    std::unique_ptr<ScriptedInput> m_Script;
    int m_FrameIndex = -1;
    bool m_MultiTouchEnabled = true;

    std::array<std::uint8_t, KeyCodeCount> m_Keys{};
    std::array<std::uint8_t, MouseButtonCount> m_Buttons{};
    Vector2 m_MousePosition;
    Vector2 m_PreviousMousePosition;
    Vector2 m_MousePressPosition;
    Vector2 m_ScrollDelta;
    bool m_MouseCanceled = false;  // the left button was let go by a focus loss this frame

    std::vector<Touch> m_Touches;
    std::uint64_t m_NextTouchOrder = 0;
    std::vector<Pointer> m_Pointers;

    int m_ScreenWidth = 1280;
    int m_ScreenHeight = 720;
    float m_PixelsPerPoint = 1.0f;
};

}  // namespace engine
